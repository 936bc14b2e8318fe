#pragma once
#include "engine/Component.h"

namespace engine {
class Joystick;
class Transform;
}  // namespace engine

// Yaws the front wheels towards the joystick direction, within the steering limit.
class CarWheels : public engine::Component {
public:
    // Authored in the scene or template.
    float _maxAngle = 50.0f;
    engine::Joystick* _joystick = nullptr;
    engine::Transform* _wheelLeft = nullptr;
    engine::Transform* _wheelRight = nullptr;

    // Signed yaw, in degrees and clamped to the limit, from the car's heading to the
    // stick direction (h, v); positive to the right.
    float SteeringAngle(float horizontal, float vertical) const;
    static void RotateWheel(engine::Transform& wheel, float angle);

protected:
    void Update() override;
    // The wheels follow the joystick, which only a finger on the screen moves.
    bool FollowsOnly() const override { return true; }
};
