#pragma once
#include "engine/Component.h"
#include "engine/Notification.h"

class LevelSettings;

// Turns a level into a sequence of stages and reports the end of the battle.
class BattleController : public engine::Component {
public:
    engine::Notification<bool> OnBattleCompleted;

    void Init(const LevelSettings& level);
};
