/*
 * Each frame turns the joystick's direction into a yaw for the front wheels, leaving their other
 * angles alone.
 */
#include "map/CarWheels.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "engine/Transform.h"

float CarWheels::SteeringAngle(float horizontal, float vertical) const {
    glm::vec3 f = transform().Forward();
    glm::vec3 a(f.x, 0.0f, f.z);
    glm::vec3 b(horizontal, 0.0f, vertical);
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    float angle = 0.0f;
    // A centred stick has length zero, so the division is skipped and the wheels point straight
    // ahead. Heading (0, 0, 1) with the stick at (1, 0) gives 90 degrees, which the default limit
    // cuts to 50.
    if (denominator >= 1e-15f)
        angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
    // The up component of a x b: which side of the heading the stick points to.
    if (a.z * b.x - a.x * b.z < 0.0f) angle = -angle;
    return std::clamp(angle, -_maxAngle, _maxAngle);
}

void CarWheels::RotateWheel(engine::Transform& wheel, float angle) {
    glm::vec3 euler = wheel.LocalEulerAngles();
    wheel.SetLocalEulerAngles(glm::vec3(euler.x, angle, euler.z));
}

void CarWheels::Update() {
    if (!_joystick) return;
    float angle = SteeringAngle(_joystick->Horizontal(), _joystick->Vertical());
    if (_wheelLeft) RotateWheel(*_wheelLeft, angle);
    if (_wheelRight) RotateWheel(*_wheelRight, angle);
}
