#pragma once
#include "units/PlayerUnit.h"

// Walks to the nearest enemy; a standing wall is passed through its nearest gap,
// or struck itself when it has none.
class PlayerUnitWarrior : public PlayerUnit {
public:
    static constexpr float ATTACK_DURATION = 0.3f;

    engine::Task<> Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) override;

private:
    engine::Task<> MoveTask(FieldCell* targetCell);
};
