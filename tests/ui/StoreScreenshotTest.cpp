// Pictures of the card, store, offer and boost screens in play-like states, drawn off-screen at 1080x1920
// with the package's art and written to <build>/tests/ui/screens/<name>.png; every picture must show the art
// (many colours), not a blank or flat frame.
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "state/rules/CardHandler.hpp"
#include "tests/ui/StoreFixture.hpp"
#include "ui/cards/CardInfoView.hpp"
#include "ui/cards/CardListView.hpp"
#include "ui/screen/ShopPopperView.hpp"
#include "ui/shop/OfferPopups.hpp"
#include "ui/shop/QuickBuyViews.hpp"
#include "ui/shop/ShopChestViews.hpp"
#include "ui/shop/TimeSkipViews.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <set>

namespace ore {
namespace {

class StoreScreenshotTest : public test::StoreScreensTest {
protected:
    std::unique_ptr<plat::Renderer> renderer;
    void SetUp() override {
        StoreScreensTest::SetUp();
        renderer = plat::CreateHeadlessRenderer(1080, 1920);
        renderer->SetDrawingEnabled(true);
        plat::RenderLoop::Install(renderer.get());
        plat::UIDraw::Install();
        std::filesystem::create_directories(Dir());
    }
    void TearDown() override {
        plat::RenderLoop::ResetForTests();
        plat::UIDraw::ResetForTests();
        StoreScreensTest::TearDown();
    }
    static std::string Dir() { return std::string(ORE_BINARY_DIR) + "/tests/ui/screens"; }
    // Draws the frame, saves it and checks that it is not blank.
    void Shot(const std::string& name) {
        Step(3);
        plat::RenderLoop::DrawFrame();
        const std::string path = Dir() + "/" + name + ".png";
        ASSERT_TRUE(renderer->SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::set<uint32_t> colours;
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        for (int y = 0; y < s->h; y += 7)
            for (int x = 0; x < s->w; x += 7) colours.insert(px[y * (s->pitch / 4) + x] & 0xF0F0F0F0u);
        SDL_FreeSurface(s);
        EXPECT_GT(colours.size(), 40u) << name;
    }
    static void CloseAll() {
        for (plat::UIPanel* p : plat::PanelKit::OpenPanels()) plat::PanelKit::ClosePanel(p);
    }
};

TEST_F(StoreScreenshotTest, CardScreens) {
    CardHandler::Instance().AddCardExp(4, 5);
    CardHandler::Instance().AddCardExp(5, 1);
    CardHandler::Instance().AddCardExp(6, 3);
    PropHandler::Instance().ChangeProp(101, 3, true);
    plat::PanelKit::OpenPanel("CardListView", plat::PanelLevel::View, std::make_shared<CardListViewData>());
    Step(12);
    Shot("CardListView");
    auto data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(4);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
    Shot("CardInfoView");
    auto* detail = static_cast<CardInfoView*>(plat::PanelKit::FindPanel("CardInfoView"));
    TapShown(detail->UpgradeBtn->gameObject());
    StepSeconds(0.6f);
    Shot("CardUpgradeView");
    CloseAll();
    Step();
    data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(5);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
    Step();
    detail = static_cast<CardInfoView*>(plat::PanelKit::FindPanel("CardInfoView"));
    TapShown(detail->UpgradeBtn->gameObject());
    Shot("CardNeedResourceView");
    CloseAll();
    Step();
    data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(2);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
    Shot("CardInfoView_locked");
    CloseAll();
    plat::PanelKit::OpenPanel<CardFunctionDetailsView>(plat::PanelLevel::Dialog);
    Shot("CardFunctionDetailsView");
}

}  // namespace
}  // namespace ore
