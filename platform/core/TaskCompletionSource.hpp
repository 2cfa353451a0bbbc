#pragma once
// The producer side of a Task: whoever finishes some work (an asset load, a request, a window action)
// completes the source, and everything awaiting its Task resumes inline, in the order it started waiting. The
// try-forms set the outcome only once: the first of result, exception or cancel wins, later ones return
// false.
#include "platform/core/Task.hpp"

namespace plat {

template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    plat::Task<T> Task() const { return plat::Task<T>(state_); }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (state_->IsDone()) return false;
        state_->value.emplace(std::move(value));
        return Complete(TaskStatus::Succeeded, nullptr);
    }
    bool TrySetResult() requires std::is_void_v<T> { return Complete(TaskStatus::Succeeded, nullptr); }
    bool TrySetException(std::exception_ptr e) { return Complete(TaskStatus::Faulted, std::move(e)); }
    template <typename E>
    bool TrySetException(E e) {
        return TrySetException(std::make_exception_ptr(std::move(e)));
    }
    bool TrySetCanceled() { return Complete(TaskStatus::Canceled, nullptr); }

    bool IsDone() const { return state_->IsDone(); }

private:
    bool Complete(TaskStatus status, std::exception_ptr e) {
        auto keep = state_;
        if (!keep->SetOutcome(status, std::move(e))) return false;
        keep->RunContinuations();
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace plat
