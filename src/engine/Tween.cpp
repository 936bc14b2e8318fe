#include "engine/Tween.h"

namespace engine {
Tween::~Tween() = default;
TweenPtr Tween::SetEase(Ease e) { _ease = e; return shared_from_this(); }
TweenPtr Tween::SetDelay(float s) { _delay = s; return shared_from_this(); }
TweenPtr Tween::SetLoops(int loops, LoopType type) { _loops = loops; _loopType = type; return shared_from_this(); }
TweenPtr Tween::SetUpdate(bool v) { _ignoreTimeScale = v; return shared_from_this(); }
TweenPtr Tween::SetId(const void* id) { _idPointer = id; return shared_from_this(); }
TweenPtr Tween::SetId(std::string id) { _idString = std::move(id); return shared_from_this(); }
TweenPtr Tween::SetTarget(const void* t) { _target = t; return shared_from_this(); }
TweenPtr Tween::SetLink(GameObject&) { return shared_from_this(); }
TweenPtr Tween::SetSpeedBased(bool v) { _speedBased = v; return shared_from_this(); }
TweenPtr Tween::SetRelative(bool v) { _relative = v; return shared_from_this(); }
TweenPtr Tween::SetSnapping(bool v) { _snapping = v; return shared_from_this(); }
TweenPtr Tween::SetAutoKill(bool v) { _autoKill = v; return shared_from_this(); }
TweenPtr Tween::OnComplete(std::function<void()> c) { _onComplete = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnKill(std::function<void()> c) { _onKill = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnUpdate(std::function<void()> c) { _onUpdate = std::move(c); return shared_from_this(); }
TweenPtr Tween::OnStart(std::function<void()> c) { _onStart = std::move(c); return shared_from_this(); }
void Tween::Kill(bool) { _killed = true; }
void Tween::Complete(bool) { _complete = true; }
void Tween::Pause() { _paused = true; }
void Tween::Play() { _paused = false; }
void Tween::Restart() {}
float Tween::Duration(bool) const { return _duration; }
Ease Tween::GetEase() const { return _ease; }
Ease Tween::DefaultEase() const { return Ease::OutQuad; }
void Tween::Advance(float) {}
void Tween::GotoSequenced(float) {}
float Tween::SequencedSpan() const { return _delay + _duration; }
void Tween::Abandon() { _killed = true; }
void Tween::AddWaiter(std::coroutine_handle<> h, LifeToken owner, detail::RoutinePromiseBase* routine) {
    _waiters.push_back({h, std::move(owner), routine});
}
void Tween::RemoveWaiter(std::coroutine_handle<>) {}
}  // namespace engine
