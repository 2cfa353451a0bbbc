#pragma once
// Plain time functions over the Unix epoch, read from the injectable device clock (plat::DeviceClock), and
// the compact duration text screens show ("1h5m", "2d3h"). Every day boundary is midnight UTC. Game timers
// read the game clock (GT) instead; Now here is the uncorrected device time. Main thread.
#include <chrono>
#include <cstdint>
#include <string>

namespace ore {

class TimeExtensions {
public:
    static constexpr std::chrono::sys_seconds epoch{};  // 1970-01-01 00:00:00 UTC
    static constexpr int timeZoneOffsetHours = 0;

    // Whole seconds (milliseconds) since the epoch, fraction dropped toward zero.
    static int64_t Now();
    static int64_t NowMilli();
    // The start of the next day after the current instant.
    static int64_t Tomorrow();
    static int64_t TomorrowMilli();
    // The start of the day after the day that holds utcTimestamp: NextDay(86399) = 86400, NextDay(86400) =
    // 172800.
    static int64_t NextDay(int64_t utcTimestamp);

    // "59s", "1m", "1m1s", "1h", "1h0m", "1d12h", "1d30m"; negative durations count as 0.
    static std::string FormatHMMS(float t);
};

}  // namespace ore
