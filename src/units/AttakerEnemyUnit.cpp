/*
 * Supplies steps for enemy attacks: a turn whose time grows with its angle, and a hit that clears
 * the cell of a fallen target. The base attack ends at once and is meant to be overridden.
 */
#include "units/AttakerEnemyUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "field/FieldCell.h"

engine::Task<> AttakerEnemyUnit::Attack(FieldCell* /*unitCell*/, PlayerField* /*playerField*/) {
    co_return;
}

engine::Task<> AttakerEnemyUnit::Hit(FieldCell* targetCell) {
    // The cell must hold a unit here. A Ref is kept because the unit may be gone once the damage
    // has been awaited.
    engine::Ref<::Unit> target = targetCell->Unit();
    engine::Log::Info("Damage to " + target->gameObject().Name() + " damage: " + std::to_string(Damage()));
    co_await target->TakeDamage(Damage());
    if (!target || target->IsDead()) targetCell->RemoveUnit();
}

float AttakerEnemyUnit::AimTurnDuration(glm::vec3 forward, glm::vec3 direction) {
    const float lengths = glm::length(forward) * glm::length(direction);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN. A quarter turn takes 90 *
    // 0.02 = 1.8 s.
    const float cosine = std::clamp(glm::dot(forward, direction) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) * AIM_SECONDS_PER_DEGREE;
}

engine::Task<> AttakerEnemyUnit::AimTurn(engine::Transform& aimed, glm::vec3 direction) {
    const float duration = AimTurnDuration(aimed.Forward(), direction);
    if (glm::length(direction) < 1e-6f) co_return;
    const glm::quat look =
        engine::Transform::LookRotation(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
    co_await engine::Tweens::Rotate(aimed, look, duration)->AwaitCompletion();
}
