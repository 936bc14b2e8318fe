#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// Turns the animation controller's state into procedural motion of a model's
// parts: breathing while idle (phase from "IdleOffset"), a trot with swinging
// legs while "IsRunning", a strike for "Attack", a flinch for "TakeDamage" and a
// collapse for "Death". Only the model's own parts move, never the unit's object,
// so the game's placement and aiming stay untouched.
class ModelMotion : public engine::Component {
public:
    // Smash: a heavy weapon hanging from the fist is heaved overhead and brought
    // down in front.
    enum class Style { Melee, Archer, Caster, Lancer, Siege, Static, Hover, Spin, Smash };

    // Authored in the scene or template.
    Style style = Style::Melee;
    engine::Animator* animator = nullptr;
    engine::Transform* body = nullptr;       // everything above the legs, pivot at the feet
    engine::Transform* weaponArm = nullptr;  // pivot at the shoulder
    engine::Transform* offArm = nullptr;
    engine::Transform* legLeft = nullptr;  // pivot at the hip
    engine::Transform* legRight = nullptr;

    // Pose at a given state and time (exposed for tests; LateUpdate uses it).
    struct Pose {
        glm::vec3 bodyOffset{0.0f};
        glm::vec3 bodyEuler{0.0f};
        glm::vec3 bodyScale{1.0f};
        float weaponSwing = 0.0f;  // degrees about the shoulder's x axis, forward positive
        float offSwing = 0.0f;
        float legSwing = 0.0f;  // degrees, left leg; the right leg mirrors it
    };
    static Pose Evaluate(Style style, const std::string& state, float stateTime, float normalizedTime,
                         bool running, float idleOffset, double time);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Rest {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    static Rest Capture(const engine::Transform* t);

    Rest _body, _weapon, _off, _legLeft, _legRight;
};
