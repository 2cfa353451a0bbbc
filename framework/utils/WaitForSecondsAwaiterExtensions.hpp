#pragma once
// Scaled-time waits as Tasks. WaitForSecondsAsync completes before it returns for seconds <= 0 (whatever the
// token says); otherwise it checks once per frame: the end time reached -> success; else a cancelled token ->
// the task ends Canceled; else it waits a frame. The time test comes first, so a cancellation first seen
// after the end time still succeeds; at time scale 0 only a cancellation ends it. Main thread only.
#include "framework/utils/WaitInstructions.hpp"
#include "platform/core/Cancellation.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Task.hpp"

namespace ore {

class WaitForSecondsAwaiterExtensions {
public:
    static plat::detail::TaskAwaiter<void> GetAwaiter(const WaitForSeconds& instruction);
    static plat::Task<> ToTask(const WaitForSeconds& instruction, plat::CancellationToken token = {});
    static plat::Task<> WaitForSecondsAsync(float seconds, plat::CancellationToken token = {});
    // A Task<bool> set to true once the instruction has elapsed, from a routine owned by `owner` (a
    // component's handle): when the owner goes first, the task stays unfinished.
    static plat::Task<bool> AsTask(const WaitForSeconds& instruction, plat::Handle owner);
};

inline plat::detail::TaskAwaiter<void> operator co_await(const WaitForSeconds& instruction) {
    return WaitForSecondsAwaiterExtensions::GetAwaiter(instruction);
}

}  // namespace ore
