#pragma once
// The clock the repositories measure their write-back interval with: the frame clock (scaled game seconds
// since start, single precision, constant within a frame) unless a test installs its own. Main thread only.
#include <functional>

namespace ore {

class RepoClock {
public:
    static float Now();
    // Replaces the clock; an empty function restores the frame clock.
    static void Set(std::function<float()> clock);
    static void ResetForTests() { Set({}); }
};

}  // namespace ore
