#pragma once
// A cancellable task over a routine, with hooks around it, all run on the main thread:
//   OnPreExecute  before the routine starts (inside Start);
//   OnPostExecute after it ended without an exception;
//   OnError       with the exception that ended it (a cancel counts as one);
//   OnFinish      at the end, in every case.
// The routine receives a cancellation token that Cancel() trips. Start runs the routine once; later calls do
// nothing. The task keeps itself alive until the routine has ended.
#include "platform/core/Cancellation.hpp"
#include "platform/core/Task.hpp"

#include <exception>
#include <functional>
#include <memory>

namespace plat {

class CoroutineTask : public std::enable_shared_from_this<CoroutineTask> {
public:
    using Routine = std::function<Task<>(CancellationToken)>;
    static std::shared_ptr<CoroutineTask> Create(Routine routine);

    CoroutineTask& OnPreExecute(std::function<void()> hook);
    CoroutineTask& OnPostExecute(std::function<void()> hook);
    CoroutineTask& OnError(std::function<void(std::exception_ptr)> hook);
    CoroutineTask& OnFinish(std::function<void()> hook);

    void Start();
    void Cancel() { cancel_.Cancel(); }
    bool IsDone() const { return done_; }
    bool Faulted() const { return faulted_; }

private:
    explicit CoroutineTask(Routine routine) : routine_(std::move(routine)) {}
    static Task<> Drive(std::shared_ptr<CoroutineTask> self);

    Routine routine_;
    CancellationTokenSource cancel_;
    std::vector<std::function<void()>> pre_, post_, finish_;
    std::vector<std::function<void(std::exception_ptr)>> error_;
    bool started_ = false;
    bool done_ = false;
    bool faulted_ = false;
};

}  // namespace plat
