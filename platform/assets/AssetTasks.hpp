#pragma once
// The manager's operations as Tasks, for coroutine code. The task completes (resuming its awaiters inline,
// on the main thread) when the operation finishes, with the operation itself, so the awaiting code reads its
// status, error and asset:
//   AssetHandlePtr handle = co_await AsTask(package->LoadAsync(location));
//   if (handle->Succeeded()) use(handle->Asset());
// A null operation gives a task already completed with null. A task never faults: failure is the operation's
// status. An operation dropped by the manager before it finished (ResetForTests) leaves its task pending.
#include "platform/assets/AsyncOperation.hpp"
#include "platform/core/TaskCompletionSource.hpp"

#include <memory>
#include <type_traits>

namespace plat {

template <typename Op>
requires std::is_base_of_v<AsyncOperation, Op> Task<std::shared_ptr<Op>> AsTask(
    std::shared_ptr<Op> operation) {
    TaskCompletionSource<std::shared_ptr<Op>> source;
    Task<std::shared_ptr<Op>> task = source.Task();
    if (!operation) {
        source.TrySetResult(nullptr);
        return task;
    }
    // Weak: the operation keeps its callbacks until it finishes.
    std::weak_ptr<Op> weak = operation;
    operation->OnCompleted([source, weak]() mutable { source.TrySetResult(weak.lock()); });
    return task;
}

}  // namespace plat
