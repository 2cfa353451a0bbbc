#pragma once
// An awaiter that completes at the end of the current frame. Creating one starts its own routine: it waits
// for the end-of-frame phase, sets IsCompleted and then calls the continuation, if one was set by then. A
// continuation set after that is never called, so awaiting code checks IsCompleted first (co_await does).
// Every GetAwaiter call makes an independent awaiter. Main thread only.
#include <functional>
#include <memory>

#include "framework/utils/WaitInstructions.hpp"
#include "platform/core/Task.hpp"

namespace ore {

class WaitForEndOfFrameAwaiter {
public:
    WaitForEndOfFrameAwaiter();

    bool IsCompleted() const { return state_->isCompleted; }
    // Replaces an earlier continuation.
    void OnCompleted(std::function<void()> continuation) { state_->continuation = std::move(continuation); }
    void GetResult() const {}

    bool await_ready() const { return IsCompleted(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        uint64_t id = plat::detail::RoutineId(h);
        OnCompleted([id] { plat::detail::ResumeRoutine(id); });
    }
    void await_resume() const { GetResult(); }

private:
    struct State {
        std::function<void()> continuation;
        bool isCompleted = false;
    };
    static plat::Task<> Run(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

class WaitForEndOfFrameExtensions {
public:
    static WaitForEndOfFrameAwaiter GetAwaiter(const WaitForEndOfFrame&) {
        return WaitForEndOfFrameAwaiter();
    }
};

inline WaitForEndOfFrameAwaiter operator co_await(const WaitForEndOfFrame& instruction) {
    return WaitForEndOfFrameExtensions::GetAwaiter(instruction);
}

}  // namespace ore
