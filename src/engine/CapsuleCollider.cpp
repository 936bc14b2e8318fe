#include "engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Geometry.h"

namespace engine {

void CapsuleCollider::WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    int axis = std::clamp(direction, 0, 2);
    glm::vec3 s = glm::abs(transform().LossyScale());
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    worldRadius = radius * across;
    float half = std::max(0.0f, height * s[axis] * 0.5f - worldRadius);
    glm::vec3 local(0.0f);
    local[axis] = 1.0f;
    glm::vec3 dir = transform().Rotation() * local;
    glm::vec3 c = transform().TransformPoint(center);
    a = c - dir * half;
    b = c + dir * half;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return Geometry::RaycastCapsule(const_cast<CapsuleCollider&>(*this), ray, maxDistance, a, b, r, hit);
}

float CapsuleCollider::SignedDistance(glm::vec3 point, glm::vec3* normal) const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return Geometry::CapsuleDistance(point, a, b, r, normal);
}

Bounds CapsuleCollider::WorldBounds() const {
    glm::vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return Geometry::CapsuleBounds(a, b, r);
}

}  // namespace engine
