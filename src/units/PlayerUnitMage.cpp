#include "units/PlayerUnitMage.h"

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

glm::quat LookAlong(glm::vec3 direction) {
    if (glm::length(direction) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return engine::Transform::LookRotation(direction, UP);
}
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

engine::Task<> PlayerUnitMage::AttackTask(FieldCell* enemyCell, std::vector<FieldCell*> damageAreaCells,
                                          int comboDamagePercent) {
    for (FieldCell* cell : damageAreaCells)
        if (cell->Animator()) cell->Animator()->PlayDamageAnimation();

    const glm::vec3 targetPoint = enemyCell->UnitPoint().Position();
    engine::Ref<engine::GameObject> bolt = CreateFirebolt(transform().Position(), targetPoint);
    if (bolt) {
        auto flight = engine::Tweens::Move(bolt->transform(), targetPoint, BALL_FLIGHT);
        co_await flight->AwaitCompletion();
        if (bolt) world().Destroy(bolt.Get());
    } else {
        co_await engine::WaitSeconds(BALL_FLIGHT);
    }

    const int strikeDamage = StrikeDamage(Damage(), comboDamagePercent);
    for (FieldCell* cell : damageAreaCells) {
        CreateFireEffect(cell, STRIKE_DURATION);
        if (!cell->IsEmpty()) {
            engine::Ref<::Unit> unit = cell->Unit();
            LogStrike(*cell, comboDamagePercent, strikeDamage);
            // Every unit class settles a hit at once, so each cell is done before the next.
            unit->TakeDamage(strikeDamage).Forget();
            if (!unit || unit->Health() <= 0) cell->RemoveUnit();
        }
        if (cell->Animator()) cell->Animator()->StopDamageAnimation();
    }

    co_await engine::WaitSeconds(STRIKE_DURATION);
    co_await Death();
}

engine::GameObject* PlayerUnitMage::CreateFirebolt(glm::vec3 position, glm::vec3 enemyPosition) {
    if (!_lightningBallPrefab.IsSet()) return nullptr;
    return _lightningBallPrefab.Instantiate(position + 2.0f * UP, LookAlong(enemyPosition - position));
}

void PlayerUnitMage::CreateFireEffect(FieldCell* cell, float duration) {
    if (!_lightningStrikePrefab.IsSet()) return;
    engine::GameObject* effect =
        _lightningStrikePrefab.Instantiate(cell->UnitPoint().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Ref<engine::GameObject> ref = effect;
    auto removal = engine::Tweens::DelayedCall(duration, [ref] {
        if (ref) engine::World::Current().Destroy(ref.Get());
    });
    removal->SetLink(*effect);
}
