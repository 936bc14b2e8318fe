/*
 * Turns a unit's animation state into movement by posing its body, arms and legs in code each
 * frame. Start stores the parts' rest transforms; LateUpdate then reads the animator and the world
 * clock, has Evaluate work out a Pose of offsets, and applies it on top of the rest. Each frame
 * starts again from the rest, so nothing accumulates. The parts must therefore be assigned and
 * placed before Start runs.
 */
#include "look/ModelMotion.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Animator.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TAU = 2.0f * PI;

// 0 → 1 → 0 over a fraction of [0, 1].
float Bump(float t, float start, float end) {
    // Outside the span, and at its ends, the result is 0, which also keeps an empty span from
    // dividing by zero. Bump(0.5, 0.3, 0.9) has u = 1/3 and gives sin 60° = 0.87.
    if (t <= start || t >= end) return 0.0f;
    float u = (t - start) / (end - start);
    return std::sin(u * PI);
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

// Works from its arguments alone, in layers: breathing first, running over it, then the state's
// own motion. Body values mostly add to the layer below, while an attack's arm swings replace it,
// so a unit can strike with its legs still running.
ModelMotion::Pose ModelMotion::Evaluate(Style style, const std::string& state, float stateTime,
                                        float normalizedTime, bool running, float idleOffset, double time) {
    Pose p;
    const float t = float(time);
    // Hover and Spin return early and so ignore the state: they have no attack, flinch or death
    // motion.
    if (style == Style::Hover) {
        p.bodyOffset.y = 0.12f * std::sin((t * 1.6f + idleOffset) * TAU);
        p.bodyEuler.y = std::fmod(t * 90.0f, 360.0f);
        return p;
    }
    if (style == Style::Spin) {
        p.bodyEuler.z = std::fmod(t * 540.0f, 360.0f);
        // The pulse runs at 9 / 4 = 2.25 beats a second and changes the size by up to 12% either
        // way.
        float s = 1.0f + 0.12f * std::sin(t * 9.0f * TAU / 4.0f);
        p.bodyScale = glm::vec3(s);
        return p;
    }

    // Idle breathing, phase-shifted per unit so a squad never moves in lockstep.
    float breath = std::sin((t * 0.9f + idleOffset) * TAU);
    if (style != Style::Static && style != Style::Siege) {
        p.bodyOffset.y = 0.012f * breath;
        // Height grows as width shrinks, so the volume hardly changes: at full breath 1.02 * 0.99
        // * 0.99 is about 1.
        p.bodyScale = glm::vec3(1.0f - 0.01f * breath, 1.0f + 0.02f * breath, 1.0f - 0.01f * breath);
        p.weaponSwing = 4.0f * breath;
        p.offSwing = -3.0f * breath;
    }

    // Death is left out because IsRunning may still be set when a unit falls, and the legs would
    // go on running.
    if (running && state != "Death") {
        float phase = std::fmod(t * 2.6f, 1.0f);
        float stride = std::sin(phase * TAU);
        // The absolute value gives two bounces per stride cycle, one for each step.
        p.bodyOffset.y = 0.06f * std::abs(std::sin(phase * TAU));
        p.bodyEuler.x = 10.0f;
        p.legSwing = 35.0f * stride;
        p.weaponSwing = -20.0f * stride;
        p.offSwing = 20.0f * stride;
        // These styles keep the bounce but lose the leg swing and the forward lean.
        if (style == Style::Static || style == Style::Siege) {
            p.legSwing = 0.0f;
            p.bodyEuler.x = 0.0f;
        }
    }

    const float n = Clamp01(normalizedTime);
    if (state == "Attack") {
        switch (style) {
            case Style::Melee: {
                // Wind up, strike through, recover.
                float wind = Bump(n, 0.0f, 0.45f);
                // The strike starts at 0.3, before the wind-up ends at 0.45, so the arm turns
                // round smoothly. It is near -70 degrees at 0.225 and reaches 110 at 0.6.
                float strike = Bump(n, 0.3f, 0.9f);
                p.weaponSwing = -70.0f * wind + 110.0f * strike;
                p.bodyEuler.x += -6.0f * wind + 14.0f * strike;
                p.bodyOffset.z += 0.12f * strike;
                break;
            }
            case Style::Smash: {
                // Heave up and back over the head, slam down in front, then lift it back to the side.
                float swing;
                // The three pieces meet at 175 degrees (n = 0.45) and 55 (n = 0.6) and end at 0.
                // Change one of these numbers and its neighbour must follow, or the weapon jumps.
                if (n < 0.45f) {
                    float u = n / 0.45f;
                    swing = 175.0f * u * u * (3.0f - 2.0f * u);
                } else if (n < 0.6f) {
                    swing = 175.0f - 120.0f * (n - 0.45f) / 0.15f;
                } else {
                    swing = 55.0f * (1.0f - (n - 0.6f) / 0.4f);
                }
                p.weaponSwing = swing;
                p.offSwing = 0.3f * swing;
                float slam = Bump(n, 0.45f, 0.85f);
                p.bodyEuler.x += -8.0f * Bump(n, 0.0f, 0.5f) + 16.0f * slam;
                p.bodyOffset.z += 0.1f * slam;
                p.bodyOffset.y -= 0.04f * slam;
                break;
            }
            case Style::Lancer: {
                // The body's lunge carries the blow, furthest at n = 0.55; the arm adds only 15
                // degrees.
                float thrust = Bump(n, 0.1f, 1.0f);
                p.bodyOffset.z += 0.25f * thrust;
                p.bodyEuler.x += 12.0f * thrust;
                p.weaponSwing = 15.0f * thrust;
                break;
            }
            case Style::Archer: {
                // Draw the bow back, loose, settle.
                float draw = n < 0.6f ? n / 0.6f : 1.0f - (n - 0.6f) / 0.4f;
                // The bow arm is held still while the other goes from 60 degrees to 35 at full
                // draw (n = 0.6) and back.
                p.offSwing = 70.0f;
                p.weaponSwing = 60.0f - 25.0f * draw;
                p.bodyEuler.x += -6.0f * draw;
                p.bodyOffset.z -= 0.05f * Bump(n, 0.6f, 0.9f);
                break;
            }
            case Style::Caster: {
                float raise = Bump(n, 0.0f, 1.0f);
                p.weaponSwing = 110.0f * raise;
                p.offSwing = 40.0f * raise;
                p.bodyOffset.y += 0.08f * raise;
                p.bodyScale *= 1.0f + 0.06f * raise;
                break;
            }
            case Style::Siege: {
                // The recoil waits until n = 0.35, then pushes the body back and tips its front
                // up.
                float kick = Bump(n, 0.35f, 0.8f);
                p.bodyOffset.z -= 0.12f * kick;
                p.bodyEuler.x -= 5.0f * kick;
                break;
            }
            case Style::Static: {
                p.bodyOffset.y += 0.08f * Bump(n, 0.0f, 1.0f);
                break;
            }
            default:
                break;
        }
    } else if (state == "TakeDamage") {
        // A flinch: knocked back, squashed, shaking out.
        float hit = 1.0f - n;
        p.bodyEuler.x -= 14.0f * hit * hit;
        // The shake uses seconds, not the normalized time, so its speed stays about 8 swings a
        // second however long the state lasts; hit fades it out.
        p.bodyEuler.z += 8.0f * std::sin(stateTime * 50.0f) * hit;
        p.bodyOffset.z -= 0.06f * hit;
        float squash = 0.12f * std::sin(n * PI);
        p.bodyScale *= glm::vec3(1.0f + squash * 0.5f, 1.0f - squash, 1.0f + squash * 0.5f);
    } else if (state == "Death") {
        // Topple sideways and sink.
        float d = 1.0f - (1.0f - n) * (1.0f - n);
        // The fall is fast at first and then slows: halfway through, d is 0.75 and the body has
        // tipped 60 of its 80 degrees. With n clamped to 1, a finished death holds its last pose.
        p.bodyEuler.z += 80.0f * d;
        p.bodyOffset.y -= 0.25f * d;
        p.bodyScale *= 1.0f - 0.35f * d;
        p.legSwing = 0.0f;
    }
    return p;
}

// A missing part gives a default Rest, which LateUpdate does not use, since it tests the same
// pointer before posing.
ModelMotion::Rest ModelMotion::Capture(const engine::Transform* t) {
    Rest r;
    if (!t) return r;
    r.position = t->LocalPosition();
    r.rotation = t->LocalRotation();
    r.scale = t->LocalScale();
    return r;
}

// A part assigned or moved after this call would be posed from an outdated rest.
// ModelLibrary::Attach holds lifecycle calls back until the builder is done for this reason.
void ModelMotion::Start() {
    _body = Capture(body);
    _weapon = Capture(weaponArm);
    _off = Capture(offArm);
    _legLeft = Capture(legLeft);
    _legRight = Capture(legRight);
}

void ModelMotion::LateUpdate() {
    // Every unit in view runs this each frame: the keys are made once, and the
    // limbs turn about one axis (one angle's sine, not three).
    static const std::string IDLE = "Idle", RUN = "Run", IS_RUNNING = "IsRunning", IDLE_OFFSET = "IdleOffset";
    // A pointer avoids copying the state's name each frame. With no animator it stays on Idle, and
    // the model just breathes or hovers by its style.
    const std::string* state = &IDLE;
    float stateTime = 0.0f, normalized = 0.0f, idleOffset = 0.0f;
    bool running = false;
    if (animator) {
        state = &animator->CurrentState();
        stateTime = animator->StateTime();
        normalized = animator->NormalizedTime();
        running = animator->GetBool(IS_RUNNING) || *state == RUN;
        idleOffset = animator->GetFloat(IDLE_OFFSET);
    }
    Pose p = Evaluate(style, *state, stateTime, normalized, running, idleOffset, world().clock.time);
    auto rotateX = [](const Rest& r, float degrees) {
        // The minus sign makes a positive swing lift a hanging limb forwards, towards +z. The turn
        // is applied after the rest rotation, so it is about the limb's own x axis.
        return r.rotation * glm::angleAxis(glm::radians(-degrees), glm::vec3(1.0f, 0.0f, 0.0f));
    };
    if (body) {
        body->SetLocalPosition(_body.position + p.bodyOffset);
        body->SetLocalRotation(_body.rotation * engine::Transform::Euler(p.bodyEuler));
        body->SetLocalScale(_body.scale * p.bodyScale);
    }
    if (weaponArm) weaponArm->SetLocalRotation(rotateX(_weapon, p.weaponSwing));
    if (offArm) offArm->SetLocalRotation(rotateX(_off, p.offSwing));
    if (legLeft) legLeft->SetLocalRotation(rotateX(_legLeft, p.legSwing));
    // The opposite sign keeps the legs in opposite phase.
    if (legRight) legRight->SetLocalRotation(rotateX(_legRight, -p.legSwing));
}
