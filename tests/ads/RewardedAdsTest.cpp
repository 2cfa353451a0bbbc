/*
 * Runs rewarded ads through the simulated SDK and checks what the player's side sees: the
 * callbacks, the analytics funnel, the focus mark and the next preload. The SDK settings script
 * the failures and must be in place before the components start. Show begins one ad and returns a
 * journal that fills while the engine steps, so each test alternates between stepping time and
 * comparing the journal with the event file. The step lengths matter, since loading, the countdown
 * and the reload all take simulated time.
 */
#include "tests/ads/AdsFixture.hpp"

#include "ads/AdMediationWrapperInit.hpp"
#include "ads/RuntimeAds.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/AdsServices.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFuncService.hpp"

namespace ore::test {
namespace {

// What one ShowRV led to, in order: "reward", "failure", "WatchAd()".
struct Journal {
    std::vector<std::string> steps;
};

// The callbacks may run frames after this returns, so they share ownership of the journal. The
// listener is added before ShowRV because an ad that is not ready answers inside that call. Each
// show has its own journal, so a listener from an earlier show cannot add steps to a later one.
std::shared_ptr<Journal> Show(const std::string& placement) {
    auto journal = std::make_shared<Journal>();
    DataFuncService::Instance().AddListener(
        "WatchAd", "", [journal](FuncContext&) { journal->steps.push_back("WatchAd()"); });
    AdsServices::RewardedAds().ShowRV(
        placement, [journal] { journal->steps.push_back("reward"); },
        [journal] { journal->steps.push_back("failure"); });
    return journal;
}

const char* const kPlacements[] = {"Profit", "Capsule", "Offline", "ShopBox", "Wheel"};

TEST_F(AdsTest, EachPlacementPlaysToItsRewardAndReportsTheFunnel) {
    StartAds();
    for (const std::string placement : kPlacements) {
        SCOPED_TRACE(placement);
        ASSERT_TRUE(AdsServices::AdMediation().IsRewardedAdReady());
        ClearEvents();
        auto journal = Show(placement);
        EXPECT_TRUE(OfflineService::Instance().IsUnfocus());  // the ad's focus loss is not the player leaving
        // Long enough for the ad to open but far short of its countdown, so nothing may be paid
        // yet.
        engine->StepSeconds(0.1);
        EXPECT_TRUE(plat::AdSdk::IsShowing());
        EXPECT_TRUE(journal->steps.empty());
        engine->StepSeconds(6.0);  // the countdown, the reward, the close and the next preload
        EXPECT_FALSE(plat::AdSdk::IsShowing());
        // The order counts: the reward callback runs before the WatchAd function event.
        EXPECT_EQ(journal->steps, (std::vector<std::string>{"reward", "WatchAd()"}));
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"pelvon_rv_click", "pelvon_rv_rewarded",
                                                          "pelvon_rv_total", "ad_ADcompletion"}));
        const auto events = Events();
        EXPECT_EQ(events[0]["parameters"]["AdUnit"], placement);
        EXPECT_EQ(events[1]["parameters"]["AdUnit"], placement);
        EXPECT_EQ(events[1]["parameters"]["IsRewarded"], "True");
        EXPECT_EQ(events[2]["parameters"]["AdUnit"], placement);
        // The completion event is a raw one, without even the placement.
        EXPECT_TRUE(events[3]["parameters"].empty());
        engine->StepSeconds(1.5);  // reloaded for the next placement
    }
}

TEST_F(AdsTest, NotReadyFailsAtOnceReportsFalseReloadsAndClearsTheFocusMark) {
    plat::AdSdkSettings settings;
    settings.failLoads = 2;  // the interstitial and rewarded preloads fail: nothing is ready
    StartAds(settings);
    ASSERT_FALSE(AdsServices::AdMediation().IsRewardedAdReady());
    ClearEvents();
    std::vector<std::string> loadedPass;
    // Added after the failed preloads, so it records only the reload that the show triggers.
    AdMediationWrapper::Instance().OnRewardedAdLoaded.Add(
        [&](const std::string&, const AdInfo&, const std::string& pass) { loadedPass.push_back(pass); });
    auto journal = Show("Wheel");
    // Checked without stepping a frame: the failure arrives inside ShowRV, and WatchAd is not
    // raised.
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"failure"}));
    EXPECT_FALSE(OfflineService::Instance().IsUnfocus());
    // A failed show ends the funnel after two events; the total and completion events belong to a
    // paid one.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"pelvon_rv_click", "pelvon_rv_rewarded"}));
    EXPECT_EQ(Events()[1]["parameters"]["IsRewarded"], "False");
    engine->StepSeconds(1.5);
    EXPECT_EQ(loadedPass, (std::vector<std::string>{"Wheel"}));  // the reload carries the placement
    // The model's flag follows the reload, so readers of HomeModel see the ad as ready again.
    EXPECT_TRUE(RuntimeApp::Instance().GetModel<HomeModel>().IsRewardedAdsReady.Value());
}

TEST_F(AdsTest, ADisplayFailureReportsFalseAndReloads) {
    plat::AdSdkSettings settings;
    // Only the first display fails, so the preload itself succeeds and the failure comes from
    // showing the ad.
    settings.failDisplays = 1;
    StartAds(settings);
    ClearEvents();
    auto journal = Show("Capsule");
    EXPECT_TRUE(journal->steps.empty());  // the SDK answers on a later frame
    engine->StepSeconds(0.1);
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"pelvon_rv_click", "pelvon_rv_rewarded"}));
    EXPECT_EQ(Events()[1]["parameters"]["IsRewarded"], "False");
    // The failed display used up the loaded ad. It is ready again only after the reload time
    // stepped below.
    EXPECT_FALSE(AdsServices::AdMediation().IsRewardedAdReady());
    engine->StepSeconds(1.5);
    EXPECT_TRUE(AdsServices::AdMediation().IsRewardedAdReady());
}

TEST_F(AdsTest, AnInitialisationTimeOutIsReportedOnceAndALateSuccessStillPreloads) {
    plat::AdSdkSettings settings;
    // One second past the 15 s limit. The steps below reach 14.9 s (nothing yet), 15.1 s (timed
    // out), 16.1 s (initialised after all) and 17.2 s (ads loaded).
    settings.initSeconds = 16;
    // Done by hand instead of through StartAds, whose default steps two seconds before the
    // listeners below could be attached.
    plat::AdSdk::Configure(settings);
    AdsStartup::StartComponents();
    std::vector<std::string> failures;
    int completions = 0;
    AdMediationWrapper& w = AdMediationWrapper::Instance();
    w.OnInitializationFailed.Add([&](const std::string& text) { failures.push_back(text); });
    w.OnInitializationComplete.Add([&] { ++completions; });
    engine->StepSeconds(14.9);
    EXPECT_TRUE(failures.empty());
    engine->StepSeconds(0.2);
    EXPECT_EQ(failures, (std::vector<std::string>{"Initialization timed out (15s)"}));
    EXPECT_EQ(completions, 0);
    engine->StepSeconds(1.0);
    EXPECT_EQ(completions, 1);
    // The late success does not add a second failure report.
    EXPECT_EQ(failures.size(), 1u);
    engine->StepSeconds(1.1);
    ASSERT_TRUE(w.IsRewardedAdReady());
    EXPECT_TRUE(w.IsInterstitialReady());
    EXPECT_TRUE(plat::AdSdk::IsBannerVisible());
    // A full show after the late start proves that the time-out left nothing switched off.
    auto journal = Show("Offline");
    engine->StepSeconds(6.0);
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"reward", "WatchAd()"}));
}

TEST_F(AdsTest, ADoubleRewardOfOneShowPaysOnce) {
    plat::AdSdkSettings settings;
    settings.rewardsPerShow = 2;
    StartAds(settings);
    int wrapperRewards = 0;
    AdMediationWrapper::Instance().OnRewardedAdReceivedReward.Add(
        [&](const std::string&, const AdReward&, const AdInfo&, const std::string& pass) {
            // The placement given to ShowRV travels with the ad and comes back as the pass string.
            EXPECT_EQ(pass, "ShopBox");
            ++wrapperRewards;
        });
    ClearEvents();
    auto journal = Show("ShopBox");
    engine->StepSeconds(6.0);
    EXPECT_EQ(wrapperRewards, 2);  // the SDK granted twice
    // The wrapper passes both grants on, so the single payment is decided above it, in the
    // rewarded ads service.
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"reward", "WatchAd()"}));
    int rewarded = 0;
    // The comparison adds 1 for a matching name and 0 for others, so this counts the rewarded
    // events.
    for (const auto& name : EventNames()) rewarded += name == "pelvon_rv_rewarded";
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AdsTest, ClosingBeforeTheCountdownEndsPaysNothing) {
    StartAds();
    auto journal = Show("Profit");
    engine->StepSeconds(1.0);
    ASSERT_TRUE(plat::AdSdk::IsShowing());
    // More than 3 s remain, so the close below surely falls before the reward.
    EXPECT_GT(plat::AdSdk::CountdownLeft(), 3.0);
    plat::AdSdk::CloseAd();
    // Other tests complete a whole show in this time, so a late payment would appear in the
    // journal.
    engine->StepSeconds(6.0);
    // Neither callback runs on an early close, so a caller must not wait for a failure call.
    EXPECT_TRUE(journal->steps.empty());
}

TEST_F(AdsTest, WithoutKeysTheAdSystemStaysOffAndPlayGoesOn) {
    Write("ads.json", nlohmann::json::object());
    // Drops the settings already held, so that the start reads the empty file just written.
    AdMediationConfigUtil::SetConfig(nullptr);
    plat::LogCapture log;
    StartAds();
    EXPECT_TRUE(log.Contains("广告系统初始化失败，SDK Key not configured, please set in Editor window"));
    auto journal = Show("Wheel");
    engine->StepSeconds(1.0);
    EXPECT_TRUE(journal->steps.empty());  // no unit id: nothing runs
    // Nothing will close this show, so a mark left set would go on hiding the player's real focus
    // losses.
    EXPECT_FALSE(OfflineService::Instance().IsUnfocus());
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("sim-key"), std::string::npos);
}

TEST_F(AdsTest, TheBannerToggleRemembersTheChoice) {
    StartAds();
    ASSERT_TRUE(plat::AdSdk::IsBannerVisible());
    auto* init = plat::GameObject::FindObjectOfType<AdMediationWrapperInit>();
    ASSERT_NE(init, nullptr);
    init->OnToggleBannerClicked();
    // The fallback is 1, so reading 0 proves that the toggle stored the choice.
    EXPECT_EQ(plat::Prefs::GetInt("BannerVisible", 1), 0);
    EXPECT_FALSE(plat::AdSdk::IsBannerVisible());
    init->OnToggleBannerClicked();
    EXPECT_EQ(plat::Prefs::GetInt("BannerVisible", 1), 1);
    EXPECT_TRUE(plat::AdSdk::IsBannerVisible());
}

}  // namespace
}  // namespace ore::test
