/*
 * Fills the squad's grid with soldiers and moves them between cells. CreateField has to run first,
 * since the loops here rely on _fieldSize matching _fieldCells and At checks no bounds. The cells
 * hold the occupancy, and each walk claims its target cell when it is started, so later searches
 * in the same pass already see the new formation. After losses, ShiftUnitsForward closes the gaps
 * and ReleaseUnits fills free cells with new soldiers; both finish only when all their walks have
 * ended.
 */
#include "field/PlayerField.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/FieldCreator.h"
#include "field/FieldUtils.h"
#include "game/GlobalConstants.h"
#include "game/SquadUnit.h"
#include "units/PlayerUnit.h"
#include "units/UnitSettings.h"

namespace {
constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};
}

glm::vec3 PlayerField::CenterPosition() const {
    return transform().Position();
}

void PlayerField::CreateField(glm::ivec2 fieldSize) {
    _fieldSize = fieldSize;
    _fieldCells = FieldCreator(&transform(), glm::vec3(0.0f), _cellPrefab)
                      .CreateField(fieldSize, GlobalConstants::CELL_SIZE);
}

void PlayerField::CreateUnits(const std::vector<SquadUnit>& units) {
    for (const SquadUnit& squadUnit : units) {
        FieldCell* cell = FindFreeCell();
        // More soldiers than cells: the extra ones have nowhere to stand.
        if (!cell) break;
        cell->InsertUnit(InstantiatePlayerUnit(squadUnit.UnitSettings, squadUnit.Upgrade));
    }
}

// Searches row by row from the front, so the starting squad fills row 0 from left to right first.
// On a 3x3 grid the fourth soldier stands at (0, 1).
FieldCell* PlayerField::FindFreeCell() const {
    for (int y = 0; y < _fieldSize.y; ++y)
        for (int x = 0; x < _fieldSize.x; ++x)
            if (FieldCell* cell = At(x, y); cell->IsEmpty()) return cell;
    return nullptr;
}

Unit* PlayerField::InstantiatePlayerUnit(const UnitSettings* unitSettings, int upgrade) {
    if (!unitSettings) throw std::logic_error("a squad unit has no unit settings");
    engine::GameObject* root = nullptr;
    PlayerUnit* soldier = nullptr;
    {
        ::Unit* unit = unitSettings->Prefab.Instantiate();
        root = &unit->gameObject();
        soldier = dynamic_cast<PlayerUnit*>(unit);
    }
    if (!soldier) {
        // The instance already exists in the world, so it is destroyed before the throw or it
        // would stay behind without an owner.
        world().Destroy(root);
        throw std::logic_error("the template \"" + unitSettings->Prefab.Name() + "\" is not a soldier");
    }
    soldier->Init(upgrade);
    // Handed out inactive: InsertUnit activates the soldier once it stands in place, while a
    // caller that uses InsertAndMoveUnit has to activate it itself.
    soldier->gameObject().SetActive(false);
    return soldier;
}

void PlayerField::SwitchField(const FieldGrid& field) {
    // A grid of another size would leave soldiers without cells.
    bool sameSize = field.size() == static_cast<size_t>(_fieldSize.x);
    // Each column is measured, so a ragged grid is refused too, and this happens before anything
    // has changed.
    for (const auto& column : field)
        sameSize = sameSize && column.size() == static_cast<size_t>(_fieldSize.y);
    if (!sameSize) throw std::invalid_argument("SwitchField needs a grid of the player field's size");

    // At reads the new grid after the assignment below, so the old cells stay reachable only
    // through this copy.
    const FieldGrid old = _fieldCells;
    _fieldCells = field;
    for (int x = 0; x < _fieldSize.x; ++x)
        for (int y = 0; y < _fieldSize.y; ++y) {
            FieldCell* oldCell = old[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // Done for empty cells as well, so that no tile of the old grid keeps catching taps.
            oldCell->EnableCollision(false);
            ::Unit* unit = oldCell->RemoveUnit();
            FieldCell* newCell = At(x, y);
            newCell->EnableCollision(true);
            // The walks finish on their own; the grid is the new one from now on.
            newCell->InsertAndMoveUnit(unit).Forget();
        }
}

FieldCell* PlayerField::GetCellByPosition(glm::ivec2 fieldPos) const {
    if (IsOutOfBounds(fieldPos)) return nullptr;
    return At(fieldPos.x, fieldPos.y);
}

void PlayerField::FitHitVolumes() const {
    for (int x = 0; x < _fieldSize.x; ++x)
        for (int y = 0; y < _fieldSize.y; ++y) At(x, y)->FitHitVolume();
}

bool PlayerField::HasUnitsOnField() const {
    for (int x = 0; x < _fieldSize.x; ++x)
        for (int y = 0; y < _fieldSize.y; ++y)
            if (!At(x, y)->IsEmpty()) return true;
    return false;
}

// Collects the connected group of soldiers of the same type, starting with the given cell; an
// empty or null cell gives an empty list. The list also serves as the record of visited cells.
// With three alike at (0, 0), (1, 0) and (2, 0), a start at (1, 0) yields (1, 0), (0, 0), (2, 0).
std::vector<FieldCell*> PlayerField::FindAdjacentCells(FieldCell* cell) const {
    std::vector<FieldCell*> adjacent;
    if (!cell || cell->IsEmpty()) return adjacent;
    adjacent.push_back(cell);
    AddAdjacentRecurcive(cell, adjacent);
    return adjacent;
}

// Depth first: a neighbour's whole branch is added before the next direction is tried.
void PlayerField::AddAdjacentRecurcive(FieldCell* cell, std::vector<FieldCell*>& adjacent) const {
    const glm::ivec2 p = cell->FieldPos();
    // Left, right, toward the front, toward the back: the attack order depends on it.
    AddAdjacentByFieldPos({p.x - 1, p.y}, cell, adjacent);
    AddAdjacentByFieldPos({p.x + 1, p.y}, cell, adjacent);
    AddAdjacentByFieldPos({p.x, p.y - 1}, cell, adjacent);
    AddAdjacentByFieldPos({p.x, p.y + 1}, cell, adjacent);
}

void PlayerField::AddAdjacentByFieldPos(glm::ivec2 fieldPos, FieldCell* cell,
                                        std::vector<FieldCell*>& adjacent) const {
    // IsMatching also rejects positions off the grid, which makes the unchecked At below valid.
    if (cell->IsEmpty() || !IsMatching(fieldPos, cell->Unit()->Type())) return;
    FieldCell* neighbour = At(fieldPos.x, fieldPos.y);
    // Without this test two neighbours of one type would keep visiting each other and the
    // recursion would never end.
    if (std::find(adjacent.begin(), adjacent.end(), neighbour) != adjacent.end()) return;
    adjacent.push_back(neighbour);
    AddAdjacentRecurcive(neighbour, adjacent);
}

bool PlayerField::IsMatching(glm::ivec2 fieldPos, ::UnitType unitType) const {
    if (IsOutOfBounds(fieldPos)) return false;
    FieldCell* cell = At(fieldPos.x, fieldPos.y);
    if (cell->IsEmpty()) return false;
    return cell->Unit()->Type() == unitType;
}

bool PlayerField::IsOutOfBounds(glm::ivec2 fieldPos) const {
    return FieldUtils::IsOutOfBounds(fieldPos, _fieldSize);
}

engine::Task<> PlayerField::ShiftUnitsForward() {
    std::vector<engine::Task<>> tasks;
    // Rows go from front to back so that a soldier ahead has left its cell before the one behind
    // looks for room. With row 0 empty and soldiers in rows 1 and 2, the first takes row 0 and the
    // second then finds row 1 free. Row 0 is skipped, as nothing lies ahead of it.
    for (int x = 0; x < _fieldSize.x; ++x)
        for (int startY = 1; startY < _fieldSize.y; ++startY) tasks.push_back(ShiftUnitForward(x, startY));
    co_await engine::WhenAll(std::move(tasks));
}

engine::Task<> PlayerField::ShiftUnitForward(int x, int startY) {
    if (At(x, startY)->IsEmpty()) co_return;
    // Stops behind the first occupied cell, so soldiers never pass one another within a column.
    int target = startY;
    while (target > 0 && At(x, target - 1)->IsEmpty()) target -= 1;
    if (target == startY) co_return;
    ::Unit* unit = At(x, startY)->RemoveUnit();
    co_await At(x, target)->InsertAndMoveUnit(unit);
}

// Fills free cells column by column, each from the front, until the soldiers or the cells run out;
// soldiers left over are not created.
engine::Task<> PlayerField::ReleaseUnits(std::vector<SquadUnit> units) {
    std::vector<engine::Task<>> tasks;
    size_t index = 0;
    for (int x = 0; x < _fieldSize.x; ++x) {
        // Restarts for each column, since the queue behind one column is independent of the
        // others.
        int count = 0;
        for (int y = 0; y < _fieldSize.y; ++y) {
            if (index >= units.size() || !At(x, y)->IsEmpty()) continue;
            const SquadUnit& squadUnit = units[index];
            ::Unit* unit = InstantiatePlayerUnit(squadUnit.UnitSettings, squadUnit.Upgrade);
            unit->gameObject().SetActive(true);
            count += 1;
            // In line with the column, one unit farther back for each soldier already sent.
            const glm::vec3 back = At(x, _fieldSize.y - 1)->UnitPoint().Position();
            // With an offset of 1, the first soldier of a column starts 2 units behind its last
            // row and the second 3 units behind, so they do not start on the same spot.
            unit->transform().SetPosition(back - FORWARD * static_cast<float>(count) -
                                          FORWARD * _releaseUnitsOffset);
            // The walk is collected rather than awaited here, so that all the soldiers walk in
            // together.
            tasks.push_back(At(x, y)->InsertAndMoveUnit(unit));
            index += 1;
        }
    }
    co_await engine::WhenAll(std::move(tasks));
}

// Lists cells in the order in which ReleaseUnits fills them, column by column, unlike the row
// order of FindFreeCell.
std::vector<FieldCell*> PlayerField::FindFreeCells() const {
    std::vector<FieldCell*> free;
    for (int x = 0; x < _fieldSize.x; ++x)
        for (int y = 0; y < _fieldSize.y; ++y)
            if (FieldCell* cell = At(x, y); cell->IsEmpty()) free.push_back(cell);
    return free;
}

FieldCell* PlayerField::FindClosestCell(int posX) const {
    return FieldUtils::FindClosestCellBackward(posX, _fieldSize, _fieldCells);
}

// Returns the block of up to 3x3 cells including the centre, occupied or not. Positions off the
// grid are dropped, so a corner of a 3x3 grid gives 4 cells.
std::vector<FieldCell*> PlayerField::FindAreaAround(glm::ivec2 centerPos) const {
    std::vector<FieldCell*> area;
    for (int x = centerPos.x - 1; x <= centerPos.x + 1; ++x)
        for (int y = centerPos.y - 1; y <= centerPos.y + 1; ++y)
            if (!IsOutOfBounds({x, y})) area.push_back(At(x, y));
    return area;
}

// Looks only in column posX, front row first, and returns null when that column is empty. posX
// must be a column of the grid.
FieldCell* PlayerField::FindClosestCellAhead(int posX) const {
    for (int y = 0; y < _fieldSize.y; ++y)
        if (FieldCell* cell = At(posX, y); !cell->IsEmpty()) return cell;
    return nullptr;
}
