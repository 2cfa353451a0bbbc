// Digging on a shipped level with the shipped templates over a seeded generator: miners placed as the
// summoner places them find their ores and the mineshaft stone, dig with their critical hits and let go when
// the mineral is gone; broken ores drop their loot through the bus and empty their cells; the stone dies into
// its mineshaft.
#include <gtest/gtest.h>

#include <map>

#include "state/ChapterHandler.hpp"
#include "state/Messages.hpp"
#include "tests/world/UnitsFixture.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class ShippedDigTest : public ShippedUnitsTest {};

TEST_F(ShippedDigTest, MinersBreakOresAndTheStoneOfTheThirdLevel) {
    const auto& rows = ChapterHandler::Instance().GetByChapter(0);
    ASSERT_GE(rows.size(), 3u);
    const LevelData level = LevelData::Load(std::string(rows[2]->LevelAsset));
    LoadLevel(level, 2, 0);
    grid->minerLayers = WorldLayers::Miner;

    std::vector<Messages::DropLootsMsg> drops;
    auto reg = plat::EventBus::Register<Messages::DropLootsMsg>(
        [&](const Messages::DropLootsMsg& m) { drops.push_back(m); });

    // The stone (rows 8-10, columns 4-6 of segment 0) with four level-6 miners around it; two strong miners
    // on the copper ore at row 7, column 0 (12000 hit points) and the silver one beside it.
    const glm::ivec3 stoneCell{0, 9, 5}, copper{0, 7, 0}, silver{0, 7, 2};
    auto* stone = UnitOnCell<BaseMineshaftStone>(stoneCell);
    ASSERT_NE(stone, nullptr);
    const int64_t stoneHp = stone->Data().HP;
    std::vector<BaseMinerUnit*> stoneMiners;
    for (glm::ivec3 c : {glm::ivec3{0, 7, 4}, glm::ivec3{0, 7, 5}, glm::ivec3{0, 7, 6}, glm::ivec3{0, 9, 3}})
        stoneMiners.push_back(SpawnMiner(6, c));
    BaseMinerUnit* below = SpawnMiner(12, {0, 6, 0});
    BaseMinerUnit* between = SpawnMiner(12, {0, 7, 1});
    ASSERT_NE(Cell(copper), nullptr);
    ASSERT_NE(Cell(silver), nullptr);

    Frames(2);
    for (BaseMinerUnit* m : stoneMiners) {
        EXPECT_EQ(m->State(), BaseMinerUnit::States::Mining);
        EXPECT_EQ(m->Target(), stone->GetComponent<plat::Collider>());
    }
    EXPECT_EQ(stone->Mining().MinerCount(), 4u);
    EXPECT_EQ(below->Target(), UnitOnCell<BaseMineral>(copper)->GetComponent<plat::Collider>());
    ASSERT_NE(between->Target(), nullptr);

    // The stone's hit points as each once-a-second pass reports them to its cell.
    std::vector<int64_t> reported;
    auto passes =
        Home().SceneGrids.RegisterOnReplace([&](const glm::ivec3& c, const std::shared_ptr<SceneGridInfo>&,
                                                const std::shared_ptr<SceneGridInfo>& placed) {
            if (c == stoneCell && placed && placed->UType == LevelUnitType::MineshaftStone)
                reported.push_back(placed->HP);
        });
    // Run until the stone has turned (it holds out far longer than the ores).
    int frames = 2;
    while (!stone->IsReady() && frames < 60 * 40) {
        Frames(1);
        ++frames;
    }
    passes.Unregister();
    ASSERT_TRUE(stone->IsReady()) << "after " << frames << " frames";
    // Between two passes the four miners take 400 a tick (5 frames at attack 80) and, on a critical hit, 3 x
    // 20 each: every full second's loss is a multiple of 400 plus 60 per critical hit, and the seeded run has
    // some.
    ASSERT_GE(reported.size(), 10u);
    int crits = 0;
    int64_t last = stoneHp;
    for (size_t i = 0; i + 1 < reported.size(); ++i) {  // the last pass may have been cut short at zero
        const int64_t loss = last - reported[i];
        last = reported[i];
        if (i == 0) continue;  // the first pass follows the start delay
        const int64_t rest = loss % 400;
        EXPECT_EQ(rest % 60, 0) << "pass " << i << " lost " << loss;
        EXPECT_LE(rest / 60, 4);
        crits += static_cast<int>(rest / 60);
    }
    EXPECT_GT(crits, 0);
    EXPECT_EQ(reported.back(), 0);

    // The ores are gone: loot for each through the bus, their cells empty, their miners back to idle.
    ASSERT_GE(drops.size(), 2u);
    std::map<std::tuple<int, int, int>, Messages::DropLootsMsg> byCell;
    for (const auto& d : drops) byCell[{d.Coords.x, d.Coords.y, d.Coords.z}] = d;
    ASSERT_TRUE(byCell.count({0, 7, 0}));
    const Messages::DropLootsMsg& copperLoot = byCell[{0, 7, 0}];
    EXPECT_EQ(copperLoot.DropUnitType, LevelUnitType::Coin);
    EXPECT_EQ(copperLoot.Num, "58");
    EXPECT_EQ(Cell(copper), nullptr);
    EXPECT_EQ(UnitOnCell<BaseMineral>(copper), nullptr);
    EXPECT_TRUE(byCell.count({0, 7, 2}));
    EXPECT_EQ(Cell(silver), nullptr);

    // The stone's cell holds the mineshaft, which the grid has built where the stone stands.
    auto shaft = Cell(stoneCell);
    ASSERT_NE(shaft, nullptr);
    EXPECT_EQ(shaft->UType, LevelUnitType::Mineshaft);
    EXPECT_EQ(shaft->SKey, "MineshaftR_3x3");
    EXPECT_NE(grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 0)->Find("MineshaftR_3x3"), nullptr);
    for (BaseMinerUnit* m : stoneMiners) EXPECT_NE(m->Target(), stone->GetComponent<plat::Collider>());
    Frames(130);
    EXPECT_EQ(UnitOnCell<BaseMineshaftStone>(stoneCell), nullptr);
    // Nothing is left above the stone: its three miners there stay idle.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stoneMiners[i]->State(), BaseMinerUnit::States::Idle);
    reg.Unregister();
}

}  // namespace
