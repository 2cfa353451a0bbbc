#pragma once
// An operation of the asset-package manager that finishes on a later frame: package initialisation, version
// and manifest requests, asynchronous loads, downloads, cache clearing, and the game's own operations.
// Started with AssetPackages::Start, stepped by AssetPackages::Update once per frame inside the frame's time
// slice, in priority order (higher first, then start order). Main thread only.
//
// Callers poll (IsDone, Status, Progress, Error) or register OnCompleted callbacks, which run once when the
// operation finishes (at once when it already has) and are then dropped, so a callback may hold its own
// handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class OperationStatus { None, Processing, Succeed, Failed };
std::string_view OperationStatusName(OperationStatus status);  // "None", "Processing", "Succeed", "Failed"

// What is left of this frame's time slice.
class OperationSlice {
public:
    OperationSlice(std::function<int64_t()> nowMicroseconds, int64_t deadline)
        : now_(std::move(nowMicroseconds)), deadline_(deadline) {}
    bool Expired() const { return now_() >= deadline_; }

private:
    std::function<int64_t()> now_;
    int64_t deadline_;
};

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    OperationStatus Status() const { return status_; }
    bool IsDone() const { return status_ == OperationStatus::Succeed || status_ == OperationStatus::Failed; }
    bool Succeeded() const { return status_ == OperationStatus::Succeed; }
    // Why it failed; empty otherwise.
    const std::string& Error() const { return error_; }
    // 0..1; 1 once done.
    float Progress() const { return IsDone() ? 1.0f : progress_; }
    int Priority() const { return priority_; }

    void OnCompleted(std::function<void()> callback);
    // Ends a running operation as failed ("aborted"); does nothing once it is done.
    void Abort();

protected:
    AsyncOperation() = default;
    explicit AsyncOperation(int priority) : priority_(priority) {}

    // Called once, in the first Update after the operation was started.
    virtual void OnStart() {}
    // Called each frame until the operation is done. Long work checks the slice between units of work and
    // returns when it has expired; the manager steps at least one operation per frame.
    virtual void OnUpdate(const OperationSlice& slice) = 0;
    virtual void OnAbort() {}

    void SetProgress(float progress) { progress_ = progress; }
    void Succeed() { Finish(OperationStatus::Succeed, {}); }
    void Fail(std::string error) { Finish(OperationStatus::Failed, std::move(error)); }

private:
    friend class AssetPackages;
    void Finish(OperationStatus status, std::string error);

    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    float progress_ = 0;
    int priority_ = 0;
    bool started_ = false;
    bool startRan_ = false;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace plat
