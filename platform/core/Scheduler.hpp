#pragma once
// The frame scheduler: where suspended routines wait for the frame loop. Routines waiting for the next frame,
// for scaled or real seconds, or for a condition are resumed in the routine phase of the frame (after
// Update), in the order they started waiting; routines waiting for the end of the frame are resumed in the
// end-of-frame phase. A routine whose owner has died is dropped instead of resumed. The awaiters in
// Awaiters.hpp register here; the frame loop calls the Run* functions.
#include "platform/core/Cancellation.hpp"

#include <cstdint>
#include <functional>

namespace plat {

class Scheduler {
public:
    static void WaitNextFrame(uint64_t routine);
    static void WaitEndOfFrame(uint64_t routine);
    // Resumes once scaled time reaches `endTime`; if `token` is cancelled first, sets *cancelled and resumes.
    static void WaitScaledUntil(uint64_t routine, double endTime, CancellationToken token, bool* cancelled);
    static void WaitRealtimeUntil(uint64_t routine, double endRealtime);
    // Resumes once `done` returns true (polled every frame).
    static void WaitCondition(uint64_t routine, std::function<bool()> done);

    // --- frame loop ---
    static void RunFrameWaits();
    static void RunEndOfFrameWaits();
    static size_t PendingCount();
    // Forgets every wait (the routines themselves are destroyed by detail::DestroyAllRoutines).
    static void ResetForTests();
};

}  // namespace plat
