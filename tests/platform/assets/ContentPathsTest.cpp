/*
 * Fixes where content, built packages, source packages and the cache are looked for, first with
 * folders set by hand and then with the defaults of the build tree. The second test loads every
 * entry of the real default package, so it also fails when packed content and manifest disagree.
 */
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "tests/platform/assets/AssetFixture.hpp"

#include <gtest/gtest.h>

using namespace plat;
namespace fs = std::filesystem;

TEST(ContentPaths, ExplicitFolderWinsAndPackagesLieBelowIt) {
    ore::test::AssetSystemReset reset;
    ContentPaths::SetContentDir("/opt/game/content");
    EXPECT_EQ(ContentPaths::ResourcesDir(), fs::path("/opt/game/content/resources"));
    EXPECT_EQ(ContentPaths::BuiltPackageDir("DefaultPackage"),
              fs::path("/opt/game/content/packages/DefaultPackage"));
    // Source packages are found below the source tree even when a content folder has been set.
    EXPECT_EQ(ContentPaths::SourcePackageDir("DefaultPackage"),
              fs::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage");
    ContentPaths::SetCacheDir("/tmp/c");
    EXPECT_EQ(ContentPaths::CacheDir(), fs::path("/tmp/c"));
}

// The build step packs content/packages into the build tree, where the program finds it without options.
TEST(ContentPaths, BuiltDefaultPackageLoadsWhole) {
    ore::test::AssetSystemReset reset;
    const fs::path built = fs::path(ORE_BINARY_DIR) / "content";
    ASSERT_TRUE(fs::exists(built / "packages/DefaultPackage/manifest.json"))
        << "the content has not been built";
    EXPECT_EQ(ContentPaths::ContentDir(), built);
    auto package = AssetPackages::CreatePackage("DefaultPackage");
    PackageInitParameters params;
    // The root is left unset, so the package has to find its folder through ContentPaths.
    params.playMode = PlayMode::Offline;
    auto init = package->Initialize(params);
    AssetPackages::Update();
    ASSERT_TRUE(init->Succeeded()) << init->Error();
    for (const auto& entry : package->Manifest()->Entries()) {
        auto handle = package->Load(entry.Location());
        EXPECT_TRUE(handle->Succeeded()) << handle->Error();
    }
}
