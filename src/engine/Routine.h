#pragma once
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"

namespace engine {

class Component;

// Identifies a started routine so that it can be stopped; empty when nothing started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// A timed routine of a component: a coroutine started with
// component.StartRoutine(SomeRoutine()). It runs at once up to its first wait and
// then resumes in the routine phase of the frame (or the fixed step for
// WaitForFixedUpdate). Inside it: co_await WaitSeconds(s), WaitRealSeconds(s),
// NextFrame(), WaitForFixedUpdate(), a tween's AwaitCompletion() or another Routine.
// Routines of a component stop (their frames are destroyed, never resumed) when
// its object is deactivated or destroyed.
class [[nodiscard]] Routine {
    template <class X>
    struct IsTask : std::false_type {};
    template <class X>
    struct IsTask<Task<X>> : std::true_type {};

public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type : detail::PromiseBase, detail::RoutinePromiseBase {
        promise_type() = default;
        template <class Self, class... A>
        requires detail::EngineObject<Self>
        explicit promise_type(Self& self, A&...) { this->owner = self.Life(); }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // A finished task would resume the routine itself, outside the runner, where
        // stopping it could destroy a running frame: routines wait for tasks through
        // their tweens or by polling IsDone() each frame instead.
        template <class A>
        A&& await_transform(A&& awaitable) noexcept {
            static_assert(!IsTask<std::remove_cvref_t<A>>::value,
                          "a Routine cannot co_await a Task; poll task.IsDone() after NextFrame() instead");
            return std::forward<A>(awaitable);
        }

        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr error;
        bool done = false;
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over (to the routine runner).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a nested routine runs it inside the awaiting one; a failure in it
    // reaches the awaiter.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.promise().done; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            static_assert(detail::IS_ROUTINE_PROMISE<P>, "a Routine can only be awaited from a Routine");
            child.promise().continuation = parent;
            child.promise().routine = parent.promise().routine;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() & { return {_handle}; }
    NestedAwaiter operator co_await() && { return {_handle}; }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Resumes the awaiting routine in the next fixed physics step.
struct WaitForFixedUpdateAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        static_assert(detail::IS_ROUTINE_PROMISE<P>, "WaitForFixedUpdate is for routines");
        detail::SuspendRoutine(h, h.promise(), detail::RoutineWait::FixedStep, 0.0);
    }
    void await_resume() const noexcept {}
};
inline WaitForFixedUpdateAwaiter WaitForFixedUpdate() {
    return {};
}

}  // namespace engine
