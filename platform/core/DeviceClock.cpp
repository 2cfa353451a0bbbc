/*
 * Keeps one replaceable clock that starts as the system clock; a reference from Get should not be
 * held across Set, which can destroy the clock behind it.
 */
#include "platform/core/DeviceClock.hpp"

#include <chrono>

namespace plat {
namespace {
std::shared_ptr<IDeviceClock>& Current() {
    static std::shared_ptr<IDeviceClock> clock = std::make_shared<SystemDeviceClock>();
    return clock;
}
}  // namespace

int64_t SystemDeviceClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const IDeviceClock& DeviceClock::Get() {
    return *Current();
}

void DeviceClock::Set(std::shared_ptr<IDeviceClock> clock) {
    Current() = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

ScopedManualClock::ScopedManualClock(int64_t utcSeconds)
    : clock_(std::make_shared<ManualDeviceClock>(utcSeconds * 1000)) {
    DeviceClock::Set(clock_);
}

// Restores the system clock, not the one in place before, so the end of an inner scope also ends
// an outer one's effect.
ScopedManualClock::~ScopedManualClock() {
    DeviceClock::Set(nullptr);
}

}  // namespace plat
