/*
 * Answers ray, distance and bounds queries for a sphere, working out its world centre and radius
 * from the transform on each call.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Geometry.h"

namespace engine {

glm::vec3 SphereCollider::WorldCenter() const {
    return transform().TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
    // Taking abs first keeps mirrored axes usable: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    glm::vec3 s = glm::abs(transform().LossyScale());
    return radius * std::max(s.x, std::max(s.y, s.z));
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // A unit direction makes t a world distance, comparable with maxDistance.
    Ray r{ray.origin, glm::normalize(ray.direction)};
    glm::vec3 c = WorldCenter();
    float t;
    if (!Geometry::RaySphere(r, c, WorldRadius(), t) || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = r.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    return true;
}

float SphereCollider::SignedDistance(glm::vec3 point, glm::vec3* normal) const {
    glm::vec3 c = WorldCenter();
    // A capsule whose two ends coincide is a sphere.
    return Geometry::CapsuleDistance(point, c, c, WorldRadius(), normal);
}

Bounds SphereCollider::WorldBounds() const {
    glm::vec3 c = WorldCenter();
    glm::vec3 e(WorldRadius());
    return {c - e, c + e};
}

}  // namespace engine
