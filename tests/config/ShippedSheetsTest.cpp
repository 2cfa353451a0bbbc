// The sheets shipped in the default package load into the tables.
#include "config/Tables.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ore {
namespace {

// Existence is checked for every sheet name before the tables are built, so a missing file stops
// the test with its name instead of surfacing inside the Tables constructor.
TEST(ShippedSheets, DefaultPackageSheetsLoad) {
    const std::filesystem::path dir = std::filesystem::path(ORE_SOURCE_DIR) /
                                      "content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets";
    for (std::string_view name : Tables::SheetNames())
        ASSERT_TRUE(std::filesystem::exists(dir / (std::string(name) + ".json")))
            << "sheet missing: " << name;

    Tables tables(DirectorySheetLoader(dir));
    // The constants sheet is a single record with no list to measure, so a positive value stands
    // in for "not empty".
    EXPECT_GT(tables.TbDataConfig()->ZombieLimitNum(), 0);
    EXPECT_FALSE(tables.TbChapter()->DataList().empty());
    EXPECT_FALSE(tables.TbLevelUnit()->DataList().empty());
    EXPECT_FALSE(tables.TbZombieMould()->DataList().empty());
    EXPECT_FALSE(tables.TbZombieSummon()->DataList().empty());
    EXPECT_FALSE(tables.TbBuildingMould()->DataList().empty());
    EXPECT_FALSE(tables.TbStoreGoods()->DataList().empty());
}

TEST(ShippedSheets, DirectoryLoaderRefusesNamesThatAreNotPlain) {
    const std::filesystem::path dir = std::filesystem::path(ORE_SOURCE_DIR) / "content";
    SheetLoader loader = DirectorySheetLoader(dir);
    // A refused name gives nullopt, not an exception. The absolute case needs its own check:
    // joining a directory with an absolute path drops the directory.
    EXPECT_FALSE(loader("../CMakeLists").has_value());
    EXPECT_FALSE(loader("/etc/passwd").has_value());
    EXPECT_FALSE(loader("").has_value());
}

}  // namespace
}  // namespace ore
