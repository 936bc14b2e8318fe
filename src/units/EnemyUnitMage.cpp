#include "units/EnemyUnitMage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/FieldCellAnimator.h"
#include "field/PlayerField.h"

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
    if (!center) co_return;

    if (center->Animator()) center->Animator()->PlayDamageAnimation();
    Attacking.Raise();
    co_await engine::WaitSeconds(CAST_DELAY);

    const std::vector<FieldCell*> area = FindDamageArea(center, playerField);
    for (FieldCell* cell : area)
        if (cell->Animator()) cell->Animator()->PlayDamageAnimation();

    const glm::vec3 targetPoint = center->UnitPoint().Position();
    engine::Ref<engine::GameObject> bolt = CreateFirebolt(transform().Position(), targetPoint);
    if (bolt) {
        auto flight = engine::Tweens::Move(bolt->transform(), targetPoint, BALL_FLIGHT);
        co_await flight->AwaitCompletion();
        if (bolt) world().Destroy(bolt.Get());
    } else {
        co_await engine::WaitSeconds(BALL_FLIGHT);
    }

    for (FieldCell* cell : area) {
        CreateFireEffect(cell, STRIKE_DURATION);
        if (!cell->IsEmpty()) {
            engine::Ref<::Unit> unit = cell->Unit();
            engine::Log::Info("Damage to " + unit->gameObject().Name() +
                              " damage: " + std::to_string(Damage()));
            // Every unit class settles a hit at once, so each cell is done before the next.
            unit->TakeDamage(Damage()).Forget();
            if (!unit || unit->IsDead()) cell->RemoveUnit();
        }
        if (cell->Animator()) cell->Animator()->StopDamageAnimation();
    }
    co_await engine::WaitSeconds(STRIKE_DURATION);
}

engine::GameObject* EnemyUnitMage::CreateFirebolt(glm::vec3 position, glm::vec3 enemyPosition) {
    if (!_lightningBallPrefab.IsSet()) return nullptr;
    const glm::vec3 along = enemyPosition - position;
    const glm::quat rotation = glm::length(along) > 1e-6f ? engine::Transform::LookRotation(along, UP)
                                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Above the mage and one unit towards the player.
    return _lightningBallPrefab.Instantiate(position + 2.0f * UP + glm::vec3(0.0f, 0.0f, -1.0f), rotation);
}

void EnemyUnitMage::CreateFireEffect(FieldCell* cell, float duration) {
    if (!_lightningStrikePrefab.IsSet()) return;
    engine::Ref<engine::GameObject> effect =
        _lightningStrikePrefab.Instantiate(cell->UnitPoint().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto removal = engine::Tweens::DelayedCall(duration, [effect] {
        if (effect) engine::World::Current().Destroy(effect.Get());
    });
    removal->SetLink(*effect);
}
