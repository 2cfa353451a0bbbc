#pragma once
// GT: the game clock. Every timer of the game reads GT::Now: the device's Unix seconds plus the offset to the
// server's time that the login reply sets (0 until then, and again after a restart). The offset lives in
// memory only. Main thread.
//
// The stored server time ("LastServerTime" of the common repository) belongs to a higher layer, which
// registers a source for it with SetServerTimeSource; without a source the stored time reads as the device
// time.
#include <cstdint>
#include <functional>

namespace ore {

class GT {
public:
    static constexpr int64_t NetworkTolerance = 30;  // seconds; smaller differences count as none

    static int64_t ServerTimeOffset();
    static void SetServerTimeOffset(int64_t offset);

    static int64_t Now();
    // The next UTC midnight of the game clock.
    static int64_t Tomorrow();

    // Recomputes the offset from the stored server time: 0 when it is within NetworkTolerance of the device
    // clock, else the difference. Run by the login handler after it has stored the reply's server time.
    static void UpdateTimeOffset();
    static void UpdateTimeOffset(int64_t storedServerTime);

    using ServerTimeSource = std::function<int64_t()>;
    static void SetServerTimeSource(ServerTimeSource source);
};

}  // namespace ore
