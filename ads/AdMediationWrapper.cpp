/*
 * Turns the game's ad calls into SDK requests and the SDK's events back into per-call callbacks
 * and published events. Load and Show store the caller's callbacks in maps before handing the unit
 * to the SDK; the listeners installed by Subscribe later rebuild the same key from the unit and
 * the stored pass-through to find them. Both sides must therefore build keys with CallKey and
 * PassKey. Initialize leads to OnSdkInitialized, which issues the first loads, and a hidden or
 * undisplayable ad leads back into Load. OnDestroy must unregister the listeners, since they hold
 * a bare pointer to the wrapper.
 */
#include "ads/AdMediationWrapper.hpp"

#include <fmt/format.h>

#include "ads/AdUnitIds.hpp"
#include "platform/adsdk/AdSdk.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {

namespace {

// Shared by the whole process rather than kept per wrapper, so it can be set before an instance
// exists. It gates Info, Warn and Err alike, so error lines are silenced too.
bool g_enableDebug = true;
// A local static is built on first use, so the hook can be set during static initialisation of
// another source file. The reference lets SetCreatedHook assign to it.
std::function<void(AdMediationWrapper&)>& CreatedHook() {
    static std::function<void(AdMediationWrapper&)> hook;
    return hook;
}
// Holds the current wrapper. Awake fills it and OnDestroy empties it; other code should read it
// through Existing, which also rejects a destroyed object.
plat::Ref<AdMediationWrapper>& Slot() {
    static plat::Ref<AdMediationWrapper> slot;
    return slot;
}

void Info(const std::string& text) {
    if (g_enableDebug) plat::Log::Info("[Ads] " + text);
}
void Warn(const std::string& text) {
    if (g_enableDebug) plat::Log::Warning("[Ads] " + text);
}
void Err(const std::string& text) {
    if (g_enableDebug) plat::Log::Error("[Ads] " + text);
}

plat::AdSdkFormat SdkFormat(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return plat::AdSdkFormat::Interstitial;
        case AdType::Rewarded:
            return plat::AdSdkFormat::Rewarded;
        default:
            return plat::AdSdkFormat::Banner;
    }
}

// Reads the settings on each call, so ids replaced through SetConfig apply from the next load or
// show. An empty result means not configured, and callers test for it before asking the SDK.
std::string UnitId(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return AdMediationConfigUtil::GetInterstitialId();
        case AdType::Rewarded:
            return AdMediationConfigUtil::GetRewardedId();
        default:
            return AdMediationConfigUtil::GetBannerId();
    }
}

std::shared_ptr<AdWaterfallInfo> Convert(const std::optional<plat::AdSdkWaterfall>& w);

// An absent error becomes a null pointer, so a reader can tell "no error" from an error with code
// 0.
std::shared_ptr<AdError> ConvertError(const std::optional<plat::AdSdkErrorInfo>& e) {
    if (!e) return nullptr;
    auto out = std::make_shared<AdError>();
    out->Code = e->code;
    out->Message = e->message;
    return out;
}

// Null when the SDK sent no waterfall, so users of AdInfo and AdError must check before reading
// it. The network responses keep the SDK's order.
std::shared_ptr<AdWaterfallInfo> Convert(const std::optional<plat::AdSdkWaterfall>& w) {
    if (!w) return nullptr;
    auto out = std::make_shared<AdWaterfallInfo>();
    out->Name = w->name;
    out->TestName = w->testName;
    out->LatencyMillis = w->latencyMillis;
    for (const auto& r : w->networkResponses) {
        AdNetworkResponseInfo info;
        info.AdLoadState = r.adLoadState;
        if (r.mediatedNetwork) {
            const auto& m = *r.mediatedNetwork;
            // The values are matched by position, so this order has to follow the declaration of
            // AdMediatedNetworkInfo.
            info.MediatedNetwork = std::make_shared<AdMediatedNetworkInfo>(AdMediatedNetworkInfo{
                m.name, m.adapterClassName, m.adapterVersion, m.sdkVersion, m.initializationStatus});
        }
        for (const auto& [key, value] : r.credentials) info.Credentials[key] = value;
        info.IsBidding = r.isBidding;
        info.LatencyMillis = r.latencyMillis;
        info.Error = ConvertError(r.error);
        out->NetworkResponses.push_back(std::move(info));
    }
    return out;
}

AdInfo Convert(const plat::AdSdkInfo& i) {
    AdInfo out;
    out.AdUnitId = i.adUnitId;
    out.AdFormat = i.adFormat;
    out.NetworkName = i.networkName;
    out.NetworkPlacement = i.networkPlacement;
    out.Placement = i.placement;
    out.CreativeId = i.creativeId;
    out.Revenue = i.revenue;
    out.RevenuePrecision = i.revenuePrecision;
    out.WaterfallInfo = Convert(i.waterfall);
    out.LatencyMillis = i.latencyMillis;
    out.DspName = i.dspName;
    return out;
}

AdError Convert(const plat::AdSdkError& e) {
    return AdError(e.code, e.message, e.mediatedNetworkErrorCode, e.mediatedNetworkErrorMessage,
                   e.adLoadFailureInfo, Convert(e.waterfall), e.latencyMillis);
}

// Removes an entry and returns its value, or an empty value when the key is unknown; an empty
// std::function tests false, so callers can look up and test in one step. As the entry is gone
// before the callback runs, it fires once, and a callback that starts a new load under the same
// key does not lose the entry it has just stored.
template <typename Map>
typename Map::mapped_type Take(Map& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return {};
    // Moved out first, because erase destroys the map's element.
    auto value = std::move(it->second);
    map.erase(it);
    return value;
}

// Identifies one call: a rewarded ad with unit "u1" and pass-through "coins" gives
// "Rewarded_u1_coins", and an empty pass-through gives "Rewarded_u1_". Calls that agree in all
// three parts share a key, so a later callback replaces the earlier one.
std::string CallKey(AdType type, const std::string& unit, const std::string& pass) {
    return fmt::format("{}_{}_{}", AdTypeName(type), unit, pass);
}
// Identifies one unit of one format, such as "Rewarded_u1". Banner callbacks use it as well, since
// banners carry no pass-through.
std::string PassKey(AdType type, const std::string& unit) {
    return fmt::format("{}_{}", AdTypeName(type), unit);
}

}  // namespace

// Leaves filling the slot to Awake, which does so before it runs the created hook. A hook that
// calls Instance thus returns on the first line and does not try to take lock_, which is not
// recursive, a second time.
AdMediationWrapper& AdMediationWrapper::Instance() {
    if (AdMediationWrapper* live = Existing()) return *live;
    std::lock_guard guard(lock_);
    plat::GameObject* go = plat::GameObject::Create("AdMediationWrapper");
    plat::Object::DontDestroyOnLoad(go);
    return *go->AddComponent<AdMediationWrapper>();
}

// Looks without creating, so callers must handle null. A destroyed wrapper counts as absent even
// while the slot still refers to it.
AdMediationWrapper* AdMediationWrapper::Existing() {
    AdMediationWrapper* live = Slot().Get();
    return live && !live->IsDestroyed() ? live : nullptr;
}

bool AdMediationWrapper::EnableDebug() {
    return g_enableDebug;
}

// Switches the SDK's verbose logging along with the wrapper's own lines, so the two stay in step.
void AdMediationWrapper::SetEnableDebug(bool enableDebug) {
    g_enableDebug = enableDebug;
    plat::AdSdk::SetVerboseLogging(enableDebug);
}

// The first live wrapper wins. A duplicate returns before isInstance_ is set, which is how its
// OnDestroy knows to leave the slot alone.
void AdMediationWrapper::Awake() {
    if (Existing() && Existing() != this) {
        plat::Object::Destroy(gameObject());
        return;
    }
    Slot() = this;
    isInstance_ = true;
    plat::Object::DontDestroyOnLoad(gameObject());
    _isInitialized = false;
    _initTimer = 0;
    if (CreatedHook()) CreatedHook()(*this);
}

// Replaces the earlier hook; an empty function turns it off. A wrapper that is already awake is
// not announced again, so the hook has to be set before the first Instance call.
void AdMediationWrapper::SetCreatedHook(std::function<void(AdMediationWrapper&)> hook) {
    CreatedHook() = std::move(hook);
}

// Only starts the process: success arrives later through OnSdkInitialized. A standard exception
// thrown on the way is turned into OnInitializationFailed instead of reaching the caller.
void AdMediationWrapper::Initialize() {
    try {
        const std::string key = AdMediationConfigUtil::GetSdkKey();
        if (key.empty()) {
            const std::string text = "SDK Key not configured, please set in Editor window";
            Err(text);
            OnInitializationFailed.Notify(text);
            return;
        }
        plat::AdSdk::SetSdkKey(key);
        // Slot 3 lies just past the AdType values 0 to 2 and belongs to initialisation. Dropping
        // the old listener first keeps a repeated Initialize from running OnSdkInitialized twice
        // for one event.
        for (auto& r : sdkRegistrations_[3]) r.Unregister();
        // Added before the SDK is started, so a completion raised during that call is not missed.
        sdkRegistrations_[3] = {plat::AdSdk::OnSdkInitialized().Add([this] { OnSdkInitialized(); })};
        plat::AdSdk::Initialize();
    } catch (const std::exception& e) {
        const std::string text = std::string("Initialization exception: ") + e.what();
        Err(text);
        OnInitializationFailed.Notify(text);
    }
}

// Counts frame time until success or the limit. With 14.99 s counted, a frame of 0.02 s gives
// 15.01, which reaches the limit of 15 and reports; from then on the first line returns, so the
// report is not repeated. The count begins with the first Update, not with the Initialize call.
void AdMediationWrapper::Update() {
    if (_isInitialized || _initTimer >= _initTimeout) return;
    _initTimer += plat::Time::deltaTime();
    if (_initTimer >= _initTimeout) {
        const std::string text = fmt::format("Initialization timed out ({}s)", _initTimeout);
        Err(text);
        OnInitializationFailed.Notify(text);
    }
}

void AdMediationWrapper::OnSdkInitialized() {
    // Set before the event, so listeners already see IsInitialized as true, and it also stops the
    // time-out count in Update.
    _isInitialized = true;
    Info("the ad SDK is initialised");
    OnInitializationComplete.Notify();
    // These loads pass no callbacks, so their results are seen through the events. A format
    // without a unit id reports its own failure and does not hold up the others.
    LoadInterstitialAd("", {}, {});
    LoadRewardedAd("", {}, {});
    LoadBannerAd({}, {});
}

// An unknown unit gives an empty string, the same value as a load made without a pass-through.
std::string AdMediationWrapper::PassThrough(AdType type, const std::string& unit) const {
    auto it = _passThroughData.find(PassKey(type, unit));
    return it == _passThroughData.end() ? std::string() : it->second;
}

void AdMediationWrapper::LoadInterstitialAd(const std::string& pass, InfoCallback onSuccess,
                                            ErrorCallback onFailure) {
    Load(AdType::Interstitial, pass, std::move(onSuccess), std::move(onFailure));
}

void AdMediationWrapper::LoadRewardedAd(const std::string& pass, InfoCallback onSuccess,
                                        ErrorCallback onFailure) {
    Load(AdType::Rewarded, pass, std::move(onSuccess), std::move(onFailure));
}

// Shared by interstitial and rewarded ads; banners go through LoadBannerAd. Everything the
// listeners need is stored before the SDK is called, so even an immediate answer finds its
// callback.
void AdMediationWrapper::Load(AdType type, const std::string& pass, InfoCallback onSuccess,
                              ErrorCallback onFailure) {
    const std::string unit = UnitId(type);
    const std::string name = AdTypeName(type);
    if (unit.empty()) {
        const std::string text = name + " ad ID not configured";
        Err(text);
        // No request was made, so there is no waterfall and the latency is 0. The event below
        // carries an empty unit for the same reason.
        AdError error(-5603, text, -1, "", "", nullptr, 0);
        if (onFailure) onFailure(error, pass);
        (type == AdType::Rewarded ? OnRewardedAdLoadFailed : OnInterstitialAdLoadFailed)
            .Notify("", error, pass);
        return;
    }
    const std::string key = CallKey(type, unit, pass);
    // An empty callback is not stored, so an automatic reload does not wipe a callback still
    // waiting under the same key.
    if (onSuccess) _loadSuccessCallbacks[key] = std::move(onSuccess);
    if (onFailure) _loadFailureCallbacks[key] = std::move(onFailure);
    // Written even when empty: the listeners rebuild the callback key from this entry, so it has
    // to match the key used above.
    _passThroughData[PassKey(type, unit)] = pass;
    Subscribe(type);
    plat::AdSdk::Load(SdkFormat(type), unit);
}

bool AdMediationWrapper::ShowInterstitialAd(const std::string& pass, InfoCallback onSuccess,
                                            ShowErrorCallback onFailure) {
    return Show(AdType::Interstitial, pass, std::move(onSuccess), std::move(onFailure), {});
}

bool AdMediationWrapper::ShowRewardedAd(const std::string& pass, InfoCallback onSuccess,
                                        ShowErrorCallback onFailure, RewardCallback onReward) {
    return Show(AdType::Rewarded, pass, std::move(onSuccess), std::move(onFailure), std::move(onReward));
}

// True means the SDK was asked to show, not that the ad appeared; that is reported later by
// Displayed or DisplayFailed. Without a unit id it returns false and calls nothing back.
bool AdMediationWrapper::Show(AdType type, const std::string& pass, InfoCallback onSuccess,
                              ShowErrorCallback onFailure, RewardCallback onReward) {
    const std::string unit = UnitId(type);
    if (unit.empty()) return false;
    const std::string name = AdTypeName(type);
    if (plat::AdSdk::IsReady(SdkFormat(type), unit)) {
        const std::string key = CallKey(type, unit, pass);
        if (onSuccess) _showSuccessCallbacks[key] = std::move(onSuccess);
        if (onFailure) _showFailureCallbacks[key] = std::move(onFailure);
        if (onReward) _rewardCallbacks[key] = std::move(onReward);
        if (!pass.empty()) _passThroughData[PassKey(type, unit)] = pass;
        plat::AdSdk::Show(SdkFormat(type), unit, pass);
        return true;
    }
    Warn(name + " ad not ready, reloading");
    // The caller hears of the failure before the reload starts, with null as the ad info, so the
    // callback must not dereference it.
    if (onFailure) onFailure(AdError(-24, name + " ad not ready", -1, "", "", nullptr, 0), nullptr, pass);
    // The callbacks given to Show are not carried over: the reload prepares an ad for a later
    // attempt and does not show it when it arrives.
    Load(type, pass, {}, {});
    return false;
}

// Without a unit id the answer is false and the SDK is not asked.
bool AdMediationWrapper::IsInterstitialReady() const {
    const std::string unit = AdMediationConfigUtil::GetInterstitialId();
    return !unit.empty() && plat::AdSdk::IsReady(plat::AdSdkFormat::Interstitial, unit);
}

bool AdMediationWrapper::IsRewardedAdReady() const {
    const std::string unit = AdMediationConfigUtil::GetRewardedId();
    return !unit.empty() && plat::AdSdk::IsReady(plat::AdSdkFormat::Rewarded, unit);
}

// Replaces the format's whole set of listeners. It runs on each load, so without the unregistering
// each reload would add another set and every event would be published once more.
void AdMediationWrapper::Subscribe(AdType type) {
    auto& regs = sdkRegistrations_[static_cast<int>(type)];
    for (auto& r : regs) r.Unregister();
    regs.clear();
    plat::AdSdkFormatEvents& sdk = plat::AdSdk::Events(SdkFormat(type));
    const bool rewarded = type == AdType::Rewarded;
    const std::string name = AdTypeName(type);
    if (type == AdType::Banner) {
        regs.push_back(sdk.Loaded.Add([this](const std::string& unit, const plat::AdSdkInfo& i) {
            const AdInfo info = Convert(i);
            // Found by the unit the SDK reports, with no pass-through lookup, and removed so that
            // a later load event of the same banner does not call it again.
            if (auto cb = Take(_bannerSuccessCallbacks, PassKey(AdType::Banner, unit))) cb(unit, info);
            Info("Banner ad loaded: " + unit);
            OnBannerAdLoaded.Notify(unit, info);
        }));
        regs.push_back(sdk.LoadFailed.Add([this](const std::string& unit, const plat::AdSdkError& e) {
            const AdError error = Convert(e);
            if (auto cb = Take(_bannerFailureCallbacks, PassKey(AdType::Banner, unit))) cb(unit, error);
            Err("Banner load failed: " + error.Message);
            OnBannerAdLoadFailed.Notify(unit, error);
        }));
        regs.push_back(sdk.Clicked.Add([this](const std::string& u, const plat::AdSdkInfo& i) {
            OnBannerAdClicked.Notify(u, Convert(i));
        }));
        regs.push_back(sdk.Expanded.Add([this](const std::string& u, const plat::AdSdkInfo& i) {
            OnBannerAdExpanded.Notify(u, Convert(i));
        }));
        regs.push_back(sdk.Collapsed.Add([this](const std::string& u, const plat::AdSdkInfo& i) {
            OnBannerAdCollapsed.Notify(u, Convert(i));
        }));
        return;
    }
    // These references name members of the wrapper, not locals, so the listeners may capture them
    // by reference and use them after Subscribe has returned.
    auto& loaded = rewarded ? OnRewardedAdLoaded : OnInterstitialAdLoaded;
    auto& loadFailed = rewarded ? OnRewardedAdLoadFailed : OnInterstitialAdLoadFailed;
    auto& displayed = rewarded ? OnRewardedAdDisplayed : OnInterstitialAdDisplayed;
    auto& clicked = rewarded ? OnRewardedAdClicked : OnInterstitialAdClicked;
    auto& hidden = rewarded ? OnRewardedAdHidden : OnInterstitialAdHidden;
    auto& displayFailed = rewarded ? OnRewardedAdDisplayFailed : OnInterstitialAdDisplayFailed;
    regs.push_back(
        sdk.Loaded.Add([this, type, name, &loaded](const std::string& unit, const plat::AdSdkInfo& i) {
            // Only read here, not removed: the display, click and reward events of the same ad
            // still need it.
            const std::string pass = PassThrough(type, unit);
            const AdInfo info = Convert(i);
            if (auto cb = Take(_loadSuccessCallbacks, CallKey(type, unit, pass))) cb(info, pass);
            Info(name + " ad loaded: " + unit);
            loaded.Notify(unit, info, pass);
        }));
    regs.push_back(sdk.LoadFailed.Add(
        [this, type, name, &loadFailed](const std::string& unit, const plat::AdSdkError& e) {
            // Copied up front because the entry is erased at the end, and the callback and the
            // event must both receive the same value.
            const std::string pass = PassThrough(type, unit);
            const AdError error = Convert(e);
            if (auto cb = Take(_loadFailureCallbacks, CallKey(type, unit, pass))) cb(error, pass);
            Err(name + " load failed: " + error.Message);
            loadFailed.Notify(unit, error, pass);
            _passThroughData.erase(PassKey(type, unit));
        }));
    regs.push_back(
        sdk.Displayed.Add([this, type, &displayed](const std::string& unit, const plat::AdSdkInfo& i) {
            const std::string pass = PassThrough(type, unit);
            const AdInfo info = Convert(i);
            // Looked up rather than taken, so the entry stays until Hidden or DisplayFailed
            // removes it.
            auto it = _showSuccessCallbacks.find(CallKey(type, unit, pass));
            if (it != _showSuccessCallbacks.end() && it->second) {
                // Copied before the call, since the callback may change the map and so destroy the
                // stored function while it is running.
                auto cb = it->second;
                cb(info, pass);
            }
            displayed.Notify(unit, info, pass);
        }));
    regs.push_back(sdk.Clicked.Add([this, type, &clicked](const std::string& unit, const plat::AdSdkInfo& i) {
        clicked.Notify(unit, Convert(i), PassThrough(type, unit));
    }));
    if (rewarded) {
        regs.push_back(sdk.ReceivedReward.Add(
            [this](const std::string& unit, const plat::AdSdkReward& r, const plat::AdSdkInfo& i) {
                const std::string pass = PassThrough(AdType::Rewarded, unit);
                const AdInfo info = Convert(i);
                const AdReward reward{r.label, r.amount};
                auto it = _rewardCallbacks.find(CallKey(AdType::Rewarded, unit, pass));
                if (it != _rewardCallbacks.end() && it->second) {
                    auto cb = it->second;  // kept: a second grant of the same show calls it again
                    cb(reward, info, pass);
                }
                Info(fmt::format("Reward received: {}{}", reward.Amount, reward.Label));
                OnRewardedAdReceivedReward.Notify(unit, reward, info, pass);
            }));
    }
    regs.push_back(sdk.DisplayFailed.Add([this, type, name, &displayFailed](const std::string& unit,
                                                                            const plat::AdSdkError& e,
                                                                            const plat::AdSdkInfo& i) {
        const std::string pass = PassThrough(type, unit);
        const std::string key = CallKey(type, unit, pass);
        const AdError error = Convert(e);
        const AdInfo info = Convert(i);
        // All three callbacks of the show leave the maps before the failure callback runs, so if
        // that callback shows again under the same key, its new entries survive.
        auto cb = Take(_showFailureCallbacks, key);
        _rewardCallbacks.erase(key);
        _showSuccessCallbacks.erase(key);
        // The info pointer refers to a local of this listener, so a callback that needs the data
        // later must copy it.
        if (cb) cb(error, &info, pass);
        Err(name + " display failed: " + error.Message);
        displayFailed.Notify(unit, error, info, pass);
        _passThroughData.erase(PassKey(type, unit));
        // Has to stay last: Load calls Subscribe, which unregisters the very listener that is
        // running, so nothing captured should be used after it.
        Load(type, "", {}, {});
    }));
    // Ends a normal show. For unit "u1" shown with "coins", the callbacks under
    // "Rewarded_u1_coins" go, listeners are told with "coins", and the reload then sets the
    // pass-through of "Rewarded_u1" to empty.
    regs.push_back(sdk.Hidden.Add([this, type, &hidden](const std::string& unit, const plat::AdSdkInfo& i) {
        const std::string pass = PassThrough(type, unit);
        const std::string key = CallKey(type, unit, pass);
        _showSuccessCallbacks.erase(key);
        _showFailureCallbacks.erase(key);
        _rewardCallbacks.erase(key);
        hidden.Notify(unit, Convert(i), pass);
        _passThroughData.erase(PassKey(type, unit));
        Load(type, "", {}, {});
    }));
}

// Creates the banner and shows it in one go, so loading also makes it visible. Callbacks are
// stored and listeners added before the SDK is called, as in Load.
void AdMediationWrapper::LoadBannerAd(BannerInfoCallback onSuccess, BannerErrorCallback onFailure) {
    const std::string unit = AdMediationConfigUtil::GetBannerId();
    if (unit.empty()) {
        Err("Banner ad ID not configured");
        AdError error(-5603, "Banner ad ID not configured", -1, "", "", nullptr, 0);
        if (onFailure) onFailure("", error);
        OnBannerAdLoadFailed.Notify("", error);
        return;
    }
    const std::string key = PassKey(AdType::Banner, unit);
    if (onSuccess) _bannerSuccessCallbacks[key] = std::move(onSuccess);
    if (onFailure) _bannerFailureCallbacks[key] = std::move(onFailure);
    Subscribe(AdType::Banner);
    plat::AdSdk::CreateBanner(unit);
    plat::AdSdk::ShowBanner(unit);
}

// Does not create a banner; that is done by LoadBannerAd. A missing unit id gives a warning but no
// failure event.
void AdMediationWrapper::ShowBannerAd() {
    const std::string unit = AdMediationConfigUtil::GetBannerId();
    if (unit.empty()) {
        Warn("Banner ad ID not configured, cannot show banner");
        return;
    }
    plat::AdSdk::ShowBanner(unit);
    Info("显示横幅广告：" + unit);
}

// Leaves the banner's listeners and stored callbacks in place, so banner events are still passed
// on while it is hidden.
void AdMediationWrapper::HideBannerAd() {
    const std::string unit = AdMediationConfigUtil::GetBannerId();
    if (unit.empty()) {
        Warn("Banner ad ID not configured, cannot hide banner");
        return;
    }
    plat::AdSdk::HideBanner(unit);
    Info("隐藏横幅广告：" + unit);
}

void AdMediationWrapper::OnDestroy() {
    // Covers the three formats and the initialisation slot. Each listener captures this, so one
    // left registered would call into a destroyed wrapper.
    for (auto& regs : sdkRegistrations_) {
        for (auto& r : regs) r.Unregister();
        regs.clear();
    }
    _passThroughData.clear();
    _loadSuccessCallbacks.clear();
    _loadFailureCallbacks.clear();
    _showSuccessCallbacks.clear();
    _showFailureCallbacks.clear();
    _rewardCallbacks.clear();
    _bannerSuccessCallbacks.clear();
    _bannerFailureCallbacks.clear();
    // The slot is cleared only if it still points here, so neither a rejected duplicate nor an old
    // wrapper can clear a newer one.
    if (isInstance_ && Slot().Get() == this) Slot() = {};
}

}  // namespace ore
