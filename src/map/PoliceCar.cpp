/*
 * Passes the joystick's axes to the movement as a vector on the ground plane while input is
 * unlocked, and answers whether the car moves.
 */
#include "map/PoliceCar.h"

#include <glm/glm.hpp>

#include "engine/Joystick.h"
#include "map/CarMovement.h"

bool PoliceCar::IsMoving() const {
    return _movement && _movement->IsMoving();
}

void PoliceCar::LockInput(bool isLocked) {
    _isInputLocked = isLocked;
    if (_joystick) _joystick->SetVisible(!isLocked);
}

void PoliceCar::Update() {
    if (_isInputLocked || !_joystick || !_movement) return;
    _movement->Move(glm::vec3(_joystick->Horizontal(), 0.0f, _joystick->Vertical()));
}
