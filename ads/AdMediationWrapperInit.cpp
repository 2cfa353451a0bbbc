/*
 * Attaches log listeners to the ad wrapper, then starts it, and flips the banner on request. Start
 * collects each registration in registrations_ and OnDestroy releases them, because the wrapper is
 * kept across scene loads and can outlive this component. The banner toggle works from the stored
 * preference alone and does not ask the wrapper.
 */
#include "ads/AdMediationWrapperInit.hpp"

#include "ads/AdMediationWrapper.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"

namespace ore {

void AdMediationWrapperInit::Start() {
    // Comes before Instance, so the wrapper is quiet from its creation. The lines below go
    // straight to plat::Log and are not affected.
    AdMediationWrapper::SetEnableDebug(false);
    AdMediationWrapper& w = AdMediationWrapper::Instance();
    // Captures nothing and is copied into each listener, so no listener depends on a local of
    // Start.
    auto line = [](std::string text) { plat::Log::Info(text); };
    registrations_.push_back(
        w.OnInitializationComplete.Add([line] { line("广告系统初始化完成，可以开始显示广告了"); }));
    registrations_.push_back(
        w.OnInitializationFailed.Add([line](const std::string& t) { line("广告系统初始化失败，" + t); }));
    registrations_.push_back(w.OnRewardedAdLoaded.Add(
        [line](const std::string&, const AdInfo&, const std::string& p) { line("奖励广告加载完成：" + p); }));
    registrations_.push_back(
        w.OnRewardedAdLoadFailed.Add([line](const std::string&, const AdError&, const std::string& p) {
            line("奖励广告加载失败：" + p);
        }));
    registrations_.push_back(w.OnRewardedAdDisplayed.Add(
        [line](const std::string&, const AdInfo&, const std::string& p) { line("奖励广告展示：" + p); }));
    registrations_.push_back(w.OnRewardedAdClicked.Add(
        [line](const std::string&, const AdInfo&, const std::string& p) { line("奖励广告点击：" + p); }));
    registrations_.push_back(w.OnRewardedAdHidden.Add(
        [line](const std::string&, const AdInfo&, const std::string& p) { line("奖励广告隐藏：" + p); }));
    registrations_.push_back(w.OnRewardedAdDisplayFailed.Add(
        [line](const std::string&, const AdError& e, const AdInfo&, const std::string&) {
            line("奖励广告展示失败：" + e.Message);
        }));
    registrations_.push_back(
        w.OnRewardedAdReceivedReward.Add([line](const std::string&, const AdReward&, const AdInfo&,
                                                const std::string& p) { line("奖励广告播放完成：" + p); }));
    // Listening before the start, so a failure the wrapper reports at once (no SDK key) is written too.
    w.Initialize();
}

// Without this, a second component started later would have each event logged twice.
void AdMediationWrapperInit::OnDestroy() {
    for (auto& r : registrations_) r.Unregister();
    registrations_.clear();
}

void AdMediationWrapperInit::OnToggleBannerClicked() {
    AdMediationWrapper& w = AdMediationWrapper::Instance();
    // With nothing stored the value reads as 1, so the first click hides and stores 0, and the
    // next shows and stores 1.
    if (plat::Prefs::GetInt(kBannerVisible, 1) == 1) {
        w.HideBannerAd();
        plat::Prefs::SetInt(kBannerVisible, 0);
    } else {
        w.ShowBannerAd();
        plat::Prefs::SetInt(kBannerVisible, 1);
    }
}

}  // namespace ore
