#pragma once
// Actions run once after a delay on the frame clock (scaled seconds), in the routine phase of the frame.
// Global actions survive scene loads and are never cancelled. Bound actions name an owner handle (an object's
// or component's): when the owner is gone by the time the action is due, the action is dropped.
// Due actions run in the order they were scheduled; an action scheduled while actions run waits for the
// next frame's pass at the earliest.
#include "platform/core/Handle.hpp"

#include <functional>

namespace plat {

class DelayedActions {
public:
    static void Run(float seconds, std::function<void()> action);
    static void Run(float seconds, Handle owner, std::function<void()> action);

    // --- frame loop ---
    static void RunDue();
    static size_t PendingCount();
    static void ResetForTests();
};

}  // namespace plat
