// Sprites by name from the default package: default first, the loaded sprite after, and only the load for the
// current name applies.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/utils/AsyncSpriteLoader.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "tests/framework/utils/TempDir.hpp"

namespace ore {
namespace {

// Checks how AsyncSpriteLoader hands sprites to an image while its loads finish in later frames.
// FakeImage records the last sprite and material and counts the sprite calls, so a test can tell
// an unchanged image from one set again to the same sprite. The fixture builds an
// editor-simulation package from three small files and makes it the default package. MakeLoader
// returns an inactive object; a test names a sprite, activates the object and steps three frames
// to let the loads arrive.
class FakeImage final : public plat::Component, public ISpriteImage {
public:
    void SetSprite(plat::AssetPtr s) override {
        sprite = std::move(s);
        ++sets;
    }
    void SetMaterial(const std::string& m) override { material = m; }
    std::string Shown() const { return sprite ? sprite->Location() : "(none)"; }
    plat::AssetPtr sprite;
    std::string material;
    int sets = 0;
};

class AsyncSpriteLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::AssetPackages::ResetForTests();
        for (const char* name : {"Icons/gold.png", "Icons/gem.png", "Icons/default.png"}) {
            auto path = dir.Path() / "src/Assets/Game" / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << name;
        }
        auto package = plat::AssetPackages::CreatePackage("DefaultPackage");
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::EditorSimulation;
        params.root = dir.Path() / "src";
        auto init = package->Initialize(params);
        // Initialisation advances with the engine's frames. The limit of 10 keeps a stuck package
        // from hanging the test; the assertion below then fails.
        for (int i = 0; i < 10 && !init->IsDone(); ++i) engine.Step();
        ASSERT_TRUE(init->Succeeded()) << init->Error();
        plat::AssetPackages::SetDefaultPackage(package);
        defaultSprite = package->Load("Assets/Game/Icons/default.png")->Asset();
        ASSERT_TRUE(defaultSprite);
    }
    void TearDown() override { plat::AssetPackages::ResetForTests(); }

    AsyncSpriteLoader* MakeLoader(FakeImage** image) {
        plat::GameObject* g = plat::GameObject::Create("Icon");
        // Kept inactive while it is put together, so that enabling happens only once the image,
        // the defaults and the path are in place.
        g->SetActive(false);
        *image = g->AddComponent<FakeImage>();
        auto* loader = g->AddComponent<AsyncSpriteLoader>();
        loader->defaultSprite = defaultSprite;
        loader->defaultMaterial = "UI/Default";
        loader->spritePath = "Assets/Game/Icons";
        return loader;
    }

    test::TempDir dir;
    plat::Engine engine;
    plat::AssetPtr defaultSprite;
};

TEST_F(AsyncSpriteLoaderTest, ShowsTheDefaultThenTheLoadedSprite) {
    FakeImage* image = nullptr;
    AsyncSpriteLoader* loader = MakeLoader(&image);
    loader->SetSpriteName("gold");  // no target yet: stored only
    EXPECT_EQ(image->sets, 0);
    loader->gameObject()->SetActive(true);  // enabling finds the image and refreshes
    EXPECT_EQ(image->Shown(), "Assets/Game/Icons/default.png");
    EXPECT_EQ(image->material, "UI/Default");
    engine.StepFrames(3);
    EXPECT_EQ(image->Shown(), "Assets/Game/Icons/gold.png");

    int sets = image->sets;
    loader->SetSpriteName("gold");  // the same name changes nothing
    EXPECT_EQ(image->sets, sets);
    // Folder, name and extension make up the location: "gold" became Assets/Game/Icons/gold.png,
    // and "gem.png" must not end in ".png.png".
    loader->SetSpriteName("gem.png");  // ".png" is not added twice
    engine.StepFrames(3);
    EXPECT_EQ(image->Shown(), "Assets/Game/Icons/gem.png");
}

TEST_F(AsyncSpriteLoaderTest, OnlyTheLoadForTheCurrentNameApplies) {
    FakeImage* image = nullptr;
    AsyncSpriteLoader* loader = MakeLoader(&image);
    loader->gameObject()->SetActive(true);
    loader->SetSpriteName("gold");
    // An empty name clears sprite and material at once, without waiting for a frame, and the load
    // already started for gold must not fill the image later.
    loader->SetSpriteName("");  // cleared before gold arrived
    EXPECT_EQ(image->Shown(), "(none)");
    EXPECT_EQ(image->material, "");
    engine.StepFrames(3);
    EXPECT_EQ(image->Shown(), "(none)");

    plat::LogCapture log;
    loader->SetSpriteName("gem");
    // If the stale load were applied, the image would end on gem.png; the default shows that it
    // was dropped and that a failed load leaves the default in place.
    loader->SetSpriteName("missing");  // its load fails; gem's finishes but is stale
    engine.StepFrames(3);
    EXPECT_EQ(image->Shown(), "Assets/Game/Icons/default.png");
}

TEST_F(AsyncSpriteLoaderTest, LoadsStopWithTheComponent) {
    FakeImage* image = nullptr;
    AsyncSpriteLoader* loader = MakeLoader(&image);
    loader->gameObject()->SetActive(true);
    loader->SetSpriteName("gold");
    // Only the loader is destroyed, at once and with its load still open. The image component
    // stays on the object, so the pointer remains valid and keeps the default set earlier.
    plat::Object::DestroyImmediate(loader);
    engine.StepFrames(3);
    EXPECT_EQ(image->Shown(), "Assets/Game/Icons/default.png");
}

}  // namespace
}  // namespace ore
