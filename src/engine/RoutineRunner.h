#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;

namespace detail {
// One started routine (with every routine nested in it).
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::uint64_t id = 0;
    Component* component = nullptr;  // identity only; liveness comes from owner
    LifeToken owner;
    Routine::Handle root;
    int running = 0;  // resume depth: a running frame is never destroyed
    bool stopped = false;
    bool done = false;
};
}  // namespace detail

// Runs the timed routines of components: resumes them in the routine phase of the
// frame (Resume) and in each fixed step (ResumeFixedStep); ends them when their
// component is deactivated, destroyed or asks to stop them.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; an inactive component starts nothing.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;
    // Real seconds until the first waiting routine is due (0: this frame or the
    // next; infinity: none waits).
    double SecondsUntilDue(const Clock& clock) const;

    void ResumeFixedStep();
    void Resume();

    // Called by the awaitables (through detail::SuspendRoutine).
    void Suspend(std::coroutine_handle<> h, detail::RoutineState* state, detail::RoutineWait kind,
                 double amount);

private:
    struct Wait {
        std::coroutine_handle<> handle;
        std::shared_ptr<detail::RoutineState> state;
        detail::RoutineWait kind;
        double until;
        std::int64_t frame;
    };
    bool Ready(const Wait& w) const;
    void Step(const std::shared_ptr<detail::RoutineState>& state, std::coroutine_handle<> h);
    void Finish(detail::RoutineState& state);
    void ResumeList(std::vector<Wait>& list, std::vector<Wait>& swap);
    void StopState(detail::RoutineState& state);

    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    std::vector<Wait> _waits;
    std::vector<Wait> _fixedWaits;
    std::vector<Wait> _swap;
    std::vector<Wait> _fixedSwap;
    bool _resuming = false;
    std::uint64_t _nextId = 1;
};

}  // namespace engine
