// Level assets: every shipped level reads whole; a missing or broken one is an error naming its location,
// raised before the model's grid or the saved cells are touched.
#include <gtest/gtest.h>

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/ChapterHandler.hpp"
#include "state/SceneInfosHandler.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/LevelData.hpp"

using namespace ore;
using ore::test::LevelDoc;

namespace {

// Covers level reading at two depths: LevelData::Load goes through an opened package, while
// LevelData::FromJson takes a document built in memory, so field defaults and parse errors are
// checked without asset files. The last test goes back to Load with run state already saved, and
// compares that state after two failed loads. Package, grid and Home() state come from the world
// fixture.
class LevelDataTest : public ore::test::WorldTest {};

TEST_F(LevelDataTest, EveryShippedLevelReadsWithItsSegments) {
    OpenPackage(ore::test::SourcePackage());
    for (const auto& row : ChapterHandler::Instance().GetByChapter(0)) {
        const std::string location(row->LevelAsset);
        LevelData level = LevelData::Load(location);
        // Fatal on purpose: with no segments the loop below could pass without checking a single
        // row.
        ASSERT_FALSE(level.Segments.empty()) << location;
        for (const auto& [segment, rows] : level.Layouts()) {
            EXPECT_FALSE(rows.empty()) << location << " segment " << segment;
        }
    }
}

TEST_F(LevelDataTest, FieldsAndDefaults) {
    nlohmann::json doc = LevelDoc({{{{"0,0", "Ore_1x1,100"}}, 16.0f, 0.5f, {1.25f, 2.0f}, true, 13.5f}});
    // With the key gone, the -2.5 expected below can only come from the reader's default; the same
    // goes for Bounds and its (-2.5, 3).
    doc["Segments"][0].erase("m_CameraZOffset");
    doc.erase("Bounds");
    LevelData level = LevelData::FromJson(doc, "L");
    ASSERT_EQ(level.Segments.size(), 1u);
    const SegmentData& s = level.Segments[0];
    EXPECT_FLOAT_EQ(s.Offset(), 16.0f);
    EXPECT_FLOAT_EQ(s.BlockOffset(), 0.5f);
    EXPECT_FLOAT_EQ(s.RowDist(), 1.25f);
    EXPECT_FLOAT_EQ(s.ColDist(), 2.0f);
    EXPECT_FLOAT_EQ(s.CameraZOffset(), -2.5f);
    EXPECT_TRUE(s.InitGrids());
    // The source has the flag set, so this shows that a copy drops InitGrids while its raw matrix
    // text stays equal.
    EXPECT_FALSE(SegmentData::CopyOf(s).InitGrids());
    EXPECT_EQ(SegmentData::CopyOf(s).RawData(), s.RawData());
    EXPECT_EQ(level.Bounds, glm::vec2(-2.5f, 3.0f));
    EXPECT_EQ(s.RuntimeData(), (std::vector<std::vector<std::string>>{{"0,0", "Ore_1x1,100"}}));
}

TEST_F(LevelDataTest, BrokenAssetsNameTheirLocationAndWhatIsWrong) {
    struct Case {
        const char* what;
        // Breaks one thing in an otherwise valid document, so the error can be tied to that edit.
        std::function<void(nlohmann::json&)> edit;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"wrong type", [](auto& d) { d["$type"] = "Other"; }, "\"$type\" must be \"LevelData\""},
        {"no segments", [](auto& d) { d.erase("Segments"); }, "Segments must be a list"},
        {"matrix not JSON", [](auto& d) { d["Segments"][0]["s_Values"] = "[[\"0,0\""; },
         "segment 0: s_Values is not valid JSON"},
        {"row not a list", [](auto& d) { d["Segments"][0]["s_Values"] = "[\"0,0\"]"; },
         "row 0 must be an array"},
        {"cell not text", [](auto& d) { d["Segments"][0]["s_Values"] = "[[1]]"; },
         "row 0 column 0 must be a string"},
        {"cell without id", [](auto& d) { d["Segments"][0]["s_Values"] = "[[\"Ore_1x1\"]]"; },
         "\"Ore_1x1\" is not"},
        {"id not a number", [](auto& d) { d["Segments"][0]["s_Values"] = "[[\"Ore,x1\"]]"; },
         "\"Ore,x1\" is not"},
        {"key escapes", [](auto& d) { d["Segments"][0]["s_Values"] = "[[\"../x,1\"]]"; },
         "\"../x,1\" is not"},
        {"spacing shape", [](auto& d) { d["Segments"][0]["m_Dist"] = 1; }, "m_Dist must be"},
        {"offset kind", [](auto& d) { d["Segments"][0]["m_Offset"] = "1"; }, "m_Offset must be a number"},
    };
    for (const auto& c : cases) {
        // Built anew for each case; a shared document would carry earlier edits along and an
        // earlier fault could be reported instead.
        nlohmann::json doc = LevelDoc({{{{"0,0", "Ore_1x1,100"}}}});
        c.edit(doc);
        try {
            LevelData::FromJson(doc, "Assets/Levels/Broken.asset");
            // Reached only when nothing was thrown. It is non-fatal, so the remaining cases still
            // run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const LevelDataError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find("Assets/Levels/Broken.asset"), std::string::npos) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
        }
    }
}

TEST_F(LevelDataTest, AMissingOrBrokenLevelOverwritesNothing) {
    // The cell "Ore" has no comma and id, so this asset is found but fails while its matrix is
    // parsed, unlike the missing one.
    dir.Write("pkg/Assets/Levels/Broken.asset",
              R"({"$type":"LevelData","Segments":[{"s_Values":"[[\"Ore\"]]"}]})");
    OpenPackage((dir / "pkg").string());
    // A saved grid from an earlier run.
    Home().CurrentLv.Set(0);
    Home().ResetGridInfo(0, {{"0,0", "0,0"}});
    // Replaces the second of the two cells just laid out (segment 0, row 0, column 1), so the
    // count stays 2.
    Home().SceneGrids.Set({0, 0, 1}, SceneGridInfoComposer::ComposeCharacter(1));
    SceneInfosHandler::Instance().SaveInfo();
    plat::Prefs::Save();
    const std::string saved = Stored("SceneGridRepo");
    // An empty snapshot would make the later comparison pass even if nothing had ever been stored.
    ASSERT_FALSE(saved.empty());

    try {
        LevelData::Load("Assets/Levels/Missing.asset");
        FAIL() << "no error";
    } catch (const AssetNotFoundError& e) {
        // Compares the whole text, so the package name in front of the location is part of the
        // expected message.
        EXPECT_STREQ(e.what(), "asset not found: DefaultPackage:Assets/Levels/Missing.asset");
    }
    EXPECT_THROW(LevelData::Load("Assets/Levels/Broken.asset"), LevelDataError);
    // After both failures three places must be unchanged: the stored text, the two cells in
    // memory, and the grid object, which has no children built under it.
    EXPECT_EQ(Stored("SceneGridRepo"), saved);
    EXPECT_EQ(Home().SceneGrids.Count(), 2u);
    EXPECT_EQ(gridObject->children().size(), 0u);
}

}  // namespace
