// The offline flows on a manual game clock: an ad's focus loss, short and long absences with a faked
// re-login, the cold-start check and the panel gate; and the time-skip simulation, which depends only on the
// state and the duration.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/DelayedActions.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/NetworkServices.hpp"
#include "state/PropModel.hpp"
#include "state/TypeHandler.hpp"
#include "state/services/OfflineService.hpp"
#include "state/services/ServiceScreens.hpp"
#include "state/services/TimeSkipCommands.hpp"
#include "state/services/WorldServices.hpp"
#include "tests/state/support/FakeServices.hpp"
#include "tests/state/support/GameStateFixture.hpp"

namespace ore {
namespace {

using test::FakeLoginRequest;
using test::FakeServiceScreens;
using test::kStartTime;

// Plays absences on a manual clock and checks what the player gets on coming back. CheckOfflineTs
// stamps the leave time into the main save, AttemptBackGame raises the curtain, and the rest of
// the return runs once the curtain covers the scene: a new login for long absences, then the
// simulated earnings and the offline panel. SetColdStart has to come first, because nothing is
// stamped before it. The fake screens and the list of login requests let a test stop between these
// steps. The time-skip tests reuse the same seeded level but start the simulation with a command.
class OfflineTest : public test::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        screens = std::make_shared<FakeServiceScreens>();
        ServiceScreens::Set(screens);
        // The caller owns each request, while logins keeps plain pointers so that a test can
        // answer it. Such a pointer is good only as long as the request is alive.
        NetworkServices::SetLoginFactory([this] { return std::make_unique<FakeLoginRequest>(logins); });
        NetworkServices::InstallServerTimeSource();
        plat::ArchSingleton<OfflineService>::ResetForTests();
        // Level index 2: forge 2 (6 coins per 5 s) and the cannon (one barrel per 9 s); offline unlocked.
        SeedMain([](InGameData& d) { d.CurrentLv = 2; });
        // The result is unused: the home model is fetched once the seed is in place, before a test
        // acts on it.
        Home();
    }
    void TearDown() override {
        plat::ArchSingleton<OfflineService>::ResetForTests();
        ServiceScreens::ResetForTests();
        NetworkServices::ResetForTests();
        GameStateTest::TearDown();
    }
    OfflineService& Offline() { return OfflineService::Instance(); }
    BNumber Gold() { return RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Value(); }
    // The player leaves now and comes back `seconds` later.
    void LeaveFor(int64_t seconds) {
        // The stamp comes before the clock moves, so the absence is exactly `seconds` long.
        // Without SetColdStart beforehand no stamp is written.
        Offline().CheckOfflineTs();
        clock->AdvanceSeconds(seconds);
    }

    std::shared_ptr<FakeServiceScreens> screens;
    std::vector<FakeLoginRequest*> logins;
};

TEST_F(OfflineTest, AnAdsFocusLossIsNotAnAbsence) {
    Offline().SetColdStart();
    Offline().CheckOfflineTs();  // the rewarded-ad flow stamps, then marks the coming focus loss as the ad's
    // The order matters: the first stamp is written, and from here on the mark makes the next
    // CheckOfflineTs leave it alone. That is why OfflineTs is still kStartTime after 5000 s.
    Offline().SetUnfocus();
    clock->AdvanceSeconds(5000);
    Offline().CheckOfflineTs();  // the ad's focus loss
    const BNumber gold = Gold();
    Offline().AttemptBackGame();
    EXPECT_EQ(screens->curtains, 0);
    EXPECT_TRUE(screens->pushed.empty());
    EXPECT_EQ(Gold(), gold);
    // The mark covers one return only; AttemptBackGame has used it up.
    EXPECT_FALSE(Offline().IsUnfocus());
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime);
}

TEST_F(OfflineTest, NoAdAfterAllClearsTheMark) {
    Offline().SetColdStart();
    Offline().SetUnfocus();
    Offline().ClearUnfocus();
    LeaveFor(100);
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime);
    Offline().AttemptBackGame();
    // The curtain is the proof that the mark is gone, since a marked return shows none.
    EXPECT_EQ(screens->curtains, 1);
}

TEST_F(OfflineTest, NothingIsStampedBeforeTheColdStart) {
    clock->AdvanceSeconds(50);
    Offline().CheckOfflineTs();
    // Still the seeded value and not kStartTime + 50.
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime);
    Offline().AttemptBackGame();
    EXPECT_EQ(screens->curtains, 0);
}

TEST_F(OfflineTest, AShortAbsenceOnlyShowsTheCurtain) {
    Offline().SetColdStart();
    Home().CannonDelta.Set(3.5f);
    LeaveFor(200);  // relogin after 600 s; panel from 300 s
    // Stamping also copies the cannon's running progress from the model into the save.
    EXPECT_FLOAT_EQ(InGameRepo::Main().CannonDelta, 3.5f);
    const BNumber gold = Gold();
    Offline().AttemptBackGame();
    ASSERT_EQ(screens->curtains, 1);
    EXPECT_FLOAT_EQ(screens->seconds, -1.0f);
    // Plays the moment the curtain hides the scene. At 200 s no login is due, so the return goes
    // straight on to closing it.
    screens->Cover();
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(screens->closes, 1);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(screens->pushed.empty());
    EXPECT_EQ(Offline().GetOfflineDuration(), 0);
}

TEST_F(OfflineTest, ALongAbsenceLogsInAgainSimulatesAndOffersTheCappedDuration) {
    Offline().SetColdStart();
    const BNumber gold = Gold();
    LeaveFor(10000);
    Offline().AttemptBackGame();
    screens->Cover();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(screens->closes, 0);  // the curtain waits for the login
    // The server is 1000 s ahead of the device: the leave time moves with the clock.
    logins[0]->Succeed(kStartTime + 10000 + 1000);
    EXPECT_EQ(GT::ServerTimeOffset(), 1000);
    // Moving the stamp by the same 1000 s keeps the absence at 10000 s; otherwise the clock
    // correction would count as time away.
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime + 1000);
    EXPECT_EQ(screens->closes, 1);
    // 10000 s simulated: 2000 forge rounds, 1111 barrels of 9 s banked.
    EXPECT_EQ(Gold() - gold, BNumber(12000.0));
    // 1111 barrels take 9999 s, so one second is left over.
    EXPECT_EQ(Home().SceneNormalBarrelSkips.Value(), 1111);
    // The cap applies to the duration offered in the panel, not to the simulation, which paid for
    // the full 10000 s above.
    EXPECT_EQ(Offline().GetOfflineDuration(), 7200);
    EXPECT_EQ(screens->pushed, std::vector<std::string>{"OffLineProfit"});
    // The same absence never queues the panel twice.
    EXPECT_FALSE(Offline().TryOpenOfflineView());
}

TEST_F(OfflineTest, AFailedReLoginIsTreatedLikeSuccess) {
    Offline().SetColdStart();
    const BNumber gold = Gold();
    LeaveFor(1000);
    Offline().AttemptBackGame();
    screens->Cover();
    ASSERT_EQ(logins.size(), 1u);
    logins[0]->Fail();
    // No server time arrived, so the stamp stays put. The 1000 s then pay 200 forge rounds of 6
    // coins, 1200 in all.
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime);
    EXPECT_EQ(screens->closes, 1);
    EXPECT_EQ(Gold() - gold, BNumber(1200.0));
    EXPECT_EQ(screens->pushed.size(), 1u);
}

TEST_F(OfflineTest, WithoutAServerTheReturnFinishesOnTheNextFrame) {
    NetworkServices::SetLoginFactory({});  // the offline stand-in
    Offline().SetColdStart();
    const BNumber gold = Gold();
    LeaveFor(1000);
    Offline().AttemptBackGame();
    screens->Cover();
    EXPECT_EQ(screens->closes, 0);  // the curtain waits for the login's answer
    EXPECT_EQ(Gold(), gold);
    plat::DelayedActions::RunDue();
    EXPECT_EQ(screens->closes, 1);
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime);
    EXPECT_EQ(Gold() - gold, BNumber(1200.0));
    EXPECT_EQ(screens->pushed, std::vector<std::string>{"OffLineProfit"});
}

TEST_F(OfflineTest, ColdStartSimulatesALongAbsenceAndQueuesThePanelOnce) {
    Offline().SetColdStart();
    SeedMain([](InGameData& d) { d.OfflineTs = kStartTime - 5000; });
    const BNumber gold = Gold();
    EXPECT_TRUE(Offline().AttemptOpenWhenEnterGame("LoadingView"));
    // 5000 s are 1000 forge rounds of 6 coins.
    EXPECT_EQ(Gold() - gold, BNumber(6000.0));
    // The stamp has not changed, so this is the same absence and the panel is not queued again.
    EXPECT_FALSE(Offline().AttemptOpenWhenEnterGame("LoadingView"));
    EXPECT_EQ(screens->pushed.size(), 1u);
    // A new stamped absence, after some play, may queue it again.
    clock->AdvanceSeconds(600);
    // Only the 400 s after the new stamp count as the absence, which is enough for the 300 s the
    // panel needs.
    LeaveFor(400);
    EXPECT_TRUE(Offline().TryOpenOfflineView());
}

TEST_F(OfflineTest, ALockedPanelStaysLockedUntilTheNextStamp) {
    Offline().SetColdStart();
    Home().CurrentLv.Set(0);  // offline earnings unlock at the second level
    LeaveFor(1000);
    EXPECT_FALSE(Offline().TryOpenOfflineView());
    // 1 is the remembered refusal. It outlasts the unlock below until a new stamp or ResetOffline,
    // which puts the value back to 0.
    EXPECT_EQ(Offline().shouldOpenOfflineView, 1);
    Home().CurrentLv.Set(1);
    EXPECT_FALSE(Offline().TryOpenOfflineView());  // the "no" sticks
    Offline().CheckOfflineTs();
    clock->AdvanceSeconds(1000);
    EXPECT_TRUE(Offline().TryOpenOfflineView());
    Offline().ResetOffline();
    EXPECT_EQ(Offline().shouldOpenOfflineView, 0);
}

class TimeSkipTest : public OfflineTest {
protected:
    // Sends the skip as a command. A propId of 0 runs it without needing or spending a prop, which
    // the tests of the bare simulation rely on.
    TimeSkipResult Skip(int32_t propId, int64_t duration) {
        TimeSkipCmd cmd;
        cmd.PropId = propId;
        cmd.Duration = duration;
        return RuntimeApp::Instance().SendCommand(cmd);
    }
    PropModel& Props() { return RuntimeApp::Instance().GetModel<PropModel>(); }
};

TEST_F(TimeSkipTest, WithoutThePropNothingChanges) {
    const BNumber gold = Gold();
    const TimeSkipResult r = Skip(202, 3600);
    EXPECT_FALSE(r.Done);
    EXPECT_TRUE(r.Coins.IsZero());
    EXPECT_EQ(r.Duration, 0);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Home().SceneBuildingSkips.Count(), 0);
}

TEST_F(TimeSkipTest, WholeRoundsPaidLeftoversAndMineralsBanked) {
    PropHandler::Instance().ChangeProp(202, 2, true);
    Restart();
    LayOut(3);
    // Stops the test early if the two props did not reach the model after the restart, as the skip
    // would then be refused and the checks below would mislead.
    ASSERT_EQ(Props().SpeedItem2().Value(), 2);
    // Destroyed minerals bank nothing.
    auto destroyed = *Home().SceneGrids.Find({0, 7, 0});
    ASSERT_TRUE(destroyed);
    // The grid shares this object, so the flag set here is what the simulation sees.
    destroyed->IsDestroyed = true;

    const BNumber gold = Gold();
    int positionChecks = 0;
    plat::EventBus::Register<Messages::CalculateAvailablePosCntMsg>([&](const auto&) { ++positionChecks; });
    const TimeSkipResult r = Skip(202, 12);
    EXPECT_TRUE(r.Done);
    // Two full forge rounds of 6 coins fit into 12 s. That the sum equals the duration is a
    // coincidence.
    EXPECT_EQ(r.Coins, BNumber(12.0));
    EXPECT_EQ(r.Duration, 12);
    EXPECT_EQ(Props().SpeedItem2().Value(), 1);
    EXPECT_EQ(Gold() - gold, BNumber(12.0));
    EXPECT_EQ(Home().SceneNormalBarrelSkips.Value(), 1);
    // The world is asked to recount its free cells once per skip, not once per barrel.
    EXPECT_EQ(positionChecks, 1);
    EXPECT_FLOAT_EQ(Home().SceneBuildingSkips.At(2).Duration, 2.0f);  // forge: 12 - 2 x 5
    EXPECT_FLOAT_EQ(Home().SceneBuildingSkips.At(1).Duration, 3.0f);  // cannon: 12 - 9
    EXPECT_FALSE(Home().SceneBuildingSkips.ContainsKey(11));          // the locked mineshaft
    size_t minerals = 0;
    for (const auto& [cell, content] : Home().SceneGrids) {
        if (content && !content->IsDestroyed && TypeHandler::IsMineable(content->UType)) ++minerals;
    }
    // The expected count is taken from the grid itself, so it holds for whatever layout the level
    // has.
    EXPECT_EQ(Home().SceneMineralSkips.Count(), minerals);
    EXPECT_FALSE(Home().SceneMineralSkips.ContainsKey({0, 7, 0}));
    for (const auto& [cell, skip] : Home().SceneMineralSkips) EXPECT_FLOAT_EQ(skip.Duration, 12.0f);
}

TEST_F(TimeSkipTest, AFailedSimulationLeavesThePropUnspent) {
    PropHandler::Instance().ChangeProp(202, 2, true);
    Restart();
    LayOut(3);
    ASSERT_EQ(Props().SpeedItem2().Value(), 2);
    const BNumber gold = Gold();
    SceneBuildingInfo unknown = Home().SceneBuildings.begin()->second;
    unknown.SubId = 987654;  // no building row: its production cannot be read
    // A copy of a real building under an unknown id makes the simulation throw partway. The prop
    // and the coins must both be untouched afterwards, so neither may be committed before every
    // building has been worked out.
    Home().SceneBuildings.Set(unknown.SubId, unknown);
    EXPECT_ANY_THROW(Skip(202, 3600));
    EXPECT_EQ(Props().SpeedItem2().Value(), 2);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(TimeSkipTest, TheResultDependsOnlyOnTheStateAndTheDuration) {
    const TimeSkipResult first = Skip(0, 3600);
    clock->AdvanceSeconds(86400 * 3);
    // Leftover time from the first run would feed into the second, so it is cleared to give both
    // the same start. Three days on the clock must make no difference.
    Home().SceneBuildingSkips.Clear();
    const TimeSkipResult second = Skip(0, 3600);
    EXPECT_EQ(first.Coins, second.Coins);
    EXPECT_EQ(first.Coins, BNumber(4320.0));
    // Each run banks 3600 / 9 = 400 barrels. The counter is not cleared between them, so it adds
    // up to 800.
    EXPECT_EQ(Home().SceneNormalBarrelSkips.Value(), 800);
}

TEST_F(TimeSkipTest, AGoldenBarrelIsBankedWhenDueAndNoneIsHeld) {
    Home().CannonHoldingCnt.Set(0);
    Home().CannonDeliveryClaimTs.Set(kStartTime - 10);  // next free barrel 35 s from now
    Skip(0, 30);
    EXPECT_EQ(Home().SceneGoldenBarrelSkips.Value(), 0);
    Skip(0, 35);
    EXPECT_EQ(Home().SceneGoldenBarrelSkips.Value(), 1);
    Home().CannonHoldingCnt.Set(1);
    // An hour is far more than the wait, yet the count stays at 1 because a golden barrel is
    // already held.
    Skip(0, 3600);
    EXPECT_EQ(Home().SceneGoldenBarrelSkips.Value(), 1);
}

TEST_F(TimeSkipTest, TheWorldClampsBankedBarrelsToItsFreeCells) {
    // The summoner's rule with three free cells.
    plat::EventBus::Register<Messages::CalculateAvailablePosCntMsg>(
        [this](const auto&) { ClampBankedBarrels(Home(), 3); });
    Home().CannonHoldingCnt.Set(0);
    // The hour banks 400 normal barrels and one golden one, then the message sent by the command
    // triggers the clamp. The golden barrel keeps its cell, leaving 3 - 1 = 2 for normal ones.
    Skip(0, 3600);
    EXPECT_EQ(Home().SceneGoldenBarrelSkips.Value(), 1);
    EXPECT_EQ(Home().SceneNormalBarrelSkips.Value(), 2);
}

TEST(BankedBarrels, ClampToTheFreeCells) {
    // (normal, golden, free) -> (normal, golden)
    const int32_t cases[][5] = {
        {5, 1, 3, 2, 1}, {5, 0, 3, 3, 0}, {1, 1, 3, 1, 1}, {4, 1, 0, 0, 0}, {2, 1, 1, 0, 1}};
    // Golden barrels take free cells first and normal ones get the rest. With 2 normal, 1 golden
    // and 1 free cell, the golden one stays and both normal ones are lost; with no free cell, both
    // counters drop to 0.
    for (const auto& c : cases) {
        HomeModel home;  // the rule reads and sets the two counters only
        home.SceneNormalBarrelSkips.SetSilently(c[0]);
        home.SceneGoldenBarrelSkips.SetSilently(c[1]);
        ClampBankedBarrels(home, c[2]);
        EXPECT_EQ(home.SceneNormalBarrelSkips.Value(), c[3]) << c[0] << "/" << c[1] << "/" << c[2];
        EXPECT_EQ(home.SceneGoldenBarrelSkips.Value(), c[4]) << c[0] << "/" << c[1] << "/" << c[2];
    }
}

class CountingSaver final : public ISceneSaver {
public:
    // Counts the saves, so the test can tell which focus events write the scene and which only
    // stamp the time.
    void SaveScene() override { ++saves; }
    int saves = 0;
};

TEST_F(OfflineTest, TheSceneSaverStampsOnLeavingAndRunsTheReturn) {
    Offline().SetColdStart();
    CountingSaver saver;
    clock->AdvanceSeconds(50);
    SceneSaverFocus::FocusLost(saver);
    EXPECT_EQ(saver.saves, 1);
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime + 50);
    clock->AdvanceSeconds(100);
    // Pausing takes no saver: it moves the stamp on to the later time, and the save count is still
    // 1 below.
    SceneSaverFocus::Paused();
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStartTime + 150);
    // With true, quitting skips the save; with false, it saves once more.
    SceneSaverFocus::Quit(saver, true);
    EXPECT_EQ(saver.saves, 1);
    SceneSaverFocus::Quit(saver, false);
    EXPECT_EQ(saver.saves, 2);
    clock->AdvanceSeconds(100);
    // The return is measured from the last stamp, and its curtain shows that this hook leads into
    // the same flow as AttemptBackGame.
    SceneSaverFocus::FocusReturned();
    EXPECT_EQ(screens->curtains, 1);
}

}  // namespace
}  // namespace ore
