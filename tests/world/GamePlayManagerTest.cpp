// The game scene's controller over the shipped levels: the scene start loads the current level and announces
// it twice (at once and with the first save 0.5 s later), a finished segment gate advances the run once
// however many settlements answer it, the end of a level's last segment loads the next level, and the grid is
// the commands' "SceneGrid" service while the controller lives.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "framework/startup/StartupHooks.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Camera.hpp"
#include "state/commands/SceneGridService.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/GamePlayManager.hpp"
#include "world/MineGroundView.hpp"
#include "world/SceneSaver.hpp"
#include "world/UnitTemplates.hpp"
#include "world/WorldLayers.hpp"
#include "world/units/BaseMinerUnit.hpp"

using namespace ore;

namespace {

class GamePlayManagerTest : public ore::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        OpenPackage(ore::test::SourcePackage());
        plat::GameObject* cam = plat::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 11.3f, 0});
        cam->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(50, 0, 0))));
        cam->AddComponent<plat::Camera>()->orthographic = true;
        loaded_ = plat::EventBus::Register<Messages::NextMineLoadedMsg>(
            [this](const Messages::NextMineLoadedMsg&) { ++announced; });
    }
    void TearDown() override {
        loaded_ = {};
        WorldTest::TearDown();
    }
    // The controller on the grid's object, wired like the game scene, started by the next frame.
    GamePlayManager* Start(int lv, int segment) {
        Home().CurrentChapter.Set(0);
        Home().CurrentLv.Set(lv);
        Home().CurrentSegment.Set(segment);
        gridObject->SetActive(false);
        auto* m = gridObject->AddComponent<GamePlayManager>();
        m->_SceneGrid = grid;
        gridObject->SetActive(true);
        engine->Step();
        return m;
    }
    int announced = 0;
    plat::Registration loaded_;
};

TEST_F(GamePlayManagerTest, TheSceneStartLoadsTheCurrentLevelAndAnnouncesItTwice) {
    GamePlayManager* m = Start(0, 0);
    EXPECT_EQ(grid->current().Segments.size(), 2u);
    EXPECT_EQ(grid->CurrentSegmentIndex(), 0);
    EXPECT_FLOAT_EQ(plat::Camera::main()->transform()->position().z, grid->GetCameraZOffsetOfSegment(0));
    EXPECT_EQ(announced, 1);
    for (int i = 0; i < 20; ++i) engine->Step();
    EXPECT_EQ(announced, 1);
    for (int i = 0; i < 20; ++i) engine->Step();
    EXPECT_EQ(announced, 2) << "the second announcement comes with the first save, 0.5 s after the load";
    EXPECT_EQ(plat::Time::targetFrameRate(), 60);
    EXPECT_EQ(m->ResolveService("SceneGrid"), grid);
    EXPECT_THROW(m->ResolveService("LootDispatcher"), std::invalid_argument);
    EXPECT_TRUE(SceneGridService::Current());
    plat::Object::DestroyImmediate(gridObject);
    EXPECT_FALSE(SceneGridService::Current());
}

TEST_F(GamePlayManagerTest, AFinishedGateAdvancesTheRunOnceForOneActivation) {
    ::plat::LogCapture expectedErrors;  // the relocation reports the unit already on its target cell
    Start(0, 0);
    // A settlement without an activation before it is not taken.
    plat::EventBus::Send(Messages::NextSegmentOrLvMsg{true});
    EXPECT_EQ(Home().CurrentSegment.Value(), 0);
    plat::EventBus::Send(Messages::NextMineMsg{true});
    plat::EventBus::Send(Messages::NextSegmentOrLvMsg{true});
    plat::EventBus::Send(Messages::NextSegmentOrLvMsg{true});  // a second settlement of the same gate
    EXPECT_EQ(Home().CurrentSegment.Value(), 1);
    EXPECT_EQ(Home().CurrentLv.Value(), 0);
    EXPECT_EQ(grid->CurrentSegmentIndex(), 1);
    EXPECT_FLOAT_EQ(plat::Camera::main()->transform()->position().z, grid->GetCameraZOffsetOfSegment(1));
}

TEST_F(GamePlayManagerTest, AMinerMovedSinceTheLastSaveIsCarriedIntoTheNextSegment) {
    ::plat::LogCapture log;
    Home().CurrentChapter.Set(0);
    Home().CurrentLv.Set(0);
    Home().CurrentSegment.Set(0);
    grid->relocatableLayers = WorldLayers::Relocatable;  // as the game scene sets it
    gridObject->SetActive(false);
    auto* m = gridObject->AddComponent<GamePlayManager>();
    m->_SceneGrid = grid;
    m->_SceneSaver = plat::GameObject::Create("SceneSaver")->AddComponent<SceneSaver>();
    gridObject->SetActive(true);
    engine->Step();
    const auto row = Benrow::Tables()->TbZombieMould()->Get(1);
    auto tpl = UnitTemplates::Load(UnitTemplates::PathOf(LevelUnitType::Zombie, row->ZombieModel.Str()));
    plat::InstantiateOptions options;
    options.parent = grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, 0)->gameObject();
    plat::GameObject* g = plat::Instantiate(*tpl, options);
    g->transform()->SetPosition(grid->FindSegmentGridPos({0, 4, 3}));
    auto* miner = g->GetComponent<BaseMinerUnit>();
    miner->Initialize(MinerData::From(*row), glm::vec3(0.0f), true);
    miner->Appear(false);
    m->_SceneSaver.Get()->ForceSave();
    // Dropped on another cell after that save; the autosave is off from the next-mine tap on.
    g->transform()->SetPosition(grid->FindSegmentGridPos({0, 5, 1}));
    engine->Step();
    plat::EventBus::Send(Messages::NextMineMsg{true});
    plat::EventBus::Send(Messages::NextSegmentOrLvMsg{true});
    ASSERT_EQ(Home().CurrentSegment.Value(), 1);
    EXPECT_EQ(g->transform()->parent(), grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, 1));
    EXPECT_FALSE(log.Contains("发现碰撞体0")) << "every carried unit was found where it stands";
}

TEST_F(GamePlayManagerTest, TheLastSegmentOfALevelLoadsTheNextLevel) {
    GamePlayManager* m = Start(0, 1);
    const int before = announced;
    m->NextSegmentOrEndGame();
    EXPECT_EQ(Home().CurrentLv.Value(), 1);
    EXPECT_EQ(Home().CurrentSegment.Value(), 0);
    EXPECT_EQ(grid->CurrentLv(), 1);
    EXPECT_EQ(grid->CurrentSegmentIndex(), 0);
    EXPECT_EQ(announced, before + 1);
}

}  // namespace

namespace {

TEST_F(GamePlayManagerTest, TheShippedGameSceneStartsOnTheCurrentLevel) {
    plat::SceneManager::SetDocumentSource(std::make_shared<ContentDocumentSource>());
    Home().CurrentChapter.Set(0);
    Home().CurrentLv.Set(1);
    Home().CurrentSegment.Set(0);
    plat::SceneManager::LoadScene("Assets/MorvaneAssets/Packages/Scenes/Game", plat::LoadSceneMode::Additive);
    engine->Step();
    GamePlayManager* m = plat::GameObject::FindObjectOfType<GamePlayManager>();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->_SceneGrid.Get());
    EXPECT_EQ(m->_SceneGrid.Get()->CurrentLv(), 1);
    EXPECT_FALSE(m->_SceneGrid.Get()->Cells().empty());
    EXPECT_TRUE(m->_SceneGrid.Get()->GetComponent<MineGroundView>());
    EXPECT_EQ(announced, 1);
    plat::SceneManager::SetDocumentSource(nullptr);
}

}  // namespace
