#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace render {

// Triangles of a mesh that no one can see: those lying wholly inside another
// closed, convex piece of the same mesh (a trunk's end inside its canopy, a
// belt sunk into a body, the face of a block resting on another). Models built
// from overlapping primitives have many.
//
// Reorders `indices` (three per triangle) so that the triangles seen from
// outside come first and returns how many indices they take. Drawing only those
// looks the same wherever the mesh is opaque; a see-through material draws all.
size_t OrderOuterFacesFirst(const std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices);

}  // namespace render
