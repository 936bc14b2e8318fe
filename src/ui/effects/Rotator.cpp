#include "ui/effects/Rotator.h"

#include "engine/Transform.h"

void Rotator::Update() {
    // No axis means no turn (a zero axis has no direction to turn about).
    if (glm::dot(_axis, _axis) <= 0.0f) return;
    transform().Rotate(glm::normalize(_axis), _speed);
}
