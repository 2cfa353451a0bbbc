// The mine's autosave over a small mine with real items: when it saves (switched-on time, focus loss, pause,
// quit) and what a save writes into the saved grid and the store.
#include <gtest/gtest.h>

#include "platform/physics/SphereCollider.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/Layers.hpp"
#include "state/GuideHandler.hpp"
#include "state/SceneInfosHandler.hpp"
#include "tests/world/PickUpFixture.hpp"
#include "world/SceneSaver.hpp"
#include "world/WorldLayers.hpp"

using namespace ore;
using namespace ore::test;

namespace {

// A minable whose record names its own cell, wherever it stands (as a 3x3 stone's centre does).
struct OwnCellUnit final : plat::Component, ISaveableUnit {
    glm::ivec3 own{0};
    std::shared_ptr<SceneGridInfo> Save() override {
        return SceneGridInfoComposer::ComposeMineral("Ore_Copper_1x1", 7, 0, LevelUnitType::MineStone, 40,
                                                     false, own);
    }
};

class SceneSaverTest : public PickUpTest {
protected:
    void SetUp() override {
        PickUpTest::SetUp();
        saver = plat::GameObject::Create("SceneSaver")->AddComponent<SceneSaver>();
        saver->UseService(grid);
    }
    int SaveLines() const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message == "Saving scene info...";
        return n;
    }
    int Saves() const { return SaveLines() - savesBefore; }
    void StartCounting() { savesBefore = SaveLines(); }
    void Inject(plat::PlatformEvent::Kind kind) {
        static_cast<plat::HeadlessHost&>(engine->Host()).Inject({kind});
        engine->Step();
    }
    // A bare object on a unit layer standing on a cell.
    plat::GameObject* Standing(const std::string& name, const glm::ivec3& cell, int layer) {
        plat::GameObject* g = plat::GameObject::Create(name);
        g->SetLayer(layer);
        g->AddComponent<plat::SphereCollider>()->SetRadius(0.3f);
        g->transform()->SetPosition(grid->FindSegmentGridPos(cell));
        return g;
    }
    std::shared_ptr<SceneGridInfo> Saved(const glm::ivec3& cell) { return Home().SceneGrids.At(cell); }

    SceneSaver* saver = nullptr;
    plat::LogCapture log;
    int savesBefore = 0;
};

TEST_F(SceneSaverTest, PeriodicSavesCountSwitchedOnTimeOnlyAndKeepTheRemainder) {
    StartCounting();
    engine->StepSeconds(30);
    EXPECT_EQ(Saves(), 0);  // off when the scene starts
    saver->TurnOn();
    engine->StepSeconds(6);
    saver->TurnOff();
    engine->StepSeconds(20);
    EXPECT_EQ(Saves(), 0);
    saver->TurnOn();
    engine->StepSeconds(3.9);
    EXPECT_EQ(Saves(), 0);
    engine->StepSeconds(0.2);  // 10 s of switched-on time in all
    EXPECT_EQ(Saves(), 1);
    engine->StepSeconds(9.8);
    EXPECT_EQ(Saves(), 1);
    engine->StepSeconds(0.3);
    EXPECT_EQ(Saves(), 2);
}

TEST_F(SceneSaverTest, LeavingTheGameSavesOnceWhetherOrNotPeriodicSavingIsOn) {
    using K = plat::PlatformEvent::Kind;
    struct Case {
        std::vector<K> events;
        int saves;
        const char* why;
    } cases[] = {
        {{K::FocusLost}, 1, "focus loss"},
        {{K::FocusLost, K::Quit}, 1, "quit after a focus loss: saved on the focus loss"},
        {{K::Quit}, 1, "quit alone"},
        {{K::Pause}, 1, "pause alone"},
        {{K::FocusLost, K::Pause}, 1, "the pause after a focus loss has nothing new"},
        {{K::FocusLost, K::FocusGained, K::Quit}, 2, "back in focus, then quit"},
        {{K::Resume, K::FocusGained}, 0, "coming back saves nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Inject(K::FocusGained);
        StartCounting();
        for (K k : c.events) Inject(k);
        EXPECT_EQ(Saves(), c.saves);
    }
}

TEST_F(SceneSaverTest, ASaveWritesWhatStandsOnEveryCellAndPersistsIt) {
    BasePickUpUnit* coin = Drop(LevelUnitType::Coin, "DropCoin_1x1", {0, 0, 0}, "12");
    BasePickUpUnit* gem = Drop(LevelUnitType::Gem, "DropGem_1x1", {0, 0, 1}, "3");
    // A minable standing on (0, 1, 0) whose record names (0, 1, 2), a cell the scan finds empty.
    auto* stone = Standing("Stone", {0, 1, 0}, WorldLayers::Minerals)->AddComponent<OwnCellUnit>();
    stone->own = {0, 1, 2};
    Standing("Stray", {0, 1, 1}, WorldLayers::Characters);  // on a saved layer but not a saveable unit
    Home().SceneGrids.Set({0, 1, 1}, SceneGridInfoComposer::ComposeCharacter(1));
    engine->Step();
    saver->ForceSave();

    ASSERT_NE(Saved({0, 0, 0}), nullptr);
    EXPECT_EQ(Saved({0, 0, 0})->UType, LevelUnitType::Coin);
    EXPECT_EQ(Saved({0, 0, 0})->RNum, "12");
    EXPECT_EQ(Saved({0, 0, 1})->SKey, "DropGem_1x1");
    ASSERT_NE(Saved({0, 1, 2}), nullptr);
    EXPECT_EQ(Saved({0, 1, 2})->UType,
              LevelUnitType::MineStone);  // under its own cell, written after the empties
    EXPECT_EQ(Saved({0, 1, 0}), nullptr);
    EXPECT_EQ(Saved({0, 1, 1})->UType, LevelUnitType::Zombie);  // the stray object's cell is left as it was
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "自动保存：检索到了异常数据 (0,1,1) => Stray"));
    const std::string stored = plat::Prefs::GetString("SceneGridRepo");
    EXPECT_NE(stored.find("\"0_0,0\""), std::string::npos);
    EXPECT_NE(stored.find("DropGem_1x1"), std::string::npos);

    // A picked coin is gone by the next save: its cell is saved empty.
    coin->Pick();
    engine->StepSeconds(1.0);
    saver->ForceSave();
    EXPECT_EQ(Saved({0, 0, 0}), nullptr);
    EXPECT_TRUE(Home().SceneGrids.ContainsKey({0, 0, 0}));
    (void)gem;
}

}  // namespace

// A picked barrel bursts into its miner 0.3 s later, its collider off meanwhile: a save in between (then a
// kill) must keep the barrel, unopened, or the barrel and its miner are both gone.
TEST_F(SceneSaverTest, ABarrelBetweenItsPickAndItsBurstIsSavedUnopenedOnItsCell) {
    Messages::CannonShootBarrelMsg shot;
    shot.Payload =
        RuntimeBarrelData{"Barrel_Green_1x1", "Miner_Lv01", LevelUnitType::Zombie, 0, 1, "1", false};
    shot.DropPos = grid->FindSegmentGridPos({0, 1, 0});
    shot.DropCoords = {0, 1, 0};
    shot.ShootPos = shot.DropPos + glm::vec3(0, 0, -3);
    auto* barrel = summoner->CallBarrel(shot)->GetComponent<BasePickUpUnit>();
    engine->Step();
    barrel->Pick();
    engine->StepSeconds(0.1);
    ASSERT_FALSE(barrel->IsCollectable());
    saver->ForceSave();
    ASSERT_NE(Saved({0, 1, 0}), nullptr);
    EXPECT_EQ(Saved({0, 1, 0})->UType, LevelUnitType::Capsule);
    EXPECT_EQ(Saved({0, 1, 0})->OKey, "Miner_Lv01");

    engine->StepSeconds(0.25);  // burst: the barrel is no longer saved (its miner is what stands there now)
    saver->ForceSave();
    EXPECT_TRUE(Saved({0, 1, 0}) == nullptr || Saved({0, 1, 0})->UType != LevelUnitType::Capsule);
}

// The tutorial stores its step at once: the scene is saved with it (while saving is on), so that a kill
// before the next periodic save cannot leave the tutorial a step ahead of the saved grid.
TEST_F(SceneSaverTest, ATutorialStepStoredSavesTheSceneWithIt) {
    Drop(LevelUnitType::Coin, "DropCoin_1x1", {0, 0, 0}, "12");
    engine->Step();
    StartCounting();
    GuideHandler::Instance().SetToIndex("1001", 2);
    EXPECT_EQ(Saves(), 0);  // off: a mine being loaded or moving on is not saved
    EXPECT_EQ(Saved({0, 0, 0}), nullptr);

    saver->TurnOn();
    GuideHandler::Instance().SetToIndex("1001", 3);
    EXPECT_EQ(Saves(), 1);
    ASSERT_NE(Saved({0, 0, 0}), nullptr);
    EXPECT_EQ(Saved({0, 0, 0})->UType, LevelUnitType::Coin);
    EXPECT_NE(plat::Prefs::GetString("SceneGridRepo").find("DropCoin_1x1"), std::string::npos);
    EXPECT_EQ(GuideHandler::Instance().GetData("1001").StepIndex, 3);

    // A saver that is gone hears nothing.
    plat::Object::DestroyImmediate(saver->gameObject());
    GuideHandler::Instance().SetToIndex("1001", 4);
    EXPECT_EQ(Saves(), 1);
}
