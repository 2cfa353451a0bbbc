// A picture of the first level as the game's camera sees it, from the built package's templates and atlases:
// the ground and the cell tiles under the units, every unit drawn with its sprite (none as a placeholder), a
// miner and a coin of a run in progress among them. The picture is kept in the build folder to be looked at
// (mine_level1.png).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/PackageSprites.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/WorldDraw.hpp"
#include "state/ChapterHandler.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/MineGroundView.hpp"

using namespace ore;

namespace {

class MinePictureTest : public ore::test::WorldTest {
protected:
    void TearDown() override {
        plat::Image::SetSpriteResolver(nullptr);
        plat::WorldDraw::ResetForTests();
        plat::RenderLoop::ResetForTests();
        WorldTest::TearDown();
    }
};

// The share of sampled pixels within a small distance of the colour.
double Share(SDL_Surface* s, int r, int g, int b) {
    long hits = 0, total = 0;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; y += 2) {
        for (int x = 0; x < s->w; x += 2) {
            const uint8_t* p = px + y * s->pitch + x * 4;
            ++total;
            if (std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8) ++hits;
        }
    }
    return static_cast<double>(hits) / static_cast<double>(total);
}

TEST_F(MinePictureTest, TheFirstLevelIsDrawnWithItsTilesAndUnits) {
    OpenPackage(std::string(ORE_BINARY_DIR) + "/content/packages/DefaultPackage");
    plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(plat::AssetPackages::DefaultPackage()));
    auto renderer = plat::CreateHeadlessRenderer(1080, 1920);
    renderer->SetDrawingEnabled(true);
    plat::RenderLoop::Install(renderer.get());
    plat::WorldDraw::Install();
    gridObject->AddComponent<MineGroundView>();

    const LevelData level = LevelData::Load(ChapterHandler::Instance().GetByChapter(0)[0]->LevelAsset.Str());
    Home().CurrentLv.Set(0);
    Home().ResetGridInfo(level.Layouts());
    Home().SceneGrids.Set({0, 4, 3}, SceneGridInfoComposer::ComposeCharacter(1));
    Home().SceneGrids.Set(
        {0, 5, 2}, SceneGridInfoComposer::ComposePickUps("DropCoin_1x1", "", 0, LevelUnitType::Coin,
                                                         LevelUnitType::Coin, 0, "5", false, {0, 5, 2}));
    Home().ResetPostGridInfo();
    grid->SetUp(0, 0)->Load(&level);

    // The launch scene's camera over segment 0.
    plat::GameObject* cam = plat::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 11.3f, grid->GetCameraZOffsetOfSegment(0)});
    cam->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(50, 0, 0))));
    auto* camera = cam->AddComponent<plat::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.6f;

    int placeholders = 0;
    for (plat::SpriteRenderer* s : plat::GameObject::FindObjectsOfType<plat::SpriteRenderer>())
        if (!s->sprite()) ++placeholders, ADD_FAILURE() << "no sprite " << s->spriteName;
    EXPECT_EQ(placeholders, 0);

    plat::RenderLoop::DrawFrame();
    EXPECT_GT(plat::WorldDraw::LastDrawnQuads(), 100);  // two segments of tiles, the grounds, the units
    const std::string path = std::string(ORE_BINARY_DIR) + "/mine_level1.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_GT(Share(s, 0x8a, 0x6a, 0x45), 0.05);   // the cell tiles' wood
    EXPECT_GT(Share(s, 0x6e, 0x60, 0x7f), 0.005);  // the ores' rock
    SDL_FreeSurface(s);
}

}  // namespace
