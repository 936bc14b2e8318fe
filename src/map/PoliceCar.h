#pragma once
#include "engine/Component.h"

namespace engine {
class Joystick;
}
class CarMovement;

// The player's car on the map: feeds the joystick to the car's movement every frame
// and can lock that input (hiding the joystick).
class PoliceCar : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Joystick* _joystick = nullptr;
    CarMovement* _movement = nullptr;

    bool IsInputLocked() const { return _isInputLocked; }
    bool IsMoving() const;
    void LockInput(bool isLocked);

protected:
    void Update() override;
    // It only passes on the joystick, which only a finger on the screen moves.
    bool FollowsOnly() const override { return true; }

private:
    bool _isInputLocked = false;
};
