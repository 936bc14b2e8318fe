/*
 * Plays out one cannon shot down the unit's own column. Attack picks the target cell first, awaits
 * the wind-up and then the ball's flight, and only then passes that same cell to the inherited
 * Hit. Barrel, smoke and ball are optional dressing: without them the shot keeps its timing and
 * still ends in the hit.
 */
#include "units/EnemyUnitCannon.h"

#include "engine/Ease.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "ui/effects/CalmMotion.h"

void EnemyUnitCannon::Start() {
    AttakerEnemyUnit::Start();
    // The flag starts out false, so the cannon counts as ready only from here on.
    SetReadyToAttack(true);
}

FieldCell* EnemyUnitCannon::FindEnemy(FieldCell* unitCell, PlayerField* playerField) {
    return playerField->FindClosestCellAhead(unitCell->FieldPos().x);
}

engine::Task<> EnemyUnitCannon::Attack(FieldCell* unitCell, PlayerField* playerField) {
    FieldCell* target = FindEnemy(unitCell, playerField);
    // Leaving before Attacking is raised means its listeners hear only of shots that have a
    // target.
    if (!target) co_return;
    Attacking.Raise();

    engine::Transform& barrel = _cannonModelTransform ? *_cannonModelTransform : transform();
    auto windUp = engine::Tweens::MakeSequence();
    auto squash = engine::Tweens::Scale(barrel, glm::vec3(0.7f), WIND_UP);
    squash->SetEase(engine::Ease::OutSine);
    windUp->Append(squash);
    // Calmed, the barrel squashes without shaking (the still shake keeps the game's random draws).
    windUp->Join(engine::Tweens::ShakePosition(barrel, 0.2f, CalmMotion::On() ? 0.0f : 0.015f, 20, 90.0f,
                                               false, true));
    co_await windUp->AwaitCompletion();

    const glm::vec3 targetPoint = target->UnitPoint().Position();
    engine::Ref<engine::GameObject> ball = CreateProjectile(barrel.Position(), targetPoint);
    if (_smokeParticles) _smokeParticles->Play();
    // Not awaited: the barrel returns from 0.7 to full scale in 0.04 s while the ball is still on
    // its 0.2 s flight.
    auto recoil = engine::Tweens::Scale(barrel, glm::vec3(1.0f), RECOIL_RETURN);
    recoil->SetEase(engine::Ease::OutSine);

    if (ball) {
        auto flight = engine::Tweens::Move(ball->transform(), targetPoint, BALL_FLIGHT);
        flight->SetEase(engine::Ease::Linear);
        co_await flight->AwaitCompletion();
        // Tested again because the ball may have gone during the await.
        if (ball) world().Destroy(ball.Get());
    } else {
        co_await engine::WaitSeconds(BALL_FLIGHT);
    }
    co_await Hit(target);
}

engine::GameObject* EnemyUnitCannon::CreateProjectile(glm::vec3 position, glm::vec3 enemyPosition) {
    if (!_ballPrefab.IsSet()) return nullptr;
    const glm::vec3 along = enemyPosition - position;
    // Coinciding points give no direction to look along, so the ball then keeps the identity
    // rotation.
    const glm::quat rotation = glm::length(along) > 1e-6f ? engine::Transform::LookRotation(along)
                                                          : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return _ballPrefab.Instantiate(position, rotation);
}
