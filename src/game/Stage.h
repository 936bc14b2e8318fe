#pragma once
#include <vector>

#include "engine/Template.h"
#include "game/SquadUnit.h"
#include "game/TutorialIteration.h"

class EnemyUnit;

// One enemy formation of a level.
class Stage {
public:
    using EnemyTemplate = engine::Template<EnemyUnit>;
    // Indexed [x][y]: the outer vector holds the columns.
    using EnemyGrid = std::vector<std::vector<EnemyTemplate>>;

    bool HasWall = false;
    // Entry x + W * y fills cell (x, y) of the enemy field; an empty template leaves its cell empty.
    std::vector<EnemyTemplate> EnemyUnits;
    // Authoring view of EnemyUnits; the game never reads it.
    EnemyGrid EnemyUnitsArray;
    std::vector<TutorialIteration> TutorialIterations;
    std::vector<SquadUnit> CustomSquad;

    bool IsTutorial() const { return !TutorialIterations.empty(); }

    // Rebuilds EnemyUnits from EnemyUnitsArray, row after row.
    void OnEnemyUnitsArrayChanged();
    // Rebuilds EnemyUnitsArray from EnemyUnits as a square grid.
    void CreateData();
};
