/*
 * Casts an area attack in stages: mark the centre cell, wait, mark the area around it, fly the
 * ball, then strike cell by cell. The area is looked up once, after the cast delay, and the same
 * list serves for marking, striking and unmarking. Who stands in a cell is read only at the
 * strike, so the damage goes to the units present then.
 */
#include "units/EnemyUnitMage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/PlayerField.h"
#include "units/MageSpell.h"

namespace {
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
}

void EnemyUnitMage::Start() {
    AttakerEnemyUnit::Start();
    SetReadyToAttack(true);
}

FieldCell* EnemyUnitMage::FindEnemy(FieldCell* unitCell, PlayerField* playerField) {
    return playerField->FindClosestCell(unitCell->FieldPos().x);
}

std::vector<FieldCell*> EnemyUnitMage::FindDamageArea(FieldCell* centerCell, PlayerField* playerField) {
    return playerField->FindAreaAround(centerCell->FieldPos());
}

engine::Task<> EnemyUnitMage::Attack(FieldCell* unitCell, PlayerField* playerField) {
    FieldCell* center = FindEnemy(unitCell, playerField);
    // Leaves before any cell is marked, so there is no animation to stop.
    if (!center) co_return;

    if (center->Animator()) center->Animator()->PlayDamageAnimation();
    Attacking.Raise();
    co_await engine::WaitSeconds(CAST_DELAY);

    const std::vector<FieldCell*> area = FindDamageArea(center, playerField);
    for (FieldCell* cell : area)
        if (cell->Animator()) cell->Animator()->PlayDamageAnimation();

    // Above the mage and one unit towards the player.
    co_await MageSpell::FlyBall(_lightningBallPrefab, transform().Position(),
                                2.0f * UP + glm::vec3(0.0f, 0.0f, -1.0f), center->UnitPoint().Position(),
                                BALL_FLIGHT);

    for (FieldCell* cell : area) {
        // Shown on empty cells too; only the damage below needs a unit.
        MageSpell::Strike(_lightningStrikePrefab, *cell, STRIKE_DURATION);
        if (!cell->IsEmpty()) {
            // A Ref, because the damage may destroy the unit before it is tested below.
            engine::Ref<::Unit> unit = cell->Unit();
            engine::Log::Info("Damage to " + unit->gameObject().Name() +
                              " damage: " + std::to_string(Damage()));
            // Every unit class settles a hit at once, so each cell is done before the next.
            unit->TakeDamage(Damage()).Forget();
            if (!unit || unit->IsDead()) cell->RemoveUnit();
        }
        if (cell->Animator()) cell->Animator()->StopDamageAnimation();
    }
    // The loop itself does not wait, so this single pause covers all the strikes: nine cells take
    // 0.4 s together, not 3.6 s.
    co_await engine::WaitSeconds(STRIKE_DURATION);
}
