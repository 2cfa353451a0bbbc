/*
 * Names the statuses and ends operations: success, failure and abort all pass through Finish,
 * which takes effect once.
 */
#include "platform/assets/AsyncOperation.hpp"

namespace plat {

std::string_view OperationStatusName(OperationStatus status) {
    switch (status) {
        case OperationStatus::None:
            return "None";
        case OperationStatus::Processing:
            return "Processing";
        case OperationStatus::Succeed:
            return "Succeed";
        case OperationStatus::Failed:
            return "Failed";
    }
    return "None";
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (IsDone()) {
        callback();
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Abort() {
    if (IsDone()) return;
    OnAbort();
    Fail("aborted");
}

void AsyncOperation::Finish(OperationStatus status, std::string error) {
    if (IsDone()) return;
    // Set before the callbacks run, so they see a finished operation.
    status_ = status;
    error_ = std::move(error);
    // Moved out first, so a callback that registers another runs it at once without changing the
    // list being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback();
}

}  // namespace plat
