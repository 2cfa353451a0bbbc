// The scene grid over a small fixture level: the scene tree, the cell table, and every saved record brought
// back into the unit class its type names.
#include <gtest/gtest.h>

#include "config/ConfigError.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/scene/Transform.hpp"
#include "tests/world/WorldFixture.hpp"

using namespace ore;
using ore::test::FixtureSegment;
using ore::test::LevelDoc;
using namespace ore::test;

namespace {

// Each test loads a small level into the scene grid and inspects the resulting nodes, cells and
// units. SetUp writes one template per unit key before opening the package, from which the grid
// then creates objects. Some tests load a plain level, while others first put records into the
// saved grid and then call SetUp and Load, so that they control what is restored. The test unit
// classes note the calls and data they receive, which shows both the order of initialisation and
// where the values came from.
class SceneGridTest : public ore::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        WriteUnit(LevelUnitType::Zombie, "Miner_Lv01", ore::test::UnitDoc("Miner", "TestMiner"));
        WriteUnit(LevelUnitType::Mortar, "Cannon_3x3", ore::test::UnitDoc("Cannon", "TestBuilding"));
        WriteUnit(LevelUnitType::MineStone, "Ore_Copper_1x1", ore::test::UnitDoc("Ore", "TestMineral"));
        WriteUnit(LevelUnitType::Coin, "DropCoin_1x1", ore::test::UnitDoc("Coin", "TestItem"));
        WriteUnit(LevelUnitType::Obstacle, "Rock_1x1", ore::test::UnitDoc("Rock", ""));
        WriteUnit(LevelUnitType::Mineshaft, "MineshaftR_3x3", ore::test::UnitDoc("Shaft", "TestBuilding"));
        // Opened only after the last template is written, so that every key above is in the
        // package. The object names differ from the keys, for example "Rock" for Rock_1x1, which
        // lets a test recognise a created object by its name.
        OpenPackage((dir / "pkg").string());
    }
    static LevelData Level(const std::vector<FixtureSegment>& segments) {
        return LevelData::FromJson(LevelDoc(segments), "fixture");
    }
    // The index counts children in the order they were placed, not by column. The result is null
    // when the child or the component is absent, but the segment itself must exist, because an
    // unknown one yields a null node.
    template <typename T>
    T* UnitAt(SceneGrid::SegmentNode node, int segment, int index = 0) {
        plat::Transform* t = grid->FindNodeBySegment(node, segment)->GetChild(index);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // Constructed with the fixture, before SetUp runs, so the error counts also cover the
    // preparation and the load.
    plat::LogCapture log;
};

TEST_F(SceneGridTest, BuildsOneSegmentNodeWithFiveChildrenPerSegment) {
    LoadLevel(Level({{{{"0,0"}}, 0.0f}, {{{"0,0"}}, 16.0f}}), 0, 0);
    auto segments = Children(gridObject->transform());
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->name(), "[Segment_0]");
    EXPECT_EQ(segments[1]->name(), "[Segment_1]");
    EXPECT_EQ(segments[1]->transform()->localPosition(), glm::vec3(0, 0, 16));
    std::vector<std::string> names;
    for (auto* g : Children(segments[0]->transform())) {
        names.push_back(g->name());
        EXPECT_EQ(g->transform()->localPosition(), glm::vec3(0));
    }
    // The order matters as well as the names: the marker test reaches [Grids] as child 4.
    EXPECT_EQ(names,
              (std::vector<std::string>{"[Templates]", "[Blocks]", "[PickUps]", "[Characters]", "[Grids]"}));
    // With the grid set up at segment 0, index -1 resolves to that segment's nodes, while 5,
    // beyond the two segments, gives null.
    EXPECT_EQ(grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, -1)->gameObject()->name(),
              "[Characters]");
    EXPECT_EQ(grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, -1)->parent()->gameObject(),
              segments[0]);
    EXPECT_EQ(grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 5), nullptr);
}

TEST_F(SceneGridTest, CellsAreCentredPerRowAndAvailableWhereTheModelKeptAKey) {
    // Rows of 3, 5 and 4 cells, starting at z 10 with an offset of 0.5 and a spacing of 1 across
    // and 2 along. Row r thus lies at 10 + 0.5 + 2r: 10.5, 12.5 and 14.5.
    FixtureSegment s{{{"0,0", "-1,0", "0,0"}, {"0,0", "0,0", "0,0", "0,0", "0,0"}, {"", "0,0", "0,0", "0,0"}},
                     10.0f,
                     0.5f,
                     {1.0f, 2.0f}};
    LoadLevel(Level({s}), 0, 0);
    const auto& rows = grid->Cells().at(0);
    ASSERT_EQ(rows.size(), 3u);
    // A column's x is its index minus half of the row's last index. In the row of four, column 0
    // is at 0 - 1.5 = -1.5. Unavailable cells count too, otherwise their neighbours would shift.
    const float row0[] = {-1, 0, 1}, row1[] = {-2, -1, 0, 1, 2}, row2[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(rows[0][c].center, glm::vec3(row0[c], 0, 10.5f));
    for (int c = 0; c < 5; ++c) EXPECT_EQ(rows[1][c].center, glm::vec3(row1[c], 0, 12.5f));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(rows[2][c].center, glm::vec3(row2[c], 0, 14.5f));  // even rows too
    EXPECT_EQ(rows[1][3].coords, glm::ivec3(0, 1, 3));
    EXPECT_TRUE(rows[0][0].available);   // "0": an empty cell of the level
    EXPECT_FALSE(rows[0][1].available);  // "-1": outside the level
    EXPECT_FALSE(rows[2][0].available);  // "": no cell
    EXPECT_EQ(grid->FindSegmentGridPos({0, 1, 4}), glm::vec3(2, 0, 12.5f));
    EXPECT_EQ(grid->FindSegmentGridPos({0, 7, 0}), glm::vec3(0));  // outside the table: no centre, no crash
    // The level has segment 0 alone, so a cell of segment 1 must be reported as absent.
    EXPECT_FALSE(grid->HasCell({1, 0, 0}));
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
}

TEST_F(SceneGridTest, DebugModeMarksEmptyCellsAndInitGridsAddsMarkers) {
    // Set before the load, because the placeholders and their log lines are produced while the
    // cells are being loaded.
    grid->debugMode = true;
    FixtureSegment s{{{"0,0", "-1,0"}}};
    s.initGrids = true;
    LoadLevel(Level({s}), 0, 0);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Load (0, 0, 0) Space"));
    auto blocks = Children(grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 0));
    // Only the "0" cell gets a placeholder; the "-1" cell gets none. The markers below, in
    // contrast, cover both cells.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->name(), "(0, 0, 0) Space");
    auto markers = Children(Children(gridObject->transform())[0]->transform()->GetChild(4));
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->name(), "Grid_0_1");  // laid out from the last column down
    EXPECT_NE(markers[0]->rectTransform(), nullptr);
    // Column 1 of two cells is at 1 - 0.5 = 0.5.
    EXPECT_EQ(markers[0]->transform()->position(), glm::vec3(0.5f, 0, 0));
}

TEST_F(SceneGridTest, EverySavedRecordComesBackIntoTheClassItsTypeNames) {
    // Layout units of level 1: the cannon (1) and an ore (100); a miner and a coin saved on empty cells.
    const LevelData level = Level({{{{"Cannon_3x3,1", "Ore_Copper_1x1,100", "0,0", "0,0"}}}});
    Home().CurrentLv.Set(0);
    // Fills the saved grid from the level's layouts. The miner and the coin are set after it,
    // since they stand on cells the level itself leaves empty.
    Home().ResetGridInfo(level.Layouts());
    Home().SceneGrids.Set({0, 0, 2}, SceneGridInfoComposer::ComposeCharacter(1));
    auto coin = SceneGridInfoComposer::ComposePickUps("DropCoin_1x1", "", 0, LevelUnitType::Coin,
                                                      LevelUnitType::Coin, 0, "24", false, {0, 0, 3});
    Home().SceneGrids.Set({0, 0, 3}, coin);
    auto ore = *Home().SceneGrids.Find({0, 0, 1});
    // Changes the shared record in the model, before the load. 1200 of 5000 is a damaged ore, so
    // the check on HP below tells restored health from full health.
    ore->HP = 1200;
    grid->SetUp(0, 0)->Load(&level);

    // The ore in column 1 is child 0 and the cannon in column 0 is child 1, so child indexes run
    // against the columns here.
    auto* cannon = UnitAt<TestBuilding>(SceneGrid::SegmentNode::Blocks, 0, 1);  // placed after the ore
    ASSERT_NE(cannon, nullptr);
    // The building must receive the grid before init, so that its initialisation can already use
    // it.
    EXPECT_EQ(cannon->calls, (std::vector<std::string>{"service", "init"}));
    EXPECT_EQ(cannon->service, grid);
    EXPECT_EQ(cannon->entry.UnitId, 1);
    EXPECT_EQ(cannon->info->UType, LevelUnitType::Mortar);
    EXPECT_EQ(cannon->transform()->position(), grid->FindSegmentGridPos({0, 0, 0}));

    auto* mineral = UnitAt<TestMineral>(SceneGrid::SegmentNode::Blocks, 0, 0);
    ASSERT_NE(mineral, nullptr);
    EXPECT_EQ(mineral->inits, 1);
    EXPECT_EQ(mineral->grid, grid);
    // Compares pointers: the unit works on the same record as the saved grid, not on a copy.
    EXPECT_EQ(mineral->info, ore);  // the model's own record
    EXPECT_EQ(mineral->data.Id, 100);
    EXPECT_EQ(mineral->data.Key, "Ore_Copper_1x1");
    EXPECT_EQ(mineral->data.GameLv, 1);
    EXPECT_EQ(mineral->data.MineLv, 1);
    EXPECT_EQ(mineral->data.HP, 1200);
    // The maximum is not taken from the lowered HP: the two values reach the unit separately.
    EXPECT_EQ(mineral->data.MaxHP, 5000);
    EXPECT_EQ(mineral->data.Reward.Num.Str(), "24");

    auto* miner = UnitAt<TestMiner>(SceneGrid::SegmentNode::Characters, 0);
    ASSERT_NE(miner, nullptr);
    // The final false of init marks a miner brought back by a load; a barrel's summoned miner gets
    // true.
    EXPECT_EQ(miner->calls, (std::vector<std::string>{"init 1 (0,0,0) false", "appear false"}));
    EXPECT_EQ(miner->data.Atk, 1);
    EXPECT_FLOAT_EQ(miner->data.CritRate, 0.05f);
    EXPECT_EQ(miner->transform()->position(), grid->FindSegmentGridPos({0, 0, 2}));

    auto* item = UnitAt<TestItem>(SceneGrid::SegmentNode::PickUps, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->inits, 1);
    EXPECT_EQ(item->info, coin);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
}

TEST_F(SceneGridTest, MissingTemplatesAreLoggedAndSkippedWhileMissingTableRowsStopTheLoad) {
    const LevelData level = Level({{{{"0,0", "0,0", "0,0", "0,0"}}}});
    Home().CurrentLv.Set(0);
    Home().ResetGridInfo(level.Layouts());
    auto absent = SceneGridInfoComposer::ComposeMineral("Ore_Gone_1x1", 100, 0, LevelUnitType::MineStone, 0,
                                                        false, {0, 0, 0});
    // The last part of this key is a template that exists, but the steps up the path must not lead
    // to it: the record is logged and skipped like an absent one.
    auto escaping = SceneGridInfoComposer::ComposeMineral("../../Ore_Copper_1x1", 100, 0,
                                                          LevelUnitType::MineStone, 0, false, {0, 0, 1});
    // Id 0 has no unit data to look up, so the obstacle is placed as a bare object and cannot fail
    // on a table row.
    auto unset =
        SceneGridInfoComposer::ComposeMineral("Rock_1x1", 0, 0, LevelUnitType::Obstacle, 0, false, {0, 0, 2});
    Home().SceneGrids.Set({0, 0, 0}, absent);
    Home().SceneGrids.Set({0, 0, 1}, escaping);
    Home().SceneGrids.Set({0, 0, 2}, unset);
    grid->SetUp(0, 0)->Load(&level);
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Error,
                     "Ore_Gone_1x1,100 100 Assets/MorvaneAssets/Packages/GamePlay/Environments/Prefabs/"
                     "Ore_Gone_1x1.template预制体在指定路径下不存在!"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "../../Ore_Copper_1x1,100 100"));
    auto blocks = Children(grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 0));
    // Three records went in and one object came out, so a missing template costs only its own cell
    // and the load carries on to the others.
    ASSERT_EQ(blocks.size(), 1u);  // only the obstacle, placed without initialisation (Id 0)
    EXPECT_EQ(blocks[0]->name(), "Rock");

    // A record whose layout entry the level lacks is broken data: the load stops with the table's error.
    grid->Clear();
    // Replaces the absent ore on this cell with a cannon whose template exists but whose id 999 is
    // not in the level. The failure therefore comes from the table lookup, not from the template.
    Home().SceneGrids.Set({0, 0, 0}, SceneGridInfoComposer::ComposeBuilding(
                                         "Cannon_3x3", 999, LevelUnitType::Mortar, {0, 0, 0}, 1));
    EXPECT_THROW(grid->SetUp(0, 0)->Load(&level), ConfigError);
}

TEST_F(SceneGridTest, ABuildingSetUpAtRunTimeIsPlacedAndInitialised) {
    // Level 3, where the stone 11 becomes the mineshaft 41.
    LoadLevel(Level({{{{"0,0", "0,0", "0,0"}}}, {{{"0,0", "0,0"}}, 16.0f}}), 2, 1);
    // The new id 41 goes into the record's raw text, and the replaced stone's id 11 is kept as its
    // SId. The checks follow without an engine step, so the building must be complete when Send
    // returns.
    plat::EventBus::Send(
        Messages::BuildingSetUpMsg{41, LevelUnitType::Mineshaft, "MineshaftR_3x3", {1, 0, 1}, 11});
    // All cells of segment 1 were empty, so the shaft is the first child of its blocks node.
    auto* shaft = UnitAt<TestBuilding>(SceneGrid::SegmentNode::Blocks, 1);
    ASSERT_NE(shaft, nullptr);
    EXPECT_EQ(shaft->calls, (std::vector<std::string>{"service", "init"}));
    EXPECT_EQ(shaft->info->RawInfo, "MineshaftR_3x3,41");
    EXPECT_EQ(shaft->info->SId, 11);
    EXPECT_EQ(shaft->info->Coords(), glm::ivec3(1, 0, 1));
    // Column 1 of two cells gives x = 1 - 0.5 = 0.5, and z is the start of segment 1.
    EXPECT_EQ(shaft->transform()->position(), glm::vec3(0.5f, 0, 16));
    EXPECT_EQ(shaft->entry.UnitId, 41);
}

TEST_F(SceneGridTest, ClearRemovesEverySegmentAndALaterLoadBuildsAfresh) {
    const LevelData level = Level({{{{"0,0"}}}});
    LoadLevel(level, 0, 0);
    // An inactive segment must be cleared as well; a search limited to active objects would leave
    // it behind.
    Children(gridObject->transform())[0]->SetActive(false);
    grid->Clear();
    EXPECT_TRUE(Children(gridObject->transform()).empty());
    // Loads again without another SetUp, so Clear must leave the level and segment chosen earlier
    // in place.
    grid->Load(&level);
    engine->Step();
    // Counted on the raw child list after one frame, so an old segment still waiting for
    // destruction would show up as a second child.
    ASSERT_EQ(gridObject->children().size(), 1u);
    EXPECT_EQ(grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 0)->parent()->gameObject()->name(),
              "[Segment_0]");
}

TEST_F(SceneGridTest, CameraOffsetsComeFromTheSegments) {
    FixtureSegment a{{{"0,0"}}}, b{{{"0,0"}}, 16.0f};
    b.cameraZ = 13.5f;
    LoadLevel(Level({a, b}), 0, 0);
    // Segment a keeps the fixture's default camera value. Segment b starts at z 16 but returns its
    // own 13.5 unchanged: the segment's start is not added to the offset.
    EXPECT_FLOAT_EQ(grid->GetCameraZOffsetOfSegment(0), -2.5f);
    EXPECT_FLOAT_EQ(grid->GetCameraZOffsetOfSegment(1), 13.5f);
}

}  // namespace
