#pragma once
// Task<T>: the game's awaitable unit of asynchronous work, a C++20 coroutine that runs on the main thread.
//
// Contract
// - A Task starts at once (eagerly) and runs until its first co_await that has to wait; the caller then gets
//   the Task back. Dropping the Task object does not stop the work: the coroutine keeps running and its
//   outcome stays readable through any copy of the Task.
// - Waiting coroutines are resumed by the frame loop (see Awaiters.hpp) or inline, when the task or
// completion
//   source they wait on completes. Nothing here is thread-safe.
// - Outcome: Succeeded (with a value for Task<T>), Faulted (an exception escaped the body) or Canceled (an
//   OperationCanceledException escaped, or the coroutine was dropped before finishing). co_await rethrows a
//   fault and throws TaskCanceledException on a cancel. A fault that nobody observed is logged when the
//   task's last reference goes.
// - Routines owned by something that can die: while a ScopedRoutineOwner is alive (the scene's StartRoutine
//   sets one), every Task created takes that owner, and so do tasks created inside it later. When an owned
//   coroutine would be resumed after its owner's handle has gone, its frame is destroyed instead and the task
//   ends Canceled. Coroutine lambdas must not rely on captures (the lambda object dies first): pass
//   arguments.
// - T must be copyable (several awaiters may read the result).
#include "platform/core/Cancellation.hpp"
#include "platform/core/Handle.hpp"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace plat {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

class TaskStateBase {
public:
    virtual ~TaskStateBase();
    bool IsDone() const { return status != TaskStatus::Pending; }
    // Sets the outcome once; returns false (and changes nothing) when already set.
    bool SetOutcome(TaskStatus s, std::exception_ptr e = nullptr);
    // Runs the continuations registered so far (each once), in registration order.
    void RunContinuations();
    // Runs `fn` when the task completes, or at once when it already has.
    void OnDone(std::function<void()> fn);
    // Marks the outcome observed; throws the fault or TaskCanceledException.
    void ThrowIfNotSucceeded();

    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    bool observed = false;

private:
    std::vector<std::function<void()>> continuations_;
};

template <typename T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

class PromiseBase {
public:
    PromiseBase();
    virtual ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    uint64_t Id() const { return id_; }
    Handle Owner() const { return owner_; }
    void SetOwner(Handle owner) { owner_ = owner; }
    // Called (through RoutineId) when the coroutine suspends; a running coroutine is never destroyed.
    void MarkSuspended() { running_ = false; }

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            std::shared_ptr<TaskStateBase> state = p.state_;
            p.Finish();
            h.destroy();
            state->RunContinuations();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

protected:
    void Bind(std::coroutine_handle<> self, std::shared_ptr<TaskStateBase> state);

private:
    friend void ResumeRoutine(uint64_t id);
    friend void DestroyRoutine(uint64_t id);
    friend bool IsRoutineRunnable(uint64_t id);
    void Finish();
    uint64_t id_;
    Handle owner_;
    bool running_ = true;         // eager start: running from construction until the first suspension
    bool stopRequested_ = false;  // a stop that came while it ran; it is destroyed at its next resume
    std::coroutine_handle<> self_;
    std::shared_ptr<TaskStateBase> state_;
    std::exception_ptr error_;
};

// Resumes the suspended coroutine `id` unless its frame is gone; destroys it instead when its owner died.
void ResumeRoutine(uint64_t id);
bool IsRoutineLive(uint64_t id);
// True when the routine is live and has no owner or a live one.
bool IsRoutineRunnable(uint64_t id);
// Destroys a suspended coroutine; one that is running (it asked to stop itself) is destroyed when it next
// would resume.
void DestroyRoutine(uint64_t id);
// Destroys every suspended coroutine owned by `owner` (their tasks end Canceled).
void DestroyRoutinesOwnedBy(Handle owner);
size_t LiveRoutineCount();
// Destroys every suspended coroutine (engine shutdown, tests). Their tasks end Canceled.
void DestroyAllRoutines();

// The id by which a suspending coroutine is resumed later. Call it from await_suspend (it marks the coroutine
// suspended) and resume through ResumeRoutine(id).
template <typename P>
uint64_t RoutineId(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<PromiseBase, P>, "only Task coroutines can await platform awaiters");
    h.promise().MarkSuspended();
    return h.promise().Id();
}

template <typename T>
class TaskPromise;

template <typename T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const { return state->IsDone(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        uint64_t id = RoutineId(h);
        state->OnDone([id] { ResumeRoutine(id); });
    }
    T await_resume() {
        state->ThrowIfNotSucceeded();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

}  // namespace detail

Handle CurrentRoutineOwner();

// Every Task created while this lives is owned by `owner` (see the contract above).
class ScopedRoutineOwner {
public:
    explicit ScopedRoutineOwner(Handle owner);
    ~ScopedRoutineOwner();
    ScopedRoutineOwner(const ScopedRoutineOwner&) = delete;
    ScopedRoutineOwner& operator=(const ScopedRoutineOwner&) = delete;

private:
    Handle previous_;
};

template <typename T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Pending; }
    bool IsCompleted() const { return state_ && state_->IsDone(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The fault (marks it observed); null when not faulted.
    std::exception_ptr Exception() const {
        if (!state_ || state_->status != TaskStatus::Faulted) return nullptr;
        state_->observed = true;
        return state_->error;
    }
    // The value of a succeeded task; throws the fault, TaskCanceledException, or logic_error while pending.
    decltype(auto) Result() const {
        if (!IsCompleted()) throw std::logic_error("Task result read before the task completed");
        state_->ThrowIfNotSucceeded();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }
    // Calls `fn` once the task completes (at once when it already has), on the main thread.
    void OnCompleted(std::function<void()> fn) const { state_->OnDone(std::move(fn)); }

    detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

    template <typename U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(value));
        s->SetOutcome(TaskStatus::Succeeded);
        return Task(s);
    }
    static Task CompletedTask() requires std::is_void_v<T> {
        auto s = std::make_shared<State>();
        s->SetOutcome(TaskStatus::Succeeded);
        return Task(s);
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->SetOutcome(TaskStatus::Faulted, std::move(e));
        return Task(s);
    }
    static Task FromCanceled() {
        auto s = std::make_shared<State>();
        s->SetOutcome(TaskStatus::Canceled);
        return Task(s);
    }

    const std::shared_ptr<State>& StateForPlatform() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

namespace detail {

template <typename T>
class TaskPromise : public PromiseBase {
public:
    Task<T> get_return_object() {
        auto state = std::make_shared<TaskState<T>>();
        state_ = state.get();
        Bind(std::coroutine_handle<TaskPromise>::from_promise(*this), state);
        return Task<T>(std::move(state));
    }
    template <typename U>
    void return_value(U&& value) {
        state_->value.emplace(std::forward<U>(value));
    }

private:
    TaskState<T>* state_ = nullptr;
};

template <>
class TaskPromise<void> : public PromiseBase {
public:
    Task<void> get_return_object() {
        auto state = std::make_shared<TaskState<void>>();
        Bind(std::coroutine_handle<TaskPromise>::from_promise(*this), state);
        return Task<void>(std::move(state));
    }
    void return_void() {}
};

}  // namespace detail

}  // namespace plat
