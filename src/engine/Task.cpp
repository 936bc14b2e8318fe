/*
 * Decides what happens when a task ends. A task that completes hands control straight to its
 * waiter through TakeContinuation, while one whose frame is destroyed early goes through
 * CompleteCancelled and the scheduler. Both take the continuation out of the state, so it is used
 * once.
 */
#include "engine/Task.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/World.h"

namespace engine {

namespace detail {

void ReportUnobservedFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Unobserved task failure: ") + e.what());
    } catch (...) {
        Log::Error("Unobserved task failure: unknown error");
    }
}

void PostResume(std::coroutine_handle<> handle, LifeToken owner) {
    if (World::HasCurrent()) {
        World::Current().scheduler.Post(handle, std::move(owner));
    } else {
        // No world to resume on (shutdown): end the coroutine.
        handle.destroy();
    }
}

std::coroutine_handle<> TakeContinuation(TaskStateBase& state) {
    auto next = std::exchange(state.continuation, {});
    auto owner = std::move(state.continuationOwner);
    state.continuationOwner.reset();
    if (!next) {
        // Only a detached task reports here; while a Task handle remains, its Release does the
        // reporting.
        if (state.error && state.detached && !state.awaited) ReportUnobservedFailure(state.error);
        return std::noop_coroutine();
    }
    if (owner && !owner->alive) {
        next.destroy();  // the awaiting object is gone: its coroutine ends as well
        return std::noop_coroutine();
    }
    return next;
}

// Runs from the promise's destructor, so the waiter is posted rather than resumed in the middle of
// that destruction. An error already stored is kept.
void CompleteCancelled(TaskStateBase& state) {
    state.done = true;
    if (!state.error)
        state.error = std::make_exception_ptr(TaskCancelledError("task ended: its object was destroyed"));
    auto next = std::exchange(state.continuation, {});
    auto owner = std::move(state.continuationOwner);
    if (next) {
        PostResume(next, std::move(owner));
    } else if (state.detached && !state.awaited) {
        // Cancellation of a fire-and-forget task is expected when its object goes away.
    }
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            // The tasks are already running, so awaiting them in turn adds no delay. Catching
            // inside the loop lets the later ones finish too.
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
