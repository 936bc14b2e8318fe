#pragma once
#include <glm/glm.hpp>

namespace render {

// The six planes of a view volume, for skipping what a view cannot show.
class Frustum {
public:
    // From a view-projection matrix with OpenGL's clip space (-w..w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(const glm::vec3& center, float radius) const;
    // False only when the axis-aligned box lies wholly outside one of the planes.
    bool IntersectsBox(const glm::vec3& low, const glm::vec3& high) const;

private:
    glm::vec4 _planes[6];  // xyz: inward normal, w: offset
};

}  // namespace render
