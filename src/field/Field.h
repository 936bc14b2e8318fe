#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "field/FieldGrid.h"

class FieldCell;
class EnemyUnit;
class WallUnit;
class Unit;

// One enemy formation: a grid of cells holding enemy units, with an optional wall
// row in front of its front row (row H - 1). The wall row is no part of the grid.
class Field : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Template<FieldCell> _cellPrefab;
    engine::Template<WallUnit> _wallPrefab;

    const FieldGrid& FieldCells() const { return _fieldCells; }
    glm::ivec2 FieldSize() const { return _fieldSize; }
    bool HasWall() const { return _hasWall; }
    // The wall row, [x][0]; empty when the field has no wall.
    const FieldGrid& WallFieldCells() const { return _wallFieldCells; }

    void Init(glm::ivec2 fieldSize, bool hasWall);
    // Entry x + W * y fills cell (x, y); unset entries and cells past the list stay empty.
    void CreateEnemyUnits(const std::vector<engine::Template<EnemyUnit>>& units);

    bool HasUnitsOnField() const;
    std::vector<FieldCell*> GetAttackers() const;
    FieldCell* GetCell(int x, int y) const;
    FieldCell* GetEnemyCellTemp() const;
    FieldCell* FindClosestCellAhead(int posX) const;
    FieldCell* FindClosestCell(int posX) const;
    std::vector<FieldCell*> FindAreaAround(glm::ivec2 centerPos) const;
    bool IsWallActive() const;
    void DestroyWall();
    FieldCell* FindWallEntranceCell(int unitPosX) const;

    static constexpr int WALL_DESTROY_DAMAGE = 10000;

private:
    void CreateWall();
    void CreateEnemy(int posX, int posY, const engine::Template<EnemyUnit>& unitPrefab);
    Unit* InstantiateUnit(const engine::Template<EnemyUnit>& unitPrefab);
    bool IsOutOfBounds(glm::ivec2 fieldPos) const;

    glm::ivec2 _fieldSize{0, 0};
    FieldGrid _fieldCells;
    bool _hasWall = false;
    glm::ivec2 _wallFieldSize{0, 1};
    FieldGrid _wallFieldCells;
};
