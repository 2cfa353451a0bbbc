#pragma once
// The production simulation over a duration, shared by the offline return (OfflineSkipCmd: the absence since
// the stamped leave time, uncapped) and the time-skip props (TimeSkipCmd: Duration seconds, consuming one
// speed prop 201, 202 or 203 when PropId names one).
//
// Over d seconds: every unlocked building of the level pays its whole production rounds at once (coins for
// forges and mineshafts, automated or not; barrels for the cannon) and banks the unfinished part of a round
// in SceneBuildingSkips; a golden barrel is banked when no normal barrel is held and the next free one would
// be due within d; CalculateAvailablePosCntMsg lets the world clamp the banked barrels to its free cells; and
// every standing mineral (kinds 201 to 300, not destroyed) banks d in SceneMineralSkips. A cycle of zero or
// less banks and pays nothing. The result depends only on the state and the duration.
//
// TimeSkipCmd returns (done, coins, duration); without the prop it returns (false, 0, 0) and changes nothing.
// A building whose production cannot be read fails the command before anything is paid.
#include <cstdint>

#include "framework/core/BNumber.hpp"
#include "platform/arch/Architecture.hpp"

namespace ore {

struct TimeSkipResult {
    bool Done = false;
    BNumber Coins;
    int64_t Duration = 0;
};

class TimeSkipCmd final : public plat::Command<TimeSkipResult> {
public:
    int32_t PropId = 0;
    int64_t Duration = 0;

protected:
    TimeSkipResult OnExecute() override;
};

class OfflineSkipCmd final : public plat::Command<> {
protected:
    void OnExecute() override;
};

// The simulation itself, over the architecture's models; returns the coins paid.
BNumber SimulateProduction(plat::Architecture& app, int64_t duration, int32_t golden);
// 1 when a golden barrel is due within the duration (and no normal barrel is held), else 0.
int32_t GoldenBarrelDue(plat::Architecture& app, int64_t duration);

}  // namespace ore
