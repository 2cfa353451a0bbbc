/*
 * Runs a routine once between its hooks: Start calls the first hooks and launches Drive, a
 * coroutine that awaits the routine and then reports the outcome.
 */
#include "platform/windows/CoroutineTask.hpp"

namespace plat {

std::shared_ptr<CoroutineTask> CoroutineTask::Create(Routine routine) {
    return std::shared_ptr<CoroutineTask>(new CoroutineTask(std::move(routine)));
}

CoroutineTask& CoroutineTask::OnPreExecute(std::function<void()> hook) {
    pre_.push_back(std::move(hook));
    return *this;
}
CoroutineTask& CoroutineTask::OnPostExecute(std::function<void()> hook) {
    post_.push_back(std::move(hook));
    return *this;
}
CoroutineTask& CoroutineTask::OnError(std::function<void(std::exception_ptr)> hook) {
    error_.push_back(std::move(hook));
    return *this;
}
CoroutineTask& CoroutineTask::OnFinish(std::function<void()> hook) {
    finish_.push_back(std::move(hook));
    return *this;
}

void CoroutineTask::Start() {
    if (started_) return;
    // Set before the hooks, so a hook that calls Start again does nothing.
    started_ = true;
    for (auto& h : pre_) h();
    Drive(shared_from_this());
}

// The shared pointer is taken by value, so the coroutine frame owns the task while it is
// suspended.
Task<> CoroutineTask::Drive(std::shared_ptr<CoroutineTask> self) {
    std::exception_ptr failure;
    try {
        co_await self->routine_(self->cancel_.Token());
    } catch (...) {
        failure = std::current_exception();
    }
    // Hooks run outside the try block, so an exception from an OnPostExecute hook does not reach
    // OnError.
    if (failure) {
        self->faulted_ = true;
        for (auto& h : self->error_) h(failure);
    } else {
        for (auto& h : self->post_) h();
    }
    // Set first, so finish hooks already see IsDone() as true.
    self->done_ = true;
    for (auto& h : self->finish_) h();
}

}  // namespace plat
