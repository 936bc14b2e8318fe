#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

// A task's owning object was destroyed while the task waited: the task ends and
// whoever awaits it sees this failure.
class TaskCancelledError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool awaited = false;   // someone awaited the task or read its result
    bool detached = false;  // no Task handle is left to observe it
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    LifeToken continuationOwner;
    virtual ~TaskStateBase() = default;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

void ReportUnobservedFailure(const std::exception_ptr& error);
// Resumes a coroutine in the task phase of the frame (the current one when called
// from inside it); it is ended instead when its owner is dead by then.
void PostResume(std::coroutine_handle<> handle, LifeToken owner);
// The coroutine to transfer to once a task has completed.
std::coroutine_handle<> TakeContinuation(TaskStateBase& state);
// A task that ends without completing (its frame destroyed) fails with cancellation.
void CompleteCancelled(TaskStateBase& state);

// Member coroutines of scene objects and components are bound to that object:
// when it is destroyed while the coroutine waits, the coroutine is ended instead
// of being resumed on freed memory.
struct PromiseBase {
    LifeToken owner;
};

template <class P>
LifeToken OwnerOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>)
        return h.promise().owner;
    else
        return nullptr;
}

template <class Self>
concept EngineObject = std::is_base_of_v<Object, std::remove_cvref_t<Self>>;

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto state = h.promise().state;
        state->done = true;
        h.destroy();
        return TakeContinuation(*state);
    }
    void await_resume() const noexcept {}
};

template <class T>
struct PromiseStorage : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    template <class V>
    void return_value(V&& v) {
        state->value.emplace(std::forward<V>(v));
    }
};
template <>
struct PromiseStorage<void> : PromiseBase {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() {}
};

}  // namespace detail

// An asynchronous operation. It starts at once and runs synchronously up to its
// first wait; it resumes on the main loop in later frames. A failure inside it
// reaches whoever awaits it; a task nobody awaits logs its failure instead.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseStorage<T> {
        promise_type() = default;
        template <class Self, class... A>
        requires detail::EngineObject<Self>
        explicit promise_type(Self& self, A&...) { this->owner = self.Life(); }
        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() noexcept { this->state->error = std::current_exception(); }
        ~promise_type() {
            if (!this->state->done) detail::CompleteCancelled(*this->state);
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}
    Task(Task&& other) noexcept : _state(std::move(other._state)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return !_state || _state->done; }
    bool IsFaulted() const { return _state && _state->done && _state->error; }
    std::exception_ptr Error() const { return _state ? _state->error : nullptr; }

    // The result of a completed task; rethrows its failure.
    decltype(auto) Result() {
        _state->awaited = true;
        if (!_state->done) throw std::logic_error("task not completed");
        if (_state->error) std::rethrow_exception(_state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*_state->value);
    }

    // Lets the task run on alone; a failure is logged.
    void Forget() && { Release(); }

    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        std::coroutine_handle<> registered;
        bool await_ready() const noexcept {
            state->awaited = true;
            return state->done;
        }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            state->continuation = h;
            state->continuationOwner = detail::OwnerOf(h);
            registered = h;
        }
        T await_resume() {
            registered = {};
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
        Awaiter(std::shared_ptr<detail::TaskState<T>> s) : state(std::move(s)) {}
        Awaiter(Awaiter&&) = default;
        ~Awaiter() {
            // The awaiting coroutine was ended while it waited: forget it.
            if (registered && state && state->continuation == registered) state->continuation = {};
        }
    };
    Awaiter operator co_await() const& { return Awaiter(_state ? _state : CompletedState()); }
    Awaiter operator co_await() && { return Awaiter(_state ? _state : CompletedState()); }

    // A task that has already completed (with a default value for non-void results).
    static Task Completed() requires std::is_void_v<T> { return Task(CompletedState()); }

private:
    static std::shared_ptr<detail::TaskState<T>> CompletedState() {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->done = true;
        if constexpr (!std::is_void_v<T>) s->error = std::make_exception_ptr(std::logic_error("empty task"));
        return s;
    }
    void Release() {
        if (!_state) return;
        if (!_state->awaited) {
            if (_state->done) {
                if (_state->error) detail::ReportUnobservedFailure(_state->error);
            } else {
                _state->detached = true;
            }
        }
        _state.reset();
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

// Waits until every task has completed; the first failure (in list order) is
// rethrown after all of them are done.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... Tasks>
Task<> WhenAll(Task<>&& first, Tasks&&... rest) {
    std::vector<Task<>> all;
    all.push_back(std::move(first));
    (all.push_back(std::move(rest)), ...);
    return WhenAll(std::move(all));
}

}  // namespace engine
