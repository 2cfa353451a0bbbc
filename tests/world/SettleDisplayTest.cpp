// The settle display over the third shipped level, with the launcher's canvases, the package's screens and
// taps injected through the headless host: while a settlement turns the world canvases off, the widgets over
// the forge, the mineshaft and the gate (each on a canvas of its own) are neither drawn nor tapped, a widget
// made meanwhile starts hidden, and turning the canvases on shows each as its unit left it; and a screen open
// over the mine (the gate's preview, a tip, the card help) takes a tap that lands above a world widget's
// button.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "framework/startup/Environment.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "platform/core/PlatformEvent.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/panels/UIPanel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/services/ServiceScreens.hpp"
#include "tests/world/UnitsFixture.hpp"
#include "ui/screen/GameScreens.hpp"
#include "ui/screen/ScreenComponents.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"
#include "world/units/BaseMineGate.hpp"

#include <algorithm>
#include <vector>

using namespace ore;
using namespace ore::test;

namespace {

class SettleDisplayTest : public ShippedUnitsTest {
protected:
    void SetUp() override {
        ShippedUnitsTest::SetUp();
        RegisterScreenComponents();
        PackagePanelLoaderPool::InitializeLoader(plat::AssetPackages::DefaultPackage());
        BuildLauncherCanvases();
        GameScreens::Install();

        const auto& rows = ChapterHandler::Instance().GetByChapter(0);
        ASSERT_GE(rows.size(), 3u);
        Home().CurrentLv.Set(2);
        Home().ResetOtherInfo();
        SceneBuildingInfo shaft = Home().SceneBuildings.At(11);
        shaft.IsUnlocked = true;
        Home().SceneBuildings.Set(11, shaft);
        LoadLevel(LevelData::Load(std::string(rows[2]->LevelAsset)), 2, 0);

        // The launch scene's camera over segment 0.
        plat::GameObject* cam = plat::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 11.3f, grid->GetCameraZOffsetOfSegment(0)});
        cam->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(50, 0, 0))));
        auto* camera = cam->AddComponent<plat::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.6f;
        RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins().Set(BNumber(1e9));
        Frames(1);
        forge = UnitOnCell<CoinsForge>({0, 1, 5});
        gate = UnitOnCell<BaseMineGate>({0, 14, 3});
        ASSERT_TRUE(forge && forge->Widget() && gate && gate->GateWidget() && gate->MineralWidget());
    }
    void TearDown() override {
        plat::PanelKit::ResetForTests();
        PackagePanelLoaderPool::ResetForTests();
        ScreenService::ResetForTests();
        ServiceScreens::ResetForTests();
        ShippedUnitsTest::TearDown();
    }

    // The launcher's three canvases: the world canvas, the overlay canvas for widgets and the UI canvas with
    // the panel levels.
    void BuildLauncherCanvases() {
        plat::GameObject* w = plat::GameObject::CreateUI("WorldCanvas");
        worldCanvas = w->AddComponent<plat::Canvas>();
        worldCanvas->renderMode = plat::RenderMode::WorldSpace;
        w->AddComponent<plat::GraphicRaycaster>();
        Environment::SetWorldCanvas(worldCanvas);
        plat::GameObject* d = plat::GameObject::CreateUI("DefaultCanvas");
        defaultCanvas = d->AddComponent<plat::Canvas>();
        d->AddComponent<plat::CanvasScaler>();
        d->AddComponent<plat::GraphicRaycaster>();
        Environment::SetDefaultCanvas(defaultCanvas);
        plat::GameObject* ui = plat::GameObject::CreateUI("UICanvas");
        auto* canvas = ui->AddComponent<plat::Canvas>();
        auto* scaler = ui->AddComponent<plat::CanvasScaler>();
        ui->AddComponent<plat::GraphicRaycaster>();
        Environment::SetUICanvas(canvas);
        auto* root = ui->AddComponent<plat::PanelRoot>();
        root->canvas = canvas;
        root->canvasScaler = scaler;
        for (int i = 0; i < plat::kPanelLevelCount; ++i) {
            plat::GameObject* layer = plat::GameObject::CreateUI(std::string(plat::kPanelLevelNames[i]), ui);
            layer->AddComponent<plat::CanvasGroup>();
            plat::RectTransform* rt = layer->rectTransform();
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetSizeDelta({0, 0});
            root->SetLevelParent(static_cast<plat::PanelLevel>(i), rt);
        }
    }

    static void Settle(bool on) {
        SettleDisplayCmd display;
        display.DisplaySceneUI = on;
        display.DisplayHomeWithPiggy = !on;
        display.DisplayHome = on;
        RuntimeApp::Instance().SendCommand(display);
    }
    // A tap as the window delivers it, handed to the next frame by the headless host.
    void TapAt(glm::vec2 p) {
        using K = plat::PlatformEvent::Kind;
        for (K k : {K::PointerMove, K::PointerDown, K::PointerUp}) {
            plat::PlatformEvent e;
            e.kind = k;
            e.x = p.x;
            e.y = p.y;
            engine->InjectEvent(e);
        }
        Frames(1);
    }
    static glm::vec2 CentreOf(const plat::Button* b) {
        const plat::RectF r = b->GetComponent<plat::Graphic>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Drawn: active, and on a canvas that is drawn (its root canvas among the drawn roots).
    static bool Drawn(const plat::Component* widget) {
        if (!widget || !widget->gameObject()->activeInHierarchy()) return false;
        auto* canvas = widget->GetComponent<plat::Canvas>();
        if (!canvas) return false;
        const auto roots = plat::Canvas::RootCanvasesInDrawOrder();
        return std::find(roots.begin(), roots.end(), canvas->rootCanvas()) != roots.end();
    }
    // What a tap at the point would hit first, or nullptr.
    static plat::GameObject* FrontAt(glm::vec2 p) {
        const auto hits = plat::UIRaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    int ForgeLevel() { return Home().SceneBuildings.At(2).UnitLv; }
    // A tap at `p` over an open screen is the screen's: the forge below keeps its level. The screen is then
    // closed (if the tap did not close it).
    void ExpectTapStaysOn(plat::UIPanel* screen, glm::vec2 p, int forgeLevel) {
        const std::string name = screen->name();
        plat::GameObject* front = FrontAt(p);
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(front->transform()->IsChildOf(screen->transform())) << front->name();
        TapAt(p);
        EXPECT_EQ(ForgeLevel(), forgeLevel);
        if (plat::PanelKit::FindPanel(name)) plat::PanelKit::ClosePanel(name);
        Frames(2);
    }

    plat::Canvas* worldCanvas = nullptr;
    plat::Canvas* defaultCanvas = nullptr;
    CoinsForge* forge = nullptr;
    BaseMineGate* gate = nullptr;
};

TEST_F(SettleDisplayTest, TheWorldWidgetsGoWithTheWorldCanvasesAndComeBackAsTheirUnitsLeftThem) {
    ForgeUI* forgeWidget = forge->Widget();
    MineralUI* gateCountdown = gate->MineralWidget();
    GateChestInGameUI* gateButton = gate->GateWidget();
    const std::vector<const plat::Component*> widgets = {forgeWidget, gateCountdown, gateButton};
    for (const plat::Component* w : widgets) EXPECT_TRUE(Drawn(w)) << w->name();
    const glm::vec2 upgrade = CentreOf(forgeWidget->BtnAction.Get());
    EXPECT_EQ(FrontAt(upgrade), forgeWidget->BtnAction->gameObject());

    // A settlement begins: the world canvases and every widget over a unit go off, their objects untouched.
    Settle(false);
    EXPECT_FALSE(worldCanvas->enabled());
    EXPECT_FALSE(defaultCanvas->enabled());
    for (const plat::Component* w : widgets) {
        EXPECT_FALSE(Drawn(w)) << w->name();
        EXPECT_TRUE(w->gameObject()->activeSelf()) << w->name();
    }
    EXPECT_EQ(FrontAt(upgrade), nullptr);
    const int level = ForgeLevel();
    TapAt(upgrade);
    EXPECT_EQ(ForgeLevel(), level);
    EXPECT_EQ(FrontAt(CentreOf(gateButton->_BtnAction.Get())), nullptr);

    // Meanwhile the shaft is built (its widget starts hidden) and the gate's unit hides its button.
    BuildingSetUpCmd setUp;
    setUp.UnitId = 11;
    setUp.UnitSubId = 11;
    setUp.UnitType = LevelUnitType::Mineshaft;
    setUp.Key = "MineshaftR_3x3";
    setUp.Coords = {0, 9, 5};
    RuntimeApp::Instance().SendCommand(setUp);
    Frames(1);
    auto shafts = plat::GameObject::FindObjectsOfType<BaseMineshaft>();
    ASSERT_EQ(shafts.size(), 1u);
    MineshaftUI* shaftWidget = shafts[0]->Widget();
    ASSERT_TRUE(shaftWidget && shaftWidget->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Drawn(shaftWidget));
    gateButton->Deactivate();
    Frames(2);

    // The settlement ends: every widget its unit shows is drawn and tapped again; the hidden one stays
    // hidden.
    Settle(true);
    EXPECT_TRUE(worldCanvas->enabled());
    EXPECT_TRUE(defaultCanvas->enabled());
    EXPECT_TRUE(Drawn(forgeWidget));
    EXPECT_TRUE(Drawn(gateCountdown));
    EXPECT_TRUE(Drawn(shaftWidget));
    EXPECT_FALSE(gateButton->gameObject()->activeSelf());
    EXPECT_FALSE(Drawn(gateButton));
    TapAt(upgrade);
    EXPECT_GT(ForgeLevel(), level);
}

TEST_F(SettleDisplayTest, AScreenOverTheMineTakesATapThatLandsAboveAWorldWidgetsButton) {
    ForgeUI* forgeWidget = forge->Widget();
    const glm::vec2 upgrade = CentreOf(forgeWidget->BtnAction.Get());
    const glm::vec2 gateAt = CentreOf(gate->GateWidget()->_BtnAction.Get());
    const int level = ForgeLevel();

    // The gate's own button opens its preview over the mine, from the package.
    TapAt(gateAt);
    Frames(2);
    plat::UIPanel* preview = plat::PanelKit::FindPanel("ChestGatePreviewView");
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->level(), plat::PanelLevel::Dialog);

    // A tap on the dialog where the forge's button lies below: the dialog has it, the forge does not.
    ExpectTapStaysOn(preview, upgrade, level);

    // So do the other screens over the mine: a tip at the view level and the card help at the dialog level.
    for (auto [name, at] : {std::pair{"NotEnoughGemsView", plat::PanelLevel::View},
                            std::pair{"CardFunctionDetailsView", plat::PanelLevel::Dialog}}) {
        SCOPED_TRACE(name);
        plat::UIPanel* screen = plat::PanelKit::OpenPanel(name, at);
        Frames(2);
        ASSERT_NE(screen, nullptr);
        ExpectTapStaysOn(screen, upgrade, level);
    }
    // With the dialog gone the same tap reaches the button.
    ASSERT_EQ(FrontAt(upgrade), forgeWidget->BtnAction->gameObject());
    TapAt(upgrade);
    EXPECT_GT(ForgeLevel(), level);
}

}  // namespace
