#pragma once
// CoreService: the start-up rules, wired once when the loading screen has loaded the tables.
//
// - Every promotion row (TbFunctionPublicity, sheet order) listens to the progress event in its ShowChance:
//   "OffLineProfit" runs the offline service's cold-start check; an offer the player owns ("TurnOffAds" with
//   ads off, "PiggyBank" bought, "DoubleProfitCard" owned) does nothing; any other row pushes its id onto the
//   popup queue, once per raise.
// - Every piggy-bank row (TbPiggyBank) listens to its TriggerCond: unless its feature (FunOpenId > 0) is
// still
//   locked, it collects the row's AddGem reward, flying from the event's position (the zero vector on the
//   screen when the event was raised without one).
// - Then the sound and vibration settings of CommonRepo are applied (SetSound, SetVibration; the settings
// screen
//   calls both again after a change).
// A malformed call string in those tables fails Initialize. Listeners stay for the process. Process-wide
// (architecture singleton); main thread only.
#include "platform/arch/ArchSingleton.hpp"

namespace ore {

class CoreService : public plat::ArchSingleton<CoreService> {
public:
    void Initialize();
    void SetSound();
    void SetVibration();
};

}  // namespace ore
