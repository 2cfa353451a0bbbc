#pragma once
// Network time: one SNTP query over UDP. The reply must be 48 bytes in server mode (4) with a non-zero
// transmit time, and it must come within the time-out (3 s unless the caller says otherwise); otherwise the
// failure is logged and the device clock's current time is given instead. Blocks the calling thread for at
// most the time-out; the socket is always closed.
#include <chrono>
#include <cstdint>
#include <string>

namespace ore {

struct NtpOptions {
    std::string host = "pool.ntp.org";
    uint16_t port = 123;
    std::chrono::milliseconds timeout{3000};
};

class NTPUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint GetNtpTime(const NtpOptions& options = {});
    // Seconds between 1900-01-01 (the NTP era) and 1970-01-01.
    static constexpr int64_t NtpToUnixSeconds = 2'208'988'800;
};

}  // namespace ore
