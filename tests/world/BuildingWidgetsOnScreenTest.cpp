// The coin buildings' widgets as the player meets them on the third shipped level: drawn over the forge and
// the mineshaft through the mine's camera from the built package, and their buttons hit by a tap at their
// place on the screen (the forge's upgrade, the shaft's collection). The picture is kept in the build folder
// to be looked at (buildings_level3.png).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/PlatformEvent.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PackageSprites.hpp"
#include "platform/ui/UIDraw.hpp"
#include "platform/ui/WorldDraw.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "tests/world/UnitsFixture.hpp"
#include "world/MineGroundView.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class BuildingWidgetsOnScreenTest : public UnitsTestBase {
protected:
    void TearDown() override {
        plat::Image::SetSpriteResolver(nullptr);
        plat::UIDraw::ResetForTests();
        plat::WorldDraw::ResetForTests();
        plat::RenderLoop::ResetForTests();
        plat::EventSystem::ResetForTests();
        UnitsTestBase::TearDown();
    }
    // A tap as the window delivers it, at a point of the screen (origin bottom-left, as the UI measures).
    static void TapAt(glm::vec2 p) {
        using K = plat::PlatformEvent::Kind;
        for (K k : {K::PointerMove, K::PointerDown, K::PointerUp}) {
            plat::PlatformEvent e;
            e.kind = k;
            e.x = p.x;
            e.y = p.y;
            plat::EventSystem::Process(e);
        }
    }
    static glm::vec2 CentreOf(const plat::Ref<plat::Button>& b) {
        const plat::RectF r = b->GetComponent<plat::Graphic>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static bool OnScreen(const plat::Ref<plat::Button>& b) {
        const plat::RectF r = b->GetComponent<plat::Graphic>()->ScreenRect();
        return r.w > 10 && r.h > 10 && r.x >= 0 && r.y >= 0 && r.Right() <= 1080 && r.Top() <= 1920;
    }
};

TEST_F(BuildingWidgetsOnScreenTest, TheForgeAndShaftWidgetsAreDrawnAndTheirButtonsAnswerTaps) {
    Open(std::string(ORE_BINARY_DIR) + "/content/packages/DefaultPackage");
    plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(plat::AssetPackages::DefaultPackage()));
    auto renderer = plat::CreateHeadlessRenderer(1080, 1920);
    renderer->SetDrawingEnabled(true);
    plat::RenderLoop::Install(renderer.get());
    plat::WorldDraw::Install();
    plat::UIDraw::Install();
    gridObject->AddComponent<MineGroundView>();

    const LevelData level = LevelData::Load(ChapterHandler::Instance().GetByChapter(0)[2]->LevelAsset.Str());
    Home().CurrentLv.Set(2);
    Home().ResetOtherInfo();
    SceneBuildingInfo shaftState = Home().SceneBuildings.At(11);
    shaftState.IsUnlocked = true;
    Home().SceneBuildings.Set(11, shaftState);
    LoadLevel(level, 2, 0);

    // The launch scene's camera over segment 0.
    plat::GameObject* cam = plat::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 11.3f, grid->GetCameraZOffsetOfSegment(0)});
    cam->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(50, 0, 0))));
    auto* camera = cam->AddComponent<plat::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10.6f;

    auto& gold = RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins();
    gold.Set(BNumber(1e9));
    BuildingSetUpCmd setUp;  // the shaft as the stone's end builds it
    setUp.UnitId = 11;
    setUp.UnitSubId = 11;
    setUp.UnitType = LevelUnitType::Mineshaft;
    setUp.Key = "MineshaftR_3x3";
    setUp.Coords = {0, 9, 5};
    RuntimeApp::Instance().SendCommand(setUp);
    Frames(1);
    auto* forge = UnitOnCell<CoinsForge>({0, 1, 5});
    ASSERT_NE(forge, nullptr);
    ForgeUI* fw = forge->Widget();
    ASSERT_TRUE(fw && fw->IsInstance() && fw->gameObject()->activeInHierarchy());
    auto shafts = plat::GameObject::FindObjectsOfType<BaseMineshaft>();
    ASSERT_EQ(shafts.size(), 1u);
    BaseMineshaft* shaft = shafts[0];
    MineshaftUI* sw = shaft->Widget();
    ASSERT_TRUE(sw && sw->_Unlocked->activeInHierarchy());

    // The forge's upgrade button, tapped where it shows: levels bought up to the rank point.
    ASSERT_TRUE(OnScreen(fw->BtnAction));
    TapAt(CentreOf(fw->BtnAction));
    EXPECT_EQ(Home().SceneBuildings.At(2).UnitLv, 9);
    EXPECT_TRUE(gold.Value() < BNumber(1e9));

    // The shaft's round finishes and waits; its collect button shows and a tap there collects the round.
    Frames(static_cast<int>(shaft->Production().RoundDuration * 60) + 5);
    ASSERT_TRUE(shaft->IsComplete());
    ASSERT_TRUE(sw->GoldCollectBtn->gameObject()->activeInHierarchy());
    ASSERT_TRUE(OnScreen(sw->GoldCollectBtn));

    plat::RenderLoop::DrawFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(std::string(ORE_BINARY_DIR) + "/buildings_level3.png"));

    const BNumber before = gold.Value();
    TapAt(CentreOf(sw->GoldCollectBtn));
    EXPECT_FALSE(shaft->IsComplete());
    EXPECT_TRUE(gold.Value() > before);
}

}  // namespace
