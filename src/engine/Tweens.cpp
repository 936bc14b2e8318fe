#include "engine/Tweens.h"

#include "engine/World.h"
#include "engine/TweenManager.h"

namespace engine {
namespace {
TweenPtr Stub() {
    auto t = std::make_shared<Tween>();
    World::Current().tweens().Add(t);
    return t;
}
}  // namespace
TweenPtr Tweens::Move(Transform&, glm::vec3, float) { return Stub(); }
TweenPtr Tweens::MoveX(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::MoveY(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::MoveZ(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::LocalMove(Transform&, glm::vec3, float) { return Stub(); }
TweenPtr Tweens::LocalMoveX(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::LocalMoveY(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::LocalMoveZ(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::Scale(Transform&, glm::vec3, float) { return Stub(); }
TweenPtr Tweens::Scale(Transform&, float, float) { return Stub(); }
TweenPtr Tweens::Rotate(Transform&, glm::vec3, float, RotateMode) { return Stub(); }
TweenPtr Tweens::Rotate(Transform&, glm::quat, float) { return Stub(); }
TweenPtr Tweens::LocalRotate(Transform&, glm::vec3, float, RotateMode) { return Stub(); }
TweenPtr Tweens::LocalRotate(Transform&, glm::quat, float) { return Stub(); }
TweenPtr Tweens::PunchScale(Transform&, glm::vec3, float, int, float) { return Stub(); }
TweenPtr Tweens::PunchPosition(Transform&, glm::vec3, float, int, float, bool) { return Stub(); }
TweenPtr Tweens::PunchRotation(Transform&, glm::vec3, float, int, float) { return Stub(); }
TweenPtr Tweens::ShakePosition(Transform&, float, float, int, float, bool, bool) { return Stub(); }
TweenPtr Tweens::ShakeScale(Transform&, float, float, int, float, bool) { return Stub(); }
TweenPtr Tweens::LocalJump(Transform&, glm::vec3, float, int, float) { return Stub(); }
TweenPtr Tweens::Jump(Transform&, glm::vec3, float, int, float) { return Stub(); }
TweenPtr Tweens::To(std::function<float()>, std::function<void(float)>, float, float) { return Stub(); }
TweenPtr Tweens::To(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float) { return Stub(); }
TweenPtr Tweens::To(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float) { return Stub(); }
TweenPtr Tweens::To(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float) { return Stub(); }
TweenPtr Tweens::To(std::function<int()>, std::function<void(int)>, int, float) { return Stub(); }
TweenPtr Tweens::Shake2D(std::function<glm::vec2()>, std::function<void(glm::vec2)>, float, float, int, float, bool, bool) { return Stub(); }
TweenPtr Tweens::Shake3D(std::function<glm::vec3()>, std::function<void(glm::vec3)>, float, float, int, float, bool, bool) { return Stub(); }
TweenPtr Tweens::Punch2D(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float, int, float) { return Stub(); }
TweenPtr Tweens::Punch3D(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float, int, float) { return Stub(); }
SequencePtr Tweens::MakeSequence() {
    auto s = std::make_shared<Sequence>();
    World::Current().tweens().Add(s);
    return s;
}
TweenPtr Tweens::DelayedCall(float, std::function<void()>, bool) { return Stub(); }
int Tweens::Kill(const void* t, bool c) { return World::Current().tweens().Kill(t, c); }
int Tweens::Kill(const std::string& t, bool c) { return World::Current().tweens().Kill(t, c); }
int Tweens::Complete(const void* t, bool c) { return World::Current().tweens().Complete(t, c); }
int Tweens::Complete(const std::string& t, bool c) { return World::Current().tweens().Complete(t, c); }
int Tweens::KillAll(bool c) { return World::Current().tweens().KillAll(c); }
int Tweens::PlayingCount() { return World::Current().tweens().PlayingCount(); }
}  // namespace engine
