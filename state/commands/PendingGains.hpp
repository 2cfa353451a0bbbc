#pragma once
// Gains whose icons are still flying to the currency bar. A flown gain is recorded here when its flight
// starts and applied (CollectResourceInternalCmd) exactly once: when the icons land, or, if they have not
// landed by then, on focus loss, pause, quit (heard from the frame loop) or scene unload (the scene clearing
// its SceneGridService), through SettleAll, so a gain is never lost with a closed fly layer or a process that
// ends mid-flight. Main thread only.
#include <cstddef>
#include <functional>

#include "state/RuntimeRecords.hpp"

namespace ore {

class PendingGains {
public:
    // Records the gain; the returned callback applies it (once; later calls and SettleAll do nothing more).
    static std::function<void()> Add(RuntimeReward gain);
    // Applies every gain still in flight, in the order they were recorded.
    static void SettleAll();
    static size_t Count();
    static void ResetForTests();
};

}  // namespace ore
