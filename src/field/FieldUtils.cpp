/*
 * Holds a bounds test and two nearest-cell searches that mirror each other, one measuring from the
 * last row and the other from row 0. Each first tries the cell of column posX in its starting row,
 * then scans the whole grid and returns null if all cells are empty. Neither checks posX, so it
 * must be a valid column.
 */
#include "field/FieldUtils.h"

#include <cmath>
#include <limits>

#include "field/FieldCell.h"

namespace {

FieldCell* At(const FieldGrid& field, int x, int y) {
    return field[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

float Distance(int rows, int columns) {
    return std::sqrt(static_cast<float>(rows * rows) + static_cast<float>(columns * columns));
}

}  // namespace

bool FieldUtils::IsOutOfBounds(glm::ivec2 fieldPos, glm::ivec2 fieldSize) {
    return fieldPos.x < 0 || fieldPos.x >= fieldSize.x || fieldPos.y >= fieldSize.y || fieldPos.y < 0;
}

FieldCell* FieldUtils::FindClosestCell(int posX, glm::ivec2 fieldSize, const FieldGrid& field) {
    const int front = fieldSize.y - 1;
    if (FieldCell* ahead = At(field, posX, front); !ahead->IsEmpty()) return ahead;

    // Strict improvement only: ties go to the row nearer the front, then the smaller column.
    FieldCell* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (int r = front; r >= 0; --r)
        for (int c = 0; c < fieldSize.x; ++c) {
            // With posX 0 in a 3x3 field where only (2, 2) and (0, 1) are occupied, their
            // distances are 2 and 1, so (0, 1) wins although its row is scanned later.
            FieldCell* cell = At(field, c, r);
            if (cell->IsEmpty()) continue;
            const float d = Distance(front - r, posX - c);
            if (d < bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    return best;
}

FieldCell* FieldUtils::FindClosestCellBackward(int posX, glm::ivec2 fieldSize, const FieldGrid& field) {
    if (FieldCell* ahead = At(field, posX, 0); !ahead->IsEmpty()) return ahead;

    // Scanning from row 0 with a strict comparison gives ties to the smaller row, then to the
    // smaller column.
    FieldCell* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (int r = 0; r < fieldSize.y; ++r)
        for (int c = 0; c < fieldSize.x; ++c) {
            FieldCell* cell = At(field, c, r);
            if (cell->IsEmpty()) continue;
            const float d = Distance(r, posX - c);
            if (d < bestDistance) {
                best = cell;
                bestDistance = d;
            }
        }
    return best;
}
