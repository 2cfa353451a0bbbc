// The grid's cell queries as tables over small fixture levels: nearest cells and their ties, the searched
// segments, footprints and their rings, visibility on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/ui/Camera.hpp"
#include "platform/ui/Screen.hpp"
#include "tests/world/WorldFixture.hpp"

using namespace ore;
using ore::test::FixtureSegment;
using ore::test::LevelDoc;

namespace {

// Checks the grid's geometric queries against hand-worked tables. Set-up only opens a package, so
// a test that needs cells has to call LoadThreeSegments first, and the current segment passed
// there also limits how far the nearest-cell search goes. The footprint test loads no level,
// because it calls a static function on plain coordinates. The visibility test builds its own
// camera and overrides the screen size, which it has to undo at its end.
class CellQueriesTest : public ore::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        OpenPackage((dir / "pkg").string());
    }
    // Three segments 16 apart, rows of two cells (x = -0.5, 0.5), three rows (z = 0, 1, 2 past the segment).
    void LoadThreeSegments(int current) {
        std::vector<FixtureSegment> segs;
        for (int s = 0; s < 3; ++s) {
            // Segment s starts at z = 16 * s. The "-1,0" entry makes row 1, column 1 of each
            // segment unavailable; the four-way tie and the z = 17.2 case both land on such a
            // cell.
            segs.push_back(
                {{{"0,0", "0,0"}, {"0,0", "-1,0"}, {"0,0", "0,0"}}, 16.0f * static_cast<float>(s)});
        }
        LoadLevel(LevelData::FromJson(LevelDoc(segs), "fixture"), 0, current);
    }
};

TEST_F(CellQueriesTest, NearestCellTable) {
    LoadThreeSegments(1);
    struct Case {
        glm::vec3 point;
        // Segment, row, column: {1, 2, 1} is the cell at x = 0.5, z = 16 + 2 = 18.
        glm::ivec3 expected;
        const char* why;
    };
    const Case cases[] = {
        {{-0.5f, 0, 0}, {0, 0, 0}, "on a centre"},
        {{-0.5f, 7, 0}, {0, 0, 0}, "height is ignored: the ground point counts"},
        {{0.0f, 0, 0}, {0, 0, 1}, "a tie goes to the later cell of the scan"},
        {{0.0f, 0, 0.5f}, {0, 1, 1}, "four-way tie: the last of the scan, unavailable cells included"},
        {{0.5f, 0, 17.2f}, {1, 1, 1}, "a cell outside the level still counts as a cell"},
        {{0.4f, 0, 40.0f}, {1, 2, 1}, "beyond segment 2: segments past the current one are never searched"},
        {{-30.0f, 0, -30.0f}, {0, 0, 0}, "far away: still the nearest"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid->FindGridCellCenterCoords(c.point), c.expected) << c.why;
        // The position query has to pick the same cell as the coordinate query, ties included.
        EXPECT_EQ(grid->FindGridCellCenter(c.point), grid->FindSegmentGridPos(c.expected)) << c.why;
    }
    // Segment 2 now takes part: its last row at z = 32 + 2 = 34 is nearer to z = 40 than the z =
    // 18 row that won in the table.
    grid->SetUp(0, 7);  // a current segment past the level's end searches what the level has
    EXPECT_EQ(grid->FindGridCellCenterCoords({0.4f, 0, 40.0f}), glm::ivec3(2, 2, 1));
}

TEST_F(CellQueriesTest, WithoutCellsTheNearestCellIsTheOrigin) {
    EXPECT_EQ(grid->FindGridCellCenterCoords({3, 0, 3}), glm::ivec3(0));
    // The world origin is no cell's centre in the fixture level, where cell {0, 0, 0} sits at x =
    // -0.5.
    EXPECT_EQ(grid->FindGridCellCenter({3, 0, 3}), glm::vec3(0));
}

TEST_F(CellQueriesTest, FootprintsAndRings) {
    using Cells = std::vector<glm::ivec2>;
    struct Case {
        glm::ivec3 center;
        int width, height;
        Cells footprint;
        // The grown rectangle less the footprint: 3 by 3 gives 5 * 5 - 9 = 16, and 5 by 1 gives 7
        // * 3 - 5 = 16.
        size_t ringSize;
        // Row and column without the segment. Cells are not clipped to the grid, so a centre at
        // {0, 0} has {-1, -1} in its ring.
        Cells ringSample;  // cells the ring must hold
    };
    const Case cases[] = {
        {{0, 0, 0}, 1, 1, {{0, 0}}, 8, {{-1, -1}, {0, 1}, {1, 0}, {1, 1}, {-1, 0}}},
        {{0, 5, 3},
         3,
         3,
         {{4, 2}, {4, 3}, {4, 4}, {5, 2}, {5, 3}, {5, 4}, {6, 2}, {6, 3}, {6, 4}},
         16,
         {{3, 1}, {7, 5}, {3, 3}, {7, 3}, {5, 1}, {5, 5}}},
        // A gate: width counts rows, height columns.
        {{0, 14, 3},
         5,
         1,
         {{12, 3}, {13, 3}, {14, 3}, {15, 3}, {16, 3}},
         16,
         {{11, 2}, {17, 4}, {11, 3}, {17, 3}}},
        // An even width starts at the centre row (integer division towards zero).
        {{0, 2, 2}, 2, 1, {{2, 2}, {3, 2}}, 10, {{1, 1}, {4, 3}}},
    };
    for (const auto& c : cases) {
        auto [footprint, ring] = SceneGrid::CalculateCurrentAndPerimeterCells(c.center, c.width, c.height);
        // Vector equality makes the order part of the contract: rows ascending, then columns
        // within a row. The ring is checked by size and membership, so its order stays open.
        EXPECT_EQ(footprint, c.footprint) << c.width << "x" << c.height;
        EXPECT_EQ(ring.size(), c.ringSize) << c.width << "x" << c.height;
        for (auto cell : c.ringSample) {
            EXPECT_NE(std::find(ring.begin(), ring.end(), cell), ring.end()) << cell.x << "," << cell.y;
        }
        for (auto cell : footprint) EXPECT_EQ(std::find(ring.begin(), ring.end(), cell), ring.end());
    }
}

TEST_F(CellQueriesTest, VisibilityIsTheCameraViewportBand) {
    EXPECT_FALSE(grid->IsWorldPositionVisible({0, 0, 0}));  // no main camera yet
    plat::Screen::SetSizeOverride(glm::ivec2(1080, 1920));
    plat::GameObject* cam = plat::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<plat::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;  // ten world units tall
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetRotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // looking down, +z up
    Environment::SetMainCamera(camera);
    struct Case {
        float z;
        bool visible;
    };
    // Viewport y is 0.5 + z / 10 here: 4.4 gives 0.94 and 4.6 gives 0.96, so the default bounds
    // lie between those values and, mirrored, between 0.04 and 0.06.
    const Case cases[] = {{0.0f, true},   {-4.4f, true}, {4.4f, true},
                          {-4.6f, false}, {4.6f, false}, {12.0f, false}};
    // At this aspect the view is 5.625 units wide, so x = 3 is past its side edge; only the
    // vertical position decides.
    for (const auto& c : cases) EXPECT_EQ(grid->IsWorldPositionVisible({3, 0, c.z}), c.visible) << c.z;
    const float y = camera->WorldToViewportPoint({0, 0, 1}).y;
    EXPECT_NEAR(y, 0.6f, 1e-4f);
    // Uses the camera's own result instead of 0.6, since a rounding difference would push the
    // point out of a band of zero height.
    grid->visibleOffset = {y, y};  // both bounds belong to the band
    EXPECT_TRUE(grid->IsWorldPositionVisible({0, 0, 1}));
    EXPECT_FALSE(grid->IsWorldPositionVisible({0, 0, 1.1f}));
    EXPECT_FALSE(grid->IsWorldPositionVisible({0, 0, 0.9f}));
    // The override is static state and would otherwise carry over into later tests in the same
    // process.
    plat::Screen::SetSizeOverride(std::nullopt);
}

}  // namespace
