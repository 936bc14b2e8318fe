/*
 * Fits the bounds to the positions, seeded from the first vertex rather than the origin.
 */
#include "engine/Mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = Bounds{};
        return;
    }
    bounds = Bounds{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) bounds.Encapsulate(p);
}

}  // namespace engine
