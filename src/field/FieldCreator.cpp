/*
 * Turns a grid size and a cell edge length into a filled grid. For each position it works out the
 * world position, instantiates the cell template there under the parent, and tells the new cell
 * its column and row before storing it.
 */
#include "field/FieldCreator.h"

#include <utility>

#include "field/FieldCell.h"

FieldCreator::FieldCreator(engine::Transform* parent, glm::vec3 center,
                           engine::Template<FieldCell> cellPrefab)
    : Parent(parent), Center(center), CellPrefab(std::move(cellPrefab)) {}

FieldGrid FieldCreator::CreateField(glm::ivec2 fieldSize, float blockSize) const {
    FieldGrid grid(static_cast<size_t>(fieldSize.x),
                   std::vector<FieldCell*>(static_cast<size_t>(fieldSize.y)));
    for (int x = 0; x < fieldSize.x; ++x)
        for (int y = 0; y < fieldSize.y; ++y) {
            const glm::ivec2 fieldPos{x, y};
            grid[static_cast<size_t>(x)][static_cast<size_t>(y)] =
                CreateFieldBlock(fieldPos, CalcWorldPos(fieldPos, blockSize, fieldSize, Center), CellPrefab);
        }
    return grid;
}

// The half-size terms centre the grid, and y is flipped so that row 0 gets the largest z. In a 3x3
// grid with edge 1, column 0 has x = 0.5 + (0 - 1.5) = -1, row 0 has z = 3 - 1.5 - 0.5 = 1 and row
// 2 has z = -1.
glm::vec3 FieldCreator::CalcWorldPos(glm::ivec2 fieldPos, float blockSize, glm::ivec2 fieldSize,
                                     glm::vec3 center) {
    const float b = blockSize;
    const float x =
        b * 0.5f + (static_cast<float>(fieldPos.x) * b - static_cast<float>(fieldSize.x) * b * 0.5f);
    const float z = static_cast<float>(fieldSize.y - fieldPos.y) * b -
                    static_cast<float>(fieldSize.y) * b * 0.5f - b * 0.5f;
    return center + glm::vec3(x, 0.0f, z);
}

FieldCell* FieldCreator::CreateFieldBlock(glm::ivec2 fieldPos, glm::vec3 worldPos,
                                          const engine::Template<FieldCell>& cellPrefab) const {
    FieldCell* cell = cellPrefab.Instantiate(worldPos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Parent);
    cell->Init(fieldPos);
    return cell;
}
