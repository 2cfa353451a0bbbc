#pragma once
// RuntimeAds: how screens play rewarded ads for a placement ("Profit", "Capsule", "Offline", "ShopBox",
// "Wheel"). ImpressRV reports that an offer was shown. ShowRV reports the click, stamps the leave time and
// marks the coming focus loss as an ad (OfflineService), then asks the wrapper to show the ad with the
// placement as pass-through. A reward runs onReward, raises "WatchAd()" (zero position, true) and reports the
// rewarded, total and completion events, in that order, at most once per show however often the SDK grants
// it; a failure runs onFailure and reports "False". When no ad plays after all, the focus-loss mark is
// cleared again. Main thread only.
#include <functional>
#include <string>

namespace ore {

class RuntimeAds {
public:
    static void ImpressRV(const std::string& adUnit, bool isLoaded);
    static void ShowRV(const std::string& adUnit, std::function<void()> onReward = {},
                       std::function<void()> onFailure = {});
};

}  // namespace ore
