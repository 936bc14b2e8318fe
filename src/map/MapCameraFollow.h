#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class Transform;
}

// Keeps the map camera at a fixed offset from the car, catching up smoothly so that
// turns do not jerk the view.
class MapCameraFollow : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Transform* _target = nullptr;
    glm::vec3 _offset{0.0f, 20.0f, -15.0f};
    float _smoothing = 6.0f;  // per second; higher follows more tightly
    // Closer than this to its place, the camera has caught up (world units).
    static constexpr float SETTLED_DISTANCE = 1e-3f;

    // Jumps to the place behind the target at once.
    void Snap();

protected:
    void Start() override;
    void LateUpdate() override;
    // Caught up with a car that stands: nothing to follow until it moves.
    bool FollowsOnly() const override;
};
