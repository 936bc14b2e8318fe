#include "engine/RoutineRunner.h"

namespace engine {
RoutineRunner::~RoutineRunner() = default;
RoutineHandle RoutineRunner::Start(Component&, Routine) { return {}; }
void RoutineRunner::Stop(RoutineHandle) {}
void RoutineRunner::StopAll(const Component&) {}
void RoutineRunner::StopEverything() {}
bool RoutineRunner::IsRunning(RoutineHandle) const { return false; }
int RoutineRunner::Count() const { return 0; }
void RoutineRunner::ResumeFixedStep() {}
void RoutineRunner::Resume() {}
void RoutineRunner::Suspend(std::coroutine_handle<>, detail::RoutineState*, detail::RoutineWait, double) {}
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    h.promise().done = true;
    if (h.promise().continuation) return h.promise().continuation;
    return std::noop_coroutine();
}
namespace detail {
void SuspendRoutine(std::coroutine_handle<>, RoutinePromiseBase&, RoutineWait, double) {}
}  // namespace detail
}  // namespace engine
