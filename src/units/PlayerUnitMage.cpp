/*
 * Casts first and aims afterwards: the target is looked up once the cast delay has passed, so it
 * reflects the field at that moment. A ball then flies to the centre cell, and every occupied cell
 * of the area around it takes the strike. With no target the cast ends in AttackNoOne.
 */
#include "units/PlayerUnitMage.h"

#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "units/MageSpell.h"

namespace {
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
}  // namespace

FieldCell* PlayerUnitMage::FindEnemy(FieldCell* unitCell, EnemyField* enemyField) {
    return enemyField->ActiveField()->FindClosestCell(unitCell->FieldPos().x);
}

std::vector<FieldCell*> PlayerUnitMage::FindDamageArea(FieldCell* centerCell, EnemyField* enemyField) {
    return enemyField->ActiveField()->FindAreaAround(centerCell->FieldPos());
}

engine::Task<> PlayerUnitMage::Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) {
    Attacking.Raise();
    co_await engine::WaitSeconds(CAST_DELAY);
    FieldCell* center = FindEnemy(unitCell, enemyField);
    if (!center) {
        co_await AttackNoOne();
        co_return;
    }
    co_await AttackTask(center, FindDamageArea(center, enemyField), comboDamagePercent);
}

// The cell list is taken by value, so it lives in the coroutine's own frame across the waits
// below.
engine::Task<> PlayerUnitMage::AttackTask(FieldCell* enemyCell, std::vector<FieldCell*> damageAreaCells,
                                          int comboDamagePercent) {
    for (FieldCell* cell : damageAreaCells)
        if (cell->Animator()) cell->Animator()->PlayDamageAnimation();

    co_await MageSpell::FlyBall(_lightningBallPrefab, transform().Position(), 2.0f * UP,
                                enemyCell->UnitPoint().Position(), BALL_FLIGHT);

    // Computed once: each unit in the area takes the full strike, not a share of it.
    const int strikeDamage = StrikeDamage(Damage(), comboDamagePercent);
    for (FieldCell* cell : damageAreaCells) {
        MageSpell::Strike(_lightningStrikePrefab, *cell, STRIKE_DURATION);
        if (!cell->IsEmpty()) {
            // Taken before the hit, since a dying unit destroys its own object; the cell is
            // cleared whether the unit is gone or merely at zero health.
            engine::Ref<::Unit> unit = cell->Unit();
            LogStrike(*cell, comboDamagePercent, strikeDamage);
            // Every unit class settles a hit at once, so each cell is done before the next.
            unit->TakeDamage(strikeDamage).Forget();
            if (!unit || unit->Health() <= 0) cell->RemoveUnit();
        }
        if (cell->Animator()) cell->Animator()->StopDamageAnimation();
    }

    // As long as the strikes stand, so the mage outlasts its own effects.
    co_await engine::WaitSeconds(STRIKE_DURATION);
    co_await Death();
}
