#pragma once
#include "units/PlayerUnit.h"

// Charges straight down its own column and hits whatever stands first in it, the
// wall included; through an empty column it rides to the end and is gone.
class PlayerUnitKnight : public PlayerUnit {
public:
    static constexpr float ATTACK_DURATION = 0.0f;

    engine::Task<> Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) override;

protected:
    FieldCell* FindEnemy(FieldCell* unitCell, EnemyField* enemyField) override;
    using PlayerUnit::AttackNoOne;

private:
    engine::Task<> AttackNoOne(glm::vec3 targetPoint);
};
