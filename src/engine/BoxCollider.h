#pragma once
#include "engine/Collider.h"

namespace engine {

// A box, oriented with its object, of `size` (local units) around `center` (local).
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    float SignedDistance(glm::vec3 point, glm::vec3* normal = nullptr) const override;
    Bounds WorldBounds() const override;

    // World centre, rotation and half extents (scale applied).
    glm::vec3 WorldCenter() const;
    glm::vec3 WorldHalfExtents() const;
};

}  // namespace engine
