// HomeModel over the repositories and the shipped level data: loading and writing back, the cannon and wheel
// rules across midnight and restarts, the grid built from level layouts and saved cells, the segment switch
// and production over a duration.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "framework/core/Exceptions.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/core/Log.hpp"
#include "state/CommonRepo.hpp"
#include "state/Messages.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "tests/state/support/GameStateFixture.hpp"

namespace ore {
namespace {

using test::GameStateTest;
using test::kStartTime;

// Seeds save data or places grid cells by hand, then compares the live properties of the home
// model with the stored records. The model loads on the first Home() call, so seeding and clock
// changes must come before it; Restart() drops the model, and the next Home() call reads the
// stores again. The clock moves only when a test moves it, so reset times and cool-downs are exact
// sums from kStartTime. Grid cells are keyed by segment, row and column: a missing key means no
// cell, a null entry means a free one.
std::shared_ptr<SceneGridInfo> Unit(LevelUnitType type, int32_t id = 1, int32_t sid = 0) {
    auto info = std::make_shared<SceneGridInfo>();
    info->UType = type;
    info->Id = id;
    info->SId = sid;
    return info;
}

TEST_F(GameStateTest, LoadsTheRunAndWritesEachChangeBack) {
    SeedMain([](InGameData& d) {
        d.CurrentChapter = 0;
        d.CurrentLv = 2;
        d.CurrentSegment = 1;
        d.SummonCnt = 5;
        // Single-precision floats have steps of 128 at this size and would turn ...063 into
        // ...000, so the last digits show whether the stamp passes through a float on its way.
        d.IncomeAdvertiseTs = 1'700'000'063;
    });
    CommonRepo::Instance().SetValue(CommonRepo::Keys::IsDoubleProfitCard, true);
    // Dropping the cached repository forces the model to take the flag from the persistent store
    // instead of from memory.
    CommonRepo::ResetForTests();

    HomeModel& home = Home();
    EXPECT_EQ(home.CurrentLv.Value(), 2);
    EXPECT_EQ(home.CurrentSegment.Value(), 1);
    EXPECT_EQ(home.SummonCnt.Value(), 5);
    EXPECT_EQ(home.IncomeAdvertiseTimeTs.Value(), 1'700'000'063);  // exact
    EXPECT_TRUE(home.IsDoubleProfitCard.Value());
    EXPECT_FALSE(home.IsAdsFree.Value());
    EXPECT_EQ(home.SceneUnitLmtCnt.Value(), 20);
    // -1 is the state before any recount; a grid that was laid out without barrels gives 0
    // instead.
    EXPECT_EQ(home.CannonHoldingCnt.Value(), -1);
    EXPECT_FALSE(home.IsRewardedAdsReady.Value());

    // There is no save call between these sets and the restart, so each Set has to write through
    // by itself. CurrentLv is left alone and must come back as seeded.
    home.SummonCnt.Set(6);
    home.IsAdsFree.Set(true);
    home.IncomeAdvertiseTimeTs.Set(kStartTime + 600);
    Restart();
    EXPECT_EQ(Home().SummonCnt.Value(), 6);
    EXPECT_TRUE(Home().IsAdsFree.Value());
    EXPECT_EQ(Home().IncomeAdvertiseTimeTs.Value(), kStartTime + 600);
    EXPECT_EQ(Home().CurrentLv.Value(), 2);
}

TEST_F(GameStateTest, ANegativeBoostEndLoadsAsZero) {
    SeedMain([](InGameData& d) { d.IncomeAdvertiseTs = -10; });
    EXPECT_EQ(Home().IncomeAdvertiseTimeTs.Value(), 0);
}

// The message depends on the chapter as well as on the level. In chapter 0 one level change sends
// one message; after the move to chapter 1 the count stays at 1, so neither the chapter change nor
// the later level change sends another.
TEST_F(GameStateTest, LevelChangesInTheFirstChapterAnnounceUnlocks) {
    int sent = 0;
    plat::EventBus::Register<Messages::UnlockStateChangeMsg>([&](const auto&) { ++sent; });
    Home().CurrentLv.Set(1);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(InGameRepo::Main().CurrentLv, 1);
    Home().CurrentChapter.Set(1);
    Home().CurrentLv.Set(2);
    EXPECT_EQ(sent, 1);
}

// Setting the count runs the period rule, so the value that ends up live and stored can differ
// from the one passed to Set.
TEST_F(GameStateTest, CannonCountResetsWithItsPeriod) {
    SeedMain([](InGameData& d) {
        d.CannonDeliveryCnt = 4;
        d.CannonDeliveryResetTs = kStartTime + 100;
    });
    HomeModel& home = Home();
    home.CannonDeliveryCnt.Set(5);  // before the reset time: stored as it is
    EXPECT_EQ(InGameRepo::Main().CannonDeliveryCnt, 5);
    EXPECT_EQ(home.CannonDeliveryCnt.Value(), 5);

    // 200 s is past the reset time of start + 100. The 6 is dropped instead of opening the new
    // period with it, and the next reset is counted from now, not from the old reset time.
    clock->AdvanceSeconds(200);
    home.CannonDeliveryCnt.Set(6);  // after it: a new period
    EXPECT_EQ(InGameRepo::Main().CannonDeliveryCnt, 0);
    EXPECT_EQ(InGameRepo::Main().CannonDeliveryResetTs, kStartTime + 200 + 3600);
    EXPECT_EQ(home.CannonDeliveryCnt.Value(), 0);  // the live count follows

    home.CannonDeliveryCnt.Set(1);
    EXPECT_EQ(InGameRepo::Main().CannonDeliveryCnt, 1);
    // The new period lasts an hour, so this write falls inside it and is stored unchanged.
    // Negative counts are valid and must survive loading, unlike a negative boost end, which loads
    // as 0.
    home.CannonDeliveryCnt.Set(-2);
    EXPECT_EQ(InGameRepo::Main().CannonDeliveryCnt, -2);
    Restart();
    EXPECT_EQ(Home().CannonDeliveryCnt.Value(), -2);
}

TEST_F(GameStateTest, NextFreeBarrelByDeliveryCount) {
    SeedMain([](InGameData& d) { d.CannonDeliveryClaimTs = 1000; });
    HomeModel& home = Home();
    // Ranges of the shipped cannon: 0-2 every 45 s, 3-9 every 90 s, 10 and more every 180 s.
    const std::pair<int32_t, int64_t> cases[] = {{0, 1045}, {2, 1045},  {3, 1090},
                                                 {9, 1090}, {10, 1180}, {-3, 1045}};
    // The result is the last claim stamp plus the interval of the range holding the count: 9 still
    // gives 1000 + 90, while 10 gives 1000 + 180. A count below the first range, such as -3, uses
    // the first interval.
    for (auto [count, expected] : cases) {
        // A plain Set would run the period rule and could replace the count under test before it
        // is read.
        home.CannonDeliveryCnt.SetSilently(count);
        EXPECT_EQ(home.GetNextCannonDeliveryClaimTs(), expected) << count;
    }
}

TEST_F(GameStateTest, WheelCountersResetAfterMidnightOnly) {
    const int64_t midnight = TimeExtensions::NextDay(kStartTime);
    SeedMain([&](InGameData& d) {
        d.WheelFreeCnt = 2;
        d.WheelFreeTs = kStartTime;
        d.WheelAdsCnt = 1;
        d.WheelAdsTs = kStartTime;
    });
    // Same day: counters stay.
    EXPECT_EQ(Home().WheelFreeCnt.Value(), 2);
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 1);
    // Across midnight at the next start: both go back to 0, live and stored; the stored stamps keep their
    // day.
    Restart();
    // The clock moves between the restart and the next Home() call because the day check runs
    // while the model loads.
    clock->SetSeconds(midnight + 5);
    EXPECT_EQ(Home().WheelFreeCnt.Value(), 0);
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 0);
    // The live stamp takes the moment of the reset, but the stored one does not follow it, so both
    // are checked.
    EXPECT_EQ(Home().WheelFreeTs.Value(), midnight + 5);
    EXPECT_EQ(InGameRepo::Main().WheelFreeCnt, 0);
    EXPECT_EQ(InGameRepo::Main().WheelAdsCnt, 0);
    EXPECT_EQ(InGameRepo::Main().WheelFreeTs, kStartTime);
    EXPECT_EQ(InGameRepo::Main().WheelAdsTs, kStartTime);
    // The store still carries yesterday's stamps, so this start sees a new day once more;
    // resetting counters that are already 0 changes nothing.
    Restart();
    EXPECT_EQ(Home().WheelFreeCnt.Value(), 0);
}

TEST_F(GameStateTest, AdSpinsDuringTheCoolDownDoNotRestartIt) {
    HomeModel& home = Home();
    home.WheelAdsCnt.Set(1);
    EXPECT_EQ(home.WheelAdsTs.Value(), kStartTime);
    EXPECT_EQ(home.WheelNxtAdsTs(), kStartTime + 300);
    // 100 s into the 300 s cool-down the live stamp stays put, so the next ad remains due at start
    // + 300. The stored stamp does move, to start + 100, which means the live and stored values
    // may differ here.
    clock->AdvanceSeconds(100);
    home.WheelAdsCnt.Set(2);  // cool-down running
    EXPECT_EQ(home.WheelAdsTs.Value(), kStartTime);
    EXPECT_EQ(InGameRepo::Main().WheelAdsTs, kStartTime + 100);
    // Now 400 s have passed since the live stamp, so the cool-down is over and this spin begins a
    // new one.
    clock->AdvanceSeconds(300);
    home.WheelAdsCnt.Set(3);
    EXPECT_EQ(home.WheelAdsTs.Value(), kStartTime + 400);
    home.WheelFreeCnt.Set(1);
    EXPECT_EQ(home.WheelFreeTs.Value(), kStartTime + 400);
    EXPECT_EQ(InGameRepo::Main().WheelFreeCnt, 1);
}

TEST_F(GameStateTest, GridCellsFromLayoutTextsAndSavedCells) {
    HomeModel& home = Home();
    // Level 1: unit 100 is an ore.
    const std::vector<std::vector<std::string>> rows = {{"-1,0", "0,0", "Ore_Copper_1x1,100", ""}};
    // The row holds the four kinds of layout text. "-1,0" and the empty text create no key, "0,0"
    // creates a key with a null value, and a name with a number creates a unit whose type belongs
    // to that number.
    home.ResetGridInfo(0, rows);
    EXPECT_FALSE(home.SceneGrids.ContainsKey({0, 0, 0}));
    ASSERT_TRUE(home.SceneGrids.ContainsKey({0, 0, 1}));
    EXPECT_EQ(*home.SceneGrids.Find({0, 0, 1}), nullptr);
    ASSERT_TRUE(home.SceneGrids.ContainsKey({0, 0, 2}));
    const auto ore = *home.SceneGrids.Find({0, 0, 2});
    EXPECT_EQ(ore->UType, LevelUnitType::MineStone);
    EXPECT_EQ(ore->Coords(), glm::ivec3(0, 0, 2));
    EXPECT_FALSE(home.SceneGrids.ContainsKey({0, 0, 3}));
    // Written to the store at once.
    SceneGridRepo::ResetForTests();
    // The stored key joins segment and row with an underscore and puts the column after a comma,
    // so (0, 0, 2) becomes "0_0,2".
    EXPECT_TRUE(SceneGridRepo::Instance().Contains("0_0,2"));

    // A saved cell wins over every text but "-1" and the empty text.
    for (int c = 0; c < 4; ++c)
        SceneInfosHandler::Instance().SetInfoAt({0, 0, c}, Unit(LevelUnitType::Zombie, 1), false);
    // All four columns now have a saved miner, yet columns 0 and 3 stay absent: the layout decides
    // whether a cell exists, the save only what stands on it. In column 2 the miner replaces the
    // ore named by the layout.
    home.ResetGridInfo(0, rows);
    EXPECT_FALSE(home.SceneGrids.ContainsKey({0, 0, 0}));
    EXPECT_EQ((*home.SceneGrids.Find({0, 0, 1}))->UType, LevelUnitType::Zombie);
    EXPECT_EQ((*home.SceneGrids.Find({0, 0, 2}))->UType, LevelUnitType::Zombie);
    EXPECT_FALSE(home.SceneGrids.ContainsKey({0, 0, 3}));
}

TEST_F(GameStateTest, MalformedLayoutCellsFail) {
    HomeModel& home = Home();
    try {
        // A unit name with number 0 is refused, although "0,0" is a valid free cell. The message
        // repeats the cell text so that the faulty entry can be found in the level data.
        home.ResetGridInfo(0, {{"0,0", "Ore_Copper_1x1,0"}});
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Illegal Arguments: (0,1) Ore_Copper_1x1,0");
    }
    // These three fail at different steps: without a comma there is no second part, "x" is not a
    // number, and 999 is a number without a unit behind it.
    EXPECT_THROW(home.ResetGridInfo(0, {{"Ore"}}), std::out_of_range);
    EXPECT_THROW(home.ResetGridInfo(0, {{"Ore,x"}}), FormatException);
    EXPECT_THROW(home.ResetGridInfo(0, {{"Ore,999"}}), std::exception);
}

TEST_F(GameStateTest, ShippedLevelsLayOutAndRecount) {
    SeedMain([](InGameData& d) { d.CurrentLv = 2; });  // Main_Level_03: cannon, forge, one mineshaft stone
    HomeModel& home = Home();
    LayOut(3);
    // Three records exist although only the cannon and the forge stand on the grid; the mineshaft
    // behind the stone already has its own, still locked.
    EXPECT_EQ(home.SceneBuildings.Count(), 3);
    EXPECT_EQ((*home.SceneGrids.Find({0, 1, 1}))->UType, LevelUnitType::Mortar);
    EXPECT_EQ(home.MineshaftStoneCnt.Value(), 1);
    EXPECT_EQ(home.ChestCnt.Value(), 1);
    EXPECT_EQ(home.SceneUnitCnt.Value(), 0);
    EXPECT_EQ(home.CannonHoldingCnt.Value(), 0);
    // With no miner on the grid the lowest level falls back to 1.
    EXPECT_EQ(home.MinZbLv(), 1);

    // A restart rebuilds the same grid from the saved cells; units placed since are kept.
    home.SceneGrids.Set({1, 3, 0}, Unit(LevelUnitType::Zombie, 1));
    auto barrel = Unit(LevelUnitType::Capsule);
    barrel->SKey = "Barrel_Normal_1x1";
    home.SceneGrids.Set({1, 3, 1}, barrel);
    // The two capsules differ in SKey alone, and only one of them may raise CannonHoldingCnt, so
    // that count has to look at the key and not just at the type.
    auto green = Unit(LevelUnitType::Capsule);
    green->SKey = "Barrel_Green_1x1";
    home.SceneGrids.Set({1, 3, 2}, green);
    SceneInfosHandler::Instance().SaveInfo();
    // Taken before the restart because Restart() destroys the model that home refers to; from
    // there on the test calls Home() again.
    const size_t cells = home.SceneGrids.Count();
    Restart();
    LayOut(3);
    EXPECT_EQ(Home().SceneGrids.Count(), cells);
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 2);
    EXPECT_EQ(Home().CannonHoldingCnt.Value(), 1);
}

TEST_F(GameStateTest, MineshaftsCountWhenUnlockedAndFailWithoutARecord) {
    SeedMain([](InGameData& d) { d.CurrentLv = 2; });
    HomeModel& home = Home();
    // The last argument, 11, is the SId, which links the grid cell to the building record with the
    // same key.
    home.SceneGrids.Set({0, 8, 3}, Unit(LevelUnitType::Mineshaft, 41, 11));
    home.ResetPostGridInfo();
    EXPECT_EQ(home.MineshaftCnt.Value(), 1);
    EXPECT_EQ(home.MineShaftUnLockCnt.Value(), 0);
    // This is a copy, so unlocking it changes nothing in the model until Set puts it back. The
    // counter then needs another recount to notice.
    SceneBuildingInfo shaft = home.SceneBuildings.At(11);
    shaft.IsUnlocked = true;
    home.SceneBuildings.Set(11, shaft);
    home.ResetPostGridInfo();
    EXPECT_EQ(home.MineShaftUnLockCnt.Value(), 1);
    // No record 12 exists at this level. The recount looks up the record of a mineshaft it finds,
    // so a missing one fails instead of passing for a locked shaft.
    home.SceneGrids.Set({0, 9, 3}, Unit(LevelUnitType::Mineshaft, 42, 12));
    EXPECT_THROW(home.ResetPostGridInfo(), std::out_of_range);
}

TEST_F(GameStateTest, SegmentSwitchCarriesUnitsSevenToARow) {
    HomeModel& home = Home();
    home.SceneGrids.Set({0, 1, 1}, Unit(LevelUnitType::Mortar, 1, 1));
    // Nine miners fill row 7 and two cells of row 8: i = 8 lands on row 7 + 8 / 7 = 8, column 8 %
    // 7 = 1.
    for (int i = 0; i < 9; ++i) home.SceneGrids.Set({0, 7 + i / 7, i % 7}, Unit(LevelUnitType::Zombie, 1));
    home.SceneGrids.Set({0, 10, 0}, Unit(LevelUnitType::MineStone, 100));
    // The segment must change before the move, which carries units from the previous segment into
    // the current one.
    home.CurrentSegment.Set(1);
    const HomeModel::SegmentMove move = home.ResetSegmentInfo();
    ASSERT_EQ(move.After.size(), 10u);
    // The building keeps its row and column and changes only its segment, while the miners are
    // repacked from row 3 on. The target cells have no entries yet, and a missing entry does not
    // block the placement.
    EXPECT_EQ(move.After[0], glm::ivec3(1, 1, 1));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(move.After[i + 1], glm::ivec3(1, 3 + i / 7, i % 7)) << i;
        // The unit's own coordinates must follow its new cell, and the cell it left stays in the
        // grid as a free one.
        EXPECT_EQ((*home.SceneGrids.Find(move.After[i + 1]))->Coords(), move.After[i + 1]);
        EXPECT_EQ(*home.SceneGrids.Find(move.Before[i + 1]), nullptr);
    }
    EXPECT_EQ(move.UnitTypes[0], LevelUnitType::Mortar);
    EXPECT_EQ((*home.SceneGrids.Find({0, 10, 0}))->UType, LevelUnitType::MineStone);  // stays
}

TEST_F(GameStateTest, SegmentSwitchNeverStacksTwoUnitsOnACell) {
    HomeModel& home = Home();
    // A forge standing where the packing starts is carried there first; the miners go around it.
    home.SceneGrids.Set({0, 3, 0}, Unit(LevelUnitType::Foundry, 2, 2));
    home.SceneGrids.Set({0, 8, 0}, Unit(LevelUnitType::Zombie, 1));
    home.SceneGrids.Set({0, 8, 1}, Unit(LevelUnitType::Bomb, 1));
    home.CurrentSegment.Set(1);
    // If the miners were packed before the forge was carried over, the first would take (1, 3, 0)
    // and the two would collide. The bomb is packed by the same rule as the miner.
    const HomeModel::SegmentMove move = home.ResetSegmentInfo();
    ASSERT_EQ(move.After.size(), 3u);
    EXPECT_EQ(move.After[0], glm::ivec3(1, 3, 0));
    EXPECT_EQ(move.After[1], glm::ivec3(1, 3, 1));
    EXPECT_EQ(move.After[2], glm::ivec3(1, 3, 2));
    EXPECT_EQ((*home.SceneGrids.Find({1, 3, 0}))->UType, LevelUnitType::Foundry);
}

TEST_F(GameStateTest, SegmentSwitchPlacesCarriedUnitsOnlyOnFreeCellsOfTheNewSegment) {
    HomeModel& home = Home();
    // The new segment: free cells in rows 3 to 6 except two ores, and a row of ores below.
    for (int r = 3; r <= 6; ++r) {
        for (int c = 0; c < 7; ++c) home.SceneGrids.Set({1, r, c}, nullptr);
    }
    home.SceneGrids.Set({1, 3, 2}, Unit(LevelUnitType::MineStone, 100));
    home.SceneGrids.Set({1, 4, 0}, Unit(LevelUnitType::MineStone, 100));
    // These ores lie directly below the packing rows, so a unit spilling past row 6 would
    // overwrite one of them.
    for (int c = 0; c < 7; ++c) home.SceneGrids.Set({1, 7, c}, Unit(LevelUnitType::MineStone, 100));
    // Thirty miners compete for 26 free cells, so four of them cannot be placed.
    for (int i = 0; i < 30; ++i) home.SceneGrids.Set({0, 7 + i / 7, i % 7}, Unit(LevelUnitType::Zombie, 1));
    home.CurrentSegment.Set(1);
    const HomeModel::SegmentMove move = home.ResetSegmentInfo();
    ASSERT_EQ(move.After.size(), 26u) << "28 packing cells less the two ores";
    // glm vectors have no ordering for a std::set, so the cells go in as tuples.
    std::set<std::tuple<int, int, int>> used;
    for (const glm::ivec3& cell : move.After) {
        EXPECT_EQ(cell.x, 1);
        EXPECT_GE(cell.y, 3);
        EXPECT_LE(cell.y, 6);
        EXPECT_TRUE(used.insert({cell.x, cell.y, cell.z}).second) << "two units on one cell";
        EXPECT_EQ((*home.SceneGrids.Find(cell))->UType, LevelUnitType::Zombie);
    }
    for (const glm::ivec3 ore :
         {glm::ivec3(1, 3, 2), glm::ivec3(1, 4, 0), glm::ivec3(1, 7, 0), glm::ivec3(1, 7, 6)}) {
        EXPECT_EQ((*home.SceneGrids.Find(ore))->UType, LevelUnitType::MineStone);
    }
    // Units that find no cell are neither lost nor stacked: 30 - 26 = 4 remain in the old segment.
    int stillCarried = 0;
    for (const auto& [cell, content] : home.SceneGrids) {
        // The move leaves null entries behind, so the content is tested before its type is read.
        if (cell.x == 0 && content && content->UType == LevelUnitType::Zombie) ++stillCarried;
    }
    EXPECT_EQ(stillCarried, 4);
}

TEST_F(GameStateTest, ProductionOverADuration) {
    SeedMain([](InGameData& d) { d.CurrentLv = 2; });  // forge 2 (6 per 5 s) and mineshaft 11 (40 per 8 s)
    HomeModel& home = Home();
    EXPECT_EQ(home.GetProductionCoinsForDuration(12), BNumber(12.0));  // 2 forge rounds; the shaft is locked
    // 4 s is less than one 5 s round, and an unfinished round pays nothing.
    EXPECT_TRUE(home.GetProductionCoinsForDuration(4).IsZero());
    SceneBuildingInfo shaft = home.SceneBuildings.At(11);
    shaft.IsUnlocked = true;
    home.SceneBuildings.Set(11, shaft);
    // Three full forge rounds fit into 16 s: 3 * 6 = 18.
    EXPECT_EQ(home.GetProductionCoinsForDuration(16),
              BNumber(18.0));  // a shaft that is not automated adds nothing
    shaft.IsAuto = true;
    home.SceneBuildings.Set(11, shaft);
    // The automated shaft adds two rounds of 8 s, 2 * 40 = 80, to the forge's 18.
    EXPECT_EQ(home.GetProductionCoinsForDuration(16), BNumber(98.0));
    // Ads off doubles every building.
    home.IsAdsFree.Set(true);
    EXPECT_EQ(home.GetProductionCoinsForDuration(16), BNumber(196.0));
}

TEST_F(GameStateTest, ACycleOfZeroProducesNothing) {
    plat::LogCapture log;
    // A zero, negative or infinite cycle length has no usable quotient and counts as no cycles;
    // the three calls together may log at most one warning.
    EXPECT_EQ(HomeModel::CyclesIn(100.0f, 0.0f), 0);
    EXPECT_EQ(HomeModel::CyclesIn(100.0f, -5.0f), 0);
    EXPECT_EQ(HomeModel::CyclesIn(100.0f, std::numeric_limits<float>::infinity()), 0);
    EXPECT_LE(log.Count(plat::LogLevel::Warning), 1);
    // Only whole cycles count: 150 / 60 = 2.5 becomes 2.
    EXPECT_EQ(HomeModel::CyclesIn(150.0f, 60.0f), 2);
    // Converting a float this large to int32_t is undefined in C++, so the result has to be capped
    // at the maximum first.
    EXPECT_EQ(HomeModel::CyclesIn(1e30f, 1.0f), std::numeric_limits<int32_t>::max());
}

TEST_F(GameStateTest, SummonAndMinerLevels) {
    HomeModel& home = Home();
    EXPECT_EQ(home.SummonLv(), Benrow::Tables()->TbZombieSummon()->DataList().front()->ZombieLevel);
    // A count beyond the last row of the summon table keeps that row's level.
    home.SummonCnt.Set(100000);
    EXPECT_EQ(home.SummonLv(), Benrow::Tables()->TbZombieSummon()->DataList().back()->ZombieLevel);
    const auto& miners = Benrow::Tables()->TbZombieMould()->DataList();
    // The last table row goes into the first cell, so the minimum has to come from comparing both
    // miners and not from the first one found.
    home.SceneGrids.Set({0, 3, 0}, Unit(LevelUnitType::Zombie, miners.back()->Id));
    home.SceneGrids.Set({0, 3, 1}, Unit(LevelUnitType::Zombie, miners.front()->Id));
    EXPECT_EQ(home.MinZbLv(), miners.front()->ZombieLevel);
}

TEST_F(GameStateTest, RewardedAdReadinessFollowsTheWrapper) {
    class Ads final : public IAdMediation {
    public:
        bool IsRewardedAdReady() const override { return ready; }
        bool ready = false;
    };
    auto ads = std::make_shared<Ads>();
    // The wrapper is installed before the first Home() call so that the model finds it while
    // loading.
    AdsServices::SetAdMediation(ads);
    HomeModel& home = Home();
    EXPECT_FALSE(home.IsRewardedAdsReady.Value());
    // The loaded event is enough by itself: IsRewardedAdReady() still returns false at this point.
    ads->OnRewardedAdLoaded.Notify("unit", AdInfo{}, "");
    EXPECT_TRUE(home.IsRewardedAdsReady.Value());
    ads->OnRewardedAdDisplayed.Notify("unit", AdInfo{}, "");
    EXPECT_FALSE(home.IsRewardedAdsReady.Value());
    ads->ready = true;
    // After a failed load the wrapper is asked for its state. It reports ready, so the flag turns
    // true although the event was a failure.
    ads->OnRewardedAdLoadFailed.Notify("unit", AdError{}, "");
    EXPECT_TRUE(home.IsRewardedAdsReady.Value());
    Restart();  // the model is gone; the wrapper's events reach nobody
    // A handler left behind by the old model would run on a destroyed object here.
    ads->OnRewardedAdLoaded.Notify("unit", AdInfo{}, "");
    AdsServices::ResetForTests();
}

}  // namespace
}  // namespace ore
