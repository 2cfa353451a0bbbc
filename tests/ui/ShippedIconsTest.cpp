// Every resource kind, prop and function the sheets name has its icon in the built package's atlases.
#include "framework/startup/ResourceLoader.hpp"
#include "tests/ui/ScreensFixture.hpp"

namespace ore {
namespace {

// Walks three design tables and looks up each row's icon through the game's own resource loader.
// Resource kinds share one fixed atlas, while props and functions name their atlas in the row.
// Misses don't stop the loops, so one run lists them all.
class ShippedIconsTest : public test::ScreensTest {};

TEST_F(ShippedIconsTest, EveryResourcePropAndFunctionHasItsIcon) {
    const std::string iconAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
    auto has = [](const std::string& atlas, const std::string& sprite) {
        return ResourceLoader::LoadAtlasSprite("DefaultPackage", atlas, sprite).has_value();
    };
    int checked = 0;
    for (const auto& row : Benrow::Tables()->TbResourceType()->DataList()) {
        EXPECT_TRUE(has(iconAtlas, row->IconId.Str()))
            << "resource kind " << row->Name.Str() << ": " << row->IconId.Str();
        ++checked;
    }
    for (const auto& row : Benrow::Tables()->TbPropMould()->DataList()) {
        EXPECT_TRUE(has(row->IconId.IconAtlas.Str(), row->IconId.IconName.Str()))
            << "prop " << row->PropName.Str() << ": " << row->IconId.IconName.Str();
        ++checked;
    }
    for (const auto& row : Benrow::Tables()->TbFunctionOpen()->DataList()) {
        EXPECT_TRUE(has(row->Icon.IconAtlas.Str(), row->Icon.IconName.Str()))
            << "function " << row->Name.Str() << ": " << row->Icon.IconName.Str();
        ++checked;
    }
    // Empty tables would pass the loops without checking anything, so a minimum number of rows is
    // required.
    EXPECT_GT(checked, 40);
    // A made-up name must fail, which proves that the lookup can report a missing sprite.
    EXPECT_FALSE(has(iconAtlas, "NoSuchIcon"));
}

}  // namespace
}  // namespace ore
