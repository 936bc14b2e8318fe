#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "units/PlayerUnit.h"

// Throws a lightning ball at the nearest enemy, over the wall row, that hurts every
// unit of the 3 x 3 square around it.
class PlayerUnitMage : public PlayerUnit {
public:
    // Authored in the scene or template.
    engine::Template<engine::GameObject> _lightningBallPrefab;
    engine::Template<engine::GameObject> _lightningStrikePrefab;

    static constexpr float CAST_DELAY = 0.3f;
    static constexpr float BALL_FLIGHT = 0.4f;
    static constexpr float STRIKE_DURATION = 0.4f;

    engine::Task<> Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) override;

protected:
    FieldCell* FindEnemy(FieldCell* unitCell, EnemyField* enemyField) override;

private:
    std::vector<FieldCell*> FindDamageArea(FieldCell* centerCell, EnemyField* enemyField);
    engine::Task<> AttackTask(FieldCell* enemyCell, std::vector<FieldCell*> damageAreaCells,
                              int comboDamagePercent);
};
