/*
 * Drives the timed routines of components. Start takes over a coroutine frame and steps it to its
 * first wait; Suspend files that wait in one of two lists, and Resume or ResumeFixedStep later
 * steps the routines in its list that are due. The state of a routine is shared by the routine
 * list and its waits, so a wait left over from an ended routine is recognised and skipped.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
// Same tolerance as the task scheduler: a wait of exactly n frames must not slip.
constexpr double TIME_TOLERANCE = 1e-7;
}  // namespace

// The returned handle is resumed next: a nested routine hands control straight to its awaiter
// within the same Step, while a root marks its state done and returns to Step, which calls Finish.
// The frame stays suspended here, so the error in its promise can still be read.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (p.continuation) return p.continuation;  // back to the routine that awaited this one
    if (p.routine) p.routine->done = true;      // the runner destroys the frame
    return std::noop_coroutine();
}

namespace detail {
void SuspendRoutine(std::coroutine_handle<> h, RoutinePromiseBase& promise, RoutineWait kind, double amount) {
    World::Current().routines().Suspend(h, promise.routine, kind, amount);
}
}  // namespace detail

RoutineRunner::~RoutineRunner() {
    StopEverything();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.IsAlive() || !owner.gameObject().ActiveInHierarchy() ||
        owner.gameObject().IsDestroyPending()) {
        Log::Warning("a routine cannot start on the inactive object \"" + owner.gameObject().Name() + "\"");
        // Release took the frame from the Routine, so a refused start has to destroy it here or it
        // would leak.
        h.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->id = _nextId++;
    state->component = &owner;
    state->owner = owner.Life();
    state->root = h;
    h.promise().routine = state.get();
    // Listed and counted before the first Step, because the routine may end within it and Finish
    // looks it up in this list.
    _routines.push_back(state);
    ++owner._routineCount;
    Step(state, h);
    return {state->id};
}

// The handle may belong to a nested routine, while Finish destroys the root. The depth must be
// back at zero first, or a frame still on the call stack would be destroyed.
void RoutineRunner::Step(const std::shared_ptr<detail::RoutineState>& state, std::coroutine_handle<> h) {
    ++state->running;
    h.resume();
    --state->running;
    if (state->running == 0 && (state->done || state->stopped)) Finish(*state);
}

void RoutineRunner::Finish(detail::RoutineState& state) {
    // Erasing the list entry below gives up one owner of the state; this copy keeps it valid to
    // the end.
    auto keep = state.shared_from_this();
    Routine::Handle root = std::exchange(state.root, {});
    state.done = true;
    auto it =
        std::find_if(_routines.begin(), _routines.end(), [&](const auto& s) { return s.get() == &state; });
    if (it == _routines.end()) return;  // already finished
    _routines.erase(it);
    if (state.owner && state.owner->alive && state.component->_routineCount > 0)
        --state.component->_routineCount;
    if (!root) return;
    std::exception_ptr error = root.promise().error;
    // Destroying the root frame destroys the frames of nested routines with it.
    root.destroy();
    // The error was copied out before the frame holding it went away. That of a stopped routine is
    // dropped without a log entry.
    if (error && !state.stopped) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed: unknown error");
        }
    }
}

void RoutineRunner::StopState(detail::RoutineState& state) {
    if (state.done || state.stopped) return;
    state.stopped = true;
    // A routine that is running right now (it stopped itself) ends when its step returns.
    if (state.running == 0) Finish(state);
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i]->id == handle.id) {
            // A copy, since Finish erases the entry from _routines and a reference into it would
            // dangle.
            auto state = _routines[i];
            StopState(*state);
            return;
        }
}

void RoutineRunner::StopAll(const Component& owner) {
    std::vector<std::shared_ptr<detail::RoutineState>> mine;
    for (const auto& s : _routines)
        if (s->component == &owner) mine.push_back(s);
    for (auto& s : mine) StopState(*s);
}

void RoutineRunner::StopEverything() {
    // Destroying a frame runs destructors that may start further routines, so this repeats until
    // the list stays empty.
    while (!_routines.empty()) {
        auto all = _routines;
        for (auto& s : all) {
            s->stopped = true;
            s->running = 0;
            Finish(*s);
        }
    }
    _waits.clear();
    _fixedWaits.clear();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& s : _routines)
        if (s->id == handle.id) return !s->done && !s->stopped;
    return false;
}

double RoutineRunner::SecondsUntilDue(const Clock& clock) const {
    // A fixed wait counts as due now, as does a frame wait below. Otherwise the nearest time wins:
    // with unscaledTime 12.0, real waits until 12.5 and 14.0 give 0.5.
    double due = _fixedWaits.empty() ? INFINITY : 0.0;
    for (const Wait& w : _waits) {
        switch (w.kind) {
            case detail::RoutineWait::GameSeconds:
                due = std::min(due, clock.RealSecondsUntil(w.until));
                break;
            case detail::RoutineWait::RealSeconds:
                due = std::min(due, w.until - clock.unscaledTime);
                break;
            default:
                return 0.0;
        }
    }
    return std::max(due, 0.0);
}

int RoutineRunner::Count() const {
    int n = 0;
    for (const auto& s : _routines)
        if (!s->done && !s->stopped) ++n;
    return n;
}

void RoutineRunner::Suspend(std::coroutine_handle<> h, detail::RoutineState* state, detail::RoutineWait kind,
                            double amount) {
    if (!state) throw std::logic_error("a routine must be started with StartRoutine before it waits");
    const Clock& clock = World::Current().clock;
    Wait w{h, state->shared_from_this(), kind, 0.0, 0};
    switch (kind) {
        case detail::RoutineWait::GameSeconds:
        case detail::RoutineWait::RealSeconds:
            // A wait of zero or less still gives way for one frame, so a loop around it cannot
            // hold up the frame forever.
            if (amount <= 0.0) {
                w.kind = detail::RoutineWait::Frames;
                w.frame = clock.frameCount + 1;
            } else {
                w.until =
                    (kind == detail::RoutineWait::GameSeconds ? clock.time : clock.unscaledTime) + amount;
            }
            break;
        case detail::RoutineWait::Frames:
            // At frame 100 an amount of 3 is due at frame 103, and 0 or less at 101.
            w.frame = clock.frameCount + std::max<std::int64_t>(1, static_cast<std::int64_t>(amount));
            break;
        case detail::RoutineWait::FixedStep:
            _fixedWaits.push_back(std::move(w));
            return;
        case detail::RoutineWait::Posted:
            break;
    }
    _waits.push_back(std::move(w));
}

bool RoutineRunner::Ready(const Wait& w) const {
    const Clock& clock = World::Current().clock;
    switch (w.kind) {
        case detail::RoutineWait::GameSeconds:
            return clock.time + TIME_TOLERANCE >= w.until;
        case detail::RoutineWait::RealSeconds:
            return clock.unscaledTime + TIME_TOLERANCE >= w.until;
        case detail::RoutineWait::Frames:
            return clock.frameCount >= w.frame;
        case detail::RoutineWait::FixedStep:
        case detail::RoutineWait::Posted:
            return true;
    }
    return true;
}

void RoutineRunner::ResumeList(std::vector<Wait>& list, std::vector<Wait>& swap) {
    // Both lists share this flag, so a call made from a resumed routine returns without resuming
    // anything.
    if (_resuming) return;
    _resuming = true;
    // Waits registered while resuming land in `list` and are looked at next time.
    swap.clear();
    std::swap(swap, list);
    for (size_t i = 0; i < swap.size(); ++i) {
        Wait w = std::move(swap[i]);
        detail::RoutineState& state = *w.state;
        // The frame behind this handle may have been destroyed since the wait was filed, so the
        // state is checked before the handle is touched.
        if (!state.root || state.done || state.stopped) continue;
        if (!state.owner->alive) {
            StopState(state);  // its component is gone: end it, never resume it
            continue;
        }
        if (Ready(w))
            Step(w.state, w.handle);
        else
            list.push_back(std::move(w));
    }
    swap.clear();
    _resuming = false;
}

void RoutineRunner::ResumeFixedStep() {
    ResumeList(_fixedWaits, _fixedSwap);
}

void RoutineRunner::Resume() {
    ResumeList(_waits, _swap);
}

}  // namespace engine
