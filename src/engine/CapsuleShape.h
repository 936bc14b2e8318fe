#pragma once
#include <glm/glm.hpp>

#include "engine/Collider.h"

namespace engine {

// A collider shaped as a capsule: a core segment swept by a radius. Rays, distances
// and bounds are the same for every capsule; a kind of capsule says only where its
// segment lies in the world.
class CapsuleShape : public Collider {
public:
    struct Segment {
        glm::vec3 a{0.0f};
        glm::vec3 b{0.0f};
        float radius = 0.0f;
    };
    // World end points of the core segment and the world radius.
    virtual Segment WorldSegment() const = 0;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    float SignedDistance(glm::vec3 point, glm::vec3* normal = nullptr) const override;
    Bounds WorldBounds() const override;
};

}  // namespace engine
