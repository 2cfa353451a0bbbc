#pragma once
// The asynchronous result that window-framework services hand out for work that finishes later: a done flag,
// the error it ended with (if any), its value (typed form), one callback run once the work has finished (at
// once when it already has), and a request to cancel the work. AsyncResult / AsyncResultOf<T> are the plain
// implementation the producer completes. Main thread only.
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ore {

class IAsyncResult {
public:
    virtual ~IAsyncResult() = default;
    virtual bool IsDone() const = 0;
    virtual std::exception_ptr Exception() const = 0;
    virtual void Callbackable(std::function<void(IAsyncResult&)> handler) = 0;
    virtual bool Cancel() = 0;
};

template <typename T>
class IAsyncResultOf : public IAsyncResult {
public:
    using ResultType = T;
    virtual T Result() const = 0;
};

namespace detail {

// Done flag, error and callbacks shared by both plain results.
template <typename Base>
class AsyncResultCore : public Base {
public:
    bool IsDone() const override { return done_; }
    std::exception_ptr Exception() const override { return error_; }
    void Callbackable(std::function<void(IAsyncResult&)> handler) override {
        if (!handler) return;
        if (done_) {
            handler(*this);
        } else {
            handlers_.push_back(std::move(handler));
        }
    }
    // Records the request; the producer decides what stopping means (CancelRequested).
    bool Cancel() override {
        ++cancelCalls_;
        return !done_;
    }
    bool CancelRequested() const { return cancelCalls_ > 0; }
    int CancelCalls() const { return cancelCalls_; }
    bool SetException(std::exception_ptr e) {
        if (done_) return false;
        error_ = std::move(e);
        return Finish();
    }

protected:
    bool Finish() {
        done_ = true;
        auto handlers = std::move(handlers_);
        handlers_.clear();
        for (auto& h : handlers) h(*this);
        return true;
    }
    bool done_ = false;

private:
    std::exception_ptr error_;
    std::vector<std::function<void(IAsyncResult&)>> handlers_;
    int cancelCalls_ = 0;
};

}  // namespace detail

class AsyncResult final : public detail::AsyncResultCore<IAsyncResult> {
public:
    bool SetResult() {
        if (done_) return false;
        return Finish();
    }
};

template <typename T>
class AsyncResultOf final : public detail::AsyncResultCore<IAsyncResultOf<T>> {
public:
    T Result() const override {
        if (!value_) throw std::logic_error("the asynchronous result has no value");
        return *value_;
    }
    bool SetResult(T value) {
        if (this->done_) return false;
        value_.emplace(std::move(value));
        return this->Finish();
    }

private:
    std::optional<T> value_;
};

}  // namespace ore
