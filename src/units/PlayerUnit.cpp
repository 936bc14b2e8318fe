/*
 * Runs a soldier's single attack from start to finish: pick a cell, walk up to it, wait out the
 * blow, deal the damage, then die. Attack chooses the path and subclasses replace its steps,
 * sharing StrikeDamage, MoveTo and LogStrike. Init must come first, since health and damage are
 * zero until it copies them from the settings. With or without a target the attack ends in Death.
 */
#include "units/PlayerUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "units/UnitSettings.h"

::UnitType PlayerUnit::Type() const {
    return _settings ? _settings->Type : ::UnitType::NoType;
}

void PlayerUnit::Init(int upgrade) {
    SetHealth(_settings->GetHealthByLevel(upgrade));
    SetDamage(_settings->GetDamageByLevel(upgrade));
    // Raised after both stats are stored, so listeners already read the new values.
    OnHealthInit.Raise(Health());
}

int PlayerUnit::StrikeDamage(int damage, int comboDamagePercent) {
    // In 64 bits: authored damage and combo tables may hold any 32-bit value, and the
    // strike stops at the edge of the range instead of overflowing.
    const long long bonus = static_cast<long long>(damage) * comboDamagePercent;
    // Damage 25 with combo 50 gives 1250, a share of 12.5 that rounds to 12, and a strike of 37;
    // damage 27 gives 13.5, which rounds to 14, and a strike of 41.
    const double share = static_cast<double>(bonus) / 100.0;
    // The default floating-point rounding mode rounds halves to even.
    const double strike = static_cast<double>(damage) + std::nearbyint(share);
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined.
    return static_cast<int>(std::clamp(strike, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

engine::Task<> PlayerUnit::Attack(FieldCell* unitCell, EnemyField* enemyField, int comboDamagePercent) {
    FieldCell* enemyCell = FindEnemy(unitCell, enemyField);
    if (!enemyCell)
        co_await AttackNoOne();
    else
        co_await AttackMany(enemyCell, comboDamagePercent, DEFAULT_ATTACK_DURATION);
}

engine::Task<> PlayerUnit::TakeDamage(int damage) {
    co_await Unit::TakeDamage(damage);
}

FieldCell* PlayerUnit::FindEnemy(FieldCell* /*unitCell*/, EnemyField* enemyField) {
    return enemyField->ActiveField()->GetEnemyCellTemp();
}

engine::Task<> PlayerUnit::AttackMany(FieldCell* enemyCell, int comboDamagePercent, float attackDuration) {
    if (enemyCell->Animator()) enemyCell->Animator()->PlayDamageAnimation();
    const glm::vec3 targetPoint = enemyCell->UnitPoint().Position();
    TurnModelTowards(targetPoint);

    Running.Raise(true);
    // The stopping point is measured back along the model's forward axis, so the turn above has to
    // come first.
    co_await MoveTo(targetPoint - MELEE_DISTANCE * Model().Forward());
    Running.Raise(false);
    Attacking.Raise();

    co_await engine::WaitSeconds(attackDuration);

    const int strikeDamage = StrikeDamage(Damage(), comboDamagePercent);
    if (enemyCell->Animator()) enemyCell->Animator()->StopDamageAnimation();
    engine::Ref<::Unit> target = enemyCell->Unit();
    // Logged before the hit, while the cell still has the unit whose name is printed.
    LogStrike(*enemyCell, comboDamagePercent, strikeDamage);
    co_await target->TakeDamage(strikeDamage);
    // A killed unit destroys its own object inside TakeDamage, so a target that is gone counts as
    // dead and is never dereferenced.
    if (!target || target->IsDead()) enemyCell->RemoveUnit();

    co_await Death();
}

engine::Task<> PlayerUnit::AttackNoOne() {
    co_await Death();
}

engine::Transform& PlayerUnit::Model() const {
    return _model ? *_model : transform();
}

void PlayerUnit::TurnModelTowards(glm::vec3 worldPoint) {
    engine::Transform& model = Model();
    const glm::vec3 direction = worldPoint - model.Position();
    // A point at the model's own position has no direction to normalize, so the model keeps its
    // rotation.
    if (glm::length(direction) < 1e-6f) return;
    model.SetRotation(engine::Transform::LookRotation(glm::normalize(direction)));
}

engine::Task<> PlayerUnit::MoveTo(glm::vec3 worldPoint) {
    auto tween = engine::Tweens::Move(transform(), worldPoint, MoveSpeed());
    // Turns the last argument of Move from a duration into a speed: at the base speed of 6, a walk
    // of 3 units takes half a second.
    tween->SetSpeedBased(true);
    tween->SetEase(engine::Ease::Linear);
    co_await tween->AwaitCompletion();
}

void PlayerUnit::LogStrike(const FieldCell& target, int comboDamagePercent, int strikeDamage) const {
    const engine::Ref<::Unit>& unit = target.Unit();
    const std::string name = unit ? unit->gameObject().Name() : std::string();
    engine::Log::Info("Damage to " + name + " base: " + std::to_string(Damage()) + " combo: " +
                      std::to_string(comboDamagePercent) + " damage: " + std::to_string(strikeDamage));
}
