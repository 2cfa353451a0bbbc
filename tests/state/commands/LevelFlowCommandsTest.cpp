// The end of a mine on the frame clock: settlement screens (curtain first at a level end), rewards in the
// state before the world hears NextSegmentOrLvMsg, the move to the next segment or level, the chapter's last
// level, and what a restart finds stored.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "tests/state/commands/CommandsFixture.hpp"

namespace ore::test {
namespace {

// With type 4 the subtype picks the chest. Type 1 serves below as a reward that is not a chest.
CommonReward ChestReward(int32_t type = 4, int32_t chest = 1) {
    CommonReward r;
    r.Type = type;
    r.Subtype = chest;
    r.Num = ConfigText("1");
    return r;
}

SettleLevelCmd Settle(bool segmentSwitch, bool wait, CommonReward reward = ChestReward()) {
    SettleLevelCmd cmd;
    cmd.IsSegmentSwitch = segmentSwitch;
    cmd.WaitForShow = wait;
    cmd.Reward = std::move(reward);
    return cmd;
}

// The count is the number of segments in the current level. With 3, segments run from 0 to 2, so a
// move from 1 goes to 2 and a move from 2 ends the level.
MoveSegmentCmd Move(int32_t segments) {
    MoveSegmentCmd cmd;
    cmd.SegmentCount = segments;
    return cmd;
}

class LevelFlowCommandsTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // Set after the base SetUp, which resets ScreenService.
        screens = std::make_shared<FakeScreens>();
        ScreenService::Set(screens);
    }

    // Where the run stands, with some progress of the level.
    void Stand(int32_t level, int32_t segment) {
        // Every progress value is non-zero and the gold is 999, so a test can tell values that
        // were reset from values that were kept.
        Home().CurrentLv.Set(level);
        Home().CurrentSegment.Set(segment);
        Home().SummonCnt.Set(7);
        Home().SceneUnitCnt.Set(4);
        Home().CannonDeliveryCnt.Set(2);
        // The first coordinate is the segment, so the character stands in the segment the run is
        // in.
        Home().SceneGrids.Set({segment, 1, 1}, SceneGridInfoComposer::ComposeCharacter(1));
        Home().SceneBuildings.Set(2, {true, true, 2, 2, LevelUnitType::Foundry, 5, 0, false});
        SetGold(999);
    }

    // What GamePlayManager does when the settlement hands control back.
    void ActAsTheWorld(int32_t segments) {
        worldReg = plat::EventBus::Register<Messages::NextSegmentOrLvMsg>([this, segments](const auto& m) {
            // Gold is noted before the move is sent, because a move that ends the level sets it to
            // 120 and would hide what the settlement paid.
            heardAtGold.push_back(Gold());
            heardSwitch.push_back(m.IsSegmentSwitch);
            Send(Move(segments));
        });
    }

    std::shared_ptr<FakeScreens> screens;
    plat::ScopedRegistration worldReg;
    std::vector<double> heardAtGold;
    std::vector<bool> heardSwitch;
};

// 1 + 1 = 2 is still below the count of 3, so the level goes on and its gold, counters, grid and
// buildings must survive.
TEST_F(LevelFlowCommandsTest, SegmentInsideALevelMovesOnlyTheSegment) {
    Stand(1, 1);
    Send(Move(3));
    EXPECT_EQ(Home().CurrentSegment.Value(), 2);
    EXPECT_EQ(Home().CurrentLv.Value(), 1);
    EXPECT_EQ(Gold(), 999);
    EXPECT_EQ(Home().SummonCnt.Value(), 7);
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 4);
    EXPECT_TRUE(Home().SceneBuildings.ContainsKey(2));
    EXPECT_EQ(Home().SceneGrids.Count(), 1u);
    EXPECT_TRUE(analytics->LevelsComplete.empty());
    EXPECT_EQ(InGameRepo::Main().CurrentSegment, 2);
}

// 2 + 1 = 3 reaches the segment count, so the run goes to level 2, segment 0. The 999 gold is
// replaced by 120, not added to it.
TEST_F(LevelFlowCommandsTest, LevelEndStartsTheNextLevelAfresh) {
    Stand(1, 2);
    Send(Move(3));
    EXPECT_EQ(Home().CurrentLv.Value(), 2);
    EXPECT_EQ(Home().CurrentSegment.Value(), 0);
    EXPECT_EQ(Home().CurrentChapter.Value(), 0);
    EXPECT_EQ(Gold(), 120) << "every level starts with the newbie gold";
    EXPECT_EQ(Home().SummonCnt.Value(), 0);
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 0);
    EXPECT_EQ(Home().CannonDeliveryCnt.Value(), 0);
    EXPECT_EQ(Home().SceneGrids.Count(), 0u);
    // Checked before Restart, which swaps in a new analytics fake with no records.
    EXPECT_EQ(analytics->LevelsComplete, (std::vector<int>{2}));
    // The buildings of the new level, fresh.
    ASSERT_TRUE(Home().SceneBuildings.ContainsKey(1));
    // The foundry was put at level 5, so a building carried over from the old level would show up
    // here.
    for (const auto& [id, b] : Home().SceneBuildings) EXPECT_EQ(b.UnitLv, 0) << id;

    // From here on the values come from the store, which shows that the reset was written and not
    // only made in the models.
    Restart();
    const InGameData run = InGameRepo::Main();
    EXPECT_EQ(run.CurrentLv, 2);
    EXPECT_EQ(run.CurrentSegment, 0);
    EXPECT_EQ(run.SummonCnt, 0);
    EXPECT_EQ(run.CannonDeliveryCnt, 0);
    EXPECT_EQ(Gold(), 120);
    const auto buildings = StoredJson("SceneBuildingRepo");
    for (const auto& [key, b] : buildings.items()) EXPECT_EQ(b["UnitLv"], 0) << key;
    // The cell that Stand filled must be gone from the stored grid as well.
    EXPECT_FALSE(SceneInfosHandler::Instance().ContainsInfoAt({2, 1, 1}));
}

// Each move names one segment, so each one ends a level. With 5 levels, for example, the run goes
// 4, 3, 4, 3, and the chapter stays 0.
TEST_F(LevelFlowCommandsTest, AfterTheChaptersLastLevelTheLastTwoAlternate) {
    const int32_t count = static_cast<int32_t>(ChapterHandler::Instance().GetByChapter(0).size());
    // The test needs a level before the last one, so that count - 2 is a valid index.
    ASSERT_GE(count, 2);
    Stand(count - 1, 0);
    Send(Move(1));
    EXPECT_EQ(Home().CurrentLv.Value(), count - 2);
    EXPECT_EQ(Home().CurrentChapter.Value(), 0);
    Send(Move(1));
    EXPECT_EQ(Home().CurrentLv.Value(), count - 1);
    Send(Move(1));
    EXPECT_EQ(Home().CurrentLv.Value(), count - 2);
}

TEST_F(LevelFlowCommandsTest, OneLevelChapterStaysAtItsOnlyLevel) {
    // The shipped sheets with a chapter of a single level.
    namespace fs = std::filesystem;
    const fs::path sheets =
        fs::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets";
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("orefall-one-level-" + std::to_string(::getpid()));
    // Clears leftovers first, since a plain fs::copy fails on files that already exist.
    fs::remove_all(dir);
    fs::copy(sheets, dir);
    std::ifstream in(dir / "Level_TbChapter.json");
    nlohmann::json rows = nlohmann::json::parse(in);
    in.close();
    // Keeps only the first row, which leaves a chapter with one level.
    rows.erase(rows.begin() + 1, rows.end());
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the loader reads it.
    std::ofstream(dir / "Level_TbChapter.json") << rows.dump();
    Benrow::ResetForTests();
    Benrow::SetLoader(DirectorySheetLoader(dir));
    // Reset along with the tables, so that it works from the shortened chapter and not from rows
    // read earlier.
    ChapterHandler::ResetForTests();

    // Level 0 is also the last one here. Stepping back to count - 2 would give -1, which has to be
    // held at 0.
    Stand(0, 0);
    Send(Move(1));
    EXPECT_EQ(Home().CurrentLv.Value(), 0) << "never below 0";
    EXPECT_EQ(InGameRepo::Main().CurrentLv, 0);
    EXPECT_EQ(Gold(), 120);
    fs::remove_all(dir);
}

TEST_F(LevelFlowCommandsTest, GateSettlementOnTheFrameClockAppliesRewardsBeforeTheWorldMovesOn) {
    ActAsTheWorld(3);
    Stand(1, 0);
    // Stand left 999 gold; starting from 0 makes the gold heard at the end equal to the coins of
    // the chest.
    SetGold(0);
    SetGems(0);
    Send(Settle(true, false));
    EXPECT_TRUE(screens->Calls.empty()) << "the settlement starts on a later frame";
    RunFrames(0.1);
    ASSERT_EQ(screens->Calls, (std::vector<std::string>{"list", "reveal"})) << "no curtain for a gate";
    EXPECT_TRUE(screens->Lists[0].ApplyRewardsOnComplete);
    EXPECT_EQ(Gold(), 0) << "nothing is applied while the rewards are shown";

    // Chest contents are drawn at random, so the expected gold is summed from the type 1 rewards
    // the reveal was given.
    double coins = 0;
    for (const auto& r : screens->Reveals[0].Rewards) {
        if (r.Type == 1) coins += D(BNumber::Parse(r.Num));
    }
    screens->CloseRevealAndList();
    ASSERT_EQ(heardAtGold.size(), 1u);
    EXPECT_DOUBLE_EQ(heardAtGold[0], coins) << "the rewards are in before the world hears the end";
    EXPECT_TRUE(heardSwitch[0]);
    // Segment 0 of 3 moves to 1, so the level stays and the rewards are not wiped.
    EXPECT_EQ(Home().CurrentSegment.Value(), 1);
    EXPECT_EQ(Home().CurrentLv.Value(), 1);
}

TEST_F(LevelFlowCommandsTest, LevelChestWaitsForItsAnimationThenTheCurtainThenTheScreens) {
    ActAsTheWorld(1);
    Stand(0, 0);
    Send(Settle(false, true, ChestReward(4, 4)));
    // Nothing may show at 5.4 s, and the curtain must be there at 5.6 s, so the wait for the
    // chest's animation ends between the two.
    RunFrames(5.4);
    EXPECT_TRUE(screens->Calls.empty());
    RunFrames(0.2);
    ASSERT_EQ(screens->Calls, (std::vector<std::string>{"curtain"}));
    EXPECT_FLOAT_EQ(screens->CurtainSeconds, 2.0f);
    // List and reveal open straight from the curtain's callback, with no further frame needed.
    screens->CoverCurtain();
    EXPECT_EQ(screens->Calls, (std::vector<std::string>{"curtain", "list", "reveal"}));
    screens->CloseRevealAndList();
    ASSERT_EQ(heardSwitch.size(), 1u);
    EXPECT_FALSE(heardSwitch[0]);
    EXPECT_EQ(Home().CurrentLv.Value(), 1);
    // The only segment is over, so the move starts level 1 and sets the gold to 120 whatever the
    // chest paid.
    EXPECT_EQ(Gold(), 120);
    EXPECT_EQ(InGameRepo::Main().CurrentLv, 1);
}

// The odd reward is logged and turned into an empty reward list. Both screens still open, and
// closing them must hand control back, or the run would be stuck at the gate.
TEST_F(LevelFlowCommandsTest, RewardThatIsNotAChestShowsAnEmptyListAndTheFlowGoesOn) {
    ActAsTheWorld(3);
    Stand(0, 0);
    plat::LogCapture log;
    Send(Settle(true, false, ChestReward(1, 0)));
    RunFrames(0.1);
    ASSERT_EQ(screens->Reveals.size(), 1u);
    EXPECT_TRUE(screens->Reveals[0].Rewards.empty());
    EXPECT_TRUE(log.Contains("矿门奖励异常"));
    screens->CloseRevealAndList();
    EXPECT_EQ(heardSwitch.size(), 1u);
}

TEST_F(LevelFlowCommandsTest, WithoutScreensTheSettlementStillAppliesAndHandsBack) {
    // Takes away the screens that SetUp installed, so nobody is there to close a list or call
    // back.
    ScreenService::Set(nullptr);
    // From segment 0 of 3 the answering move stays inside the level, so the gold is not set back
    // to 120 before it is read.
    ActAsTheWorld(3);
    Stand(0, 0);
    SetGold(0);
    SetGems(0);
    Send(Settle(false, false));
    RunFrames(0.1);
    ASSERT_EQ(heardAtGold.size(), 1u);
    EXPECT_GT(Gold() + Gems() + Home().SceneUnitCnt.Value(), 0) << "the chest's rewards arrived";
}

// Three commands lead to a single touch message, so the display commands do not touch the input.
// Each display command handles the canvases first and the home screen second.
TEST_F(LevelFlowCommandsTest, DisplayAndTouch) {
    Heard<Messages::ToggleTouchMsg> touch;
    SettleTouchCmd off;
    off.IsOn = false;
    Send(off);
    SettleDisplayCmd hide;
    hide.DisplaySceneUI = false;
    hide.DisplayHome = false;
    Send(hide);
    SettleDisplayCmd show;
    show.DisplaySceneUI = true;
    show.DisplayHome = true;
    Send(show);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_FALSE(touch.Events[0].IsOn);
    EXPECT_EQ(screens->Calls, (std::vector<std::string>{"canvases:0", "home:0", "canvases:1", "home:1"}));

    // A home screen that is not open leads to a log line, not to an exception.
    screens->HomeOpen = false;
    plat::LogCapture log;
    Send(show);
    EXPECT_TRUE(log.Contains("the home screen is not open"));
}

}  // namespace
}  // namespace ore::test
