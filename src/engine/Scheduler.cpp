/*
 * Keeps suspended coroutines with the moment each is due. The Wait methods file a handle in
 * _waiting and Post files one in _posted; Resume goes through the first and empties the second
 * after each entry, so a posted completion runs before the next waiter is looked at. A coroutine
 * whose owner token reads as dead is destroyed instead of resumed, and one without an owner skips
 * that check.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/World.h"

namespace engine {

namespace {
// Timed waits compare accumulated frame times; a small tolerance keeps a wait of
// exactly n frames from slipping to n + 1 through rounding.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

Scheduler::~Scheduler() {
    CancelAll();
}

void Scheduler::WaitGameSeconds(std::coroutine_handle<> h, LifeToken owner, double seconds) {
    // Zero or less becomes a wait of one frame, so the coroutine still gives way.
    if (seconds <= 0.0) {
        WaitFrames(h, std::move(owner), 1);
        return;
    }
    _waiting.push_back({h, std::move(owner), Kind::GameTime, _clock.time + seconds, 0});
}

void Scheduler::WaitRealSeconds(std::coroutine_handle<> h, LifeToken owner, double seconds) {
    if (seconds <= 0.0) {
        WaitFrames(h, std::move(owner), 1);
        return;
    }
    _waiting.push_back({h, std::move(owner), Kind::RealTime, _clock.unscaledTime + seconds, 0});
}

void Scheduler::WaitFrames(std::coroutine_handle<> h, LifeToken owner, int frames) {
    _waiting.push_back({h, std::move(owner), Kind::Frames, 0.0, _clock.frameCount + frames});
}

void Scheduler::Post(std::coroutine_handle<> h, LifeToken owner) {
    // CancelAll is destroying frames at this point, so a handle posted meanwhile is destroyed too
    // instead of being queued.
    if (_shutdown) {
        h.destroy();
        return;
    }
    _posted.push_back({h, std::move(owner), Kind::Posted, 0.0, 0});
}

bool Scheduler::Ready(const Waiter& w) const {
    switch (w.kind) {
        case Kind::GameTime:
            return _clock.time + kTimeTolerance >= w.until;
        case Kind::RealTime:
            return _clock.unscaledTime + kTimeTolerance >= w.until;
        case Kind::Frames:
            return _clock.frameCount >= w.frame;
        case Kind::Posted:
            return true;
    }
    return true;
}

double Scheduler::SecondsUntilDue() const {
    if (!_posted.empty()) return 0.0;
    double due = INFINITY;
    for (const Waiter& w : _waiting) {
        switch (w.kind) {
            case Kind::GameTime:
                due = std::min(due, _clock.RealSecondsUntil(w.until));
                break;
            case Kind::RealTime:
                due = std::min(due, w.until - _clock.unscaledTime);
                break;
            default:
                return 0.0;
        }
    }
    return std::max(due, 0.0);
}

void Scheduler::Resume() {
    if (_resuming) return;
    _resuming = true;
    // Waits registered while resuming land in _waiting and are looked at next frame.
    _swap.clear();
    std::swap(_swap, _waiting);
    for (size_t i = 0; i < _swap.size(); ++i) {
        // Moved out first, so an entry that is not due can go back to _waiting for the next pass.
        Waiter w = std::move(_swap[i]);
        if (w.owner && !w.owner->alive) {
            w.handle.destroy();
        } else if (Ready(w)) {
            w.handle.resume();
        } else {
            _waiting.push_back(std::move(w));
        }
        // Completions posted by the resumed code run right away, in this phase.
        RunPosted();
    }
    // With no waiters the loop body never ran, and posted coroutines still have to be resumed.
    RunPosted();
    _swap.clear();
    _resuming = false;
}

void Scheduler::RunPosted() {
    while (!_posted.empty()) {
        Waiter p = std::move(_posted.front());
        // Removed before it runs, because the resumed code may post again and change the vector.
        // New posts go to the back, so they run in order of posting.
        _posted.erase(_posted.begin());
        if (p.owner && !p.owner->alive)
            p.handle.destroy();
        else
            p.handle.resume();
    }
}

void Scheduler::CancelAll() {
    _shutdown = true;
    // Destroying a frame can register further waits. Each round therefore works on a local list
    // and repeats until both queues are empty.
    while (!_waiting.empty() || !_posted.empty()) {
        std::vector<Waiter> all;
        all.swap(_waiting);
        for (auto& p : _posted) all.push_back(std::move(p));
        _posted.clear();
        for (auto& w : all) w.handle.destroy();
    }
    _shutdown = false;
}

namespace detail {
Scheduler& CurrentScheduler() {
    return World::Current().scheduler;
}
}  // namespace detail

}  // namespace engine
