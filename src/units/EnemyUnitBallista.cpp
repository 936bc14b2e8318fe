/*
 * Fires _shotsCount bolts one after another and awaits the hit of each before searching again, so
 * a later shot can move on when an earlier one cleared its cell. Damage is timed by SHOT_TIME and
 * does not depend on the bolt, which may be missing. The attack stops early when no target is
 * found.
 */
#include "units/EnemyUnitBallista.h"

#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"

void EnemyUnitBallista::Start() {
    AttakerEnemyUnit::Start();
    SetReadyToAttack(true);
}

FieldCell* EnemyUnitBallista::FindEnemy(FieldCell* unitCell, PlayerField* playerField) {
    return playerField->FindClosestCell(unitCell->FieldPos().x);
}

engine::Task<> EnemyUnitBallista::Attack(FieldCell* unitCell, PlayerField* playerField) {
    for (int shot = 0; shot < _shotsCount; ++shot) {
        FieldCell* target = FindEnemy(unitCell, playerField);
        if (!target) co_return;

        const glm::vec3 targetPoint = target->UnitPoint().Position();
        engine::Transform& head = _turretHead ? *_turretHead : transform();
        // Height is kept in this direction, so the head can tilt as well as turn.
        co_await AimTurn(head, targetPoint - head.Position());
        Attacking.Raise();

        engine::Ref<engine::GameObject> bolt = CreateProjectile(transform().Position(), targetPoint);
        co_await engine::WaitSeconds(SHOT_TIME);
        // The removal is scheduled, not awaited: with 0.6 s per shot and a 2 s fade, a bolt can
        // still be visible while the next is fired.
        if (bolt) {
            // The stream fades out after the hit.
            auto removal = engine::Tweens::DelayedCall(BOLT_FADE, [bolt] {
                if (bolt) engine::World::Current().Destroy(bolt.Get());
            });
            removal->SetLink(*bolt);
        }
        co_await Hit(target);
    }
}

engine::GameObject* EnemyUnitBallista::CreateProjectile(glm::vec3 position, glm::vec3 enemyPosition) {
    if (!_arrowPrefab.IsSet()) return nullptr;
    // Gives the bolt's direction and, by its length, the particle lifetime: 6 units at a
    // multiplier of 0.5 give 3.
    const glm::vec3 along = enemyPosition - position;
    // Two coinciding points give no direction to look along, so the bolt then stays unrotated.
    const glm::quat rotation = glm::length(along) > 1e-6f ? engine::Transform::LookRotation(along)
                                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 spawn = _arrowSpawnTransform ? _arrowSpawnTransform->Position() : position;
    engine::GameObject* bolt = _arrowPrefab.Instantiate(spawn, rotation);
    // The particle stream reaches as far as the target.
    if (bolt->transform().ChildCount() > 0)
        if (auto* particles =
                bolt->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>())
            particles->startLifetimeMultiplier = glm::length(along) * _distanceMultiplayer;
    // Starts at zero size and reaches full size after 0.15 s, well before the hit at 0.6 s.
    bolt->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(bolt->transform(), glm::vec3(1.0f), BOLT_GROW);
    return bolt;
}
