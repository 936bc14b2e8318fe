/*
 * Builds tweens and hands them to the current world's TweenManager, which advances them from its
 * next update on. Value tweens are given a getter for the start value and a setter for the
 * animated one. The transform factories pass through OnTransform(), which sets target and link
 * before registering; the To() overloads, Shake2D(), MakeSequence() and DelayedCall() register
 * directly, with no link unless the caller adds one. The kill, complete and count calls forward to
 * the same manager, so a world has to be current for them as well.
 */
#include "engine/Tweens.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RotationTween.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/ValueTween.h"
#include "engine/World.h"

namespace engine {

namespace {

// Returns the concrete type, which MakeSequence() relies on. The manager holds its own reference,
// so callers may ignore the result.
template <class T>
std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    World::Current().tweens().Add(tween);
    return tween;
}

// Tweens on a transform target it and die with its object.
template <class T>
TweenPtr OnTransform(std::shared_ptr<T> tween, Transform& t) {
    // The target lets Kill(&t) and Complete(&t) find the tween. The link protects the raw
    // Transform pointers in the getters and setters: Goto() checks it before reading or writing.
    tween->SetTarget(&t);
    tween->SetLink(t.gameObject());
    return Register(std::move(tween));
}

using Vec3Tween = ValueTween<glm::vec3>;
using FloatTween = ValueTween<float>;

// Works in world space, so a parent that moves during the tween does not shift the path.
Vec3Tween::Getter WorldPosition(Transform* t) {
    return [t] { return t->Position(); };
}
Vec3Tween::Setter SetWorldPosition(Transform* t) {
    return [t](glm::vec3 v) { t->SetPosition(v); };
}
// Works in the parent's space, so the object is still carried along when its parent moves.
Vec3Tween::Getter LocalPosition(Transform* t) {
    return [t] { return t->LocalPosition(); };
}
Vec3Tween::Setter SetLocalPosition(Transform* t) {
    return [t](glm::vec3 v) { t->SetLocalPosition(v); };
}
// Scale is animated locally; Transform offers no setter for the world scale.
Vec3Tween::Getter LocalScale(Transform* t) {
    return [t] { return t->LocalScale(); };
}
Vec3Tween::Setter SetLocalScale(Transform* t) {
    return [t](glm::vec3 v) { t->SetLocalScale(v); };
}

// One axis of the position; the other axes stay as they are each frame, so
// tweens of different axes can run together.
TweenPtr MoveAxis(Transform& t, int axis, bool local, float end, float duration) {
    Transform* p = &t;
    // The axis indexes the glm vector: 0 is x, 1 is y, 2 is z.
    FloatTween::Getter get = [p, axis, local] { return (local ? p->LocalPosition() : p->Position())[axis]; };
    FloatTween::Setter set = [p, axis, local](float v) {
        // Read again on each write, not remembered from the start: with the position at (1, 5, 3),
        // axis 2 and v = 4 the result is (1, 5, 4), even if another tween set y to 5 earlier in
        // the same frame.
        glm::vec3 pos = local ? p->LocalPosition() : p->Position();
        pos[axis] = v;
        if (local)
            p->SetLocalPosition(pos);
        else
            p->SetPosition(pos);
    };
    return OnTransform(std::make_shared<FloatTween>(std::move(get), std::move(set), end, duration), t);
}

}  // namespace

TweenPtr Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return OnTransform(std::make_shared<Vec3Tween>(WorldPosition(&t), SetWorldPosition(&t), end, duration),
                       t);
}
TweenPtr Tweens::MoveZ(Transform& t, float end, float duration) {
    // Axis 2 is z; false selects world space.
    return MoveAxis(t, 2, false, end, duration);
}

TweenPtr Tweens::LocalMove(Transform& t, glm::vec3 end, float duration) {
    return OnTransform(std::make_shared<Vec3Tween>(LocalPosition(&t), SetLocalPosition(&t), end, duration),
                       t);
}
TweenPtr Tweens::LocalMoveY(Transform& t, float end, float duration) {
    // Axis 1 is y; true selects the position relative to the parent.
    return MoveAxis(t, 1, true, end, duration);
}

// Writes all three components, so if two scale tweens play on one transform, the one added later
// overwrites the other in each update.
TweenPtr Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return OnTransform(std::make_shared<Vec3Tween>(LocalScale(&t), SetLocalScale(&t), end, duration), t);
}
TweenPtr Tweens::Scale(Transform& t, float uniform, float duration) {
    // A uniform 2 becomes (2, 2, 2), so an uneven start scale ends up even.
    return Scale(t, glm::vec3(uniform), duration);
}

// The mode matters when angles exceed the shortest way: from 0 to 360 degrees about y,
// FastBeyond360 makes a full turn, while Fast has nowhere to go because both are the same
// orientation.
TweenPtr Tweens::Rotate(Transform& t, glm::vec3 eulerEnd, float duration, RotateMode mode) {
    return OnTransform(std::make_shared<RotationTween>(t, false, eulerEnd, mode, duration), t);
}
// A quaternion names an orientation and cannot express extra turns, so there is no mode to choose.
TweenPtr Tweens::Rotate(Transform& t, glm::quat end, float duration) {
    return OnTransform(std::make_shared<RotationTween>(t, false, end, duration), t);
}
// Differs from Rotate() in the true flag, which selects the local rotation.
TweenPtr Tweens::LocalRotate(Transform& t, glm::vec3 eulerEnd, float duration, RotateMode mode) {
    return OnTransform(std::make_shared<RotationTween>(t, true, eulerEnd, mode, duration), t);
}
TweenPtr Tweens::LocalRotate(Transform& t, glm::quat end, float duration) {
    return OnTransform(std::make_shared<RotationTween>(t, true, end, duration), t);
}

TweenPtr Tweens::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(
        Vec3Tween::Punch(LocalScale(&t), SetLocalScale(&t), punch, duration, vibrato, elasticity), t);
}

// Uses the local position, unlike Move(), so the object keeps following its parent during the
// punch.
TweenPtr Tweens::PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity,
                               bool snapping) {
    auto tween =
        Vec3Tween::Punch(LocalPosition(&t), SetLocalPosition(&t), punch, duration, vibrato, elasticity);
    // A separate statement because the setter returns a plain TweenPtr; the variable keeps the
    // concrete type.
    tween->SetSnapping(snapping);
    return OnTransform(std::move(tween), t);
}

// Also local: a shaken child still moves with its parent. It shares the position with the move
// tweens, and whichever is added later has the last word in an update.
TweenPtr Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                               bool snapping, bool fadeOut) {
    auto tween = Vec3Tween::Shake(LocalPosition(&t), SetLocalPosition(&t), duration, strength, vibrato,
                                  randomness, fadeOut);
    tween->SetSnapping(snapping);
    return OnTransform(std::move(tween), t);
}

// The end is a position in the parent's space, as for LocalMove().
TweenPtr Tweens::LocalJump(Transform& t, glm::vec3 end, float jumpPower, int numJumps, float duration) {
    return OnTransform(
        Vec3Tween::Jump(LocalPosition(&t), SetLocalPosition(&t), end, jumpPower, numJumps, duration), t);
}

// Has no target, id or link. Kill() and Complete() by key find it only after SetTarget() or
// SetId(), and whatever the two functions capture must outlive the tween unless SetLink() ties it
// to an object.
TweenPtr Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Register(std::make_shared<FloatTween>(std::move(get), std::move(set), end, duration));
}
TweenPtr Tweens::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 end,
                    float duration) {
    return Register(std::make_shared<ValueTween<glm::vec2>>(std::move(get), std::move(set), end, duration));
}
TweenPtr Tweens::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                    float duration) {
    return Register(std::make_shared<Vec3Tween>(std::move(get), std::move(set), end, duration));
}
TweenPtr Tweens::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 end,
                    float duration) {
    return Register(std::make_shared<ValueTween<glm::vec4>>(std::move(get), std::move(set), end, duration));
}
// Floats hold whole numbers exactly up to 16777216; beyond that the counter moves in coarser
// steps.
TweenPtr Tweens::To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    // Tweened as a float; the counter shows the nearest integer.
    FloatTween::Getter g = [get = std::move(get)] { return static_cast<float>(get()); };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A plain cast would turn 2.9 into
    // 2.
    FloatTween::Setter s = [set = std::move(set)](float v) { set(static_cast<int>(std::lround(v))); };
    return Register(
        std::make_shared<FloatTween>(std::move(g), std::move(s), static_cast<float>(end), duration));
}

// The caller supplies the accessors, so there is no object here to link to; SetLink() on the
// result adds that.
TweenPtr Tweens::Shake2D(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, float duration,
                         float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    auto tween = ValueTween<glm::vec2>::Shake(std::move(get), std::move(set), duration, strength, vibrato,
                                              randomness, fadeOut);
    tween->SetSnapping(snapping);
    return Register(std::move(tween));
}

// The sequence is registered while still empty, so it should be filled before the manager's next
// update.
SequencePtr Tweens::MakeSequence() {
    return Register(std::make_shared<Sequence>());
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // A plain Tween of zero duration serves as the timer. Once Advance() has used up the delay,
    // Goto() finds no length to play, treats the single loop as reached and fires OnComplete. With
    // 0 seconds the callback still waits for the manager's next update.
    auto tween = std::make_shared<Tween>();
    tween->SetEase(Ease::Linear);
    tween->SetDelay(seconds);
    tween->SetUpdate(ignoreTimeScale);
    tween->OnComplete(std::move(callback));
    return Register(std::move(tween));
}

// The pointer is compared with both target and id, so a transform's address reaches the tweens
// made for it above. Null affects nothing and returns 0.
int Tweens::Kill(const void* targetOrId, bool complete) {
    return World::Current().tweens().Kill(targetOrId, complete);
}
int Tweens::Kill(const std::string& id, bool complete) {
    return World::Current().tweens().Kill(id, complete);
}
// The result leaves out endless tweens, which cannot complete.
int Tweens::Complete(const void* targetOrId, bool withCallbacks) {
    return World::Current().tweens().Complete(targetOrId, withCallbacks);
}
int Tweens::Complete(const std::string& id, bool withCallbacks) {
    return World::Current().tweens().Complete(id, withCallbacks);
}
int Tweens::KillAll(bool complete) {
    return World::Current().tweens().KillAll(complete);
}
// Tweens inside a sequence are not counted separately from it.
int Tweens::PlayingCount() {
    return World::Current().tweens().PlayingCount();
}

}  // namespace engine
