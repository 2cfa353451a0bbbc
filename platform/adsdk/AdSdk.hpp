#pragma once
// The ad-mediation SDK stand-in: in-process, driven by AdSdkSettings, on the frame clock (every answer comes
// on a later frame, from the routine phase, never inside the call that asked).
//
// - Initialize (with a non-empty SDK key) reports OnSdkInitialized after initSeconds (never when negative).
// - Load of an interstitial or rewarded unit answers Loaded (the unit is then ready) or LoadFailed after
//   loadSeconds; a load while one runs for the unit is ignored.
// - Show of a ready unit takes the ad (the unit is no longer ready): DisplayFailed on the next frame when a
//   display failure is due; else Displayed and a full-screen ad panel over the game (a countdown, a close
//   button; tapping the ad is a click). When the countdown ends a rewarded ad grants rewardsPerShow rewards.
//   Closing it (the close button, CloseAd) hides it: Hidden. Closing before the countdown ends pays nothing.
//   Headless, the countdown runs on the frame clock and the ad closes itself 0.2 s after it ends.
//   With focusEvents on, the ad takes the focus from the game while it shows (focus lost, then regained).
// - The banner: CreateBanner loads it (Loaded or LoadFailed after loadSeconds) and shows it as a strip at the
//   bottom of the screen; ShowBanner and HideBanner toggle it.
// Events are multicast lists; the SDK's callbacks run on the main thread. ResetForTests forgets everything,
// including answers still due.
#include <string>

#include "platform/adsdk/AdSdkRecords.hpp"
#include "platform/adsdk/AdSdkSettings.hpp"
#include "platform/arch/ListenerList.hpp"

namespace plat {

enum class AdSdkFormat { Interstitial, Rewarded, Banner };

struct AdSdkFormatEvents {
    ListenerList<const std::string&, const AdSdkInfo&> Loaded;
    ListenerList<const std::string&, const AdSdkError&> LoadFailed;
    ListenerList<const std::string&, const AdSdkInfo&> Displayed;
    ListenerList<const std::string&, const AdSdkInfo&> Clicked;
    ListenerList<const std::string&, const AdSdkInfo&> Hidden;
    ListenerList<const std::string&, const AdSdkError&, const AdSdkInfo&> DisplayFailed;
    ListenerList<const std::string&, const AdSdkReward&, const AdSdkInfo&> ReceivedReward;  // rewarded only
    ListenerList<const std::string&, const AdSdkInfo&> Expanded;                            // banner only
    ListenerList<const std::string&, const AdSdkInfo&> Collapsed;                           // banner only
};

class AdSdk {
public:
    static void Configure(AdSdkSettings settings);
    static const AdSdkSettings& Settings();

    static void SetSdkKey(std::string key);
    static void SetVerboseLogging(bool verbose);
    static void Initialize();
    static bool IsInitialized();
    static ListenerList<>& OnSdkInitialized();

    static AdSdkFormatEvents& Events(AdSdkFormat format);

    static void Load(AdSdkFormat format, const std::string& unitId);
    static bool IsReady(AdSdkFormat format, const std::string& unitId);
    static void Show(AdSdkFormat format, const std::string& unitId, const std::string& placement);

    static void CreateBanner(const std::string& unitId);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
    static bool IsBannerVisible();

    // The shown ad (none: empty unit id), what the player can do with it, and the seconds left on its
    // countdown.
    static bool IsShowing();
    static double CountdownLeft();
    static void ClickAd();
    static void CloseAd();

    static void ResetForTests();
};

}  // namespace plat
