// The world widgets that lead into previews: each tap opens its preview at the dialog level with the record
// the tap asks for, through the panel kit.
#include "WidgetFixture.hpp"

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/PanelLoader.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/panels/UIPanel.hpp"
#include "ui/sceneui/ChestInGameUI.hpp"
#include "ui/sceneui/GateChestInGameUI.hpp"
#include "ui/sceneui/NextMineUI.hpp"
#include "ui/sceneui/ShaftInGameUI.hpp"
#include "ui/screen/ChestGatePreviewViewData.hpp"
#include "ui/screen/ChestPreviewViewData.hpp"

using namespace ore;
using namespace ore::test;

namespace {

// Every panel's template is a bare object of its name.
class BareLoaderPool : public plat::PanelLoaderPool {
protected:
    std::unique_ptr<plat::IPanelLoader> CreatePanelLoader() override { return std::make_unique<Loader>(); }

private:
    struct Loader : plat::IPanelLoader {
        // The template is made from the panel's location alone, so opening a panel in these tests
        // needs no asset.
        plat::TemplatePtr LoadPanel(plat::PanelSearch& s) override {
            return plat::Template::Create(plat::PanelLocation(s), true);
        }
        // The callback runs before this returns, so an asynchronous open is finished without
        // stepping a frame.
        void LoadPanelAsync(plat::PanelSearch& s, std::function<void(plat::TemplatePtr)> done) override {
            done(LoadPanel(s));
        }
        void Unload() override {}
    };
};

class PreviewButtonsTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The kit is static, so panels and roots from an earlier test are dropped before a new
        // root is built on this test's canvas.
        plat::PanelKit::ResetForTests();
        auto* root = canvas_->gameObject()->AddComponent<plat::PanelRoot>();
        // The cast from index to level relies on the enum running without gaps from 0 to
        // kPanelLevelCount - 1.
        for (int i = 0; i < plat::kPanelLevelCount; ++i) {
            auto level = static_cast<plat::PanelLevel>(i);
            root->SetLevelParent(level, plat::GameObject::CreateUI(std::string(plat::PanelLevelName(level)),
                                                                   canvas_->gameObject())
                                            ->rectTransform());
        }
        plat::PanelKit::SetLoaderPool(std::make_unique<BareLoaderPool>());
    }
    void TearDown() override {
        // The kit is reset while the canvas and its panels still exist, before the base tears them
        // down.
        plat::PanelKit::ResetForTests();
        WidgetTest::TearDown();
    }
    template <typename W>
    W* Widget() {
        plat::GameObject* g = plat::GameObject::CreateUI("Widget", canvas_->gameObject());
        // The object is inactive while it is assembled, so the widget does not wake before
        // _BtnAction is set. Added to an active object it would wake with no button to listen to.
        g->SetActive(false);
        auto* button = g->AddComponent<plat::Button>();
        W* w = g->AddComponent<W>();
        w->_BtnAction = button;
        g->SetActive(true);
        return w;
    }
    // Null means either that no such panel is open or that its record has another type, so the
    // callers' ASSERT_TRUE covers both.
    template <typename D>
    static std::shared_ptr<D> Opened(const char* name) {
        plat::UIPanel* panel = plat::PanelKit::FindPanel(name);
        if (!panel) return nullptr;
        EXPECT_EQ(panel->level(), plat::PanelLevel::Dialog);
        return std::dynamic_pointer_cast<D>(panel->data());
    }
};

TEST_F(PreviewButtonsTest, ChestButtonOpensTheChestPreview) {
    auto* w = Widget<ChestInGameUI>();
    w->_BtnAction->Press();
    auto data = Opened<ChestPreviewViewData>("ChestPreviewView");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ShowCloseBtn);
    // SetInfo was not called on this widget, so level and segment keep their zero defaults.
    EXPECT_EQ(data->Level, 0);
    EXPECT_EQ(data->Segment, 0);
}

TEST_F(PreviewButtonsTest, GateButtonOpensTheGatePreviewWithoutItsActivateButton) {
    auto* w = Widget<GateChestInGameUI>();
    // Three different numbers are used so that a swapped unit, level or segment would show in the
    // record.
    w->SetInfo(301, 2, 1);
    w->_BtnAction->Press();
    auto data = Opened<ChestGatePreviewViewData>("ChestGatePreviewView");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->UnitId, 301);
    EXPECT_EQ(data->Level, 2);
    EXPECT_EQ(data->Segment, 1);
    EXPECT_TRUE(data->ShowCloseBtn);
    EXPECT_FALSE(data->ShowActivateBtn);
}

TEST_F(PreviewButtonsTest, NextMineButtonOpensTheGateOrTheChestPreview) {
    auto* gate = Widget<NextMineUI>();
    // This flag, and not the unit id alone, marks the widget as leading to a gate; the second
    // widget below leaves it unset and gets the chest preview.
    gate->_IsSegmentSwitch = true;
    gate->SetInfo(302, 3, 2);
    gate->_BtnAction->Press();
    auto gateData = Opened<ChestGatePreviewViewData>("ChestGatePreviewView");
    ASSERT_TRUE(gateData);
    EXPECT_EQ(gateData->UnitId, 302);
    EXPECT_TRUE(gateData->ShowActivateBtn);
    // This must come before the second widget is pressed, since that press opens the chest
    // preview.
    EXPECT_EQ(Opened<ChestPreviewViewData>("ChestPreviewView"), nullptr);

    auto* chest = Widget<NextMineUI>();
    chest->SetInfo(0, 4, 3);
    chest->_BtnAction->Press();
    auto chestData = Opened<ChestPreviewViewData>("ChestPreviewView");
    ASSERT_TRUE(chestData);
    EXPECT_EQ(chestData->Level, 4);
    EXPECT_EQ(chestData->Segment, 3);
    EXPECT_TRUE(chestData->ShowCloseBtn);
}

TEST_F(PreviewButtonsTest, ADestroyedWidgetNoLongerAnswersItsButton) {
    auto* w = Widget<ChestInGameUI>();
    // The raw pointer is taken while the widget is alive, because w may not be touched after
    // DestroyImmediate.
    plat::Button* button = w->_BtnAction.Get();
    // A count of one beforehand proves that the later zero comes from the widget detaching itself.
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    plat::Object::DestroyImmediate(w);  // the widget goes, its button stays
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->Press();
    EXPECT_EQ(plat::PanelKit::FindPanel("ChestPreviewView"), nullptr);
}

}  // namespace

namespace {

TEST(ShaftPreviewRecord, TheStonePreviewsTheMineshaftOfItsLayoutEntry) {
    Benrow::ResetForTests();
    Benrow::SetLoader(
        DirectorySheetLoader(std::string(ORE_SOURCE_DIR) +
                             "/content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets"));
    const auto tables = Benrow::Tables();
    // Level 3 (row 3) hides mineshaft 11 under its stone, unit 11.
    auto data = ShaftInGameUI::PreviewRecord(*tables, 3, 11);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->IsLaunch);
    ASSERT_TRUE(data->UnitInfo);
    EXPECT_EQ(data->UnitInfo->UnitType, LevelUnitType::MineshaftStone);
    EXPECT_EQ(data->UnitId, 11);
    EXPECT_EQ(data->UnitSubId, 11);
    ASSERT_TRUE(data->BuildMould);
    EXPECT_EQ(data->BuildMould->Id, 11);

    // The capture starts after the successful lookup, so it counts just the two failing ones.
    plat::LogCapture log;
    // An unknown unit in a known level and an unknown level both return null, and each logs one
    // error, hence the count of 2.
    EXPECT_EQ(ShaftInGameUI::PreviewRecord(*tables, 3, 999), nullptr);
    EXPECT_EQ(ShaftInGameUI::PreviewRecord(*tables, 9999, 11), nullptr);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 2);
    // The tables and loader are static, so they are reset again to keep this sheet directory from
    // reaching later tests.
    Benrow::ResetForTests();
}

}  // namespace
