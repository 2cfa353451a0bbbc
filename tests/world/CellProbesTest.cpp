// The grid's queries that probe the physics scene, as tables over small fixture levels: nearest free cells
// and droppable points (ties, the distance limit, the 0.5 bound, masks and trigger volumes), the barrel's
// serpentine landing cell, footprint rings, the overlap queries, the autosave's unit list and segment-switch
// relocation; then every shipped level laid out from its own templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"
#include "state/ChapterHandler.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/TypeHandler.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/WorldLayers.hpp"

using namespace ore;
using ore::test::FixtureSegment;
using ore::test::LevelDoc;

namespace {

// Lays out small levels from string tables, stands colliders on their cells and compares what the
// grid's queries answer with hand-worked tables. A level has to be loaded before a unit is placed,
// because placing asks the grid where a cell lies. Queries take layer masks, so a single layer
// number goes through the bit shift here first, while sets such as WorldLayers::Barrier are passed
// as they are. The captured log is part of the result: the tests count errors as well as returned
// cells. The last suite swaps the tables for the source package and checks that saved records,
// restored objects and the autosave's list agree.
constexpr int kBit(int layer) {
    return 1 << layer;
}

// Base of both suites. It opens no package itself: CellProbesTest does so in SetUp, while the
// shipped-level tests open the source package in their bodies.
class ProbeTest : public ore::test::WorldTest {
protected:
    // The last argument is the current segment. The searches for free cells and drops stop there,
    // so the same layout gives different answers for a different value.
    void Load(const std::vector<FixtureSegment>& segments, int current) {
        LoadLevel(LevelData::FromJson(LevelDoc(segments), "fixture"), 0, current);
    }
    // Three segments 16 apart, rows of two cells (x = -0.5, 0.5) at z = 0, 1, 2 past the segment; the second
    // cell of row 1 lies outside the level.
    void LoadThreeSegments(int current) {
        // The offsets come out as z = 0, 16 and 32, so cell (1,2,0) is centred at (-0.5, 0, 18).
        // The distances in the tables below follow from these numbers.
        std::vector<FixtureSegment> segs;
        for (int s = 0; s < 3; ++s) {
            segs.push_back(
                {{{"0,0", "0,0"}, {"0,0", "-1,0"}, {"0,0", "0,0"}}, 16.0f * static_cast<float>(s)});
        }
        Load(segs, current);
    }
    // World centre of a cell as the grid reports it, height included: with the grid object raised
    // to y = 2 the result has y = 2 as well.
    glm::vec3 At(glm::ivec3 c) const { return grid->FindSegmentGridPos(c); }
    // A unit standing on a cell: a collider of the cell's size (a probe at a neighbouring centre misses it).
    plat::GameObject* Put(glm::ivec3 c, int layer, const std::string& name = "Unit", bool trigger = false,
                          plat::GameObject* parent = nullptr) {
        // The 0.8 box reaches 0.4 from its centre, and neighbouring centres are 1 apart, so a unit
        // takes just its own cell. A box wider than 2 would take the neighbours too, which the
        // chest in the autosave test relies on.
        plat::GameObject* g = plat::GameObject::Create(name, parent);
        g->transform()->SetPosition(At(c));
        g->SetLayer(layer);
        auto* box = g->AddComponent<plat::BoxCollider>();
        box->SetSize({0.8f, 1.0f, 0.8f});
        box->SetIsTrigger(trigger);
        return g;
    }
    // Takes a world point instead of a cell, for colliders that must stand off the cell centres or
    // beyond the level.
    plat::GameObject* PutSphere(glm::vec3 p, float radius, int layer, const std::string& name) {
        plat::GameObject* g = plat::GameObject::Create(name);
        g->transform()->SetPosition(p);
        g->SetLayer(layer);
        g->AddComponent<plat::SphereCollider>()->SetRadius(radius);
        return g;
    }
    // Writes coordinates without spaces. The grid's own log messages put a space after each comma,
    // so expectations on the log spell the coordinates out instead of calling this.
    static std::string Str(glm::ivec3 c) { return fmt::format("({},{},{})", c.x, c.y, c.z); }
    // Captures for the whole test and is not reset between steps, so an error count covers
    // everything logged since the fixture was built.
    plat::LogCapture log;
};

class CellProbesTest : public ProbeTest {
protected:
    void SetUp() override {
        ProbeTest::SetUp();
        // Runs after the base SetUp and points at a path under the fixture's own directory, which
        // keeps these table tests apart from the shipped templates.
        OpenPackage((dir / "pkg").string());
    }
};

TEST_F(CellProbesTest, NearestFreeCellAndDroppablePoints) {
    // Segment 1 is current, so segments 0 and 1 are searched and segment 2 is not. The four units
    // below are placed so that each case turns on one rule.
    LoadThreeSegments(1);
    Put({0, 0, 0}, WorldLayers::Minerals);
    Put({1, 0, 0}, WorldLayers::Characters, "Trigger", true);  // trigger volumes block too
    Put({0, 2, 1}, 3);                                         // a layer outside the mask blocks nothing
    Put({2, 0, 0}, WorldLayers::Minerals);
    const int mask = WorldLayers::Barrier;
    struct Case {
        glm::vec3 origin;
        bool useMax;
        float maxDist;
        bool found;
        glm::ivec3 cell;
        const char* why;
    };
    // Ties go to the later cell in scan order, row by row and then by column. From (0,0,0) at
    // (-0.5, 0, 0), both (0,0,1) and (0,1,0) are 1 away, and (0,1,0) wins. For the origin at z =
    // 40, the free cell (2,2,0) at z = 34 is only 6 away, yet the answer is (1,2,0) at z = 18, 22
    // away, because the search ends with the current segment.
    const Case cases[] = {
        {At({0, 0, 1}), false, 0, true, {0, 0, 1}, "a free cell is its own answer"},
        {At({0, 0, 0}) + glm::vec3(0, 6, 0),
         false,
         0,
         true,
         {0, 1, 0},
         "occupied: two neighbours at 1 tie and the later one wins; the height is ignored"},
        {{0.5f, 0, 1},
         false,
         0,
         true,
         {0, 2, 1},
         "the cell outside the level is skipped; three at 1 tie, the last wins; a layer outside the mask is "
         "free"},
        {At({1, 0, 0}), false, 0, true, {1, 1, 0}, "a trigger volume occupies its cell"},
        {{-0.5f, 0, 40},
         false,
         0,
         true,
         {1, 2, 0},
         "segment 2 lies past the current one and is never searched"},
        {At({0, 0, 0}), true, 0.9f, false, {0, 0, 0}, "nothing free within the limit"},
        {At({0, 0, 0}), true, 1.0f, true, {0, 1, 0}, "the limit itself is within"},
    };
    for (const auto& c : cases) {
        auto [found, centre] = grid->FindGridCellAvailableCenter(c.origin, mask, c.useMax, c.maxDist);
        EXPECT_EQ(found, c.found) << c.why;
        // Compared exactly: a hit returns the cell's own centre and not the origin moved towards
        // it, and a miss returns the zero vector, so the flag has to be read before the centre.
        EXPECT_EQ(centre, c.found ? At(c.cell) : glm::vec3(0)) << c.why;
    }

    struct Drop {
        glm::vec3 origin;
        bool droppable;
        const char* why;
    };
    // A drop needs a free cell whose centre is strictly less than 0.5 away on the ground plane.
    // The third point, (0.01, 3, 0), is 0.49 from the free (0,0,1) and 0.51 from the occupied
    // (0,0,0), so it passes once the height is dropped. At (0.5, 0, 0.5) the distance is exactly
    // 0.5 and the drop is refused.
    const Drop drops[] = {
        {At({0, 0, 1}) + glm::vec3(0, 0, 0.49f), true, "0.49 from a free cell"},
        {At({0, 0, 1}) + glm::vec3(0, 0, 0.5f), false, "0.5 is not closer than 0.5"},
        {At({0, 0, 1}) + glm::vec3(-0.49f, 3, 0), true, "the ground point counts"},
        {At({0, 0, 0}), false, "the nearest free cell is 1 away"},
        {At({1, 0, 0}), false, "a trigger volume takes the cell"},
        {At({0, 2, 1}), true, "a collider outside the mask takes nothing"},
        {At({0, 1, 1}), false, "a cell outside the level takes no drop"},
        {At({2, 0, 1}), false, "a segment past the current one takes no drop"},
    };
    for (const auto& d : drops) EXPECT_EQ(grid->CheckDroppable(d.origin, mask), d.droppable) << d.why;
    EXPECT_TRUE(grid->CheckDroppable(At({0, 0, 0}), kBit(WorldLayers::Characters)));  // the ore is not on it
}

TEST_F(CellProbesTest, BarrelsLandSerpentineInTheCurrentSegment) {
    gridObject->transform()->SetPosition(
        {0, 2, 0});  // cell centres at y 2; landing points stay on the ground
    FixtureSegment first{{{"0,0", "0,0", "0,0"}}};
    FixtureSegment second{{{"0,0", "0,0", "-1,0"}, {"0,0", "0,0", "0,0"}, {"0,0", "0,0", "0,0"}}, 16.0f};
    Load({first, second}, 1);
    // Guards the setup: with cell centres at y = 0, the later check that landing points lie on the
    // ground would pass without proving anything.
    ASSERT_EQ(At({1, 0, 0}).y, 2.0f);
    // Nine cells minus the one outside the level leave eight, all in segment 1, the current one.
    // The cases list the cells to keep free, and the loop blocks the rest of this list.
    std::vector<glm::ivec3> available;
    for (const auto& row : grid->Cells()[1]) {
        for (const auto& cell : row) {
            if (cell.available) available.push_back(cell.coords);
        }
    }
    ASSERT_EQ(available.size(), 8u);
    struct Case {
        std::vector<glm::ivec3> free;
        bool found;
        glm::ivec3 cell;
        const char* why;
    };
    // The search order is row 0 through columns 2, 1, 0, row 1 through 0, 1, 2, then row 2 through
    // 2, 1, 0. In the third case (1,1,0), (1,1,2) and (1,2,2) are free; row 1 runs upwards, so
    // column 0 is met first. When nothing is free the result still carries a cell and a centre,
    // and Found alone tells it from a real landing place.
    const Case cases[] = {
        {available, true, {1, 0, 1}, "row 0 from its last column; the cell outside the level is skipped"},
        {{{1, 0, 0}}, true, {1, 0, 0}, "row 0 down to column 0"},
        {{{1, 1, 0}, {1, 1, 2}, {1, 2, 2}}, true, {1, 1, 0}, "odd rows from the first column"},
        {{{1, 2, 0}, {1, 2, 2}}, true, {1, 2, 2}, "even rows again from the last column"},
        {{}, false, {1, 0, 0}, "nothing free: row 0, column 0 of the current segment"},
    };
    // FindBarrelDropInfo takes no mask and reads this one. It is set to the mask passed to
    // FindBarrelPlacementAvailableCenter so that both must give the same answer in the loop.
    grid->barrierLayers = kBit(WorldLayers::Minerals);
    for (const auto& c : cases) {
        std::vector<plat::GameObject*> placed;
        for (auto cell : available) {
            if (std::find(c.free.begin(), c.free.end(), cell) == c.free.end()) {
                placed.push_back(Put(cell, WorldLayers::Minerals));
            }
        }
        // In the first case this is the very cell the barrel should take. A probe with too wide a
        // mask would see the character and answer (1,0,0) instead.
        placed.push_back(Put({1, 0, 1}, WorldLayers::Characters));  // outside the barrel's barrier mask
        for (const BarrelDropInfo& info :
             {grid->FindBarrelPlacementAvailableCenter(kBit(WorldLayers::Minerals)),
              grid->FindBarrelDropInfo()}) {
            EXPECT_EQ(info.Found, c.found) << c.why;
            EXPECT_EQ(info.Cell, c.cell) << c.why;
            // The height is 0 although the cell's centre is at 2. The row with no free cell goes
            // through the same check, with the position of (1,0,0).
            EXPECT_EQ(info.Center, glm::vec3(At(c.cell).x, 0, At(c.cell).z)) << c.why;
        }
        // The expected counts are 8, 1, 3, 2 and 0. The character is not subtracted, since the
        // mask holds minerals only.
        EXPECT_EQ(grid->FindBarrelPlacementAvailableCenterCnt(kBit(WorldLayers::Minerals)),
                  static_cast<int>(c.free.size()))
            << c.why;
        // Destroyed this frame: gone for the next case's probes at once.
        for (auto* g : placed) plat::Object::Destroy(g);
    }
    // Barrier also covers characters, so a count of 8 shows that both the ores and the character
    // of the last case are gone, without a frame having passed.
    EXPECT_EQ(grid->FindBarrelPlacementAvailableCenterCnt(WorldLayers::Barrier), 8);
}

TEST_F(CellProbesTest, FootprintRingsFindTheMinersAroundAUnit) {
    // A 5 x 5 segment whose row 4 is short and whose cell (0, 1, 4) lies outside the level.
    std::vector<std::vector<std::string>> rows(5, std::vector<std::string>(5, "0,0"));
    // Rows may differ in length: row 4 is cut to columns 0 to 2, so the ring lookup has to check
    // the column against that row and not against the first one.
    rows[1][4] = "-1,0";
    rows[4].resize(3);
    Load({FixtureSegment{rows}}, 0);
    grid->minerLayers = kBit(WorldLayers::Characters);
    auto miner = [&](glm::ivec3 c) { return Put(c, WorldLayers::Characters, "Miner" + Str(c)); };
    // Around a 1 x 1 ore at (0, 0): only three ring cells can be probed.
    std::set<plat::GameObject*> corner = {miner({0, 0, 1}), miner({0, 1, 0}), miner({0, 1, 1})};
    std::vector<plat::Collider*> found;
    // The ring of a 1 x 1 footprint has eight cells; in this corner five of them have a negative
    // row or column, which leaves (0,1), (1,0) and (1,1).
    EXPECT_TRUE(grid->FindBoundingBoxCoords({0, 0, 0}, 1, 1, found));
    std::set<plat::GameObject*> objects;
    for (auto* c : found) objects.insert(c->gameObject());
    EXPECT_EQ(objects, corner);
    EXPECT_EQ(found.size(), 3u);

    // Around a 3 x 3 chest centred at (2, 2): its own cells and the unprobeable ones do not count.
    for (auto* g : corner) plat::Object::Destroy(g);
    miner({0, 2, 2});                              // inside the footprint
    Put({0, 0, 2}, WorldLayers::Minerals, "Ore");  // not a miner
    auto* a = miner({0, 0, 0});                    // ring corner
    auto* b = miner({0, 4, 2});                    // ring, short row still long enough
    auto* c = miner({0, 2, 4});                    // ring
    plat::GameObject::Create("x")->transform();    // an object without a collider changes nothing
    // The footprint covers rows and columns 1 to 3, and its ring is the border of the 5 x 5 block.
    // Of those 16 cells, (1,4), (4,3) and (4,4) cannot be probed. The list still holds the three
    // earlier miners on entry, so a size of 3 afterwards shows that it is refilled and not
    // appended to.
    EXPECT_TRUE(grid->FindBoundingBoxCoords({0, 2, 2}, 3, 3, found));
    objects.clear();
    for (auto* col : found) objects.insert(col->gameObject());
    EXPECT_EQ(objects, (std::set<plat::GameObject*>{a, b, c}));
    EXPECT_EQ(found.size(), 3u);
    // Switching the mask finds the ore at (0,2), which proves that it stands in the ring and that
    // the layer alone kept it out before.
    grid->minerLayers = kBit(WorldLayers::Minerals);
    EXPECT_TRUE(grid->FindBoundingBoxCoords({0, 2, 2}, 3, 3, found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), "Ore");
    grid->minerLayers = kBit(WorldLayers::Characters);
    // A 5 x 5 footprint fills the whole segment, so its ring runs through rows and columns -1 and
    // 5. The call returns false and empties the list, which still held the ore.
    EXPECT_FALSE(grid->FindBoundingBoxCoords({0, 2, 2}, 5, 5, found));  // the ring lies off the segment
    EXPECT_TRUE(found.empty());
}

TEST_F(CellProbesTest, OverlapQueries) {
    Load({FixtureSegment{{{"0,0"}}}}, 0);  // one cell at the origin
    const int mask = WorldLayers::Barrier;
    // Spheres this small act almost as points: each tells whether a query's shape reaches its
    // position, with little blur at the edge.
    auto* centre = PutSphere({0, 0, 0}, 0.05f, WorldLayers::Characters, "Centre");
    auto* alongX = PutSphere({0.9f, 0, 0}, 0.05f, WorldLayers::Characters, "AlongX");
    auto* alongZ = PutSphere({0, 0, 0.9f}, 0.05f, WorldLayers::PickUps, "AlongZ");
    PutSphere({0.9f, 0, 0.9f}, 0.05f, WorldLayers::Characters, "Diagonal");
    PutSphere({9.5f, 0, 0}, 0.05f, WorldLayers::Characters, "Near");
    PutSphere({0, 0, 10.6f}, 0.05f, WorldLayers::Characters, "Far");

    plat::GameObject* overlap = nullptr;
    EXPECT_TRUE(grid->FindOverlap({0, 4, 0}, mask, overlap));
    EXPECT_EQ(overlap, centre);
    // The last object given is left out of the result. It was the sole hit here, so the call fails
    // and the output is reset to null instead of keeping the previous one.
    EXPECT_FALSE(grid->FindOverlap({0, 0, 0}, mask, overlap, centre));
    EXPECT_EQ(overlap, nullptr);
    EXPECT_FALSE(grid->FindOverlap({3, 0, 3}, mask, overlap));
    // The final flag moves the probe from (3, 0, 3) to the nearest cell, here the single one at
    // the origin. Without it, the same point found nothing.
    EXPECT_TRUE(grid->FindOverlap({3, 0, 3}, mask, overlap, nullptr, true));  // remapped onto the cell
    EXPECT_EQ(overlap, centre);

    auto names = [](const std::vector<plat::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name());
        return out;
    };
    std::vector<plat::Collider*> cross;
    EXPECT_TRUE(grid->FindCrossOverlap({0, 3, 0}, mask, cross));
    // The cross is two arms, first along x and then along z, and both pass through the middle. An
    // object there is listed once per arm, so a caller that counts hits must expect the repeat.
    // The diagonal sphere lies on neither arm.
    EXPECT_EQ(names(cross), (std::vector<std::string>{"Centre", "AlongX", "Centre", "AlongZ"}));
    EXPECT_TRUE(grid->FindCrossOverlap({0, 0, 0}, mask, cross, centre));
    EXPECT_EQ(names(cross), (std::vector<std::string>{"AlongX", "AlongZ"}));
    EXPECT_FALSE(grid->FindCrossOverlap({0, 0, 0}, kBit(WorldLayers::Minerals), cross));
    // With a self given, the call returns true although nothing is on the mask. The result is then
    // no sign of a hit, and the list has to be looked at.
    EXPECT_TRUE(grid->FindCrossOverlap({0, 0, 0}, kBit(WorldLayers::Minerals), cross, alongX));  // self given
    EXPECT_TRUE(grid->FindCrossOverlap({5, 0, 5}, kBit(WorldLayers::PickUps), cross, nullptr, true));
    EXPECT_EQ(cross.size(), 1u);
    EXPECT_EQ(cross[0]->gameObject(), alongZ);

    std::vector<plat::Collider*> around;
    EXPECT_FALSE(grid->FindSegmentOverlaps({0, 0, 0}, mask, around));  // no self: false, list still filled
    // The reach lies between the two outer spheres: the one at 9.5 is listed and the one at 10.6
    // is not, far beyond the single cell of this level.
    EXPECT_EQ(names(around), (std::vector<std::string>{"Centre", "AlongX", "AlongZ", "Diagonal", "Near"}));
    EXPECT_TRUE(grid->FindSegmentOverlaps({0, 0, 0}, mask, around, centre));
    EXPECT_EQ(around.size(), 4u);
    // As with the cross, a given self makes the call return true even when the list comes back
    // empty.
    EXPECT_TRUE(grid->FindSegmentOverlaps({0, 0, 0}, kBit(WorldLayers::Minerals), around, centre));
    EXPECT_TRUE(around.empty());
}

TEST_F(CellProbesTest, TheAutosaveListsEmptyCellsThenEachUnitOnce) {
    // Segment 0: a 3 x 3 chest over a block whose first cell lies outside the level; segment 1 (past the
    // current one, still listed): two colliders on one cell, one empty cell, one fixed blocker.
    FixtureSegment first{{{"-1,0", "0,0", "0,0"}, {"0,0", "0,0", "0,0"}, {"0,0", "0,0", "0,0"}}};
    FixtureSegment second{{{"0,0", "0,0", "0,0"}}, 16.0f};
    Load({first, second}, 0);
    auto* chest = plat::GameObject::Create("Chest");
    chest->transform()->SetPosition(At({0, 1, 1}));
    chest->SetLayer(WorldLayers::Minerals);
    // At 2.8 wide the box reaches 1.4 from the middle cell and so covers the centres of all its
    // neighbours. Eight available cells hit the same chest, which must still be listed once.
    chest->AddComponent<plat::BoxCollider>()->SetSize({2.8f, 1, 2.8f});
    auto* miner = Put({1, 0, 0}, WorldLayers::Characters, "Miner");
    Put({1, 0, 0}, WorldLayers::PickUps, "Coin", true);
    Put({1, 0, 2}, WorldLayers::Obstacles, "Rock");

    const auto units = grid->FindAllSceneUnits(WorldLayers::Saveable);
    std::vector<std::string> listed;
    for (const auto& [coords, unit] : units) listed.push_back(Str(coords) + (unit ? unit->name() : "-"));
    // Empty cells come first, then the units. The rock's cell counts as empty because Obstacles is
    // not among the saveable layers. The chest is listed under (0,0,1), the first available cell
    // it covers, not under (0,1,1) where it stands. Of the two colliders on (1,0,0), the miner is
    // kept and the coin is left out.
    EXPECT_EQ(listed, (std::vector<std::string>{"(1,0,1)-", "(1,0,2)-", "(0,0,1)Chest", "(1,0,0)Miner"}));
    EXPECT_EQ(units[3].second, miner);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "检索异常，(1, 0, 0)存在多个重叠的碰撞体 Miner,Coin"));
    // For the cell with two colliders the grid also adds a child object named after its
    // coordinates and placed at its centre. The assertion below has to come before the iterator is
    // dereferenced.
    const auto marker = std::find_if(gridObject->children().begin(), gridObject->children().end(),
                                     [](const auto& g) { return g->name() == "Debug_(1, 0, 0)"; });
    ASSERT_NE(marker, gridObject->children().end());
    EXPECT_EQ((*marker)->transform()->position(), At({1, 0, 0}));
}

TEST_F(CellProbesTest, ASegmentSwitchCarriesItemsBuildingsAndMiners) {
    using ore::test::TestBuilding;
    using ore::test::TestMiner;
    FixtureSegment first{{{"0,0", "0,0", "0,0", "0,0", "0,0", "-1,0"}}};
    FixtureSegment second{{{"0,0", "0,0", "0,0"}, {"0,0", "0,0", "0,0"}}, 16.0f};
    Load({first, second}, 1);
    grid->relocatableLayers = WorldLayers::Relocatable;
    // Each segment has its own container per kind of unit. The units start under those of segment
    // 0, so the parent checks below show a real move and not just a new position.
    auto node = [&](SceneGrid::SegmentNode n, int s) { return grid->FindNodeBySegment(n, s)->gameObject(); };
    auto* barrel =
        Put({0, 0, 0}, WorldLayers::PickUps, "Barrel", false, node(SceneGrid::SegmentNode::PickUps, 0));
    auto* cannon =
        Put({0, 0, 1}, WorldLayers::Buildings, "Cannon", false, node(SceneGrid::SegmentNode::Blocks, 0));
    auto* building = cannon->AddComponent<TestBuilding>();
    // The record starts at (0,0,1), the cell the cannon leaves, so that the later check on its
    // coordinates can tell whether the move updated it.
    building->info =
        SceneGridInfoComposer::ComposeBuilding("Cannon_3x3", 1, LevelUnitType::Mortar, {0, 0, 1}, 0);
    auto* miner =
        Put({0, 0, 2}, WorldLayers::Characters, "Miner", false, node(SceneGrid::SegmentNode::Characters, 0));
    auto* minerUnit = miner->AddComponent<TestMiner>();
    Put({0, 0, 4}, WorldLayers::PickUps, "CoinA");
    Put({0, 0, 4}, WorldLayers::PickUps, "CoinB");

    // Three parallel lists: entry i moves what stands on the first list's cell to the second's,
    // and the type at i says what to expect there. For example, entry 1 takes the Mortar from
    // (0,0,1) to (1,0,1). The two bad entries come last, and the second is still reported after
    // the first, so one failure does not end the loop.
    grid->RelocateObjectFromTo({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 5}, {0, 0, 4}},
                               {{1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 2}, {1, 0, 0}, {1, 0, 2}},
                               {LevelUnitType::Capsule, LevelUnitType::Mortar, LevelUnitType::Zombie,
                                LevelUnitType::Bomb, LevelUnitType::Coin, LevelUnitType::Coin});
    EXPECT_EQ(barrel->transform()->parent(), grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, 1));
    EXPECT_EQ(barrel->transform()->position(), At({1, 1, 0}));
    EXPECT_EQ(cannon->transform()->parent(), grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 1));
    EXPECT_EQ(cannon->transform()->position(), At({1, 0, 1}));
    // A building is told of the move exactly once, with its new world position and its new cell. A
    // miner gets a call to idle instead, checked below.
    ASSERT_EQ(building->calls.size(), 1u);
    EXPECT_EQ(building->calls[0], "relocate (0,0,16) (1,0,1)");
    EXPECT_EQ(building->info->Coords(), glm::ivec3(1, 0, 1));  // the autosave keys it by these
    EXPECT_EQ(miner->transform()->parent(), grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, 1));
    EXPECT_EQ(miner->transform()->position(), At({1, 1, 1}));
    EXPECT_EQ(minerUnit->calls, (std::vector<std::string>{"idle"}));
    // The bomb has no object and is skipped silently; the cell outside the level and the doubly taken cell
    // are logged and nothing moves.
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "重定向时出现异常数据: (0, 0, 5) (1, 0, 0)"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "无效坐标"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "重定向时出现异常数据: (0, 0, 4) (1, 0, 2)"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "发现碰撞体2"));
}

TEST_F(CellProbesTest, TheCommandsReachTheGridWhileItLives) {
    Load({FixtureSegment{{{"0,0", "0,0"}}}}, 0);
    grid->barrierLayers = WorldLayers::Barrier;
    Put({0, 0, 1}, WorldLayers::Characters);
    auto service = grid->AsService();
    // The search starts from the last column, where the character blocks (0,0,1), so the answer is
    // (0,0,0).
    BarrelDropInfo info = service->FindBarrelDropInfo();
    EXPECT_TRUE(info.Found);
    EXPECT_EQ(info.Cell, glm::ivec3(0, 0, 0));
    EXPECT_EQ(service->FindGridCellCenterCoords({0.6f, 0, 0}), glm::ivec3(0, 0, 1));
    plat::Object::Destroy(gridObject);
    // The step lets the destruction finish. The service object outlives the grid, and its calls
    // then return defaults: Found is false and the coordinates are zero.
    engine->Step();
    info = service->FindBarrelDropInfo();
    EXPECT_FALSE(info.Found);
    EXPECT_EQ(service->FindGridCellCenterCoords({0.6f, 0, 0}), glm::ivec3(0));
}

// Every shipped level lays out headless from the shipped templates: each saved record comes back as the
// template its key names, under the node and on the layer its type names, and the autosave finds it again.
class ShippedLevelsTest : public ProbeTest {};

TEST_F(ShippedLevelsTest, EveryLevelBuildsWithEveryRecordRestored) {
    OpenPackage(ore::test::SourcePackage());
    const auto& rows = ChapterHandler::Instance().GetByChapter(0);
    ASSERT_FALSE(rows.empty());
    for (size_t lv = 0; lv < rows.size(); ++lv) {
        const std::string location(rows[lv]->LevelAsset);
        const LevelData level = LevelData::Load(location);
        // A fresh level: nothing saved from the one before.
        SceneInfosHandler::Instance().Clear();
        Home().SceneGrids.Clear();
        Home().CurrentLv.Set(static_cast<int>(lv));
        Home().ResetGridInfo(level.Layouts());
        // A run in progress: a miner and a coin on the first free cells of segment 0.
        std::vector<glm::ivec3> empty;
        // Empty cells are kept as keys with a null record. Rows 0 to 2 are passed over, and the
        // sort below makes the choice of two cells independent of the order in which the container
        // is walked.
        for (const auto& [c, info] : Home().SceneGrids) {
            if (!info && c.x == 0 && c.y >= 3) empty.push_back(c);
        }
        ASSERT_GE(empty.size(), 2u) << location;
        std::sort(empty.begin(), empty.end(),
                  [](auto a, auto b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
        // Both records are written before the grid loads, so they are restored together with those
        // of the level's layout.
        Home().SceneGrids.Set(empty[0], SceneGridInfoComposer::ComposeCharacter(1));
        Home().SceneGrids.Set(
            empty[1], SceneGridInfoComposer::ComposePickUps("DropCoin_1x1", "", 0, LevelUnitType::Coin,
                                                            LevelUnitType::Coin, 0, "5", false, empty[1]));
        grid->SetUp(static_cast<int>(lv), 0)->Load(&level);

        size_t records = 0;
        // Keyed by the object found. If two records led to the same object they would share one
        // entry, and the map would end up smaller than the record count, which the assertion after
        // the loop catches.
        std::map<plat::GameObject*, std::shared_ptr<SceneGridInfo>> expected;
        for (const auto& [c, info] : Home().SceneGrids) {
            if (!info) continue;
            ++records;
            plat::GameObject* found = nullptr;
            EXPECT_TRUE(grid->FindOverlap(At(c), WorldLayers::Saveable, found)) << location << " " << Str(c);
            if (found) expected[found] = info;
        }
        ASSERT_EQ(expected.size(), records) << location << ": every record stands on its own cell";
        for (const auto& [unit, info] : expected) {
            const LevelUnitType type = info->UType;
            SCOPED_TRACE(location + " " + info->RawInfo.value_or(""));
            EXPECT_EQ(unit->name(), info->SKey.value_or(""));
            // Buildings and minerals share the Blocks node and are told apart by layer alone,
            // hence the extra branch in the layer choice below.
            const auto node = type == LevelUnitType::Zombie  ? SceneGrid::SegmentNode::Characters
                              : TypeHandler::IsPickUps(type) ? SceneGrid::SegmentNode::PickUps
                                                             : SceneGrid::SegmentNode::Blocks;
            EXPECT_EQ(unit->transform()->parent(), grid->FindNodeBySegment(node, info->CX));
            const int layer = type == LevelUnitType::Zombie   ? WorldLayers::Characters
                              : TypeHandler::IsPickUps(type)  ? WorldLayers::PickUps
                              : TypeHandler::IsBuilding(type) ? WorldLayers::Buildings
                                                              : WorldLayers::Minerals;
            EXPECT_EQ(unit->layer(), layer);
        }
        // The autosave lists each of them once.
        size_t listed = 0;
        for (const auto& [coords, unit] : grid->FindAllSceneUnits(WorldLayers::Saveable)) {
            if (!unit) continue;
            EXPECT_TRUE(expected.count(unit)) << location << " " << Str(coords);
            ++listed;
        }
        // Comparing the totals catches a unit that is left out or listed twice, which the
        // membership check in the loop cannot see.
        EXPECT_EQ(listed, records) << location;
        // The log is shared by all levels, so an error in one also fails this line for those after
        // it; the first location reported is the one to look at.
        EXPECT_EQ(log.Count(plat::LogLevel::Error), 0) << location;
        // The objects of this level have to go before the next is laid out, or its probes could
        // hit them. The step gives pending destruction a frame to finish.
        grid->Clear();
        engine->Step();
    }
}

TEST_F(ShippedLevelsTest, EveryUnitTemplateBuilds) {
    OpenPackage(ore::test::SourcePackage());
    int built = 0;
    for (const char* folder : {UnitTemplates::CharacterFolder, UnitTemplates::EnvironmentFolder}) {
        for (const auto& file : std::filesystem::directory_iterator(
                 std::filesystem::path(ore::test::SourcePackage()) / folder)) {
            if (file.path().extension() != UnitTemplates::Extension) continue;
            const std::string location = folder + file.path().filename().string();
            SCOPED_TRACE(location);
            std::shared_ptr<plat::Template> tpl;
            // If loading throws, the pointer stays null and the assertion below ends the test
            // before it is dereferenced.
            EXPECT_NO_THROW(tpl = UnitTemplates::Load(location));
            ASSERT_NE(tpl, nullptr);
            plat::GameObject* unit = plat::Instantiate(*tpl);
            // Units are checked against their record's key by name in the level test, so a
            // template's root has to carry the name of its file.
            EXPECT_EQ(unit->name(), file.path().stem().string());
            // The grid finds units by probing for colliders; one without a collider on its root
            // would not be matched to its cell.
            EXPECT_NE(unit->GetComponent<plat::Collider>(), nullptr);
            ++built;
        }
    }
    // A lower bound, so new templates do not break the test, while folders with too few matching
    // files cannot pass by leaving the loop idle.
    EXPECT_GE(built, 39);
}

}  // namespace
