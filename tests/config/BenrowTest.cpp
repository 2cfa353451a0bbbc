// The holder and the static entry: the fixed load order, lazy first build, rebuilds that replace the holder
// while whatever readers kept stays valid, and failed builds that leave the holder as it was.
#include "SheetFixtures.hpp"
#include "config/Benrow.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ore {
namespace {

// The order is part of what is tested: it is compared with the recorded loads and with
// Tables::SheetNames(). The counts below follow from it: 27 sheets in all, with Level_TbChapter as
// the 19th.
const std::vector<std::string> kLoadOrder = {"TbTextInfo",
                                             "GSystem_TbStoreGoods",
                                             "GSystem_TbAchievementMould",
                                             "GSystem_TbFunctionOpen",
                                             "GSystem_TbDailyTask",
                                             "GSystem_TbStoreChest",
                                             "GSystem_TbWheelFortune",
                                             "GSystem_TbFunctionHelp",
                                             "GSystem_TbFunctionPublicity",
                                             "GSystem_TbRechargeTier",
                                             "GSystem_TbPiggyBank",
                                             "Item_TbChestMould",
                                             "Item_TbPropMould",
                                             "Item_TbResourceType",
                                             "Item_TbSceneReward",
                                             "Item_TbSceneRewardDrop",
                                             "Item_TbRandomReward",
                                             "Level_TbLevelUnit",
                                             "Level_TbChapter",
                                             "Card_TbCardLevelUp",
                                             "Card_TbCardMould",
                                             "Config_TbDataConfig",
                                             "Zombie_TbZombieSummon",
                                             "Zombie_TbZombieMould",
                                             "Building_TbBuildingLevelUp",
                                             "Building_TbBuildingMould",
                                             "Building_TbMortar"};

// Builds one chapter row in which only the id and the asset path vary. The path is inserted
// without escaping, so it must not contain quotes or backslashes.
std::string ChapterRow(int id, const char* asset) {
    return "{\"Id\":" + std::to_string(id) +
           R"(,"PlayType":1,"LevelId":1,"LevelNumber":1,"NextLevelId":0,"NextLevelPreview":[],"LevelAsset":")" +
           asset + "\"}";
}

class BenrowTest : public ::testing::Test {
protected:
    // The holder and the loader are static and would carry over from one test to the next, so both
    // ends of each test reset them.
    void SetUp() override { Benrow::ResetForTests(); }
    void TearDown() override { Benrow::ResetForTests(); }
};

TEST_F(BenrowTest, PreloadReadsAllSheetsInTheFixedOrder) {
    test::RecordingLoader loader{test::MinimalSheets()};
    Benrow::SetLoader(loader.Loader());
    Benrow::Preload();
    EXPECT_EQ(*loader.calls, kLoadOrder);
    EXPECT_EQ(std::vector<std::string>(Tables::SheetNames().begin(), Tables::SheetNames().end()), kLoadOrder);

    auto tables = Benrow::Tables();
    ASSERT_NE(tables, nullptr);
// ORE_CONFIG_TABLES applies this macro to each table name, so a table added to that list is
// checked here as well; #T names the one that fails.
#define ORE_EXPECT_TABLE(T) EXPECT_NE(tables->T(), nullptr) << #T;
    ORE_CONFIG_TABLES(ORE_EXPECT_TABLE)
#undef ORE_EXPECT_TABLE
    EXPECT_EQ(loader.calls->size(), 27u);  // Tables() served the preloaded holder
}

TEST_F(BenrowTest, FirstAccessBuildsOnceAndPreloadAlwaysRebuilds) {
    test::RecordingLoader loader{test::MinimalSheets()};
    Benrow::SetLoader(loader.Loader());
    auto first = Benrow::Tables();
    // The same pointer means that the second access reused the holder, and the count below
    // confirms that no sheet was read again.
    EXPECT_EQ(Benrow::Tables(), first);
    EXPECT_EQ(loader.calls->size(), 27u);
    Benrow::Preload();
    // Twice 27: Preload read every sheet again although a holder was already present.
    EXPECT_EQ(loader.calls->size(), 54u);
    EXPECT_NE(Benrow::Tables(), first);
}

TEST_F(BenrowTest, ServesRecordsByKeyAndInSheetOrderAndKeptRecordsOutliveTheHolder) {
    test::SheetSet sheets = test::MinimalSheets();
    // Id 2 comes before id 1 so that sheet order and key order differ: DataList must start with 2
    // while Get(1) finds the second row.
    sheets["Level_TbChapter"] = "[" + ChapterRow(2, "old/B") + "," + ChapterRow(1, "old/A") + "]";
    // The RecordingLoader is a temporary that is gone before Preload runs, so the function taken
    // from it must work without it.
    Benrow::SetLoader(test::RecordingLoader{sheets}.Loader());
    Benrow::Preload();

    // Both the single record and its whole table are kept, since each must survive the rebuild by
    // its own shared ownership.
    std::shared_ptr<const Chapter> kept = Benrow::Tables()->TbChapter()->Get(1);
    std::shared_ptr<const TbChapter> keptTable = Benrow::Tables()->TbChapter();
    const auto& list = keptTable->DataList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Id, 2);
    EXPECT_EQ(list[1]->LevelAsset.Str(), "old/A");

    // The new sheet has one row and no id 2, so the two rows and the id 2 read at the end can only
    // come from the old table.
    sheets["Level_TbChapter"] = "[" + ChapterRow(1, "new/A") + "]";
    Benrow::SetLoader(test::RecordingLoader{sheets}.Loader());
    Benrow::Preload();
    EXPECT_EQ(Benrow::Tables()->TbChapter()->Get(1)->LevelAsset.Str(), "new/A");
    // The replaced holder is gone, yet what was taken from it still reads.
    EXPECT_EQ(kept->LevelAsset.Str(), "old/A");
    EXPECT_EQ(keptTable->DataList().size(), 2u);
    EXPECT_EQ(keptTable->Get(2)->LevelAsset.Str(), "old/B");
}

TEST_F(BenrowTest, FailedBuildKeepsTheHolderAndTheNextAccessStartsOver) {
    test::SheetSet sheets = test::MinimalSheets();
    // Valid JSON, but row 0 is a number where an object is needed, so the failure comes from
    // reading the row and not from parsing the text.
    sheets["Level_TbChapter"] = "[1]";
    test::RecordingLoader broken{sheets};
    Benrow::SetLoader(broken.Loader());
    plat::LogCapture log;
    EXPECT_THROW(Benrow::Tables(), ConfigError);
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Error, "[Config] sheet Level_TbChapter: row 0: invalid-cast error"));
    // Stopped at the broken sheet (19th); nothing after it was read.
    ASSERT_EQ(broken.calls->size(), 19u);
    EXPECT_EQ(broken.calls->back(), "Level_TbChapter");
    EXPECT_THROW(Benrow::Tables(), ConfigError);
    // Two attempts of 19 reads each. Nothing is kept from the failed build, so index 19 is the
    // first read of the second attempt.
    ASSERT_EQ(broken.calls->size(), 38u);
    EXPECT_EQ((*broken.calls)[19], "TbTextInfo");  // the retry reads from the first sheet again

    // With a good holder current, a failing Preload leaves it in place.
    test::RecordingLoader good{test::MinimalSheets()};
    Benrow::SetLoader(good.Loader());
    // The failed builds left no holder, so this access builds one with the good loader.
    auto current = Benrow::Tables();
    // Changing the loader does not touch the current holder; it matters only at the next build.
    Benrow::SetLoader(broken.Loader());
    EXPECT_THROW(Benrow::Preload(), ConfigError);
    // The broken loader is still set, so this access succeeds only because it returns the existing
    // holder without building.
    EXPECT_EQ(Benrow::Tables(), current);
}

TEST_F(BenrowTest, WithoutALoaderEverySheetIsMissing) {
    plat::LogCapture log;
    // Caught by hand because the error's kind and sheet are checked too. The sheet named is the
    // first in the load order, where the build stops.
    try {
        Benrow::Tables();
        ADD_FAILURE() << "built without sheets";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.Kind(), ConfigErrorKind::NullReference);
        EXPECT_EQ(e.Sheet(), "TbTextInfo");
    }
    EXPECT_TRUE(log.Contains("[Config] sheet TbTextInfo: null-reference error: asset not found"));
}

TEST_F(BenrowTest, AssetLoaderAsksForThePackageLocationOfEachSheet) {
    std::vector<std::string> locations;
    test::SheetSet sheets = test::MinimalSheets();
    // The lambda refers to locals of this test, so it may be called only while the body runs;
    // TearDown clears the loader before another test can use it.
    Benrow::SetLoader(AssetSheetLoader([&](std::string_view location) -> std::optional<std::string> {
        locations.emplace_back(location);
        std::string_view name = location;
        name.remove_prefix(std::string_view("Assets/MorvaneAssets/Packages/Sheets/").size());
        // Five characters for ".json": with the folder prefix removed as well,
        // ".../Sheets/TbTextInfo.json" becomes "TbTextInfo".
        name.remove_suffix(5);
        // at() throws for a name that is not in the set, so a wrongly built location fails the
        // preload instead of passing as a missing sheet.
        return sheets.at(std::string(name));
    }));
    Benrow::Preload();
    ASSERT_EQ(locations.size(), 27u);
    EXPECT_EQ(locations.front(), "Assets/MorvaneAssets/Packages/Sheets/TbTextInfo.json");
    EXPECT_EQ(locations.back(), "Assets/MorvaneAssets/Packages/Sheets/Building_TbMortar.json");
}

}  // namespace
}  // namespace ore
