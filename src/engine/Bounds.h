/*
 * Holds a box as two corners and offers overlap, containment and growth on it. All comparisons
 * include the faces, so boxes that merely touch intersect.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box in world space, given by its corners.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(glm::vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // A default box is the point at the origin, so start from a real point or the result also
    // covers the origin.
    void Encapsulate(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Bounds Expanded(float amount) const { return {min - glm::vec3(amount), max + glm::vec3(amount)}; }
};

}  // namespace engine
