/*
 * Shoots from where the soldier stands: the inherited Attack asks for the closest cell to the
 * archer's column and passes it to the AttackMany here. That announces the shot, waits for the
 * release, flies an arrow and only then applies the strike. As in the melee version, the cell is
 * cleared if the target died, and the archer ends in Death.
 */
#include "units/PlayerUnitArcher.h"

#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"

namespace {
constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
}

FieldCell* PlayerUnitArcher::FindEnemy(FieldCell* unitCell, EnemyField* enemyField) {
    return enemyField->ActiveField()->FindClosestCell(unitCell->FieldPos().x);
}

// The passed duration is ignored: the hit comes after SHOOT_DELAY plus ARROW_FLIGHT, 0.7 seconds,
// whether or not there is an arrow to show.
engine::Task<> PlayerUnitArcher::AttackMany(FieldCell* enemyCell, int comboDamagePercent,
                                            float /*attackDuration*/) {
    if (enemyCell->Animator()) enemyCell->Animator()->PlayDamageAnimation();
    Attacking.Raise();
    co_await engine::WaitSeconds(SHOOT_DELAY);

    const glm::vec3 targetPoint = enemyCell->UnitPoint().Position();
    engine::Ref<engine::GameObject> arrow = CreateArrow(transform().Position(), targetPoint);
    if (arrow) {
        auto flight = engine::Tweens::Move(arrow->transform(), targetPoint + 0.3f * UP, ARROW_FLIGHT);
        flight->SetEase(engine::Ease::Linear);
        co_await flight->AwaitCompletion();
        if (arrow) world().Destroy(arrow.Get());
    } else {
        co_await engine::WaitSeconds(ARROW_FLIGHT);
    }

    const int strikeDamage = StrikeDamage(Damage(), comboDamagePercent);
    LogStrike(*enemyCell, comboDamagePercent, strikeDamage);
    if (enemyCell->Animator()) enemyCell->Animator()->StopDamageAnimation();
    // Held as a Ref because the unit can destroy itself during the hit, and the test below must
    // notice that.
    engine::Ref<::Unit> target = enemyCell->Unit();
    co_await target->TakeDamage(strikeDamage);
    if (!target || target->IsDead()) enemyCell->RemoveUnit();

    co_await Death();
}

engine::GameObject* PlayerUnitArcher::CreateArrow(glm::vec3 position, glm::vec3 enemyPosition) {
    if (!_arrowPrefab.IsSet()) return nullptr;
    const glm::vec3 direction = enemyPosition - position;
    const glm::quat rotation = glm::length(direction) > 1e-6f ? engine::Transform::LookRotation(direction, UP)
                                                              : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The arrow starts 0.8 up and ends 0.3 up, but its rotation comes from the unraised points, so
    // over level ground it sinks by 0.5 without tilting.
    return _arrowPrefab.Instantiate(position + 0.8f * UP, rotation);
}
