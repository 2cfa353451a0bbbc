/*
 * Connects the game state's ad service interfaces to the ads code through small adapter objects
 * that forward to RuntimeAds, RuntimeAnalytics and AdMediationWrapper. Rewarded-ad events travel
 * the other way, from the wrapper through the mediation adapter to its listeners. Install sets the
 * adapters and the created hook, and belongs before StartComponents, which asks for the wrapper
 * and so can set that hook off.
 */
#include "ads/AdsStartup.hpp"

#include "ads/AdMediationWrapper.hpp"
#include "ads/AdMediationWrapperInit.hpp"
#include "ads/AttributionTrackInit.hpp"
#include "ads/CrashReporterInit.hpp"
#include "ads/GameServicesLoginInit.hpp"
#include "ads/RuntimeAds.hpp"
#include "ads/RuntimeAnalytics.hpp"
#include "platform/adsdk/AdSdk.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/AdsServices.hpp"

namespace ore {

namespace {

// The home model listens here for the whole process; the wrapper, made later, feeds these events.
class AdMediationService final : public IAdMediation {
public:
    // While no wrapper exists the answer is false.
    bool IsRewardedAdReady() const override {
        AdMediationWrapper* w = AdMediationWrapper::Existing();
        return w && w->IsRewardedAdReady();
    }
    // Moves the forwarding to w. Handlers on the previous wrapper are unregistered before new ones
    // are added, so listeners here are not fed from two sources. Attaching the same wrapper again
    // returns early, which keeps one event from being announced twice.
    void Attach(AdMediationWrapper& w) {
        if (attached_ == &w) return;
        for (auto& r : registrations_) r.Unregister();
        attached_ = &w;
        // The handlers capture this, so the service has to live as long as they stay registered.
        registrations_ = {
            w.OnRewardedAdLoaded.Add([this](const std::string& u, const AdInfo& i, const std::string& p) {
                OnRewardedAdLoaded.Notify(u, i, p);
            }),
            w.OnRewardedAdDisplayed.Add([this](const std::string& u, const AdInfo& i, const std::string& p) {
                OnRewardedAdDisplayed.Notify(u, i, p);
            }),
            w.OnRewardedAdLoadFailed.Add(
                [this](const std::string& u, const AdError& e, const std::string& p) {
                    OnRewardedAdLoadFailed.Notify(u, e, p);
                }),
        };
    }

private:
    AdMediationWrapper* attached_ = nullptr;
    std::vector<plat::Registration> registrations_;
};

// Stateless adapter: it looks up the RuntimeAnalytics instance on each call instead of holding a
// pointer to it.
class AnalyticsService final : public IRuntimeAnalytics {
public:
    void Bind(HomeModel* home, CurrencyModel* currency) override {
        RuntimeAnalytics::Instance().Bind(home, currency);
    }
    void CheckSummon(int n) override { RuntimeAnalytics::Instance().CheckSummon(n); }
    void CheckNextLevelComplete(int level) override {
        RuntimeAnalytics::Instance().CheckNextLevelComplete(level);
    }
    void CheckLaunchLoading() override { RuntimeAnalytics::Instance().CheckLaunchLoading(); }
    void CheckLaunchSplash() override { RuntimeAnalytics::Instance().CheckLaunchSplash(); }
    void CheckLaunchMainInterface() override { RuntimeAnalytics::Instance().CheckLaunchMainInterface(); }
    void CheckNextLevelStart(int level) override { RuntimeAnalytics::Instance().CheckNextLevelStart(level); }
    void CheckGuideStart(const std::string& g, int s) override {
        RuntimeAnalytics::Instance().CheckGuideStart(g, s);
    }
    void CheckGuideComplete(const std::string& g, int s) override {
        RuntimeAnalytics::Instance().CheckGuideComplete(g, s);
    }
};

class RewardedAdsService final : public IRewardedAds {
public:
    void ImpressRV(const std::string& placement, bool isLoaded) override {
        RuntimeAds::ImpressRV(placement, isLoaded);
    }
    void ShowRV(const std::string& placement, std::function<void()> onReward,
                std::function<void()> onFailure) override {
        RuntimeAds::ShowRV(placement, std::move(onReward), std::move(onFailure));
    }
};

// Null until Install fills it, which is why the hook tests it.
std::shared_ptr<AdMediationService>& Mediation() {
    static std::shared_ptr<AdMediationService> service;
    return service;
}

}  // namespace

void AdsStartup::Install() {
    Mediation() = std::make_shared<AdMediationService>();
    AdsServices::SetAdMediation(Mediation());
    // The hook captures nothing and looks the service up when it runs, so it reaches the one
    // current at that moment.
    AdMediationWrapper::SetCreatedHook([](AdMediationWrapper& w) {
        if (Mediation()) Mediation()->Attach(w);
    });
    AdsServices::SetAnalytics(std::make_shared<AnalyticsService>());
    AdsServices::SetRewardedAds(std::make_shared<RewardedAdsService>());
    // Scene documents refer to the components by these strings, so renaming one breaks the
    // documents that use it.
    plat::ComponentRegistry::Register<AdMediationWrapperInit>("AdMediationWrapperInit");
    plat::ComponentRegistry::Register<AttributionTrackInit>("AttributionTrackInit");
    plat::ComponentRegistry::Register<GameServicesLoginInit>("GameServicesLoginInit");
    plat::ComponentRegistry::Register<CrashReporterInit>("CrashReporterInit");
    // Without a data folder there is nowhere to read the file from, so Configure is skipped.
    if (!plat::AppPaths::DataFolder().empty())
        plat::AdSdk::Configure(plat::AdSdkSettings::LoadFile(plat::AppPaths::InData("adsdk.json")));
}

void AdsStartup::StartComponents() {
    // The attribution sink comes first because analytics events are composed through it.
    AttributionTrackInit::Instance();
    RuntimeAnalytics::Instance();
    AdMediationWrapper::Instance();
    // One test guards the whole group: a scene that already holds AdMediationWrapperInit gets none
    // of these three components added, so it has to bring the other two itself if it wants them.
    if (!plat::GameObject::FindObjectOfType<AdMediationWrapperInit>()) {
        plat::GameObject* go = plat::GameObject::Create("[Integrations]");
        plat::Object::DontDestroyOnLoad(go);
        go->AddComponent<AdMediationWrapperInit>();
        go->AddComponent<GameServicesLoginInit>();
        go->AddComponent<CrashReporterInit>();
    }
}

}  // namespace ore
