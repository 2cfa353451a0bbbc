#pragma once
// What a Task can co_await besides another Task or a completion source's Task:
//   co_await NextFrame();                       resumes in the routine phase of the next frame
//   co_await EndOfFrame();                      resumes in the end-of-frame phase of this frame
//   co_await WaitForSeconds(s, token);          scaled time; s <= 0 does not wait; a cancelled token ends the
//                                               wait with OperationCanceledException (the time test comes
//                                               first)
//   co_await WaitForSecondsRealtime(s);         real time, unaffected by timeScale; s <= 0 does not wait
//   co_await WaitUntil(pred);                   polled once per frame; does not wait when already true
//   auto op2 = co_await WaitFor(op);            any platform operation with `bool IsDone() const`, held by
//                                               shared_ptr; hands the operation back
// All of them resume on the main thread, in the order the routines started waiting.
//
// g++ 12 destroys a temporary that owns resources twice when it is created inside a co_await operand (a
// lambda with captures passed straight to WaitUntil, say). Bind such an awaiter to a local first:
//   auto ready = WaitUntil([p] { return p->done; });
//   co_await ready;
#include "platform/core/Scheduler.hpp"
#include "platform/core/Task.hpp"
#include "platform/core/Time.hpp"

#include <functional>
#include <memory>

namespace plat {

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::WaitNextFrame(detail::RoutineId(h));
    }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::WaitEndOfFrame(detail::RoutineId(h));
    }
    void await_resume() const noexcept {}
};

struct ScaledSecondsAwaiter {
    float seconds;
    CancellationToken token;
    bool cancelled = false;
    bool await_ready() const noexcept { return seconds <= 0; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::WaitScaledUntil(detail::RoutineId(h), Time::TimeExact() + seconds, token, &cancelled);
    }
    void await_resume() const {
        if (cancelled) throw OperationCanceledException();
    }
};

struct RealSecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::WaitRealtimeUntil(detail::RoutineId(h), Time::RealtimeExact() + seconds);
    }
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> done;
    bool await_ready() const { return done(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::WaitCondition(detail::RoutineId(h), done);
    }
    void await_resume() const noexcept {}
};

template <typename Op>
struct OperationAwaiter {
    std::shared_ptr<Op> op;
    bool await_ready() const { return !op || op->IsDone(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        Scheduler::WaitCondition(detail::RoutineId(h), [o = op] { return o->IsDone(); });
    }
    std::shared_ptr<Op> await_resume() const { return op; }
};

inline NextFrameAwaiter NextFrame() {
    return {};
}
inline EndOfFrameAwaiter EndOfFrame() {
    return {};
}
inline ScaledSecondsAwaiter WaitForSeconds(float seconds, CancellationToken token = {}) {
    return {seconds, std::move(token)};
}
inline RealSecondsAwaiter WaitForSecondsRealtime(float seconds) {
    return {seconds};
}
inline ConditionAwaiter WaitUntil(std::function<bool()> done) {
    return {std::move(done)};
}
template <typename Op>
OperationAwaiter<Op> WaitFor(std::shared_ptr<Op> op) {
    return {std::move(op)};
}

}  // namespace plat
