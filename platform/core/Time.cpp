/*
 * Keeps the frame readings in one shared Clock, which BeginFrame advances and the getters read.
 * Totals are held as doubles and narrowed to float only on the way out, except in the two Exact
 * getters. SetInFixedStep changes nothing but the value deltaTime gives.
 */
#include "platform/core/Time.hpp"

#include <algorithm>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

struct Clock {
    double delta = 0;
    double unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    int64_t frames = 0;
    float scale = 1;
    int targetFps = 60;
    bool inFixed = false;
};

Clock& C() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() {
    // During a fixed step this is 0.02 whatever the time scale.
    return C().inFixed ? fixedDeltaTime() : float(C().delta);
}
float Time::unscaledDeltaTime() {
    return float(C().unscaledDelta);
}
float Time::time() {
    return float(C().time);
}
float Time::unscaledTime() {
    return float(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return float(C().realtime);
}
int64_t Time::frameCount() {
    return C().frames;
}
float Time::timeScale() {
    return C().scale;
}
void Time::SetTimeScale(float scale) {
    C().scale = std::max(0.0f, scale);
}
int Time::targetFrameRate() {
    return C().targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFps = fps;
}
double Time::TimeExact() {
    return C().time;
}
double Time::RealtimeExact() {
    return C().realtime;
}

// Example: 0.5 s at scale 2 gives unscaledDelta 0.5, but delta is 0.1 * 2 = 0.2 and unscaledTime
// grows by 0.1. A negative length counts as 0, so neither total runs backwards.
void Time::BeginFrame(double unscaledSeconds, double realNow) {
    auto& c = C();
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    c.unscaledDelta = unscaledSeconds;
    c.delta = std::min(unscaledSeconds, kMaxStepSeconds) * double(c.scale);
    c.time += c.delta;
    c.unscaledTime += std::min(unscaledSeconds, kMaxStepSeconds);
    c.realtime = realNow;
    ++c.frames;
}

void Time::SetInFixedStep(bool inFixed) {
    C().inFixed = inFixed;
}

void Time::ResetForTests() {
    // Also puts the scale back to 1 and the target rate to 60.
    C() = Clock{};
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Time::ResetForTests);
}  // namespace
