#pragma once
// Drives the frame clock and the scheduler's wait phases the way the frame loop does, without a scene:
// begin frame -> routine phase -> end-of-frame phase. Cleans up every routine and wait when it goes.
#include "platform/core/Scheduler.hpp"
#include "platform/core/Task.hpp"
#include "platform/core/Time.hpp"

namespace ore::test {

class FrameSteps {
public:
    FrameSteps() { Reset(); }
    ~FrameSteps() { Reset(); }
    FrameSteps(const FrameSteps&) = delete;
    FrameSteps& operator=(const FrameSteps&) = delete;

    void Step(double seconds = 1.0 / 60.0) {
        real_ += seconds;
        plat::Time::BeginFrame(seconds, real_);
        plat::Scheduler::RunFrameWaits();
        plat::Scheduler::RunEndOfFrameWaits();
    }
    void Steps(int frames, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) Step(seconds);
    }
    // Only the routine phase of a frame (the end-of-frame phase follows with EndFrame).
    void BeginFrame(double seconds = 1.0 / 60.0) {
        real_ += seconds;
        plat::Time::BeginFrame(seconds, real_);
        plat::Scheduler::RunFrameWaits();
    }
    void EndFrame() { plat::Scheduler::RunEndOfFrameWaits(); }

private:
    void Reset() {
        plat::detail::DestroyAllRoutines();
        plat::Scheduler::ResetForTests();
        plat::Time::ResetForTests();
        real_ = 0;
    }
    double real_ = 0;
};

}  // namespace ore::test
