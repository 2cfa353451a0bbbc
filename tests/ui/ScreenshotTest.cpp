// A picture of a confirmation tip over the loading screen, drawn off-screen at 1080x1920 with the package's
// art and written to <build>/tests/ui/tip_over_loading.png; the frame must show the art (not one flat
// colour).
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "state/commands/ScreenService.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "ui/screen/PanelKitExt.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

namespace ore {
namespace {

// Renders real screens through a headless renderer, saves them as PNG files, and reads the files
// back to count coarse colours as evidence that art was drawn. A test creates its own renderer,
// installs it in the render loop, installs the UI drawing, and only then opens panels and steps
// frames. The picture is taken by an explicit draw just before saving, so it shows the state after
// those frames. The render loop and UI drawing are shared global state, so teardown resets both
// before the inherited teardown runs.
class ScreenshotTest : public test::EntryTest {
protected:
    // Draws the frame into <build>/tests/ui/<name>.png and counts its distinct colours (coarsely).
    size_t Shoot(plat::Renderer& renderer, const std::string& name) {
        plat::RenderLoop::DrawFrame();
        const std::string path = std::string(ORE_BINARY_DIR) + "/tests/ui/" + name + ".png";
        // A failed save or load returns 0, which the callers' "more than 40" check reports as a
        // failure.
        if (!renderer.SaveScreenshot(path)) return 0;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return 0;
        // Converting to a fixed 32-bit format lets the pixels be read as uint32_t whatever format
        // the PNG was decoded to.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::set<uint32_t> colours;
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        // Every 7th pixel both ways is enough: 155 x 275 = 42,625 samples at 1080x1920. The mask
        // keeps the top four bits of each channel, so 0x12 and 0x1F count as one shade. The pitch
        // is in bytes, hence the division by 4 to get the row stride in pixels.
        for (int y = 0; y < s->h; y += 7)
            for (int x = 0; x < s->w; x += 7) colours.insert(px[y * (s->pitch / 4) + x] & 0xF0F0F0F0u);
        SDL_FreeSurface(s);
        return colours.size();
    }
    void TearDown() override {
        // The loop was given a raw pointer to a renderer owned by the test body, which has ended
        // by now, so it is reset before the rest of the teardown.
        plat::RenderLoop::ResetForTests();
        plat::UIDraw::ResetForTests();
        EntryTest::TearDown();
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

TEST_F(ScreenshotTest, TheHubTheRevealTheOfflineClaimAndTheRatingDrawWithTheGamesArt) {
    auto renderer = plat::CreateHeadlessRenderer(1080, 1920);
    renderer->SetDrawingEnabled(true);
    plat::RenderLoop::Install(renderer.get());
    plat::UIDraw::Install();
    // The balances are set before the hub opens, so they are in place for whatever it reads on
    // opening.
    Currency().GoldCoins().Set(BNumber(12345));
    Currency().Gems().Set(BNumber(80));
    ASSERT_NE(plat::PanelKit::OpenPanel("HomeView", plat::PanelLevel::View), nullptr);
    ASSERT_NE(plat::PanelKit::OpenPanel("UIFXView", plat::PanelLevel::Screen), nullptr);
    Step(2);
    EXPECT_GT(Shoot(*renderer, "hub"), 40u);

    // The list opens first and the reveal second; closing the reveal then leaves the list for the
    // next picture.
    ScreenService::Current()->OpenUnboxingList({});
    ScreenService::Current()->OpenUnboxingOpen(
        UnboxingOpenViewData{{RuntimeReward{1, 0, "1500", 0}, RuntimeReward{2, 0, "20", 0}}, 0});
    Step(2);
    EXPECT_GT(Shoot(*renderer, "reveal"), 40u);
    plat::PanelKit::ClosePanel("UnboxingOpenView");
    Step(2);
    EXPECT_GT(Shoot(*renderer, "reveal_list"), 40u);
    plat::PanelKit::ClosePanel("UnboxingListView");

    ASSERT_NE(plat::PanelKit::OpenPanel("OfflineEarningsView", plat::PanelLevel::View), nullptr);
    // 1.2 s is 72 frames, against the two frames given to the other screens.
    StepSeconds(1.2f);
    EXPECT_GT(Shoot(*renderer, "offline"), 40u);
    plat::PanelKit::ClosePanel("OfflineEarningsView");
    ASSERT_NE(plat::PanelKit::OpenPanel("HavingFunView", plat::PanelLevel::View), nullptr);
    Step(2);
    EXPECT_GT(Shoot(*renderer, "rating"), 40u);
}

}  // namespace
}  // namespace ore
