#include "render/Frustum.h"

namespace render {

Frustum::Frustum(const glm::mat4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w: each bound is a
    // plane made of the matrix's last row plus or minus another row.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = row[3] + row[axis];
        _planes[axis * 2 + 1] = row[3] - row[axis];
    }
    for (glm::vec4& p : _planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::Intersects(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : _planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

bool Frustum::IntersectsBox(const glm::vec3& low, const glm::vec3& high) const {
    for (const glm::vec4& p : _planes) {
        // The corner farthest along the plane's inward normal.
        const glm::vec3 corner(p.x >= 0.0f ? high.x : low.x, p.y >= 0.0f ? high.y : low.y,
                               p.z >= 0.0f ? high.z : low.z);
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace render
