#pragma once
// Real-time waits as Tasks: complete once the real time since start-up has advanced by `seconds` (checked
// once per frame; <= 0 completes before returning). No cancellation; the time scale has no effect. Main
// thread only.
#include "framework/utils/WaitInstructions.hpp"
#include "platform/core/Task.hpp"

namespace ore {

class WaitForSecondsRealtimeExtensions {
public:
    static plat::detail::TaskAwaiter<void> GetAwaiter(const WaitForSecondsRealtime& instruction);
    static plat::Task<> WaitForSecondsRealtimeAsync(float seconds);
};

inline plat::detail::TaskAwaiter<void> operator co_await(const WaitForSecondsRealtime& instruction) {
    return WaitForSecondsRealtimeExtensions::GetAwaiter(instruction);
}

}  // namespace ore
