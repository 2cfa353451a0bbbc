// The level-file rules over breakages of the shipped level assets, and the check refusing a sheet that names
// a member twice in one object, as the game's sheet reader does.
#include "tools/contentcheck/ContentCheck.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Loads the shipped package once, damages a private copy for each case, runs the whole check on it
// and searches the reported issues for the expected one. The undamaged package goes through the
// same check to show that the level rules stay silent on good data. The duplicate-member test
// works on files instead, because parsed JSON no longer shows that a key was repeated: it copies
// the package directory, edits the text of one sheet and checks that directory.
const fs::path PackageDir = fs::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage";
const std::string Level1 = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_01.asset";
const std::string Level3 = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_03.asset";

// The package is loaded on the first call and then shared by the tests, so a test that edits must
// copy it first.
const ContentPackage& Shipped() {
    static const ContentPackage package = ContentPackage::LoadDirectory(PackageDir);
    return package;
}

// Edits the cell matrix of one segment of a level asset.
void EditCells(ContentPackage& p, const std::string& location, int segment,
               const std::function<void(json&)>& edit) {
    // The at() calls throw when the level or segment is absent, so a renamed asset fails the test
    // rather than gaining a new empty entry.
    json& seg = p.assets.at(location).at("Segments").at(segment);
    // The matrix is stored as a string holding JSON text, so the edit works on a parsed copy that
    // has to be dumped back into the segment to take effect.
    json cells = json::parse(seg.at("s_Values").get<std::string>());
    edit(cells);
    seg["s_Values"] = cells.dump();
}

std::string Describe(const IssueList& issues) {
    std::string text;
    for (const Issue& issue : issues.All()) text += "  " + issue.ToString() + "\n";
    return text;
}

// One breakage and the issue it must cause. The location is also the sheet name expected in the
// issue, and the message is only a fragment of the full text.
struct LevelCase {
    const char* name;
    std::string location;
    const char* row;
    const char* field;
    const char* message;
    std::function<void(ContentPackage&)> breakIt;
};

TEST(LevelFileRules, BrokenLevelFilesAreRefusedNamingLevelSegmentAndRow) {
    const LevelCase cases[] = {
        {"short row", Level1, "segment 0 row 3", "s_Values", "has 6 cells",
         [](ContentPackage& p) { EditCells(p, Level1, 0, [](json& c) { c[3].erase(c[3].size() - 1); }); }},
        {"long row", Level3, "segment 2 row 0", "s_Values", "has 8 cells",
         [](ContentPackage& p) { EditCells(p, Level3, 2, [](json& c) { c[0].push_back("0,0"); }); }},
        {"segment of another width", Level3, "segment 1 row 0", "s_Values", "the level's rows have 7",
         [](ContentPackage& p) {
             EditCells(p, Level3, 1, [](json& c) {
                 for (json& row : c) row.erase(row.size() - 1);
             });
         }},
        {"segment index twice", Level3, "segment 2", "m_SegmentIndex", "also segment 1's",
         [](ContentPackage& p) { p.assets.at(Level3)["Segments"][2]["m_SegmentIndex"] = 1; }},
        {"segment index off its place", Level1, "segment 1", "m_SegmentIndex",
         "differs from the segment's position",
         [](ContentPackage& p) { p.assets.at(Level1)["Segments"][1]["m_SegmentIndex"] = 5; }},
        {"segment index missing", Level1, "segment 0", "m_SegmentIndex", "whole-number index",
         [](ContentPackage& p) { p.assets.at(Level1)["Segments"][0].erase("m_SegmentIndex"); }},
        {"level without its cannon", Level1, "segment 0", "s_Values", "stands nowhere in segment 0",
         [](ContentPackage& p) { EditCells(p, Level1, 0, [](json& c) { c[1][1] = "0,0"; }); }},
        {"cannon twice", Level1, "segment 0", "s_Values", "2 times",
         [](ContentPackage& p) { EditCells(p, Level1, 0, [](json& c) { c[4][0] = "Cannon_3x3,1"; }); }},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Copying keeps one case's damage out of the next and out of the shared package.
        ContentPackage package = Shipped();
        c.breakIt(package);
        const IssueList issues = Check(package);
        bool found = false;
        // One issue must match in family, sheet, row, field and message together; further issues
        // caused by the same breakage are tolerated.
        for (const Issue& issue : issues.All())
            found = found || (issue.family == "levels" && issue.sheet == c.location && issue.row == c.row &&
                              issue.field == c.field && issue.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << "expected \"" << c.message << "\" at " << c.row << "; got:\n"
                           << Describe(issues);
    }
}

TEST(LevelFileRules, TheShippedLevelsPass) {
    const IssueList issues = Check(Shipped());
    // Issues of other families do not fail this test.
    for (const Issue& issue : issues.All()) EXPECT_NE(issue.family, "levels") << issue.ToString();
}

TEST(LevelFileRules, ASheetNamingAMemberTwiceIsRefusedNamingSheetRowAndKey) {
    std::random_device rd;
    // The random suffix keeps simultaneous runs from sharing a directory.
    const fs::path dir = fs::temp_directory_path() / ("contentcheck-dup-" + std::to_string(rd()));
    fs::copy(PackageDir, dir, fs::copy_options::recursive);
    const fs::path sheet = dir / SheetFolder / "Item_TbPropMould.json";
    std::string text;
    {
        // The inner block closes the reader before the same file is opened for writing.
        std::ifstream in(sheet);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The second row names its "Id" twice: the JSON library alone would keep the last one.
    const auto first = text.find("\"Id\"");
    // Starting one past the first hit finds the next one. With no hit at all, npos + 1 wraps to 0,
    // the search fails again and the assertion below stops the test.
    const auto second = text.find("\"Id\"", first + 1);
    ASSERT_NE(second, std::string::npos);
    // The new member goes in front of the existing one, giving "Id": 999, "Id": and then the row's
    // own value.
    text.insert(second, "\"Id\": 999, ");
    // The temporary stream is flushed and closed at the end of this statement, so the check reads
    // the complete text.
    std::ofstream(sheet) << text;
    const IssueList issues = CheckDirectory(dir);
    // The issues are already held in memory, so the copy can go before the expectation is
    // evaluated.
    fs::remove_all(dir);
    bool found = false;
    for (const Issue& issue : issues.All())
        found = found || (issue.family == "shape" && issue.sheet == "Item_TbPropMould" &&
                          issue.row.find("row 2") == 0 && issue.field == "Id" &&
                          issue.message.find("appears twice") != std::string::npos);
    EXPECT_TRUE(found) << Describe(issues);
}

}  // namespace
}  // namespace ore::contentcheck
