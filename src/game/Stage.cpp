/*
 * Converts between the flat, row-by-row list of enemies and the grid indexed by column. The first
 * column sets the number of rows, and shorter columns are padded with empty templates.
 */
#include "game/Stage.h"

#include <cmath>
#include <cstddef>

void Stage::OnEnemyUnitsArrayChanged() {
    const size_t columns = EnemyUnitsArray.size();
    const size_t rows = columns == 0 ? 0 : EnemyUnitsArray[0].size();
    std::vector<EnemyTemplate> units;
    units.reserve(columns * rows);
    for (size_t y = 0; y < rows; ++y)
        for (size_t x = 0; x < columns; ++x)
            units.push_back(y < EnemyUnitsArray[x].size() ? EnemyUnitsArray[x][y] : EnemyTemplate{});
    EnemyUnits = std::move(units);
}

void Stage::CreateData() {
    // nearbyint rounds halves to even under the default rounding mode.
    const auto side = static_cast<size_t>(std::nearbyint(std::sqrt(static_cast<double>(EnemyUnits.size()))));
    EnemyGrid grid(side, std::vector<EnemyTemplate>(side));
    size_t offset = 0;
    for (size_t y = 0; y < side; ++y) {
        // 15 entries give side 4 and 16 cells, so cell (3, 3) has no entry and stays empty.
        for (size_t x = 0; x < side; ++x)
            if (offset + x < EnemyUnits.size()) grid[x][y] = EnemyUnits[offset + x];
        offset += side;
    }
    EnemyUnitsArray = std::move(grid);
}
