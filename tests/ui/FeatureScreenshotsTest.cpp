// Pictures of the feature screens in the states a player meets them, drawn off-screen at 1080x1920 with the
// package's art and written to <build>/tests/ui/screens/<name>.png. Each must show the art, not a flat frame,
// and no sprite of the screens may be missing (a missing one draws as a placeholder and is logged).
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "state/CommonRepo.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/mineshaft/AmetrineMineshaftView.hpp"
#include "ui/mineshaft/MineshaftAutomationView.hpp"
#include "ui/piggy/PiggyBankAnimsView.hpp"
#include "ui/piggy/PiggyBankInfoView.hpp"
#include "ui/preview/ChestPreviewView.hpp"
#include "ui/preview/ExpressView.hpp"
#include "ui/settings/SettingView.hpp"
#include "ui/settings/SupportView.hpp"
#include "ui/wheel/WheelOfFortuneView.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <set>

namespace ore {
namespace {

// Draws feature screens into PNG files through a headless renderer and checks each picture for
// variety of colour. The fixture installs the renderer over the feature-screen fixture; a test
// then puts data in the models or a view record, opens the screen, steps it to the wanted moment
// and calls Snap, which saves the picture and reads it back. No reference picture is compared, so
// a wrong layout with enough colours still passes. All tests write to one directory, so each
// picture needs a name of its own.
class FeatureScreenshotsTest : public test::FeatureScreensTest {
protected:
    void SetUp() override {
        FeatureScreensTest::SetUp();
        renderer_ = plat::CreateHeadlessRenderer(1080, 1920);
        renderer_->SetDrawingEnabled(true);
        // The loop gets a bare pointer while renderer_ keeps ownership, so the renderer must stay
        // alive until TearDown has reset the loop.
        plat::RenderLoop::Install(renderer_.get());
        plat::UIDraw::Install();
        std::filesystem::create_directories(Dir());
    }
    // The order matters: the loop and UIDraw are reset first, the base then tears down the
    // screens, and the renderer is freed last, when nothing installed here still points to it.
    void TearDown() override {
        plat::RenderLoop::ResetForTests();
        plat::UIDraw::ResetForTests();
        FeatureScreensTest::TearDown();
        renderer_.reset();
    }
    static std::string Dir() { return std::string(ORE_BINARY_DIR) + "/tests/ui/screens"; }

    // Draws the frame, writes it and checks that it holds more than a few flat colours.
    void Snap(const std::string& name) {
        Step(2);
        plat::RenderLoop::DrawFrame();
        const std::string path = Dir() + "/" + name + ".png";
        ASSERT_TRUE(renderer_->SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // A fixed four-byte format lets the pixels be read as uint32_t below, whatever format the
        // PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        std::set<uint32_t> colours;
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        // Every seventh pixel both ways is enough: 155 x 275 = 42625 samples at 1080x1920. The
        // mask keeps the top four bits of each channel, so 0x12 and 0x1F count as one value and
        // faint shading does not pass for variety. The pitch is in bytes, hence the division by
        // four.
        for (int y = 0; y < s->h; y += 7)
            for (int x = 0; x < s->w; x += 7) colours.insert(px[y * (s->pitch / 4) + x] & 0xF0F0F0F0u);
        SDL_FreeSurface(s);
        EXPECT_GT(colours.size(), 20u) << name;
    }
    void CloseAll() {
        for (auto* p : plat::PanelKit::OpenPanels()) plat::PanelKit::ClosePanel(p);
        Step();
    }

    std::unique_ptr<plat::Renderer> renderer_;
};

TEST_F(FeatureScreenshotsTest, SettingsAndSupport) {
    auto* settings = Open<SettingView>();
    Tap(settings->VibrationBtn);
    Snap("SettingView");
    // The settings screen is not closed first, so it is still open beneath this dialog when the
    // picture is taken.
    auto* support = Open<SupportView>(plat::PanelLevel::Dialog);
    TypeInto(support->InputFieldEmail, "miner@example.com");
    TypeInto(support->InputFieldContent, "My miners stopped digging after the last gate.");
    Snap("SupportView");
}

TEST_F(FeatureScreenshotsTest, PiggyBank) {
    struct Case {
        const char* name;
        int gems;
    };
    for (const Case& c : {Case{"PiggyBankInfoView_filling", 40}, Case{"PiggyBankInfoView_openable", 220},
                          Case{"PiggyBankInfoView_full", 500}}) {
        // Set before the screen opens, so the view starts from this amount.
        Currency().PiggyGems().Set(BNumber(c.gems));
        auto data = std::make_shared<PiggyBankInfoViewData>();
        data->IsActiveOpen = true;
        Open<PiggyBankInfoView>(plat::PanelLevel::Dialog, data);
        Snap(c.name);
        CloseAll();
    }
    Open<PiggyBankRulesView>(plat::PanelLevel::Dialog);
    Snap("PiggyBankRulesView");
    CloseAll();
    Open<PiggyBankAnimsView>();
    // The break has to be caught midway: the pig is broken after 1.2 s and the panel closes itself
    // after 2 s, so 1.5 s plus Snap's two steps falls between.
    StepSeconds(1.5f);
    Snap("PiggyBankAnimsView");
}

TEST_F(FeatureScreenshotsTest, WheelOfFortune) {
    auto* wheel = Open<WheelOfFortuneView>();
    Snap("WheelOfFortuneView_idle");
    Tap(wheel->FreeBtn);
    StepSeconds(4);
    Snap("WheelOfFortuneView_spinning");
    // Adds to the 4 s already run, so the reward is pictured about 10.5 s after the tap.
    StepSeconds(6.5f);
    Snap("WheelOfFortuneView_reward");
}

TEST_F(FeatureScreenshotsTest, ChecklistAndExpress) {
    Home().ChestCnt.Set(1);
    auto data = std::make_shared<ChestPreviewViewData>();
    data->ShowCloseBtn = true;
    Open<ChestPreviewView>(plat::PanelLevel::Dialog, data);
    Snap("ChestPreviewView");
    CloseAll();
    // Set straight on the model; the scripted ad service itself still reports no ad ready.
    Home().IsRewardedAdsReady.Set(true);
    auto express = std::make_shared<ExpressViewData>();
    express->Reward = RuntimeReward{1, 0, "25000", 0};
    Open<ExpressView>(plat::PanelLevel::View, express);
    Snap("ExpressView");
    CloseAll();
    auto info = std::make_shared<LevelUnitInfo>();
    // Taking the first row's id, rather than a fixed number, means the Get below finds its row as
    // long as the table is not empty.
    info->UnitSubId = Benrow::Tables()->TbBuildingMould()->DataList().front()->Id;
    info->Reward.Type = 4;
    info->Reward.Subtype = 5;
    auto shaft = std::make_shared<AmetrineMineshaftViewData>();
    shaft->IsLaunch = true;
    shaft->UnitInfo = info;
    shaft->BuildMould = Benrow::Tables()->TbBuildingMould()->Get(info->UnitSubId);
    Open<AmetrineMineshaftView>(plat::PanelLevel::View, shaft);
    Snap("AmetrineMineshaftView");
    CloseAll();
    auto automation = std::make_shared<MineshaftAutomationViewData>();
    automation->CardInfoData = CardData{1, 2, 1, true, false};
    automation->m_CardUnit.CardId = 1;
    automation->m_CardUnit.CardLv = 3;
    // The shaft record is still held by this test, so its row can be reused after its screen has
    // closed.
    automation->BuildMould = shaft->BuildMould;
    Open<MineshaftAutomationView>(plat::PanelLevel::View, automation);
    Snap("MineshaftAutomationView");
}

}  // namespace
}  // namespace ore
