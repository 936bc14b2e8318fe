/*
 * Turns the authored local capsule into the world segment that the queries of CapsuleShape work
 * on.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

CapsuleShape::Segment CapsuleCollider::WorldSegment() const {
    int axis = std::clamp(direction, 0, 2);
    glm::vec3 s = glm::abs(transform().LossyScale());
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    const float worldRadius = radius * across;
    // At scale 1, height 2 and radius 0.5 give 0.5. Height 0.8 would give -0.1, so it becomes 0
    // and the capsule is a sphere.
    float half = std::max(0.0f, height * s[axis] * 0.5f - worldRadius);
    glm::vec3 local(0.0f);
    local[axis] = 1.0f;
    glm::vec3 dir = transform().Rotation() * local;
    glm::vec3 c = transform().TransformPoint(center);
    return {c - dir * half, c + dir * half, worldRadius};
}

}  // namespace engine
