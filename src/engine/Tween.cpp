/*
 * Drives one tween from its delay through its cycles to its end. Advance (frame time) and
 * GotoSequenced (a sequence's local time) both lead to Goto, which starts the tween on first use,
 * turns a position into a cycle and a 0..1 progress, eases it and hands it to the virtual Apply.
 * Completion and killing both release the coroutines waiting on the tween. Callbacks can kill the
 * tween at several points, so _killed is tested again after they run.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/TweenSettings.h"
#include "engine/World.h"

namespace engine {

Tween::~Tween() = default;

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return shared_from_this();
}

// Any negative count becomes -1 (endless) and 0 becomes 1, so the rest of the code only meets -1
// or a count of at least 1.
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool ignoreTimeScale) {
    _ignoreTimeScale = ignoreTimeScale;
    return shared_from_this();
}

TweenPtr Tween::SetId(const void* id) {
    _idPointer = id;
    return shared_from_this();
}

TweenPtr Tween::SetId(std::string id) {
    _idString = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const void* target) {
    _target = target;
    return shared_from_this();
}

// Keeps the object's life token rather than the object, so IsLinkDead can still be asked after the
// object is destroyed.
TweenPtr Tween::SetLink(GameObject& object) {
    _hasLink = true;
    _link = object.Life();
    return shared_from_this();
}

TweenPtr Tween::SetSpeedBased(bool speedBased) {
    _speedBased = speedBased && CanBeSpeedBased();
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    _relative = relative;
    return shared_from_this();
}

TweenPtr Tween::SetSnapping(bool snapping) {
    _snapping = snapping;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return shared_from_this();
}

TweenPtr Tween::SetIdleFrameRate(float framesPerSecond) {
    _idleFrameRate = framesPerSecond > 0.0f ? framesPerSecond : 0.0f;
    return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> callback) {
    _onStart = std::move(callback);
    return shared_from_this();
}

// --- Control ---------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (_killed) return;
    auto keep = shared_from_this();  // callbacks may drop the last owner
    if (IsLinkDead()) {
        FinishKill(false);
        return;
    }
    // An endless tween has an infinite Duration(true), so it is killed where it stands. Goto may
    // end the tween itself through a callback, hence the second _killed test.
    if (complete && !_complete && _loops >= 0) Goto(Duration(true), true);
    if (!_killed) FinishKill(true);
}

// Unlike Kill, this leaves a tween with auto-kill off alive at its end values. withCallbacks also
// decides whether OnKill runs.
void Tween::Complete(bool withCallbacks) {
    if (_killed || _loops < 0) return;
    auto keep = shared_from_this();
    if (IsLinkDead()) {
        FinishKill(false);
        return;
    }
    if (!_complete) Goto(Duration(true), withCallbacks);
    if (!_killed && _autoKill) FinishKill(withCallbacks);
}

void Tween::Pause() {
    _paused = true;
}

void Tween::Play() {
    _paused = false;
}

// _started stays set, so Begin does not run again and the first start values are kept. A tween
// that has not started yet only gets its delay back.
void Tween::Restart() {
    if (_killed) return;
    _paused = false;
    _delayElapsed = 0.0f;
    _complete = false;
    if (_started) Goto(0.0f, true);
    // With a zero duration, Goto(0) already reaches the end and sets the flag; clearing it again
    // lets Advance drive the tween.
    _complete = false;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

Ease Tween::GetEase() const {
    return _ease == Ease::Unset ? DefaultEase() : _ease;
}

Ease Tween::DefaultEase() const {
    return TweenSettings::defaultEase;
}

// --- Driving ---------------------------------------------------------------------

void Tween::Advance(float dt) {
    if (_killed || _paused || _complete) return;
    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) {
            // Goto is not reached during the delay, so the link has to be tested here for the
            // tween to end with its object.
            if (IsLinkDead()) FinishKill(false);
            return;
        }
        // Time beyond the delay is carried into the first cycle: with a delay of 1, 0.9 elapsed
        // and a dt of 0.25, the tween starts 0.15 seconds in.
        dt = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    Goto(_position + dt, true);
    if (_complete && _autoKill && !_killed) FinishKill(true);
}

void Tween::GotoSequenced(float local, bool fireCallbacks) {
    if (_killed) return;
    // Inside the delay an unstarted tween is left alone, so its start values are not read early. A
    // started one is being rewound and is held at position 0.
    if (local < _delay) {
        if (!_started) return;
        local = _delay;
    }
    Goto(local - _delay, fireCallbacks);
}

float Tween::SequencedSpan() const {
    return _delay + (_loops < 0 ? _duration : _duration * static_cast<float>(_loops));
}

void Tween::Begin(bool fireCallbacks) {
    _started = true;
    const float distance = Startup();
    // Until here _duration holds the speed. A distance of 10 at speed 4 becomes 2.5 seconds; a
    // speed of zero or less gives a zero duration, which ends at once unless endless.
    if (_speedBased) {
        const float speed = _duration;
        _duration = speed > 0.0f ? distance / speed : 0.0f;
    }
    if (fireCallbacks) Fire(_onStart);
}

void Tween::Goto(float position, bool fireCallbacks) {
    // The one place where values are written: a dead link stops everything first.
    if (IsLinkDead()) {
        FinishKill(false);
        return;
    }
    if (!_started) Begin(fireCallbacks);
    if (_killed) return;  // OnStart may have killed it

    const bool endless = _loops < 0;
    const float total = Duration(true);
    position = std::max(0.0f, endless ? position : std::min(position, total));
    _position = position;

    int cycle = 0;
    float t = 1.0f;
    bool reached = false;
    // Handled apart to avoid dividing by zero: a finite tween lands at the end of its last cycle,
    // an endless one stays at the end of cycle 0 and does not complete.
    if (_duration <= 0.0f) {
        cycle = endless ? 0 : _loops - 1;
        reached = !endless;
    } else if (!endless && position >= total) {
        cycle = _loops - 1;
        reached = true;
    } else {
        cycle = static_cast<int>(std::floor(position / _duration));
        t = (position - static_cast<float>(cycle) * _duration) / _duration;
        // Rounding in the division can yield one cycle too many just below the end.
        if (!endless && cycle >= _loops) {
            cycle = _loops - 1;
            t = 1.0f;
        }
    }
    // Odd cycles run backwards: duration 2 at position 2.5 is cycle 1 with t 0.25, mirrored to
    // 0.75. An even number of loops therefore ends at progress 0.
    if (_loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0f - t;
    _progress = t;

    // Saved and restored so that a nested placement of the same tween does not change what
    // Firing() reports to the outer one.
    const bool wasFiring = _firing;
    _firing = fireCallbacks;
    Apply(EvaluateEase(GetEase(), t), cycle);
    _firing = wasFiring;
    if (_killed) return;
    if (fireCallbacks) Fire(_onUpdate);
    if (_killed) return;

    // Callbacks are optional but waiters are released either way. Moving back before the end
    // clears the flag, so completion can happen again.
    if (reached && !_complete) {
        _complete = true;
        if (fireCallbacks) Fire(_onComplete);
        ReleaseWaiters();
    } else if (!reached) {
        _complete = false;
    }
}

void Tween::FinishKill(bool runCallbacks) {
    if (_killed) return;
    // Set before anything else runs, so a Kill from within a callback returns at once and OnKill
    // fires no more than once.
    _killed = true;
    OnKilled(runCallbacks);
    if (runCallbacks) Fire(_onKill);
    ReleaseWaiters();
}

void Tween::Abandon() {
    FinishKill(false);
}

// Clearing the callbacks also breaks ownership cycles, such as a callback that captured its own
// TweenPtr.
void Tween::Dispose() {
    _onComplete = nullptr;
    _onKill = nullptr;
    _onUpdate = nullptr;
    _onStart = nullptr;
}

void Tween::Fire(const std::function<void()>& callback) {
    if (callback) callback();
}

// --- Awaiters --------------------------------------------------------------------

void Tween::AddWaiter(std::coroutine_handle<> h, LifeToken owner, detail::RoutinePromiseBase* routine) {
    _waiters.push_back({h, std::move(owner), routine});
}

void Tween::RemoveWaiter(std::coroutine_handle<> h) {
    std::erase_if(_waiters, [h](const Waiter& w) { return w.handle == h; });
}

void Tween::ReleaseWaiters() {
    if (_waiters.empty()) return;
    // The list is moved out first because destroying a coroutine runs its awaiter's destructor,
    // which calls RemoveWaiter and would otherwise erase from the vector being walked.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& w : waiters) {
        if (w.routine) {
            detail::SuspendRoutine(w.handle, *w.routine, detail::RoutineWait::Posted, 0.0);
        } else if (World::HasCurrent()) {
            World::Current().scheduler.Post(w.handle, std::move(w.owner));
        } else {
            // Without a world there is no scheduler to resume the coroutine, so its frame is freed
            // here.
            w.handle.destroy();
        }
    }
}

}  // namespace engine
