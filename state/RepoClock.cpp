/*
 * Serves the time from one replaceable function, looked up on every call, so a swap takes effect
 * at the next reading.
 */
#include "state/RepoClock.hpp"

#include "platform/core/TestResets.hpp"
#include "platform/core/Time.hpp"

namespace ore {

namespace {
// Created on first use, so it does not depend on static initialization order.
std::function<float()>& Clock() {
    static std::function<float()> clock;
    return clock;
}
}  // namespace

float RepoClock::Now() {
    return Clock() ? Clock()() : plat::Time::time();
}

void RepoClock::Set(std::function<float()> clock) {
    Clock() = std::move(clock);
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::RepoClock::ResetForTests);
}  // namespace
