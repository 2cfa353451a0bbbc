// The world drawn through the main camera: sprites of an atlas projected through the camera's matrices,
// the ground under everything, billboards far to near, off-screen and hidden sprites skipped, and a camera
// with a target texture drawing into it instead of onto the screen.
#include "platform/assets/AssetObject.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/WorldDraw.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace plat;

namespace {

namespace fs = std::filesystem;

// An atlas of three 8x8 sprites: "red", "green", "blue".
AssetPtr MakeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_RGBA32);
    const uint32_t colours[] = {SDL_MapRGBA(s->format, 255, 0, 0, 255),
                                SDL_MapRGBA(s->format, 0, 255, 0, 255),
                                SDL_MapRGBA(s->format, 0, 0, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect r{i * 8, 0, 8, 8};
        SDL_FillRect(s, &r, colours[i]);
    }
    const fs::path png =
        fs::temp_directory_path() / ("ore_world_atlas_" + std::to_string(::getpid()) + ".png");
    IMG_SavePNG(s, png.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(png);
    const std::string table =
        R"({"sprites": {"red": {"x": 0, "y": 0, "w": 8, "h": 8}, "green": {"x": 8, "y": 0, "w": 8, "h": 8},)"
        R"( "blue": {"x": 16, "y": 0, "w": 8, "h": 8}}})";
    return AssetObject::Create("Atlas/Test.png", AssetKind::Atlas, table, bytes.str());
}

class WorldDrawTest : public ::testing::Test {
protected:
    WorldDrawTest() : engine_(std::make_unique<HeadlessHost>(200, 200)) {}
    void SetUp() override {
        RenderLoop::ResetForTests();
        WorldDraw::ResetForTests();
        renderer_ = CreateHeadlessRenderer(200, 200);
        renderer_->SetDrawingEnabled(true);
        RenderLoop::Install(renderer_.get());
        WorldDraw::Install();
        atlas_ = MakeAtlas();
        Image::SetSpriteResolver([atlas = atlas_](const std::string& key) -> std::optional<plat::Sprite> {
            const std::string prefix = "Atlas/Test.png/";
            if (key.rfind(prefix, 0) != 0) return std::nullopt;
            const std::string name = key.substr(prefix.size());
            if (auto r = atlas->FindSprite(name)) return plat::Sprite{name, *r, atlas};
            return std::nullopt;
        });
        // Looking straight down at the ground from 10 units up, +z towards the top of the picture.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 10, 0});
        cam->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        camera_ = cam->AddComponent<Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 5;  // 10 world units over 200 pixels: 20 px a unit
        camera_->backgroundColor = Color::Black();
    }
    void TearDown() override {
        Image::SetSpriteResolver(nullptr);
        WorldDraw::ResetForTests();
        RenderLoop::ResetForTests();
    }

    SpriteRenderer* Put(const std::string& name, glm::vec3 at, SpriteMode mode, glm::vec2 size,
                        int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->spriteName = "Atlas/Test.png/" + name;
        s->mode = mode;
        s->size = size;
        s->pivot = {0.5f, 0.5f};
        s->sortingOrder = order;
        return s;
    }
    // The colour at a pixel (origin bottom-left) of the output.
    uint32_t At(int x, int yUp) {
        const fs::path png =
            fs::temp_directory_path() / ("ore_world_shot_" + std::to_string(::getpid()) + ".png");
        renderer_->SaveScreenshot(png.string());
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        fs::remove(png);
        const auto* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - yUp) * s->pitch + x * 4;
        const uint32_t c = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        SDL_FreeSurface(s);
        return c;
    }

    Engine engine_;
    std::unique_ptr<Renderer> renderer_;
    AssetPtr atlas_;
    Camera* camera_ = nullptr;
};

TEST_F(WorldDrawTest, SpritesLandWhereTheCameraSeesTheirPositions) {
    Put("red", {-2.5f, 0, 2.5f}, SpriteMode::Flat, {1, 1});   // up and left of the centre
    Put("blue", {2.5f, 0, -2.5f}, SpriteMode::Flat, {1, 1});  // down and right
    RenderLoop::DrawFrame();
    EXPECT_EQ(At(50, 150), 0xff0000u);
    EXPECT_EQ(At(150, 50), 0x0000ffu);
    EXPECT_EQ(At(100, 100), 0x000000u);  // the background
    EXPECT_EQ(WorldDraw::LastDrawnQuads(), 2);
}

TEST_F(WorldDrawTest, TheGroundLiesUnderUnitsAndNearerBillboardsCoverFartherOnes) {
    struct Case {
        const char* name;
        float redZ, greenZ;  // billboards at the centre; the one with the lower z is nearer a tilted camera
        uint32_t expected;
    };
    camera_->transform()->SetPosition({0, 10, -10});
    camera_->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
    camera_->orthographic = false;
    for (const Case& c :
         {Case{"red nearer", -0.1f, 0.1f, 0xff0000u}, Case{"green nearer", 0.1f, -0.1f, 0x00ff00u}}) {
        SCOPED_TRACE(c.name);
        // The flat blue ground is added last and with the highest order: it still goes under both.
        SpriteRenderer* red = Put("red", {0, 0, c.redZ}, SpriteMode::Billboard, {2, 2});
        SpriteRenderer* green = Put("green", {0, 0, c.greenZ}, SpriteMode::Billboard, {2, 2});
        SpriteRenderer* ground = Put("blue", {0, 0, 0}, SpriteMode::Flat, {20, 20}, 99);
        RenderLoop::DrawFrame();
        EXPECT_EQ(At(100, 100), c.expected);
        EXPECT_EQ(At(100, 5), 0x0000ffu);  // ground where no unit stands
        for (SpriteRenderer* s : {red, green, ground}) Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(WorldDrawTest, OffScreenBehindAndInactiveSpritesAreSkipped) {
    Put("red", {0, 0, 0}, SpriteMode::Flat, {1, 1});
    Put("green", {40, 0, 0}, SpriteMode::Flat, {1, 1});  // off the picture
    Put("green", {0, 20, 0}, SpriteMode::Flat, {1, 1});  // above (behind) the camera
    Put("blue", {1, 0, 0}, SpriteMode::Flat, {1, 1})->gameObject()->SetActive(false);
    SpriteRenderer* disabled = Put("blue", {2, 0, 0}, SpriteMode::Flat, {1, 1});
    disabled->SetEnabled(false);
    RenderLoop::DrawFrame();
    EXPECT_EQ(WorldDraw::LastDrawnQuads(), 1);
}

TEST_F(WorldDrawTest, AMissingSpriteDrawsItsPlaceholderAndGameSourcesAddQuads) {
    Put("nothing", {0, 0, 0}, SpriteMode::Flat, {4, 4});
    const int id = WorldDraw::AddSource([this](WorldDrawList& list) {
        static const plat::Sprite green{"green", *atlas_->FindSprite("green"), atlas_};
        list.AddFlat(&green, "green", {3, 0, 3}, {1, 1}, Color::White());
    });
    RenderLoop::DrawFrame();
    EXPECT_NE(At(100, 100), 0x000000u);  // the grey placeholder box
    EXPECT_EQ(At(160, 160), 0x00ff00u);
    WorldDraw::RemoveSource(id);
    RenderLoop::DrawFrame();
    EXPECT_EQ(At(160, 160), 0x000000u);
}

TEST_F(WorldDrawTest, ACameraWithATargetTextureDrawsIntoItAndTheScreenShowsTheMainCamera) {
    GameObject* g = GameObject::Create("Map Camera");
    g->transform()->SetPosition({0, 10, 0});
    g->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    auto* mapCamera = g->AddComponent<Camera>();
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = 1;  // sees only the middle
    mapCamera->backgroundColor = Color::Bytes(0, 0, 255);
    mapCamera->targetTexture = renderer_->CreateRenderTarget(16, 16);
    ASSERT_NE(mapCamera->targetTexture, 0u);
    Put("red", {0, 0, 0}, SpriteMode::Flat, {1, 1});
    RenderLoop::DrawFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer_->ReadTargetPixels(mapCamera->targetTexture, px));
    auto rgb = [&](int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * 16 + static_cast<size_t>(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(rgb(8, 8), 0xff0000u);     // the sprite fills the middle half of the texture
    EXPECT_EQ(rgb(0, 0), 0x0000ffu);     // its background around it
    EXPECT_EQ(At(100, 100), 0xff0000u);  // the main camera still draws the screen
    EXPECT_EQ(At(5, 5), 0x000000u);
    EXPECT_EQ(renderer_->RenderTarget(), 0u);  // drawing ends on the output
}

}  // namespace
