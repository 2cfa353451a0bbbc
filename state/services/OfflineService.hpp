#pragma once
// OfflineService: stamps the moment the game is left and, on return or at a cold start, decides whether the
// absence is long enough to log in again and to simulate it (OfflineSkipCmd), and queues the offline earnings
// panel "OffLineProfit".
//
// - CheckOfflineTs (focus loss, pause, quit; the rewarded-ad flow before an ad) stores OfflineTs = now and
// the
//   cannon's running timer in "Main" at once, remembers the clock's server offset and clears the panel
//   decision. It does nothing before the cold start or while an ad owns the focus (SetUnfocus; ClearUnfocus
//   drops that mark when no ad plays after all).
// - AttemptBackGame (focus return) opens the back-to-game curtain. Once it covers: an absence above
//   OfflineReloginCd logs in again and, on success and failure alike, shifts OfflineTs by the change of the
//   server offset (the absence stays measured on one clock); then the curtain closes. Once it has closed: the
//   long absence is simulated, and the panel is queued when its gate allows.
// - AttemptOpenWhenEnterGame (cold start) simulates a long absence and queues the panel when allowed.
// - The panel gate: feature row 9 unlocked, the offered duration (min(OfflineTimeLimit, absence), 0 below
//   OfflineTimeMin) reaching OfflineTimeMin, and at most once per stamped absence. A "no" sticks until the
//   next stamp.
// Process-wide (architecture singleton); main thread only; all times are game-clock seconds.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/arch/ArchSingleton.hpp"
#include "state/NetworkServices.hpp"

namespace ore {

class OfflineService : public plat::ArchSingleton<OfflineService> {
public:
    void Initialize() {}
    void SetColdStart() { isColdStarted = true; }
    void SetUnfocus() { isUnfocus = true; }
    void ClearUnfocus() { isUnfocus = false; }
    bool IsUnfocus() const { return isUnfocus; }

    void CheckOfflineTs();
    void AttemptBackGame();
    bool AttemptOpenWhenEnterGame(const std::string& caller);
    bool TryOpenOfflineView();

    int64_t GetOfflineDuration() const;
    bool IsOfflineRewardActive() const;
    bool IsOfflineViewEnable();
    bool CanOpenLastOpenOfflineView() const;
    void ResetOffline() { shouldOpenOfflineView = 0; }

    // The absence measured from the stamped leave time (uncapped).
    static int64_t Away();

    int32_t shouldOpenOfflineView = 0;  // 0 not decided, 1 no, 2 yes
    int64_t lastOpenTs = 0;
    bool isUnfocus = false;
    int64_t lastServiceDiff = 0;
    bool isColdStarted = false;

private:
    void ResetOfflineTs();
    void SendOfflineSkip();

    std::unique_ptr<ILoginRequest> login_;
};

}  // namespace ore
