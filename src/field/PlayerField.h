#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/Template.h"
#include "field/FieldGrid.h"
#include "units/UnitType.h"

class FieldCell;
class Unit;
class UnitSettings;
struct SquadUnit;

// The squad's grid and the rules of its formation: which soldiers a tap selects,
// how survivors close ranks toward row 0 (the front) and where reserve soldiers enter.
class PlayerField : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Template<FieldCell> _cellPrefab;
    // Extra distance behind the last row at which released soldiers start, on top of one unit per
    // soldier.
    float _releaseUnitsOffset = 1.0f;

    glm::vec3 CenterPosition() const;
    glm::ivec2 FieldSize() const { return _fieldSize; }
    // Refers to the member itself, so a kept reference shows the new cells after SwitchField.
    const FieldGrid& FieldCells() const { return _fieldCells; }

    void CreateField(glm::ivec2 fieldSize);
    void CreateUnits(const std::vector<SquadUnit>& units);
    void SwitchField(const FieldGrid& field);
    FieldCell* GetCellByPosition(glm::ivec2 fieldPos) const;
    bool HasUnitsOnField() const;
    std::vector<FieldCell*> FindAdjacentCells(FieldCell* cell) const;
    engine::Task<> ShiftUnitsForward();
    engine::Task<> ReleaseUnits(std::vector<SquadUnit> units);
    std::vector<FieldCell*> FindFreeCells() const;
    FieldCell* FindClosestCell(int posX) const;
    std::vector<FieldCell*> FindAreaAround(glm::ivec2 centerPos) const;
    FieldCell* FindClosestCellAhead(int posX) const;
    // Fits every cell's tap volume to the soldiers standing now (after a turn, some died).
    void FitHitVolumes() const;

private:
    FieldCell* FindFreeCell() const;
    Unit* InstantiatePlayerUnit(const UnitSettings* unitSettings, int upgrade);
    void AddAdjacentRecurcive(FieldCell* cell, std::vector<FieldCell*>& adjacent) const;
    void AddAdjacentByFieldPos(glm::ivec2 fieldPos, FieldCell* cell, std::vector<FieldCell*>& adjacent) const;
    bool IsMatching(glm::ivec2 fieldPos, ::UnitType unitType) const;
    bool IsOutOfBounds(glm::ivec2 fieldPos) const;
    engine::Task<> ShiftUnitForward(int x, int startY);
    // No bounds check: x and y must lie within _fieldSize.
    FieldCell* At(int x, int y) const { return _fieldCells[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

    glm::ivec2 _fieldSize{0, 0};
    // Its dimensions must equal _fieldSize, which limits the loops that index it.
    FieldGrid _fieldCells;
};
