#include "map/MapCameraFollow.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

void MapCameraFollow::Start() {
    Snap();
}

void MapCameraFollow::Snap() {
    if (_target) transform().SetPosition(_target->Position() + _offset);
}

bool MapCameraFollow::FollowsOnly() const {
    if (!_target) return true;
    const glm::vec3 away = _target->Position() + _offset - transform().Position();
    return glm::dot(away, away) < SETTLED_DISTANCE * SETTLED_DISTANCE;
}

void MapCameraFollow::LateUpdate() {
    if (!_target) return;
    glm::vec3 wanted = _target->Position() + _offset;
    // Frame-rate independent easing towards the wanted place; real time, so a
    // paused game still shows the car where it stands.
    float share = 1.0f - std::exp(-_smoothing * engine::Time::UnscaledDeltaTime());
    transform().SetPosition(glm::mix(transform().Position(), wanted, share));
}
