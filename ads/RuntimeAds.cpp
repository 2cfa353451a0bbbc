/*
 * Runs a rewarded ad from click to payout, tying together analytics, the offline service and the
 * ad wrapper. ShowRV sets the focus mark before asking for the ad and leaves the outcome to two
 * callbacks, which share one flag so that the first to arrive decides.
 */
#include "ads/RuntimeAds.hpp"

#include <glm/vec3.hpp>

#include <memory>

#include "ads/AdMediationWrapper.hpp"
#include "ads/RuntimeAnalytics.hpp"
#include "platform/core/Log.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/OfflineService.hpp"

namespace ore {

void RuntimeAds::ImpressRV(const std::string& adUnit, bool isLoaded) {
    RuntimeAnalytics::Instance().CheckRVImpression(adUnit, isLoaded);
}

void RuntimeAds::ShowRV(const std::string& adUnit, std::function<void()> onReward,
                        std::function<void()> onFailure) {
    RuntimeAnalytics::Instance().CheckRVClick(adUnit);
    OfflineService& offline = OfflineService::Instance();
    offline.CheckOfflineTs();
    offline.SetUnfocus();
    // One show pays once: the SDK may grant a reward more than once for one showing.
    auto settled = std::make_shared<bool>(false);
    // The callbacks hold their own copies of the placement and handlers, so they can run after
    // ShowRV has returned.
    const bool shown = AdMediationWrapper::Instance().ShowRewardedAd(
        adUnit, [](const AdInfo&, const std::string&) {},
        [adUnit, onFailure, settled](const AdError&, const AdInfo*, const std::string&) {
            // Also drops a failure that arrives after the reward.
            if (*settled) return;
            *settled = true;
            if (onFailure) onFailure();
            RuntimeAnalytics::Instance().CheckRVRewarded(adUnit, false);
        },
        [adUnit, onReward, settled](const AdReward&, const AdInfo&, const std::string&) {
            if (*settled) {
                plat::Log::Warning("[Ads] a second reward of one {} show is ignored", adUnit);
                return;
            }
            *settled = true;
            // Runs before the reports, so the gems they carry include any it has just paid.
            if (onReward) onReward();
            // A failing handler must not cost the reward report below.
            try {
                // std::any is read back by exact type, so the arguments must stay a glm::vec3 and
                // a bool.
                DataFuncService::Instance().Invoke<int32_t>("WatchAd()",
                                                            {std::any(glm::vec3(0.0f)), std::any(true)});
            } catch (const std::exception& e) {
                plat::Log::Error("[Ads] WatchAd() failed: {}", e.what());
            }
            RuntimeAnalytics::Instance().CheckRVRewarded(adUnit, true);
        });
    if (!shown) offline.ClearUnfocus();
}

}  // namespace ore
