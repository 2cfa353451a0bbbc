#pragma once
// What the game's rules, screens and tutorial need of the ad wrapper, the rewarded-ad placements and the
// analytics (implemented by the ads subsystem, registered at start-up; until then, and in tests, the defaults
// below serve: no rewarded ad is ever ready or shown, analytics calls are dropped).
// - IAdMediation (`AdMediationWrapper::Instance`): rewarded-ad readiness (no side effect) and three events,
// raised
//   when a rewarded ad has loaded, is shown, or failed to load; handlers added by the home model stay for the
//   process.
// - IRuntimeAnalytics (`RuntimeAnalytics`): the summon count report, the level-complete report and the
//   launch-loading report (which raises "TotalLoginTimes" of CommonRepo by 1 without saving); and the reports
//   the screens and the tutorial send (splash end, home screen entered, level start, tutorial step start and
//   complete).
// - IRewardedAds (`RuntimeAds`): report that a rewarded offer was shown, and play a rewarded ad for a
//   placement; onReward runs at most once per show, onFailure when no ad could be shown (both optional).
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"
#include "state/AdRecords.hpp"

namespace ore {

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    virtual bool IsRewardedAdReady() const = 0;

    // (ad unit id, info, pass-through data)
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnRewardedAdLoaded;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnRewardedAdDisplayed;
    // (ad unit id, error, pass-through data)
    plat::ListenerList<const std::string&, const AdError&, const std::string&> OnRewardedAdLoadFailed;
};

class HomeModel;
class CurrencyModel;

class IRuntimeAnalytics {
public:
    virtual ~IRuntimeAnalytics() = default;
    // The models the common parameter block reads.
    virtual void Bind(HomeModel* /*home*/, CurrencyModel* /*currency*/) {}
    virtual void CheckSummon(int summonCount) = 0;
    virtual void CheckNextLevelComplete(int levelIndex) = 0;
    virtual void CheckLaunchLoading() = 0;
    virtual void CheckLaunchSplash() {}
    virtual void CheckLaunchMainInterface() {}
    virtual void CheckNextLevelStart(int /*levelIndex*/) {}
    virtual void CheckGuideStart(const std::string& /*groupId*/, int /*stepIndex*/) {}
    virtual void CheckGuideComplete(const std::string& /*groupId*/, int /*stepIndex*/) {}
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual void ImpressRV(const std::string& placement, bool isLoaded) = 0;
    virtual void ShowRV(const std::string& placement, std::function<void()> onReward,
                        std::function<void()> onFailure) = 0;
};

class AdsServices {
public:
    static IAdMediation& AdMediation();
    static void SetAdMediation(std::shared_ptr<IAdMediation> ads);
    static IRuntimeAnalytics& Analytics();
    static void SetAnalytics(std::shared_ptr<IRuntimeAnalytics> analytics);
    static IRewardedAds& RewardedAds();
    static void SetRewardedAds(std::shared_ptr<IRewardedAds> ads);
    static void ResetForTests();
};

}  // namespace ore
