#pragma once
#include "engine/Collider.h"

namespace engine {

// A capsule around `center` (local): `height` is the full length including both
// caps, along the local axis `direction` (0 = x, 1 = y, 2 = z). The height scales
// with that axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    float SignedDistance(glm::vec3 point, glm::vec3* normal = nullptr) const override;
    Bounds WorldBounds() const override;

    // World end points of the core segment and the world radius.
    void WorldSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const;
};

}  // namespace engine
