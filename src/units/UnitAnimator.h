#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
}
class Unit;

// Plays the model's animations from the notifications of the unit on the same object.
class UnitAnimator : public engine::Component {
public:
    static constexpr const char* KEY_ATTACK = "Attack";
    static constexpr const char* KEY_DEATH = "Death";
    static constexpr const char* KEY_TAKE_DAMAGE = "TakeDamage";

    // Authored in the scene or template.
    engine::Animator* _animator = nullptr;

protected:
    void Awake() override;

private:
    Unit* _linkedUnit = nullptr;
};
