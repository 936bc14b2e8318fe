/*
 * Holds the points of a line and converts them to world space on request. While enabled, the
 * component is listed in the world's inEffect registry, so enabling and disabling must stay
 * paired.
 */
#include "engine/LineDrawer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void LineDrawer::OnEnable() {
    world().inEffect().Add(*this);
}

void LineDrawer::OnDisable() {
    world().inEffect().Remove(*this);
}

void LineDrawer::SetPositionCount(int count) {
    // A negative count empties the line; growing or shrinking keeps the leading points.
    positions.resize(count > 0 ? static_cast<size_t>(count) : 0u);
}

void LineDrawer::SetPosition(int index, glm::vec3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineDrawer.SetPosition: index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(PositionCount() - 1) + " on '" + gameObject().Name() + "'");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineDrawer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index here is not logged and reads as the origin.
    if (index < 0 || index >= PositionCount()) return glm::vec3(0.0f);
    return positions[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineDrawer::WorldPositions() const {
    // Both branches return a copy, so changing the result does not move the line.
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const glm::vec3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace engine
