#pragma once
#include "engine/Collider.h"

namespace engine {

// A sphere around `center` (local). The radius scales with the largest axis of
// the object's lossy scale.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    float SignedDistance(glm::vec3 point, glm::vec3* normal = nullptr) const override;
    Bounds WorldBounds() const override;

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace engine
