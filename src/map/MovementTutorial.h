#pragma once
#include "engine/Component.h"

namespace engine {
class CanvasGroup;
}

// Fades the joystick hint panel in and out.
class MovementTutorial : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float HIDE_DELAY = 0.25f;

    // Authored in the scene or template.
    engine::CanvasGroup* _movementTutor = nullptr;

    bool IsTutorialActive() const { return _isTutorialActive; }
    void ShowMovementTutor();
    void HideMovementTutor();

protected:
    void Awake() override;

private:
    bool _isTutorialActive = false;
};
