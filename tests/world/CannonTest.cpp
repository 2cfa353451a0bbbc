// The cannon over a small mine (two rows of three cells): free summons on its cooldown, deliveries, banked
// skips, barrels that wait for a free cell, and the barrels' flight to their cell through the summoner.
#include <gtest/gtest.h>

#include "framework/core/GT.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "state/commands/UnitCommands.hpp"
#include "tests/world/PickUpFixture.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/WorldLayers.hpp"
#include "world/buildings/BaseCannon.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class CannonTest : public PickUpTest {
protected:
    void SetUp() override {
        PickUpTest::SetUp();
        plat::GameObject* g = plat::GameObject::Create("Cannon");
        g->transform()->SetPosition({0, 0, -3});
        auto* animator = plat::GameObject::Create("Animator");
        animator->transform()->SetParent(g->transform(), false);
        animator->AddComponent<UnitAnimEvent>();
        fakeTemplate = plat::GameObject::Create("FakeBarrel");
        fakeTemplate->transform()->SetParent(g->transform(), false);
        fakeTemplate->SetActive(false);
        auto* muzzle = plat::GameObject::Create("ShootPoint");
        muzzle->transform()->SetParent(g->transform(), false);
        muzzle->transform()->SetLocalPosition({0, 0.8f, 0.6f});
        g->SetActive(false);  // fields first, as a template gives them
        cannon = g->AddComponent<BaseCannon>();
        cannon->_Animator = animator->transform();
        cannon->_FakeTemplate = fakeTemplate;
        cannon->_ShootPoint = muzzle->transform();
        cannon->_CannonBase = g->transform();
        g->SetActive(true);
        auto& home = Home();
        home.SceneUnitCnt.Set(0);
        home.SceneUnitLmtCnt.Set(10);
        home.CannonHoldingCnt.Set(1);  // no delivery unless a test asks for one
        home.CurrentLv.Set(1);         // the second level: the first whose cannon runs
        cannon->UseService(grid);
        LevelUnitInfo entry;
        entry.UnitId = 3;
        entry.UnitSubId = 1;  // the cannon's building row
        cannon->Initialize(
            SceneGridInfoComposer::ComposeBuilding("Cannon_3x3", 3, LevelUnitType::Mortar, {0, 0, 0}, 0),
            entry);
        shots = plat::EventBus::Register<Messages::CannonShootBarrelMsg>(
            [this](const Messages::CannonShootBarrelMsg& m) {
                shotFrames.push_back(plat::Time::frameCount()), shotCells.push_back(m.DropCoords);
            });
    }
    void TearDown() override {
        shots.Unregister();
        PickUpTest::TearDown();
    }
    // Fills every cell of the segment but `except` with a blocker.
    std::vector<plat::GameObject*> FillCells(std::vector<glm::ivec3> except = {}) {
        std::vector<plat::GameObject*> out;
        for (const auto& row : grid->Cells().at(0)) {
            for (const auto& cell : row) {
                if (std::find(except.begin(), except.end(), cell.coords) != except.end()) continue;
                plat::GameObject* g = plat::GameObject::Create("Block");
                g->SetLayer(WorldLayers::Obstacles);
                g->AddComponent<plat::SphereCollider>()->SetRadius(0.3f);
                g->transform()->SetPosition(cell.center);
                out.push_back(g);
            }
        }
        return out;
    }
    int Barrels() { return grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, 0)->childCount(); }

    BaseCannon* cannon = nullptr;
    plat::GameObject* fakeTemplate = nullptr;
    plat::Registration shots;
    std::vector<int64_t> shotFrames;
    std::vector<glm::ivec3> shotCells;
};

TEST_F(CannonTest, AFreeSummonLeavesOnTheCooldownAndLandsWhenItsFlightEnds) {
    ASSERT_FLOAT_EQ(cannon->Cooldown(), 10.0f);
    engine->StepSeconds(9.9);
    EXPECT_TRUE(shotFrames.empty());
    EXPECT_EQ(Home().SummonCnt.Value(), 0);
    engine->StepSeconds(0.15);  // the cooldown is reached: the summon, the fake barrel for 0.2 s
    EXPECT_EQ(Home().SummonCnt.Value(), 1);
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 1);
    EXPECT_TRUE(shotFrames.empty());
    engine->StepSeconds(0.2);
    ASSERT_EQ(shotFrames.size(), 1u);
    EXPECT_NEAR(cannon->ProductionDelta(), 0.25f, 0.05f);  // gathering again from 0

    // The barrel stands on its landing cell from the shot on; its body flies there from the muzzle.
    plat::Transform* barrel = grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, 0)->GetChild(0);
    const glm::vec3 drop = grid->FindSegmentGridPos(shotCells[0]);
    EXPECT_EQ(barrel->position(), drop);
    plat::Transform* body = barrel->GetChild(0);
    EXPECT_NE(body->position(), drop);
    const int64_t shot = shotFrames[0];
    int64_t landed = -1;
    while (plat::Time::frameCount() < shot + 40 && landed < 0) {
        engine->Step();
        if (body->position() == drop) landed = plat::Time::frameCount();
    }
    EXPECT_GE(landed - shot, 30);  // 0.5 s of flight at 60 frames a second
    EXPECT_LE(landed - shot, 31);
    EXPECT_EQ(barrel->GetComponent<BasePickUpUnit>()->GridInfo()->Coords(), shotCells[0]);
}

TEST_F(CannonTest, TheFirstLevelsCannonRests) {
    // The first level's row has a negative cooldown: no free barrels and no deliveries while the tutorial
    // counts the player's own summons.
    Home().CurrentLv.Set(0);
    Home().CannonHoldingCnt.Set(0);
    LevelUnitInfo entry;
    entry.UnitId = 3;
    entry.UnitSubId = 1;
    cannon->Initialize(
        SceneGridInfoComposer::ComposeBuilding("Cannon_3x3", 3, LevelUnitType::Mortar, {0, 0, 0}, 0), entry);
    ASSERT_LT(cannon->Cooldown(), 0.0f);
    engine->StepSeconds(30);
    EXPECT_TRUE(shotFrames.empty());
    EXPECT_EQ(Home().SummonCnt.Value(), 0);
    EXPECT_EQ(Home().CannonHoldingCnt.Value(), 0);
}

TEST_F(CannonTest, TwoBarrelsFiredInOneFrameLandOnDifferentCells) {
    RuntimeApp::Instance().SendCommand(DeliverCmd{});
    RuntimeApp::Instance().SendCommand(DeliverCmd{});
    engine->StepSeconds(0.25);
    ASSERT_EQ(shotCells.size(), 2u);
    EXPECT_EQ(shotFrames[0], shotFrames[1]);
    EXPECT_NE(shotCells[0], shotCells[1]);
    EXPECT_EQ(Barrels(), 2);
}

TEST_F(CannonTest, ABarrelWithoutAFreeCellWaitsInTheQueueAndLeavesOnceACellFrees) {
    plat::LogCapture log;
    auto blocks = FillCells({{0, 1, 2}});
    RuntimeApp::Instance().SendCommand(DeliverCmd{});
    RuntimeApp::Instance().SendCommand(DeliverCmd{});
    engine->StepSeconds(0.25);
    EXPECT_EQ(shotCells.size(), 1u);  // the last free cell took the first
    EXPECT_EQ(cannon->PendingBarrels(), 1u);
    engine->StepSeconds(2.0);
    EXPECT_EQ(cannon->PendingBarrels(), 1u);
    int errors = 0;
    for (const auto& e : log.Entries()) errors += e.message == "附近无可用区，无法招募！";
    EXPECT_EQ(errors, 1);  // logged once, not on every retry
    plat::Object::Destroy(blocks[0]);
    engine->StepFrames(2);
    EXPECT_EQ(cannon->PendingBarrels(), 0u);
    ASSERT_EQ(shotCells.size(), 2u);
    EXPECT_EQ(Home().CannonHoldingCnt.Value(), 3);  // both deliveries still held: none was lost
}

TEST_F(CannonTest, BankedBarrelsLeaveOnePerTickGoldenFirst) {
    auto& home = Home();
    home.SceneGoldenBarrelSkips.Set(1);
    home.SceneNormalBarrelSkips.Set(2);
    engine->Step();
    EXPECT_EQ(home.SceneGoldenBarrelSkips.Value(), 0);
    EXPECT_EQ(home.SceneNormalBarrelSkips.Value(), 2);
    EXPECT_EQ(home.CannonHoldingCnt.Value(), 2);  // delivered
    engine->Step();
    EXPECT_EQ(home.SceneNormalBarrelSkips.Value(), 1);
    EXPECT_EQ(home.SummonCnt.Value(), 1);
    EXPECT_EQ(home.SceneUnitCnt.Value(), 1);
    engine->Step();
    EXPECT_EQ(home.SceneNormalBarrelSkips.Value(), 0);
    engine->StepSeconds(0.3);
    EXPECT_EQ(shotCells.size(), 3u);  // the golden one after its fake barrel, the two banked ones at once
}

TEST_F(CannonTest, AFullMineKeepsOneBankedBarrelAndFreezesTheCooldown) {
    auto& home = Home();
    home.SceneUnitCnt.Set(10);
    home.SceneNormalBarrelSkips.Set(2);
    engine->StepSeconds(12);
    EXPECT_EQ(home.SceneNormalBarrelSkips.Value(), 1);
    EXPECT_FLOAT_EQ(cannon->ProductionDelta(), 0.0f);
    EXPECT_TRUE(shotCells.empty());
    // Without a banked barrel the time gathers to the cooldown and the summon waits for room.
    home.SceneNormalBarrelSkips.Set(0);
    engine->StepSeconds(12);
    EXPECT_GE(cannon->ProductionDelta(), 10.0f);
    EXPECT_EQ(home.SummonCnt.Value(), 0);
    home.SceneUnitCnt.Set(9);
    engine->Step();
    EXPECT_EQ(home.SummonCnt.Value(), 1);
    EXPECT_LT(cannon->ProductionDelta(), 0.1f);
}

TEST_F(CannonTest, BankedBuildingTimeJoinsTheSavedTimeAndIsSavedFromThenOn) {
    auto& home = Home();
    home.SceneUnitCnt.Set(10);  // full, nothing banked: the time gathers but no summon leaves
    home.CannonDelta.Set(4.0f);
    home.SceneBuildingSkips.Set(1, SceneBuildingSkipInfo{1, 30.0f});
    engine->Step();
    EXPECT_FALSE(home.SceneBuildingSkips.ContainsKey(1));
    EXPECT_NEAR(cannon->ProductionDelta(), 34.0f, 0.02f);
    EXPECT_FLOAT_EQ(home.CannonDelta.Value(), cannon->ProductionDelta());
}

TEST_F(CannonTest, ADeliveryLeavesWhenItsTimeHasComeAndNoneIsHeld) {
    auto& home = Home();
    home.CannonHoldingCnt.Set(0);
    home.CannonDeliveryClaimTs.Set(GT::Now() + 3600);
    engine->StepSeconds(1);
    EXPECT_EQ(home.CannonHoldingCnt.Value(), 0);
    home.CannonDeliveryClaimTs.Set(0);
    engine->Step();
    EXPECT_EQ(home.CannonHoldingCnt.Value(), 1);
    engine->StepSeconds(1);
    EXPECT_EQ(home.CannonHoldingCnt.Value(), 1);  // held: no second delivery until it is opened
}

TEST_F(CannonTest, TheSummonerClampsBankedBarrelsToTheFreeCells) {
    struct Case {
        int free, golden, normal, wantGolden, wantNormal;
    } cases[] = {{3, 2, 4, 2, 1}, {5, 0, 3, 0, 3}, {3, 4, 2, 3, 0}, {0, 1, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.free << " free, " << c.golden << " golden, " << c.normal << " normal");
        std::vector<glm::ivec3> keep;
        for (int i = 0; i < c.free; ++i) keep.push_back({0, i / 3, i % 3});
        auto blocks = FillCells(keep);
        Home().SceneGoldenBarrelSkips.Set(c.golden);
        Home().SceneNormalBarrelSkips.Set(c.normal);
        summoner->OnRecvCalculateAvailablePosCnt({});
        EXPECT_EQ(Home().SceneGoldenBarrelSkips.Value(), c.wantGolden);
        EXPECT_EQ(Home().SceneNormalBarrelSkips.Value(), c.wantNormal);
        for (auto* b : blocks) plat::Object::DestroyImmediate(b);
    }
}

}  // namespace
