#pragma once
// Cancellation: a source that cancels once, and the tokens it hands out. Callbacks registered on a token run
// when the source cancels, in registration order; registering on a token that is already cancelled runs the
// callback at once, before Register returns. The empty token (default-constructed) can never be cancelled.
// Main thread only.
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& what) : std::runtime_error(what) {}
};

class TaskCanceledException : public OperationCanceledException {
public:
    TaskCanceledException() : OperationCanceledException("A task was canceled.") {}
};

namespace detail {
struct CancelState {
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

// Removes its callback when disposed (or never, if simply dropped: registrations live as long as the source).
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    void Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancelState> s, uint64_t id)
        : state_(std::move(s)), id_(id) {}
    std::weak_ptr<detail::CancelState> state_;
    uint64_t id_ = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    // Runs the registered callbacks once; later calls do nothing.
    void Cancel();

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace plat
