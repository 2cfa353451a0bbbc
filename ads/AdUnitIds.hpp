#pragma once
// The ad wrapper's settings: the SDK key and the three ad unit ids per platform (the game answers the Android
// values). Shipped empty: the values come from the settings (see SettingsFile.hpp; resource "Ads/AdUnitIds",
// data file "ads.json"). AdMediationConfigUtil caches the loaded settings; a missing asset is looked for
// again on every read, with an error line each time.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace ore {

class AdUnitIds {
public:
    std::string name = "AdUnitIds";
    std::string androidSdkKey, iosSdkKey;
    std::string androidInterstitialAdUnitId, androidRewardedAdUnitId, androidBannerAdUnitId;
    std::string iosInterstitialAdUnitId, iosRewardedAdUnitId, iosBannerAdUnitId;

    const std::string& CurrentSdkKey() const { return androidSdkKey; }
    const std::string& InterstitialAdUnitId() const { return androidInterstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return androidRewardedAdUnitId; }
    const std::string& BannerAdUnitId() const { return androidBannerAdUnitId; }
    bool IsConfigComplete() const;

    static AdUnitIds FromJson(const nlohmann::json& json);
};

class AdMediationConfigUtil {
public:
    static constexpr const char* kResourcePath = "Ads/AdUnitIds";
    static constexpr const char* kDataFile = "ads.json";

    static std::shared_ptr<AdUnitIds> GetConfig();
    static std::string GetSdkKey();
    static std::string GetInterstitialId();
    static std::string GetRewardedId();
    static std::string GetBannerId();
    static std::shared_ptr<AdUnitIds> ReadConfigFromEditorPrefs() { return nullptr; }
    // Tests and tools set the settings directly (nullptr: load again on the next read).
    static void SetConfig(std::shared_ptr<AdUnitIds> config);
};

}  // namespace ore
