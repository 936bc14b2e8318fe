#include "engine/CapsuleShape.h"

#include "engine/Geometry.h"

namespace engine {

bool CapsuleShape::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Segment s = WorldSegment();
    // A hit names the collider it met; queries themselves leave it untouched.
    return Geometry::RaycastCapsule(const_cast<CapsuleShape&>(*this), ray, maxDistance, s.a, s.b, s.radius,
                                    hit);
}

float CapsuleShape::SignedDistance(glm::vec3 point, glm::vec3* normal) const {
    const Segment s = WorldSegment();
    return Geometry::CapsuleDistance(point, s.a, s.b, s.radius, normal);
}

Bounds CapsuleShape::WorldBounds() const {
    const Segment s = WorldSegment();
    return Geometry::CapsuleBounds(s.a, s.b, s.radius);
}

}  // namespace engine
