/*
 * Builds an enemy formation and answers questions about who stands where. Init must run first: it
 * sets the sizes the scans depend on and makes the cells that CreateEnemyUnits fills. The wall row
 * is a separate grid, so only the methods that look at it explicitly take it into account. Queries
 * about units read the cells' present occupancy, which means a dead unit drops out without any
 * bookkeeping here.
 */
#include "field/Field.h"

#include "engine/GameObject.h"
#include "field/FieldCell.h"
#include "field/FieldCellColorer.h"
#include "field/FieldCreator.h"
#include "field/FieldUtils.h"
#include "game/GlobalConstants.h"
#include "units/AttakerEnemyUnit.h"
#include "units/EnemyUnit.h"
#include "units/WallUnit.h"

namespace {
constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};
}

void Field::Init(glm::ivec2 fieldSize, bool hasWall) {
    _fieldSize = fieldSize;
    _hasWall = hasWall;
    _wallFieldSize = {fieldSize.x, 1};
    _fieldCells = FieldCreator(&transform(), glm::vec3(0.0f), _cellPrefab)
                      .CreateField(_fieldSize, GlobalConstants::CELL_SIZE);
    _wallFieldCells.clear();
    if (_hasWall) CreateWall();
}

void Field::CreateWall() {
    // The row just in front of the front row, built around the origin like the grid.
    const glm::vec3 center = -FORWARD * (static_cast<float>(_fieldSize.y) * 0.5f + 0.5f);
    // With 3 rows the centre comes to z = -(1.5 + 0.5) = -2.
    _wallFieldCells = FieldCreator(&transform(), center, _cellPrefab)
                          .CreateField(_wallFieldSize, GlobalConstants::CELL_SIZE);
    for (int x = 0; x < _wallFieldSize.x; ++x) {
        FieldCell* cell = _wallFieldCells[static_cast<size_t>(x)][0];
        WallUnit* wall = _wallPrefab.Instantiate();
        cell->InsertUnit(wall);
        // Keeps the checkerboard running on from the front row.
        if (_wallFieldSize.x % 2 == 1 && cell->Colorer()) cell->Colorer()->InvertColor();
    }
}

void Field::CreateEnemyUnits(const std::vector<engine::Template<EnemyUnit>>& units) {
    const int w = _fieldSize.x;
    for (int x = 0; x < _fieldSize.x; ++x)
        for (int y = 0; y < _fieldSize.y; ++y) {
            // The list runs row by row: at width 3, entry 5 belongs to cell (2, 1).
            const size_t index = static_cast<size_t>(x + w * y);
            if (index < units.size() && units[index].IsSet()) CreateEnemy(x, y, units[index]);
        }
}

void Field::CreateEnemy(int posX, int posY, const engine::Template<EnemyUnit>& unitPrefab) {
    Unit* unit = InstantiateUnit(unitPrefab);
    GetCell(posX, posY)->InsertUnit(unit);
}

Unit* Field::InstantiateUnit(const engine::Template<EnemyUnit>& unitPrefab) {
    EnemyUnit* unit = unitPrefab.Instantiate();
    // Kept inactive until InsertUnit has put the unit on its cell and activates it there.
    unit->gameObject().SetActive(false);
    return unit;
}

bool Field::HasUnitsOnField() const {
    for (const auto& column : _fieldCells)
        for (FieldCell* cell : column)
            if (!cell->IsEmpty()) return true;
    return false;
}

// Returns cells rather than units, column by column. The type of the unit decides, so other
// enemies are passed over.
std::vector<FieldCell*> Field::GetAttackers() const {
    std::vector<FieldCell*> attackers;
    for (const auto& column : _fieldCells)
        for (FieldCell* cell : column)
            if (!cell->IsEmpty() && dynamic_cast<AttakerEnemyUnit*>(cell->Unit().Get()))
                attackers.push_back(cell);
    return attackers;
}

// Callers pass columns of a grid of the same width; a stray one throws instead of reading past the grid.
FieldCell* Field::GetCell(int x, int y) const {
    // A negative coordinate becomes a huge size_t in the cast, so at() rejects it as well.
    return _fieldCells.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}

// Scans from the front row back and from left to right within a row, ignoring the wall. Null means
// the grid is empty.
FieldCell* Field::GetEnemyCellTemp() const {
    for (int y = _fieldSize.y - 1; y >= 0; --y)
        for (int x = 0; x < _fieldSize.x; ++x)
            if (FieldCell* cell = GetCell(x, y); !cell->IsEmpty()) return cell;
    return nullptr;
}

// What a shot up this column would meet first: a standing wall segment, then the units from the
// front row back. A fallen segment no longer shields its column. Null when the column is clear.
FieldCell* Field::FindClosestCellAhead(int posX) const {
    if (_hasWall) {
        FieldCell* wall = _wallFieldCells.at(static_cast<size_t>(posX))[0];
        if (!wall->IsEmpty()) return wall;
    }
    for (int y = _fieldSize.y - 1; y >= 0; --y)
        if (FieldCell* cell = GetCell(posX, y); !cell->IsEmpty()) return cell;
    return nullptr;
}

FieldCell* Field::FindClosestCell(int posX) const {
    return FieldUtils::FindClosestCell(posX, _fieldSize, _fieldCells);
}

// Collects the 3x3 block including the centre, cut off at the grid's edge: around corner (0, 0) of
// a larger grid that leaves 4 cells. Empty cells are included, so callers must test them.
std::vector<FieldCell*> Field::FindAreaAround(glm::ivec2 centerPos) const {
    std::vector<FieldCell*> area;
    for (int x = centerPos.x - 1; x <= centerPos.x + 1; ++x)
        for (int y = centerPos.y - 1; y <= centerPos.y + 1; ++y)
            if (!IsOutOfBounds({x, y})) area.push_back(GetCell(x, y));
    return area;
}

// _hasWall stays true after the segments fall, so this looks for one still standing.
bool Field::IsWallActive() const {
    if (!_hasWall) return false;
    for (const auto& column : _wallFieldCells)
        if (!column[0]->IsEmpty()) return true;
    return false;
}

void Field::DestroyWall() {
    if (!_hasWall) return;
    for (const auto& column : _wallFieldCells) {
        // The damage task is not awaited, so a segment may still occupy its cell when this method
        // returns.
        FieldCell* cell = column[0];
        // The segment dies by itself; its cell then reads as empty.
        if (!cell->IsEmpty()) cell->Unit()->TakeDamage(WALL_DESTROY_DAMAGE).Forget();
    }
}

// Finds the gap in the wall nearest to the unit's column, trying left before right at equal
// distance: from column 2 with gaps at 1 and 3 it gives column 1. Null means either no wall row or
// no gap.
FieldCell* Field::FindWallEntranceCell(int unitPosX) const {
    if (!_hasWall) return nullptr;
    auto freeWallCell = [this](int x) -> FieldCell* {
        if (x < 0 || x >= _wallFieldSize.x) return nullptr;
        FieldCell* cell = _wallFieldCells[static_cast<size_t>(x)][0];
        return cell->IsEmpty() ? cell : nullptr;
    };
    if (FieldCell* cell = freeWallCell(unitPosX)) return cell;
    for (int k = 1;; ++k) {
        const bool leftInside = unitPosX - k >= 0 && unitPosX - k < _wallFieldSize.x;
        const bool rightInside = unitPosX + k >= 0 && unitPosX + k < _wallFieldSize.x;
        // Ends the otherwise endless loop. Both sides must have run out, since near an edge one
        // side is exhausted while the other still has columns to try.
        if (!leftInside && !rightInside) return nullptr;
        if (FieldCell* cell = freeWallCell(unitPosX - k)) return cell;
        if (FieldCell* cell = freeWallCell(unitPosX + k)) return cell;
    }
}

bool Field::IsOutOfBounds(glm::ivec2 fieldPos) const {
    return FieldUtils::IsOutOfBounds(fieldPos, _fieldSize);
}
