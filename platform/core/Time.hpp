#pragma once
// The frame clock. The frame loop advances it once at the start of every frame; everything else reads it.
// `time` and `deltaTime` are scaled by `timeScale` and stay constant for the whole frame;
// `realtimeSinceStartup` and `unscaledDeltaTime` ignore the scale. Headless, real time advances by the same
// fixed step as the frame, so runs are deterministic; in a window it follows the steady wall clock. A stall
// is clamped: the scaled step is computed from at most 0.1 s of elapsed time. Inside FixedUpdate, deltaTime
// reads fixedDeltaTime.
#include <cstdint>

namespace plat {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return 0.02f; }
    static int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0 means "as fast as possible"

    // Double-precision readings for the scheduler's comparisons (single precision drifts after hours).
    static double TimeExact();
    static double RealtimeExact();

    // --- driven by the frame loop ---
    // Starts a frame that lasted `unscaledSeconds` of real time; `realNow` is the new real time since start.
    static void BeginFrame(double unscaledSeconds, double realNow);
    static void SetInFixedStep(bool inFixed);
    static void ResetForTests();

    static constexpr double kMaxStepSeconds = 0.1;
};

}  // namespace plat
