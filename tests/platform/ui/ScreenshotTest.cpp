// A headless picture of a canvas with an image, a label and a button: the layout and raycasts are the same
// as in a window, and the canvas draws only when a picture is asked for.
#include "UiFixture.hpp"

#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIDraw.hpp"
#include "platform/ui/UIRaycast.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

using namespace plat;
using namespace plat::test;

namespace {

namespace fs = std::filesystem;

// The distinct colours of a PNG and the colour at a point (origin bottom-left).
struct Picture {
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int yUp) const {
        const int y = surface->h - 1 - yUp;
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    size_t Colours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < surface->h; y += 2)
            for (int x = 0; x < surface->w; x += 2) seen.insert(At(x, y));
        return seen.size();
    }
    SDL_Surface* surface = nullptr;
};

class ScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RenderLoop::ResetForTests();
        EventSystem::ResetForTests();
        EventSystem::Install();
        renderer_ = CreateHeadlessRenderer(400, 300);
        RenderLoop::Install(renderer_.get(), Color::Black());
        path_ = (fs::temp_directory_path() / ("ore_ui_shot_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        RenderLoop::ResetForTests();
        renderer_.reset();
        fs::remove(path_);
        UiTest::TearDown();
    }
    std::unique_ptr<Renderer> renderer_;
    std::string path_;
};

}  // namespace

TEST_F(ScreenshotTest, CanvasWithImageLabelAndButtonIsDrawnOnRequest) {
    Image* panel = Box("Panel", canvas_->gameObject(), 20, 20, 360, 260);
    panel->color = Color::Bytes(40, 60, 160);
    Image* icon = Box("Icon", panel->gameObject(), 20, 150, 80, 80);
    icon->spriteName = "Atlas/Icons/icon_gold";  // no such sprite: the placeholder
    GameObject* title = GameObject::CreateUI("Title", panel->gameObject());
    auto* label = title->AddComponent<Label>();
    label->text = "<b>Ore</b> <color=#FFD700>1,250</color>";
    label->fontSize = 28;
    RectTransform* lt = title->rectTransform();
    lt->SetAnchorMin({0, 1});
    lt->SetAnchorMax({1, 1});
    lt->SetPivot({0.5f, 1});
    lt->SetSizeDelta({-140, 60});
    lt->SetAnchoredPosition({60, -20});
    Image* face = Box("Button", panel->gameObject(), 120, 30, 160, 60);
    face->color = Color::Bytes(30, 180, 90);
    face->gameObject()->AddComponent<Button>();

    // Headless frames draw nothing; the raycast works all the same.
    engine_.Step();
    EXPECT_EQ(UIRaycastAll({200, 80}).front().gameObject.Get(), face->gameObject());

    renderer_->SetDrawingEnabled(true);
    RenderLoop::DrawFrame();
    ASSERT_TRUE(renderer_->SaveScreenshot(path_));
    Picture pic(path_);
    ASSERT_NE(pic.surface, nullptr);
    EXPECT_GT(pic.Colours(), 6u);           // not blank: several colours, text among them
    EXPECT_EQ(pic.At(5, 5), 0x000000u);     // the clear colour outside the panel
    EXPECT_EQ(pic.At(30, 30), 0x283CA0u);   // the panel
    EXPECT_EQ(pic.At(150, 60), 0x1EB45Au);  // the button in its normal state
}
