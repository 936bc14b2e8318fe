#pragma once
#include <glm/glm.hpp>

#include "engine/Template.h"
#include "field/FieldGrid.h"

namespace engine {
class Transform;
}
class FieldCell;

// Builds one rectangular grid of cells around a centre. Row 0 lies farthest along
// forward (+z), column 0 at the smallest x.
class FieldCreator {
public:
    engine::Transform* Parent = nullptr;
    glm::vec3 Center{0.0f};
    engine::Template<FieldCell> CellPrefab;

    FieldCreator(engine::Transform* parent, glm::vec3 center, engine::Template<FieldCell> cellPrefab);

    FieldGrid CreateField(glm::ivec2 fieldSize, float blockSize) const;
    static glm::vec3 CalcWorldPos(glm::ivec2 fieldPos, float blockSize, glm::ivec2 fieldSize,
                                  glm::vec3 center);

private:
    FieldCell* CreateFieldBlock(glm::ivec2 fieldPos, glm::vec3 worldPos,
                                const engine::Template<FieldCell>& cellPrefab) const;
};
