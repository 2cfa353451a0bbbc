/*
 * Shifts device time by the fixed zone offset, finds day boundaries and words durations. Tomorrow
 * and TomorrowMilli both rest on NextDay, which counts whole days with FloorDiv so that instants
 * before the epoch work too.
 */
#include "framework/core/TimeExtensions.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/core/DeviceClock.hpp"

namespace ore {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kZoneSeconds = TimeExtensions::timeZoneOffsetHours * int64_t{3600};

int64_t FloorDiv(int64_t a, int64_t b) {
    // Division truncates toward zero, so one is taken off when a remainder is left and the signs
    // differ: -1 / 86400 gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t TimeExtensions::Now() {
    return plat::DeviceClock::UtcSeconds() + kZoneSeconds;
}

int64_t TimeExtensions::NowMilli() {
    return plat::DeviceClock::UtcMilliseconds() + kZoneSeconds * 1000;
}

int64_t TimeExtensions::Tomorrow() {
    // Rounding down matters before the epoch: -1 ms becomes second -1, whose next day starts at 0.
    return NextDay(FloorDiv(plat::DeviceClock::UtcMilliseconds(), 1000));
}

int64_t TimeExtensions::TomorrowMilli() {
    return Tomorrow() * 1000;
}

int64_t TimeExtensions::NextDay(int64_t utcTimestamp) {
    // Instants within two days of the 64-bit range have no next day that fits; they stay where they are.
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() - 2 * kDay;
    if (utcTimestamp > kLimit || utcTimestamp < -kLimit) return utcTimestamp;
    return (FloorDiv(utcTimestamp + kZoneSeconds, kDay) + 1) * kDay - kZoneSeconds;
}

std::string TimeExtensions::FormatHMMS(float t) {
    if (!(t > 0.0f)) t = 0.0f;  // negative, and not-a-number
    // The cap comes before the cast because converting a float beyond the 64-bit range is
    // undefined.
    const int64_t total = t >= 9.2e18f ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(t);
    const int64_t seconds = total % 60;
    const int64_t minutes = total / 60 % 60;
    if (t < 60.0f) return fmt::format("{}s", seconds);
    if (t < 3600.0f)
        return seconds == 0 ? fmt::format("{}m", minutes) : fmt::format("{}m{}s", minutes, seconds);
    const int64_t hours = total / 3600;
    if (hours <= 23) {
        return minutes == 0 && seconds == 0 ? fmt::format("{}h", hours)
                                            : fmt::format("{}h{}m", hours, minutes);
    }
    const int64_t days = hours / 24;
    const int64_t hourPart = hours - 24 * days;
    // Minutes show only when no hours are left over: 129600 s gives 1d12h, 88200 s gives 1d30m.
    return hourPart > 0 ? fmt::format("{}d{}h", days, hourPart) : fmt::format("{}d{}m", days, minutes);
}

}  // namespace ore
