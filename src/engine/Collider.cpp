/*
 * Keeps a collider registered with the world's physics while it is in effect, and derives closest
 * points from the shape's signed distance.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
    glm::vec3 normal;
    float d = SignedDistance(point, &normal);
    // A point 2 outside moves back 2 along the outward normal.
    return d <= 0.0f ? point : point - normal * d;
}

bool Collider::TakesPart() const {
    return IsAlive() && IsActiveAndEnabled();
}

void Collider::OnEnable() {
    world().physics().Register(this);
}

void Collider::OnDisable() {
    world().physics().Unregister(this);
}

}  // namespace engine
