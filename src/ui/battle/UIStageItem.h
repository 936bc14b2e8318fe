#pragma once
#include "engine/Component.h"
#include "game/StageState.h"

namespace engine {
class GameObject;
}

// One stage marker of the HUD; exactly one of its three looks is shown.
class UIStageItem : public engine::Component {
public:
    // Authored in the scene or template.
    engine::GameObject* _stateDefault = nullptr;
    engine::GameObject* _stateActive = nullptr;
    engine::GameObject* _stateCompleted = nullptr;

    void UpdateState(StageState state);
};
