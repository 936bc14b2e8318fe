#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Notification.h"

namespace engine {
class CharacterController;
}

// Drives the map car: turns it smoothly towards the wanted direction and moves it
// forward at a fixed speed through the character mover, pressing it to the ground.
class CarMovement : public engine::Component {
public:
    // Raised when IsMoving changes, with the new value.
    engine::Notification<bool> OnWalkStateChanged;

    // Authored in the scene or template.
    engine::CharacterController* _controller = nullptr;
    float _walkSpeed = 8.0f;
    float _rotationSpeed = 10.0f;
    float _gravity = -1900.0f;

    // Fraction of the speed taken away (0 drives at full speed).
    float Slowdown = 0.0f;

    bool IsMoving() const { return _isMoving; }
    bool IsPaused() const { return _isPaused; }
    glm::vec3 MoveDirection() const { return _moveDirection; }

    // Wanted direction; any length above a tiny threshold drives at full speed.
    void Move(glm::vec3 direction);
    void Stop();
    void SetPause(bool isPaused);
    // Places the car without the mover sweeping it through what lies between.
    void SetPosition(glm::vec3 position);

    // One frame of turning and moving, with the given frame time.
    void Step(float deltaTime);

    // Squared length under which a direction counts as none (0.00001 squared).
    static constexpr float ZERO_SQR = 9.99999944e-11f;

protected:
    // A car that stands on the ground with no direction to turn to changes
    // nothing until it is told to move.
    bool FollowsOnly() const override;

    void Update() override;

private:
    void SetMoving(bool isMoving);

    glm::vec3 _moveDirection{0.0f};
    bool _isMoving = false;
    bool _isPaused = false;
};
