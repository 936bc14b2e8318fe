#pragma once
#include "engine/Component.h"

class MovementTutorial;
class PoliceCar;

// Shows the joystick hint until the player has once driven for two seconds without
// a break, then saves that and never shows it again.
class MovementTutorialManager : public engine::Component {
public:
    // Unbroken driving, in real seconds, that completes the tutorial.
    static constexpr float DRIVE_TO_COMPLETE = 2.0f;

    // Authored in the scene or template.
    MovementTutorial* _movementTutorial = nullptr;
    PoliceCar* _car = nullptr;

    void StartTutorial();
    void OnCarStateChanged(bool isMoving);
    void StopTutorial();

protected:
    void Start() override;

private:
    engine::Routine CarStateCoroutine();

    bool _isCarMoving = false;
};
