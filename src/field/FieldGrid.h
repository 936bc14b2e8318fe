#pragma once
#include <vector>

class FieldCell;

// The cells of one grid, indexed [x][y] (x the column, y the row); every entry
// holds a cell. Field positions and grid sizes are glm::ivec2 (x, y) = (W, H).
using FieldGrid = std::vector<std::vector<FieldCell*>>;
