/*
 * Loads the ad settings from JSON on first need, keeps them in a shared cache and answers the SDK
 * key and unit ids from it. The getters all go through GetConfig and turn missing settings into an
 * empty string, which the ad wrapper treats as not configured. SetConfig replaces the same cache,
 * so the next getter sees the new values.
 */
#include "ads/AdUnitIds.hpp"

#include "ads/SettingsFile.hpp"
#include "platform/core/Log.hpp"

namespace ore {

namespace {
// Null means nothing is loaded yet; a failed load is not remembered.
std::shared_ptr<AdUnitIds>& Cached() {
    static std::shared_ptr<AdUnitIds> cached;
    return cached;
}
}  // namespace

// Looks at the Android values only. One unit id of the three is enough, so a setup with just a
// rewarded id passes.
bool AdUnitIds::IsConfigComplete() const {
    if (androidSdkKey.empty()) {
        plat::Log::Error("[" + name + "] The SDK Key configuration of the current platform is missing!");
        return false;
    }
    if (androidInterstitialAdUnitId.empty() && androidRewardedAdUnitId.empty() &&
        androidBannerAdUnitId.empty()) {
        plat::Log::Error("[" + name + "] No advertising unit ID configured!");
        return false;
    }
    return true;
}

// A missing key gives an empty string, but a value that is not a string makes the JSON library
// throw, which GetConfig catches.
AdUnitIds AdUnitIds::FromJson(const nlohmann::json& j) {
    AdUnitIds ids;
    auto text = [&](const char* key) { return j.value(key, std::string()); };
    ids.androidSdkKey = text("androidSdkKey");
    ids.iosSdkKey = text("iosSdkKey");
    ids.androidInterstitialAdUnitId = text("androidInterstitialAdUnitId");
    ids.androidRewardedAdUnitId = text("androidRewardedAdUnitId");
    ids.androidBannerAdUnitId = text("androidBannerAdUnitId");
    ids.iosInterstitialAdUnitId = text("iosInterstitialAdUnitId");
    ids.iosRewardedAdUnitId = text("iosRewardedAdUnitId");
    ids.iosBannerAdUnitId = text("iosBannerAdUnitId");
    return ids;
}

std::shared_ptr<AdUnitIds> AdMediationConfigUtil::GetConfig() {
    if (Cached()) return Cached();
    if (auto json = LoadSettings(kResourcePath, kDataFile)) {
        try {
            Cached() = std::make_shared<AdUnitIds>(AdUnitIds::FromJson(*json));
            plat::Log::Info("[Ads] settings: {}", MaskedSettings(*json));
            return Cached();
        } catch (const std::exception& e) {
            plat::Log::Error("[Ads] the ad settings cannot be read: {}", e.what());
        }
    }
    plat::Log::Error("[Ads] the ad settings (AdUnitIds) were not found");
    return nullptr;
}

// Returns a copy, so the text stays valid after SetConfig replaces the settings.
std::string AdMediationConfigUtil::GetSdkKey() {
    auto c = GetConfig();
    return c ? c->CurrentSdkKey() : std::string();
}
std::string AdMediationConfigUtil::GetInterstitialId() {
    auto c = GetConfig();
    return c ? c->InterstitialAdUnitId() : std::string();
}
std::string AdMediationConfigUtil::GetRewardedId() {
    auto c = GetConfig();
    return c ? c->RewardedAdUnitId() : std::string();
}
std::string AdMediationConfigUtil::GetBannerId() {
    auto c = GetConfig();
    return c ? c->BannerAdUnitId() : std::string();
}

void AdMediationConfigUtil::SetConfig(std::shared_ptr<AdUnitIds> config) {
    Cached() = std::move(config);
}

}  // namespace ore
