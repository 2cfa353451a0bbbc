// A picture of a confirmation tip over the loading screen, drawn off-screen at 1080x1920 with the package's
// art and written to <build>/tests/ui/tip_over_loading.png; the frame must show the art (not one flat
// colour).
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/screen/PanelKitExt.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

namespace ore {
namespace {

class ScreenshotTest : public test::ScreensTest {
protected:
    void TearDown() override {
        plat::RenderLoop::ResetForTests();
        plat::UIDraw::ResetForTests();
        ScreensTest::TearDown();
    }
};

TEST_F(ScreenshotTest, ATipOverTheLoadingScreenDrawsWithTheGamesArt) {
    auto renderer = plat::CreateHeadlessRenderer(1080, 1920);
    renderer->SetDrawingEnabled(true);
    plat::RenderLoop::Install(renderer.get());
    plat::UIDraw::Install();
    ASSERT_NE(plat::PanelKit::OpenPanel("LoadingView", plat::PanelLevel::System), nullptr);
    PanelKitExt::ShowConfirmTips("LOG OUT", "You have typed a message. Leave without sending it?", nullptr,
                                 nullptr);
    Step(2);
    plat::RenderLoop::DrawFrame();
    const std::string path = std::string(ORE_BINARY_DIR) + "/tests/ui/tip_over_loading.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    std::set<uint32_t> colours;
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; y += 7) {
        for (int x = 0; x < s->w; x += 7) colours.insert(px[y * (s->pitch / 4) + x] & 0xF0F0F0F0u);
    }
    SDL_FreeSurface(s);
    EXPECT_GT(colours.size(), 40u);  // frames, buttons, text and the dimmed logo, not a blank frame
}

}  // namespace
}  // namespace ore
