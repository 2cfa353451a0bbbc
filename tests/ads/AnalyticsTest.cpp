/*
 * Calls the analytics methods and checks what they leave behind: JSON lines in the analytics and
 * attribution files, log entries and the play-time counters in CommonRepo. A test normally starts
 * the ad system first, since events cannot be composed before the attribution sink runs, and then
 * clears the analytics file so that start-up events do not count. The timing tests either call
 * Loop by hand with one-second steps or let the engine's physics steps drive it.
 */
#include "tests/ads/AdsFixture.hpp"

#include "framework/core/BNumber.hpp"
#include "state/CurrencyModel.hpp"
#include "state/RuntimeApp.hpp"

namespace ore::test {
namespace {

RuntimeAnalytics& Analytics() {
    return RuntimeAnalytics::Instance();
}

TEST_F(AdsTest, GameplayEventsCarryTheCommonBlockThenTheirOwnParameters) {
    // Created before StartAds so that the settings lines written during start-up are captured.
    plat::LogCapture log;
    StartAds();
    for (const auto& e : log.Entries()) {  // the settings are logged, their secrets masked
        EXPECT_EQ(e.message.find("sim-token-1234"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("sim-key"), std::string::npos) << e.message;
    }
    EXPECT_TRUE(log.Contains("[Attribution] settings: "));
    // Gems are reported as whole numbers with ties going to the even neighbour: 2.5 becomes "2"
    // here and 3.5 becomes "4" below. Truncation would give 2 and 3, rounding half up 3 and 4, so
    // the pair tells the three apart.
    RuntimeApp::Instance().GetModel<CurrencyModel>().Gems().Set(BNumber(2.5));
    ClearEvents();
    // The two calls count from different bases: start reports its argument plus 2 and complete its
    // argument plus 1, so 4 and 5 both come out as NextLevel "6".
    Analytics().CheckNextLevelStart(4);
    RuntimeApp::Instance().GetModel<CurrencyModel>().Gems().Set(BNumber(3.5));
    Analytics().CheckNextLevelComplete(5);
    Analytics().CheckRVImpression("Profit", false);
    Analytics().CheckRVImpression("Capsule", true);
    Analytics().CheckGuideStart("1001", 3);
    Analytics().CheckGuideComplete("1001", 3);
    Analytics().CheckSummon(7);
    const auto events = Events();
    // Eight events come from seven calls: the impression with a loaded ad also writes
    // ad_ADdisplay, while the one without does not. The tutorial events therefore sit at indexes 5
    // and 6 and the summon at 7.
    ASSERT_EQ(EventNames(),
              (std::vector<std::string>{"pelvon_pass_level", "pelvon_pass_level", "pelvon_rv_impression",
                                        "pelvon_rv_impression", "ad_ADdisplay", "pelvon_tutorial_level",
                                        "pelvon_tutorial_level", "pelvon_summon_times"}));
    const auto& first = events[0]["parameters"];
    // The file keeps the order the parameters were added in.
    std::ifstream in(data / "analytics.jsonl");
    // The order is checked on the raw text because nlohmann::json sorts object keys, so the parsed
    // events cannot show it.
    std::string line;
    std::getline(in, line);
    size_t at = 0;
    for (const char* key : {"Version", "InstallVersion", "DeviceId", "TotalGameLength", "TotalLoginTimes",
                            "PlayerUuid", "Gems", "LoginGameLength", "CurrentLevel", "CurrentChapter",
                            "GameLanguage", "RegistrationTime", "NextLevel", "PassStatus"}) {
        // Each search starts where the previous key was found, so a key written too early is not
        // found and fails by name. Other keys may stand in between.
        const size_t found = line.find(std::string("\"") + key + "\"", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    EXPECT_EQ(first["Version"], "1.2.0");
    EXPECT_EQ(first["DeviceId"], "device-1");
    EXPECT_EQ(first["PlayerUuid"], "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(first["Gems"], "2");
    EXPECT_EQ(first["LoginGameLength"], "12");
    EXPECT_EQ(first["CurrentLevel"], "1");
    EXPECT_EQ(first["CurrentChapter"], "1");
    EXPECT_EQ(first["GameLanguage"], "English");
    EXPECT_EQ(first["NextLevel"], "6");
    EXPECT_EQ(first["PassStatus"], "START");
    EXPECT_EQ(events[1]["parameters"]["Gems"], "4");
    EXPECT_EQ(events[1]["parameters"]["NextLevel"], "6");
    EXPECT_EQ(events[1]["parameters"]["PassStatus"], "COMPLETE");
    EXPECT_EQ(events[2]["parameters"]["AdUnit"], "Profit");
    EXPECT_EQ(events[2]["parameters"]["IsLoaded"], "False");
    EXPECT_EQ(events[3]["parameters"]["IsLoaded"], "True");
    EXPECT_EQ(events[5]["parameters"]["GuideGroup"], "1001");
    EXPECT_EQ(events[5]["parameters"]["GuideId"], "3,START");
    EXPECT_EQ(events[6]["parameters"]["GuideId"], "3,COMPLETE");
    EXPECT_EQ(events[7]["parameters"]["SummonTimes"], "7");
    // The same events reached the attribution SDK under their tokens.
    const auto tracked = Lines("attribution.jsonl");
    // ClearEvents removes only the analytics file, so this one still begins with the event tracked
    // at start-up.
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(tracked.front()["token"], "splend");  // the first table entry, tracked at start
    EXPECT_EQ(tracked.back()["token"], "summon");
    EXPECT_EQ(tracked.back()["partnerParameters"]["SummonTimes"], "7");
}

TEST_F(AdsTest, RawEventsAndTheLoginCount) {
    StartAds();
    ClearEvents();
    // Taken after StartAds, so the increase of 1 belongs to the three launch calls together.
    const int before = CommonRepo::TotalLoginTimes();
    Analytics().CheckLaunchSplash();
    Analytics().CheckLaunchLoading();
    Analytics().CheckLaunchMainInterface();
    EXPECT_EQ(CommonRepo::TotalLoginTimes(), before + 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_splashend", "ad_loading", "ad_maininterface"}));
    // Raw events go out without the common block, so their parameters are empty.
    for (const auto& e : Events()) EXPECT_TRUE(e["parameters"].empty());
}

TEST_F(AdsTest, OnlineMinutesAreReportedOncePerMinuteAndRestartOnANewDay) {
    StartAds({}, 0.05);  // started, before the loop's first pass
    ClearEvents();
    const float played = CommonRepo::TotalGameLength();
    for (int i = 0; i < 60; ++i) Analytics().Loop(1.0f);  // 60 s online: the minute is seen in the next pass
    EXPECT_TRUE(EventNames().empty());
    Analytics().Loop(1.0f);
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"pelvon_online_min"}));
    EXPECT_EQ(Events()[0]["parameters"]["LoginDays"], "0");
    EXPECT_EQ(Events()[0]["parameters"]["LoginMinutes"], "1");
    for (int i = 0; i < 30; ++i) Analytics().Loop(1.0f);
    // 61 + 30 = 91 s online is still within the second minute, so nothing new is reported.
    EXPECT_EQ(Events().size(), 1u);
    // The total game length counts every pass: 60 + 1 + 30 = 91 s. The tolerance allows for float
    // sums.
    EXPECT_NEAR(CommonRepo::TotalGameLength() - played, 91.0f, 0.01f);

    clock->AdvanceSeconds(86400);  // the next registration day
    ClearEvents();
    Analytics().Loop(1.0f);
    EXPECT_EQ(CommonRepo::LastOnlineDays(), 1);
    // The first pass of the new day restarts the online length and then counts its own second,
    // which gives 1 and not 92.
    EXPECT_NEAR(CommonRepo::OnlineLength(), 1.0f, 0.01f);
    EXPECT_EQ(CommonRepo::OnlineLengthMinutes(), 0);
    // With the pass above this makes 61 passes, the same point at which the first day reported its
    // minute.
    for (int i = 0; i < 60; ++i) Analytics().Loop(1.0f);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["parameters"]["LoginDays"], "1");
    EXPECT_EQ(Events()[0]["parameters"]["LoginMinutes"], "1");
    Restart();  // saved every pass
    EXPECT_EQ(CommonRepo::LastOnlineDays(), 1);
}

TEST_F(AdsTest, TheLoopRunsOncePerSecondOfPhysicsSteps) {
    StartAds({}, 0.0);
    const float before = CommonRepo::TotalGameLength();
    engine->StepSeconds(3.3);  // three passes of about a second each (a pass runs once the steps reach 1 s)
    // The last 0.3 s have not filled a pass, so about 3.0 s are added and not 3.3.
    EXPECT_NEAR(CommonRepo::TotalGameLength() - before, 3.0f, 0.1f);
}

TEST_F(AdsTest, AnEventThatCannotBeComposedIsDroppedNotThrown) {
    plat::LogCapture log;
    // The sink has not started yet: every name fails to compose.
    EXPECT_NO_THROW(Analytics().CheckSummon(1));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "找不到名称为 pelvon_summon_times 的事件追踪键！"));
    StartAds();
    // Compose itself throws for an unknown name. The event builder used on the next line absorbs
    // that, so a bad name costs the event and not the caller's flow.
    EXPECT_THROW(AttributionTrackInit::Instance().Compose("no_such_event"), std::invalid_argument);
    EXPECT_NO_THROW(Analytics().NewCommon("no_such_event").Add("a", "b").Send());
    // Start-up may or may not have written events, so only the last name is compared, and only
    // when there is one.
    EXPECT_TRUE(EventNames().empty() || EventNames().back() != "no_such_event");
}

TEST_F(AdsTest, TheAttributionTableFirstEntryWinsAndAnEmptyTokenRaises) {
    // Replaces the fixture's settings before StartAds, which is when the sink takes up its table.
    Write("attribution.json", {{"appToken", "sim-token-1234"},
                               {"eventTrackKeys",
                                {{{"keyName", "start"}, {"trackKey", "first"}},
                                 {{"keyName", "dup"}, {"trackKey", "one"}},
                                 {{"keyName", "dup"}, {"trackKey", "two"}},
                                 {{"keyName", "empty"}, {"trackKey", ""}}}}});
    StartAds();
    AttributionTrackInit& sink = AttributionTrackInit::Instance();
    EXPECT_EQ(sink.GetTrackKeyByName("dup").value_or(""), "one");
    // The name exists in the table, yet its empty token is refused with the same exception as an
    // unknown name.
    EXPECT_THROW(sink.Compose("empty"), std::invalid_argument);
    EXPECT_EQ(Lines("attribution.jsonl").front()["token"], "first");
    // A second sink in a newly loaded scene removes itself; the first keeps working.
    plat::GameObject::Create("Second")->AddComponent<AttributionTrackInit>();
    // The frames let the second component start and its removal take effect before the lookup
    // below.
    engine->StepFrames(2);
    EXPECT_EQ(&AttributionTrackInit::Instance(), &sink);
    EXPECT_EQ(plat::GameObject::FindObjectOfType<AttributionTrackInit>(), &sink);
}

TEST_F(AdsTest, AnEmptyTokenLeavesAttributionOffWithOneErrorLine) {
    Write("attribution.json", {{"appToken", ""}});
    plat::LogCapture log;
    StartAds();
    EXPECT_FALSE(plat::AttributionSdk::IsInitialized());
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "no application token"));
    EXPECT_NO_THROW(Analytics().CheckSummon(1));
    // Lines returns an empty list for a file that does not exist, so this holds whether or not the
    // file was created.
    EXPECT_TRUE(Lines("attribution.jsonl").empty());
}

}  // namespace
}  // namespace ore::test
