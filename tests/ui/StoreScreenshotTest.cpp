// Pictures of the card, store, offer and boost screens in play-like states, drawn off-screen at 1080x1920
// with the package's art and written to <build>/tests/ui/screens/<name>.png; every picture must show the art
// (many colours), not a blank or flat frame.
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "state/rules/CardHandler.hpp"
#include "tests/ui/StoreFixture.hpp"
#include "ui/cards/CardInfoView.hpp"
#include "ui/cards/CardListView.hpp"
#include "ui/screen/ShopListViewData.hpp"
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

// Puts a drawing renderer on top of the store fixture. A test brings a screen into the wanted
// state, and Shot then steps, draws, saves and checks it.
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
    // The render loop was given a raw pointer to the renderer, so it is reset here while the
    // renderer, a member of the fixture, is still alive.
    void TearDown() override {
        plat::RenderLoop::ResetForTests();
        plat::UIDraw::ResetForTests();
        StoreScreensTest::TearDown();
    }
    static std::string Dir() { return std::string(ORE_BINARY_DIR) + "/tests/ui/screens"; }
    // Draws the frame, saves it and checks that it is not blank.
    void Shot(const std::string& name) {
        // Lets a panel that was opened just before the call run a few frames, so callers can open
        // and shoot without stepping themselves.
        Step(3);
        plat::RenderLoop::DrawFrame();
        const std::string path = Dir() + "/" + name + ".png";
        ASSERT_TRUE(renderer->SaveScreenshot(path));
        // The picture is read back from disk, so the written file itself is checked and not just
        // the frame in memory.
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Converted to 32 bits per pixel so that the loop below can read each pixel as one
        // uint32_t, whatever format the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::set<uint32_t> colours;
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        // Samples every seventh pixel both ways and keeps the upper four bits of each channel, so
        // 0x12 and 0x1F count as the same shade and slight gradients do not pass for art. Rows are
        // stepped by pitch, which may be larger than the width.
        for (int y = 0; y < s->h; y += 7)
            for (int x = 0; x < s->w; x += 7) colours.insert(px[y * (s->pitch / 4) + x] & 0xF0F0F0F0u);
        SDL_FreeSurface(s);
        EXPECT_GT(colours.size(), 40u) << name;
    }
    // Leaves panels on other levels open, so the store stays in place between the dialogs opened
    // from it.
    static void CloseDialogs() {
        for (plat::UIPanel* p : plat::PanelKit::OpenPanels())
            if (p->level() == plat::PanelLevel::Dialog) plat::PanelKit::ClosePanel(p);
    }
    static void CloseAll() {
        for (plat::UIPanel* p : plat::PanelKit::OpenPanels()) plat::PanelKit::ClosePanel(p);
    }
};

TEST_F(StoreScreenshotTest, CardScreens) {
    // The amounts prepare different outcomes: card 4 has enough for the upgrade picture, card 5
    // falls short and leads to the missing-resources one, and card 2 is given nothing and appears
    // locked.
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
    // Gives the upgrade screen time to play in before it is drawn.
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

TEST_F(StoreScreenshotTest, StoreScreens) {
    Currency().Gems().Set(BNumber(120.0));
    Home().IsRewardedAdsReady.Set(true);
    OpenShopList();
    Step(2);
    Shot("ShopListView");
    // This pointer is good only while the store is open; its last use comes before the CloseAll
    // that closes the store.
    auto* content = At("ShopListView", "Scroll/Content")->rectTransform();
    content->SetAnchoredPosition({0, 1400});
    Shot("ShopListView_chests");
    content->SetAnchoredPosition({0, 2400});
    Shot("ShopListView_gems");
    content->SetAnchoredPosition({0, 0});
    auto chest = [&](int i) { return Cell(At("ShopListView", "Scroll/Content/ChestList"), i); };
    // Tap is called directly here, without the scrolling that TapShown does first, so the chest
    // section has to be moved on screen by hand.
    content->SetAnchoredPosition({0, 1400});
    Tap(At(chest(0), "CardBtn"));
    Shot("FreeChestView");
    CloseDialogs();
    Tap(At(chest(1), "CardBtn"));
    Shot("ChestInformationBuyView");
    CloseDialogs();
    Tap(At(Cell(At("ShopListView", "Scroll/Content/EssenceList"), 0), "BuyBtn"));
    Shot("EssenceBuyView");
    CloseDialogs();
    Tap(At(Cell(At("ShopListView", "Scroll/Content/TimeSkipList"), 2), "BuyBox/BuyBtn"));
    Shot("ShortTimeBuyView");
    CloseDialogs();
    // The special offers are at the top of the list, so it goes back to the start before they are
    // tapped.
    content->SetAnchoredPosition({0, 0});
    auto special = [&](int i) { return Cell(At("ShopListView", "Scroll/Content/SpecialOfferList"), i); };
    Tap(At(special(0), "DescOpenBtn"));
    Shot("DoubleIncomeAdView");
    CloseDialogs();
    Tap(At(special(1), "ChestBtn"));
    Shot("ShopChestInformationView");
    CloseAll();
    Step();
    // Each popup is opened without data and closed again before the next, so no picture shows two
    // of them.
    for (const char* name :
         {"SkipAdSlotView", "LevelGiftAdView", "LevelGiftCardAdView", "GemGiftRulesView"}) {
        plat::PanelKit::OpenPanel(name, plat::PanelLevel::Dialog);
        Shot(name);
        CloseAll();
        Step();
    }
    auto card = std::make_shared<ShopExplosivesWarehouseViewData>();
    card->CardInfoData = CardHandler::Instance().GetCard(3);
    plat::PanelKit::OpenPanel<ShopExplosivesWarehouseView>(plat::PanelLevel::Dialog, card);
    Shot("ShopExplosivesWarehouseView");
    CloseAll();
    auto buy = std::make_shared<PurchaseAccelerationPropsViewData>();
    buy->GoodsId = StoreGoodsId::TIME_SKIP_1;
    buy->PropItem = PropItem::SpeedItem1;
    plat::PanelKit::OpenPanel<PurchaseAccelerationPropsView>(plat::PanelLevel::View, buy);
    Shot("PurchaseAccelerationPropsView");
    CloseAll();
    auto used = std::make_shared<UseAccelerationPropsViewData>();
    used->Coins = BNumber(12345.0);
    used->Duration = 3600;
    plat::PanelKit::OpenPanel<UseAccelerationPropsView>(plat::PanelLevel::View, used);
    // The coins count up from zero, so an immediate picture would catch a number far below 12,345.
    StepSeconds(1.2f);
    Shot("UseAccelerationPropsView");
    CloseAll();
    plat::PanelKit::OpenPanel<IncomeBonusView>(plat::PanelLevel::View);
    Shot("IncomeBonusView");
}

}  // namespace
}  // namespace ore
