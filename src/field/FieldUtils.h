#pragma once
#include <glm/glm.hpp>

#include "field/FieldGrid.h"

class FieldCell;

// Grid searches shared by the player field and the enemy fields.
class FieldUtils {
public:
    static bool IsOutOfBounds(glm::ivec2 fieldPos, glm::ivec2 fieldSize);
    // Enemy side: the occupied cell nearest to the front-row (H - 1) cell of column posX.
    static FieldCell* FindClosestCell(int posX, glm::ivec2 fieldSize, const FieldGrid& field);
    // Player side: the occupied cell nearest to the row-0 cell of column posX.
    static FieldCell* FindClosestCellBackward(int posX, glm::ivec2 fieldSize, const FieldGrid& field);
};
