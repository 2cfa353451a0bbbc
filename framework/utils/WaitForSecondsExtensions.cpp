/*
 * Implements scaled and real-time waits as coroutines that compare a clock with a target once per
 * frame. The instruction overloads only unpack the duration and forward to these loops, and AsTask
 * hands over to the owner-bound routine.
 */
#include "framework/utils/WaitForSecondsAwaiterExtensions.hpp"
#include "framework/utils/WaitForSecondsRealtimeExtensions.hpp"
#include "framework/utils/YieldInstructionExtensions.hpp"
#include "platform/core/Awaiters.hpp"
#include "platform/core/Time.hpp"

namespace ore {

plat::detail::TaskAwaiter<void> WaitForSecondsAwaiterExtensions::GetAwaiter(
    const WaitForSeconds& instruction) {
    // No token is passed, so a wait started by plain co_await cannot be cancelled through one.
    return ToTask(instruction).operator co_await();
}

plat::Task<> WaitForSecondsAwaiterExtensions::ToTask(const WaitForSeconds& instruction,
                                                     plat::CancellationToken token) {
    return WaitForSecondsAsync(instruction.seconds, std::move(token));
}

plat::Task<> WaitForSecondsAwaiterExtensions::WaitForSecondsAsync(float seconds,
                                                                  plat::CancellationToken token) {
    if (seconds <= 0) co_return;
    // Fixed once, so frame lengths do not add up as error: from 10.0 a wait of 0.04 ends at the
    // first frame at or past 10.04.
    const double end = plat::Time::TimeExact() + seconds;
    while (true) {
        if (plat::Time::TimeExact() >= end) co_return;
        if (token.IsCancellationRequested()) throw plat::OperationCanceledException();
        co_await plat::NextFrame();
    }
}

plat::Task<bool> WaitForSecondsAwaiterExtensions::AsTask(const WaitForSeconds& instruction,
                                                         plat::Handle owner) {
    return YieldInstructionExtensions::AsTask(instruction, owner);
}

plat::detail::TaskAwaiter<void> WaitForSecondsRealtimeExtensions::GetAwaiter(
    const WaitForSecondsRealtime& instruction) {
    return WaitForSecondsRealtimeAsync(instruction.waitTime).operator co_await();
}

plat::Task<> WaitForSecondsRealtimeExtensions::WaitForSecondsRealtimeAsync(float seconds) {
    // Measured from the call, so the first comparison happens before any frame passes.
    const double start = plat::Time::RealtimeExact();
    while (plat::Time::RealtimeExact() - start < seconds) co_await plat::NextFrame();
}

}  // namespace ore
