#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Clock.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

// Holds suspended coroutines and resumes them in the task phase of the frame.
// A coroutine whose owner has been destroyed is ended (its frame destroyed)
// instead of being resumed; whoever awaits it then sees a cancellation failure.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}
    ~Scheduler();

    void WaitGameSeconds(std::coroutine_handle<> h, LifeToken owner, double seconds);
    void WaitRealSeconds(std::coroutine_handle<> h, LifeToken owner, double seconds);
    void WaitFrames(std::coroutine_handle<> h, LifeToken owner, int frames);
    // Resume in the task phase: this one when called during it, else the next.
    void Post(std::coroutine_handle<> h, LifeToken owner);

    // The task phase of the frame.
    void Resume();
    // Ends every waiting coroutine (world shutdown).
    void CancelAll();
    size_t WaitingCount() const { return _waiting.size() + _posted.size(); }
    // Real seconds until the first waiting coroutine is due (0: this frame or the
    // next; infinity: none waits).
    double SecondsUntilDue() const;

private:
    enum class Kind : std::uint8_t { GameTime, RealTime, Frames, Posted };
    struct Waiter {
        std::coroutine_handle<> handle;
        LifeToken owner;
        Kind kind;
        double until;
        std::int64_t frame;
    };
    bool Ready(const Waiter& w) const;
    void RunPosted();

    const Clock& _clock;
    std::vector<Waiter> _waiting;
    std::vector<Waiter> _posted;
    std::vector<Waiter> _swap;
    bool _resuming = false;
    bool _shutdown = false;
};

namespace detail {
Scheduler& CurrentScheduler();

// Promises of timed routines carry this marker: the waits below, awaited from a
// routine, go to the routine runner instead of the task scheduler.
struct RoutineState;
struct RoutinePromiseBase {
    RoutineState* routine = nullptr;
};
template <class P>
inline constexpr bool IS_ROUTINE_PROMISE = std::is_base_of_v<RoutinePromiseBase, P>;
enum class RoutineWait : std::uint8_t { GameSeconds, RealSeconds, Frames, FixedStep, Posted };
void SuspendRoutine(std::coroutine_handle<> h, RoutinePromiseBase& promise, RoutineWait kind, double amount);
}  // namespace detail

// Awaitables for tasks and routines.
struct WaitGameSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if constexpr (detail::IS_ROUTINE_PROMISE<P>)
            detail::SuspendRoutine(h, h.promise(), detail::RoutineWait::GameSeconds, seconds);
        else
            detail::CurrentScheduler().WaitGameSeconds(h, detail::OwnerOf(h), seconds);
    }
    void await_resume() const noexcept {}
};
struct WaitRealSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if constexpr (detail::IS_ROUTINE_PROMISE<P>)
            detail::SuspendRoutine(h, h.promise(), detail::RoutineWait::RealSeconds, seconds);
        else
            detail::CurrentScheduler().WaitRealSeconds(h, detail::OwnerOf(h), seconds);
    }
    void await_resume() const noexcept {}
};
struct WaitFramesAwaiter {
    int frames;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        if constexpr (detail::IS_ROUTINE_PROMISE<P>)
            detail::SuspendRoutine(h, h.promise(), detail::RoutineWait::Frames, frames);
        else
            detail::CurrentScheduler().WaitFrames(h, detail::OwnerOf(h), frames);
    }
    void await_resume() const noexcept {}
};

// Waits milliseconds of game time (scaled by the time scale).
inline WaitGameSecondsAwaiter Delay(int milliseconds) {
    return {milliseconds / 1000.0};
}
inline WaitGameSecondsAwaiter WaitSeconds(double seconds) {
    return {seconds};
}
inline WaitRealSecondsAwaiter WaitRealSeconds(double seconds) {
    return {seconds};
}
// Resumes in the task phase of the next frame.
inline WaitFramesAwaiter NextFrame() {
    return {1};
}
inline WaitFramesAwaiter WaitFrames(int frames) {
    return {frames < 1 ? 1 : frames};
}

}  // namespace engine
