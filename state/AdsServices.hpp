#pragma once
// What the game's rules need of the ad wrapper and the analytics (implemented by the ads subsystem, registered
// at start-up; until then, and in tests, the defaults below serve: no rewarded ad is ever ready, analytics calls
// are dropped).
// - IAdMediation (`AdMediationWrapper::Instance`): rewarded-ad readiness (no side effect) and three events, raised
//   when a rewarded ad has loaded, is shown, or failed to load; handlers added by the home model stay for the
//   process.
// - IRuntimeAnalytics (`RuntimeAnalytics`): the summon count report, the level-complete report and the
//   launch-loading report (which raises "TotalLoginTimes" of CommonRepo by 1 without saving), and the tutorial's
//   step start and completion reports.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"

namespace ore {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    double Revenue = 0;
};

struct AdError {
    int Code = 0;
    std::string Message;
};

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

class IRuntimeAnalytics {
public:
    virtual ~IRuntimeAnalytics() = default;
    virtual void CheckSummon(int summonCount) = 0;
    virtual void CheckNextLevelComplete(int levelIndex) = 0;
    virtual void CheckLaunchLoading() = 0;
    // A tutorial step started or completed (group id, step index).
    virtual void CheckGuideStart(const std::string& groupId, int stepIndex) { (void)groupId, (void)stepIndex; }
    virtual void CheckGuideComplete(const std::string& groupId, int stepIndex) { (void)groupId, (void)stepIndex; }
};

class AdsServices {
public:
    static IAdMediation& AdMediation();
    static void SetAdMediation(std::shared_ptr<IAdMediation> ads);
    static IRuntimeAnalytics& Analytics();
    static void SetAnalytics(std::shared_ptr<IRuntimeAnalytics> analytics);
    static void ResetForTests();
};

}  // namespace ore
