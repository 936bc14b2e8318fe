#include "units/Unit.h"

#include <algorithm>
#include <limits>

#include "core/Vibration.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"

engine::Task<> Unit::Attack(FieldCell* /*unitCell*/, EnemyField* /*enemyField*/, int /*comboDamagePercent*/) {
    Attacking.Raise();
    co_return;
}

engine::Task<> Unit::TakeDamage(int damage) {
    TakingDamage.Raise();
    if (_healthValue <= 0) co_return;

    // A hit of any size leaves the health inside its range (a negative hit heals).
    const long long health = static_cast<long long>(_healthValue) - damage;
    _healthValue = static_cast<int>(
        std::clamp<long long>(health, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    OnHealthChange.Raise(_healthValue);
    if (_healthValue <= 0) {
        co_await Death();
        Vibration::Vibrate(60);
    } else {
        Vibration::Vibrate(40);
    }
}

engine::Task<> Unit::Run(glm::vec3 targetPosition) {
    Running.Raise(true);
    auto tween = engine::Tweens::Move(transform(), targetPosition, RUN_DURATION);
    co_await tween->AwaitCompletion();
    Running.Raise(false);
}

engine::Task<> Unit::Death() {
    Dying.Raise();
    world().Destroy(&gameObject());
    co_return;
}

void Unit::OnDestroy() {
    // Stop where it stands: a walk must not jump to its end on a dead unit.
    engine::Tweens::Kill(&transform(), false);
}
