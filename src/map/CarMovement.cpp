/*
 * Turns and drives the car from a stored unit direction. Move and Stop only record what is wanted;
 * Step, run by Update with the frame time, does the turning and then moves along the new heading.
 * Changes of the moving flag go through SetMoving, so listeners hear of real changes only.
 */
#include "map/CarMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

// Spherical interpolation between two unit directions. Opposite directions turn
// about the vertical axis, the way a car turns round.
glm::vec3 SlerpDirection(glm::vec3 from, glm::vec3 to, float t) {
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    float dot = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (dot > 0.9999f) return glm::normalize(from + (to - from) * t);
    float angle = std::acos(dot);
    glm::vec3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f) {
        // For opposite directions the cross product vanishes. From (0, 0, 1) the side vector is
        // (-1, 0, 0), and crossing it with the direction gives the axis (0, 1, 0).
        axis = glm::cross(from, glm::vec3(0.0f, 1.0f, 0.0f));
        axis = glm::dot(axis, axis) < 1e-12f ? glm::vec3(1.0f, 0.0f, 0.0f)
                                             : glm::normalize(glm::cross(axis, from));
    } else {
        axis = glm::normalize(axis);
    }
    // Rodrigues' rotation of `from` about the axis by t of the angle.
    float a = angle * t;
    float c = std::cos(a), s = std::sin(a);
    return from * c + glm::cross(axis, from) * s + axis * glm::dot(axis, from) * (1.0f - c);
}

}  // namespace

void CarMovement::Move(glm::vec3 direction) {
    if (_isPaused) return;
    float length = glm::length(direction);
    _moveDirection = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    SetMoving(glm::dot(_moveDirection, _moveDirection) >= ZERO_SQR);
}

// The wanted direction is kept, so Step goes on turning the car towards it.
void CarMovement::Stop() {
    SetMoving(false);
}

void CarMovement::SetPause(bool isPaused) {
    if (isPaused == _isPaused) return;
    _isPaused = isPaused;
    if (isPaused) SetMoving(false);
}

void CarMovement::SetPosition(glm::vec3 position) {
    if (_controller) _controller->SetEnabled(false);
    transform().SetPosition(position);
    if (_controller) _controller->SetEnabled(true);
}

bool CarMovement::FollowsOnly() const {
    return !_isMoving && glm::dot(_moveDirection, _moveDirection) < ZERO_SQR &&
           (!_controller || _controller->IsGrounded());
}

void CarMovement::Update() {
    Step(engine::Time::DeltaTime());
}

void CarMovement::Step(float deltaTime) {
    engine::Transform& t = transform();
    if (glm::dot(_moveDirection, _moveDirection) >= ZERO_SQR) {
        // At 0.016 s and speed 10 this covers 0.16 of the remaining angle; from 0.1 s on, all of
        // it.
        float factor = std::clamp(deltaTime * _rotationSpeed, 0.0f, 1.0f);
        glm::vec3 forward = SlerpDirection(t.Forward(), _moveDirection, factor);
        t.SetRotation(engine::Transform::LookRotation(forward));
    }

    glm::vec3 velocity(0.0f);
    if (_isMoving && _controller && _controller->IsGrounded())
        velocity = t.Forward() * _walkSpeed * (1.0f - Slowdown);
    // Rebuilt every frame, so the downward term never accumulates into a fall speed.
    velocity.y += _gravity * deltaTime;
    // With 0.016 s and gravity -1900, the downward speed is -30.4 and this step -0.49 units.
    if (_controller) _controller->Move(velocity * deltaTime);
}

void CarMovement::SetMoving(bool isMoving) {
    if (isMoving == _isMoving) return;
    _isMoving = isMoving;
    OnWalkStateChanged.Raise(isMoving);
}
