/*
 * Spawns the two short-lived visuals of a mage's attack and times their removal. FlyBall is
 * awaited, so its caller resumes when the flight ends, while Strike returns at once and leaves the
 * cleanup to a delayed call. Neither touches health.
 */
#include "units/MageSpell.h"

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "field/FieldCell.h"

engine::Task<> MageSpell::FlyBall(const engine::Template<engine::GameObject>& ball, glm::vec3 caster,
                                  glm::vec3 offset, glm::vec3 target, float seconds) {
    if (!ball.IsSet()) {
        co_await engine::WaitSeconds(seconds);
        co_return;
    }
    const glm::vec3 along = target - caster;
    // A caster standing on the target gives no direction to look along, so the ball then keeps the
    // identity rotation.
    const glm::quat facing = glm::length(along) > 1e-6f
                                 ? engine::Transform::LookRotation(along, {0.0f, 1.0f, 0.0f})
                                 : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Ref<engine::GameObject> bolt = ball.Instantiate(caster + offset, facing);
    auto flight = engine::Tweens::Move(bolt->transform(), target, seconds);
    co_await flight->AwaitCompletion();
    // The bolt may already be gone after the wait, so the reference is tested again.
    if (bolt) engine::World::Current().Destroy(bolt.Get());
}

void MageSpell::Strike(const engine::Template<engine::GameObject>& strike, const FieldCell& cell,
                       float seconds) {
    if (!strike.IsSet()) return;
    engine::Ref<engine::GameObject> effect =
        strike.Instantiate(cell.UnitPoint().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto removal = engine::Tweens::DelayedCall(seconds, [effect] {
        if (effect) engine::World::Current().Destroy(effect.Get());
    });
    removal->SetLink(*effect);
}
