#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bounds.h"

namespace engine {

// Triangles in local space: one normal and one colour per vertex, three indices
// per triangle, wound clockwise seen from the outside (left-handed). Shared and
// immutable once built, so that the renderer may cache its buffers by address.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    void RecalculateBounds();
    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};
using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
