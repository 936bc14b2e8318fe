#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Sequence.h"
#include "engine/Tween.h"

namespace engine {

class Transform;

// Factories for tweens, added to the current world's TweenManager. Every tween on
// a transform targets that transform and is linked to its object, so it dies
// with the object and Kill(&transform) finds it. Rotation angles are degrees.
struct Tweens {
    static TweenPtr Move(Transform& t, glm::vec3 end, float duration);
    static TweenPtr MoveZ(Transform& t, float end, float duration);
    static TweenPtr LocalMove(Transform& t, glm::vec3 end, float duration);
    static TweenPtr LocalMoveY(Transform& t, float end, float duration);
    static TweenPtr Scale(Transform& t, glm::vec3 end, float duration);
    static TweenPtr Scale(Transform& t, float uniform, float duration);
    // World rotation to the Euler angles eulerEnd.
    static TweenPtr Rotate(Transform& t, glm::vec3 eulerEnd, float duration,
                           RotateMode mode = RotateMode::Fast);
    // World rotation to a quaternion, the shortest way.
    static TweenPtr Rotate(Transform& t, glm::quat end, float duration);
    static TweenPtr LocalRotate(Transform& t, glm::vec3 eulerEnd, float duration,
                                RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform& t, glm::quat end, float duration);

    // Swings the value away by `punch` and back, `vibrato` swings, each smaller;
    // elasticity 0..1 is how far a swing goes past the start. Ends at the start value.
    static TweenPtr PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static TweenPtr PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f, bool snapping = false);
    // Random jolts around the start value (local position), `vibrato` per second,
    // each turned at most `randomness` degrees from the way back; ends at the start.
    static TweenPtr ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                                  float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // A straight move of the local position to `end` plus numJumps vertical arcs of
    // jumpPower height.
    static TweenPtr LocalJump(Transform& t, glm::vec3 end, float jumpPower, int numJumps, float duration);

    // Generic tweens of any value through a getter and a setter.
    static TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static TweenPtr To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                       float duration);
    static TweenPtr To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                       float duration);
    static TweenPtr To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                       float duration);
    // An integer counter: the value shown is the nearest integer of the tweened one.
    static TweenPtr To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
    static TweenPtr Shake2D(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                            float duration, float strength, int vibrato = 10, float randomness = 90.0f,
                            bool snapping = false, bool fadeOut = true);

    static SequencePtr MakeSequence();
    // Calls `callback` after `seconds` (real seconds when ignoreTimeScale).
    static TweenPtr DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

    // By target or pointer id; each returns how many tweens it affected.
    static int Kill(const void* targetOrId, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string(id), complete); }
    static int Complete(const void* targetOrId, bool withCallbacks = true);
    static int Complete(const std::string& id, bool withCallbacks = true);
    static int Complete(const char* id, bool withCallbacks = true) {
        return Complete(std::string(id), withCallbacks);
    }
    static int KillAll(bool complete = false);
    static int PlayingCount();
};

}  // namespace engine
