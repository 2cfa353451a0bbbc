// The shipped start-up content builds with the registered components: the launcher template, the first scene
// and the first panels, and the built-in settings put the shipped game in the offline play mode.
#include "framework/startup/AssetBundleDecryptor.hpp"
#include "framework/startup/AssetPackageSettingsData.hpp"
#include "framework/startup/SettingsData.hpp"
#include "framework/startup/SpriteConverter.hpp"
#include "platform/scene/DocumentLoader.hpp"
#include "platform/windows/GlobalWindowManager.hpp"
#include "tests/framework/startup/LoadingView.hpp"
#include "tests/framework/startup/StartupFixture.hpp"
#include "tools/packager/PackageBuilder.hpp"

using namespace ore;

namespace {

TEST(ShippedContentTest, StartUpDocumentsBuildAndTheSettingsSelectOfflineMode) {
    // There is no fixture here, so the test itself clears shared state at its start and again at
    // its end.
    ore::test::ResetEverything();
    plat::Engine engine;
    // Components are registered before any document is built, since the builder has to know the
    // component types that the documents name.
    RegisterStartupComponents();
    LoadingView::Register();
    plat::Resources::SetRoot(std::filesystem::path(ORE_SOURCE_DIR) / "content/resources");

    auto launcher = plat::Resources::Load("UI/Launcher/Launcher");
    ASSERT_NE(launcher, nullptr);
    // The template is built on its own first, so a fault in the launcher shows up here before the
    // scene that contains it is examined.
    auto tree = plat::DocumentLoader::BuildTemplate(launcher->Json(), "UI/Launcher/Launcher");
    plat::GameObject* canvas = tree->transform()->Find("UICanvas")->gameObject();
    EXPECT_EQ(canvas->tag(), "UICanvas");
    EXPECT_NE(canvas->GetComponent<plat::GlobalWindowManager>(), nullptr);
    EXPECT_EQ(tree->transform()->Find("Main Camera")->gameObject()->tag(), "MainCamera");

    auto scene = plat::Resources::Load("Scenes/Launch");
    ASSERT_NE(scene, nullptr);
    auto built = plat::DocumentLoader::BuildScene(scene->Json(), "Scenes/Launch");
    // The scene must consist of one root; the checks below look for the camera and the canvas
    // under it.
    ASSERT_EQ(built.roots.size(), 1u);
    plat::Transform* camera = built.roots[0]->transform()->Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // This compares the direct parent and not just the ancestry, so a camera placed one level
    // deeper would fail.
    EXPECT_EQ(camera->gameObject()->parent(),
              built.roots[0].get());  // the launcher root is the camera's parent
    EXPECT_NE(built.roots[0]
                  ->transform()
                  ->Find("UICanvas")
                  ->gameObject()
                  ->GetComponent<plat::GlobalWindowManager>(),
              nullptr);

    // The JSON is converted straight into the settings type, so a file that does not fit it throws
    // here and fails the test.
    auto settings = plat::Resources::Load("DravikSettings")->Json().get<SettingsData>();
    EXPECT_TRUE(settings.mvvmEnabled && settings.panelKitEnabled && settings.panelLoaderEnabled);
    auto assets = plat::Resources::Load("DravikAssetSettings")->Json().get<AssetPackageSettingsData>();
    EXPECT_EQ(assets.releasesPlayMode, plat::PlayMode::Offline);
    EXPECT_EQ(assets.defaultPackageName, "DefaultPackage");
    // rfind with position 0 can match at the start alone, which makes this a prefix test: it gives
    // 0 for an https address and npos otherwise.
    EXPECT_EQ(assets.defaultHostServer.rfind("https://", 0), 0u);

    tools::PackageBuildOptions options;
    options.source = std::filesystem::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage";
    // No output folder is set, because the builder is asked here just for the manifest of the
    // shipped sources.
    options.listOnly = true;
    plat::PackageManifest manifest = tools::BuildPackage(options);
    // Panels are looked up by the short names used to open them, so a missing or renamed entry is
    // caught here.
    for (const char* panel : {"Logo", "LoadingView"}) {
        const plat::ManifestEntry* entry = manifest.Find(panel);
        ASSERT_NE(entry, nullptr) << panel;
        // The entry's first file is read directly from the source folder, so no package has to be
        // initialized for this check.
        auto path = std::filesystem::path(options.source) / entry->Files().front()->file;
        std::ifstream in(path);
        auto doc = nlohmann::json::parse(in);
        auto panelTree = plat::DocumentLoader::BuildTemplate(doc, panel);
        // The root object of the document has to bear the panel's own name.
        EXPECT_EQ(panelTree->name(), panel);
    }
    ore::test::ResetEverything();
}

}  // namespace

namespace {

// The converter knows a single key, 1, so the other lookups show what a miss gives.
TEST(SpriteConverterTest, KeysGiveTheirSpritesAndNothingConvertsBack) {
    plat::Sprite gold{"gold", {}, nullptr};
    SpriteConverter<int> converter({{1, gold}});
    EXPECT_EQ(converter.Convert(1)->name, "gold");
    // An unknown key and an absent key both give an empty optional and do not throw.
    EXPECT_FALSE(converter.Convert(2).has_value());
    EXPECT_FALSE(converter.Convert(std::nullopt).has_value());
    // Conversion runs one way: even a sprite that is in the map cannot be turned back into its
    // key.
    EXPECT_THROW(converter.ConvertBack(gold), std::logic_error);
    // Reading a file as text through the decryptor is refused with the same exception type.
    EXPECT_THROW(AssetBundleDecryptor().ReadFileText("a"), std::logic_error);
}

}  // namespace
