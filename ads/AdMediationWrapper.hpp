#pragma once
// AdMediationWrapper: the game's only way to the ad SDK; one component kept across scene loads (Instance
// makes it on its own object on first use; a second wrapper destroys its own object).
//
// Initialize starts the SDK with the configured key (an empty key fails at once with "SDK Key not configured,
// please set in Editor window"); a 15 s time-out is reported once through OnInitializationFailed and a later
// success still counts. Once initialised it preloads an interstitial, a rewarded ad and the banner.
// Load, show and ready calls per format keep their callbacks under "{type}_{unit}_{passThrough}" and one
// pass-through per "{type}_{unit}"; an SDK callback finds the pass-through of its unit. Show of an ad that is
// not ready fails at once (-24) and reloads; a load without a unit id fails (-5603). A display failure or a
// hidden ad drops the show's callbacks and reloads once with an empty pass-through; a failed load is not
// retried. Every SDK callback is re-published (after the per-call callback) through the events below. Log
// lines are written only while EnableDebug is on. Main thread only.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdType.hpp"
#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "state/AdRecords.hpp"

namespace ore {

class AdMediationWrapper : public plat::Component {
public:
    using InfoCallback = std::function<void(const AdInfo&, const std::string&)>;
    using ErrorCallback = std::function<void(const AdError&, const std::string&)>;
    // The ad info is null when no ad was involved (not ready).
    using ShowErrorCallback = std::function<void(const AdError&, const AdInfo*, const std::string&)>;
    using RewardCallback = std::function<void(const AdReward&, const AdInfo&, const std::string&)>;
    using BannerInfoCallback = std::function<void(const std::string&, const AdInfo&)>;
    using BannerErrorCallback = std::function<void(const std::string&, const AdError&)>;

    static AdMediationWrapper& Instance();
    static AdMediationWrapper* Existing();
    // Runs for every wrapper that becomes the instance (start-up wiring listens here).
    static void SetCreatedHook(std::function<void(AdMediationWrapper&)> hook);
    static bool EnableDebug();
    static void SetEnableDebug(bool enableDebug);

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void LoadInterstitialAd(const std::string& passThroughData = "", InfoCallback onSuccess = {},
                            ErrorCallback onFailure = {});
    void LoadRewardedAd(const std::string& passThroughData = "", InfoCallback onSuccess = {},
                        ErrorCallback onFailure = {});
    void LoadBannerAd(BannerInfoCallback onSuccess = {}, BannerErrorCallback onFailure = {});
    bool ShowInterstitialAd(const std::string& passThroughData, InfoCallback onSuccess = {},
                            ShowErrorCallback onFailure = {});
    bool ShowRewardedAd(const std::string& passThroughData, InfoCallback onSuccess = {},
                        ShowErrorCallback onFailure = {}, RewardCallback onReward = {});
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const;
    void ShowBannerAd();
    void HideBannerAd();

    plat::ListenerList<> OnInitializationComplete;
    plat::ListenerList<const std::string&> OnInitializationFailed;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnInterstitialAdLoaded;
    plat::ListenerList<const std::string&, const AdError&, const std::string&> OnInterstitialAdLoadFailed;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnInterstitialAdDisplayed;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnInterstitialAdClicked;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnInterstitialAdHidden;
    plat::ListenerList<const std::string&, const AdError&, const AdInfo&, const std::string&>
        OnInterstitialAdDisplayFailed;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnRewardedAdLoaded;
    plat::ListenerList<const std::string&, const AdError&, const std::string&> OnRewardedAdLoadFailed;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnRewardedAdDisplayed;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnRewardedAdClicked;
    plat::ListenerList<const std::string&, const AdInfo&, const std::string&> OnRewardedAdHidden;
    plat::ListenerList<const std::string&, const AdError&, const AdInfo&, const std::string&>
        OnRewardedAdDisplayFailed;
    plat::ListenerList<const std::string&, const AdReward&, const AdInfo&, const std::string&>
        OnRewardedAdReceivedReward;
    plat::ListenerList<const std::string&, const AdInfo&> OnBannerAdLoaded;
    plat::ListenerList<const std::string&, const AdError&> OnBannerAdLoadFailed;
    plat::ListenerList<const std::string&, const AdInfo&> OnBannerAdClicked;
    plat::ListenerList<const std::string&, const AdInfo&> OnBannerAdExpanded;
    plat::ListenerList<const std::string&, const AdInfo&> OnBannerAdCollapsed;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Format;
    void Load(AdType type, const std::string& passThroughData, InfoCallback onSuccess,
              ErrorCallback onFailure);
    bool Show(AdType type, const std::string& passThroughData, InfoCallback onSuccess,
              ShowErrorCallback onFailure, RewardCallback onReward);
    void Subscribe(AdType type);
    void OnSdkInitialized();
    std::string PassThrough(AdType type, const std::string& unit) const;

    std::map<std::string, InfoCallback> _loadSuccessCallbacks;
    std::map<std::string, ErrorCallback> _loadFailureCallbacks;
    std::map<std::string, InfoCallback> _showSuccessCallbacks;
    std::map<std::string, ShowErrorCallback> _showFailureCallbacks;
    std::map<std::string, std::string> _passThroughData;
    bool _isInitialized = false;
    float _initTimeout = 15;
    float _initTimer = 0;
    std::map<std::string, RewardCallback> _rewardCallbacks;
    std::map<std::string, BannerInfoCallback> _bannerSuccessCallbacks;
    std::map<std::string, BannerErrorCallback> _bannerFailureCallbacks;

    std::vector<plat::Registration> sdkRegistrations_[4];  // per format, and the initialisation
    bool isInstance_ = false;
    static inline std::mutex lock_;
};

}  // namespace ore
