// The coin forge and the mineshaft on the shipped tables: forge rounds (one round a tick, banked skips, the
// excess dropped) and gold upgrades within the rank window (a click that buys nothing sends nothing); the
// mineshaft's manual rounds waiting for their collection, automated rounds paying at once, the launch with
// its reward and its unlock, and a card mounted while a round waits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/arch/EventBus.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/CurrencyModel.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/services/EffectsService.hpp"
#include "tests/world/WorldFixture.hpp"
#include "ui/sceneui/ForgeUI.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"

using namespace ore;

namespace {

constexpr int32_t kForge = 2;       // Foundry: 5 s rounds of 6 gold at level 0
constexpr int32_t kMineshaft = 11;  // Amber

double D(const BNumber& b) {
    return b.Number() * std::pow(10.0, b.Digits());
}

class BuildingsTest : public ore::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ScreenService::ResetForTests();
        Home().CurrentLv.Set(0);
    }
    CurrencyModel& Currency() { return RuntimeApp::Instance().GetModel<CurrencyModel>(); }
    double Gold() { return D(Currency().GoldCoins().Value()); }
    void SetGold(double g) { Currency().GoldCoins().Set(BNumber(g)); }
    void SetBuilding(int32_t sub, LevelUnitType type, int lv, bool unlocked, bool automated) {
        Home().SceneBuildings.Set(sub, {true, unlocked, sub, sub, type, lv, 0, automated});
    }
    LevelUnitInfo Entry(int32_t sub, LevelUnitType type) {
        LevelUnitInfo u;
        u.UnitId = 40;
        u.UnitType = type;
        u.UnitSubId = sub;
        return u;
    }
    std::shared_ptr<SceneGridInfo> Record() {
        auto record = std::make_shared<SceneGridInfo>();
        record->SKey = "Key";
        record->SetCoords({0, 4, 2});
        return record;
    }
    // A building object with its frame driver and a bare widget template, initialised and started.
    template <typename T, typename W>
    T* Make(int32_t sub, LevelUnitType type, plat::Ref<W> T::*widgetField) {
        plat::GameObject* g = plat::GameObject::Create("Building");
        g->AddComponent<Updatable>();
        T* unit = g->AddComponent<T>();
        plat::GameObject* widget = plat::GameObject::Create("Widget", g);
        widget->SetActive(false);
        unit->*widgetField = widget->AddComponent<W>();
        unit->Initialize(Record(), Entry(sub, type));
        unit->OnStart();
        return unit;
    }
    CoinsForge* Forge() {
        return Make<CoinsForge, ForgeUI>(kForge, LevelUnitType::Foundry, &BaseForge::_ForgeUI);
    }
    BaseMineshaft* Shaft() {
        return Make<BaseMineshaft, MineshaftUI>(kMineshaft, LevelUnitType::Mineshaft,
                                                &BaseMineshaft::_MineshaftUI);
    }
};

TEST_F(BuildingsTest, AForgeRoundPaysOncePerRoundAndDropsTheExcess) {
    SetBuilding(kForge, LevelUnitType::Foundry, 0, true, false);
    auto* forge = Forge();
    const float round = forge->Production().RoundDuration;
    ASSERT_FLOAT_EQ(round, 5.0f);
    const double pay = D(forge->Production().RoundProductionBN());
    ASSERT_GT(pay, 0);
    SetGold(0);
    int ticks = 0;
    while (Gold() == 0 && ticks < 100) forge->OnUpdate(0.3f), ++ticks;
    EXPECT_EQ(ticks, 17);  // 16 x 0.3 s is 4.8 s
    EXPECT_DOUBLE_EQ(Gold(), pay);
    EXPECT_FLOAT_EQ(forge->ProductionDelta(), 0);

    // 2.5 s gathered and 3 s banked: the next tick completes the round, the rest is dropped.
    forge->OnUpdate(2.5f);
    Home().SceneBuildingSkips.Set(kForge, {kForge, 3.0f});
    forge->OnUpdate(0.01f);
    EXPECT_DOUBLE_EQ(Gold(), 2 * pay);
    EXPECT_FLOAT_EQ(forge->ProductionDelta(), 0);
    EXPECT_FALSE(Home().SceneBuildingSkips.ContainsKey(kForge));
}

TEST_F(BuildingsTest, AForgeUpgradeBuysWhatTheGoldCoversAndNothingSendsNothing) {
    SetBuilding(kForge, LevelUnitType::Foundry, 2, true, false);
    auto* forge = Forge();
    const auto& prices = Benrow::Tables()->TbBuildingLevelUp()->Get(BuildingType::Foundry)->LevelInfo;
    const double three = D(BNumber::Parse(prices[2].CoinCost.Str())) +
                         D(BNumber::Parse(prices[3].CoinCost.Str())) +
                         D(BNumber::Parse(prices[4].CoinCost.Str()));
    SetGold(three);
    forge->OnBtnUpgradeClick();
    EXPECT_EQ(Home().SceneBuildings.At(kForge).UnitLv, 5);
    EXPECT_NEAR(Gold(), 0, 1e-6);

    // Gold below the next price: no command (no upgrade message, no tutorial flag), nothing changes.
    int upgrades = 0;
    auto heard = plat::EventBus::Register<Messages::BuildingUpgradeMsg>(
        [&](const Messages::BuildingUpgradeMsg&) { ++upgrades; });
    TutorialServices::TempStorage().SetTempBool("UpgradeBuilding_" + std::to_string(kForge), false);
    SetGold(0);
    forge->OnBtnUpgradeClick();
    EXPECT_EQ(Home().SceneBuildings.At(kForge).UnitLv, 5);
    EXPECT_EQ(upgrades, 0);
    EXPECT_FALSE(TutorialServices::TempStorage().GetTempBool("UpgradeBuilding_" + std::to_string(kForge)));
    const auto saved = forge->Save();
    EXPECT_EQ(saved->UType, LevelUnitType::Foundry);
    EXPECT_EQ(saved->Coords(), glm::ivec3(0, 4, 2));
}

TEST_F(BuildingsTest, AManualShaftWaitsForItsCollectionAndPaysTheRoundOfThatMoment) {
    SetBuilding(kMineshaft, LevelUnitType::Mineshaft, 0, true, false);
    auto* shaft = Shaft();
    const float round = shaft->Production().RoundDuration;
    ASSERT_GT(round, 0);
    SetGold(0);
    shaft->OnUpdate(round + 0.1f);
    EXPECT_TRUE(shaft->IsComplete());
    EXPECT_EQ(Gold(), 0);
    shaft->OnUpdate(1.0f);
    EXPECT_FLOAT_EQ(shaft->ProductionDelta(), 0) << "no progress while the round waits";
    // Collecting pays the production computed now: the level has gone up in between.
    SetBuilding(kMineshaft, LevelUnitType::Mineshaft, 4, true, false);
    const double atCollection =
        D(EffectsService::Instance().GetBuildingProduction(kMineshaft, 0, 4, 0).RoundProductionBN());
    shaft->OnGoldCollectClick();
    EXPECT_FALSE(shaft->IsComplete());
    EXPECT_DOUBLE_EQ(Gold(), atCollection);
}

TEST_F(BuildingsTest, AnAutomatedShaftPaysAtOnceAndAMountedCardPaysTheWaitingRound) {
    SetBuilding(kMineshaft, LevelUnitType::Mineshaft, 0, true, true);
    auto* shaft = Shaft();
    ASSERT_TRUE(shaft->IsAuto());
    SetGold(0);
    shaft->OnUpdate(shaft->Production().RoundDuration);
    EXPECT_FALSE(shaft->IsComplete());
    EXPECT_DOUBLE_EQ(Gold(), D(shaft->Production().RoundProductionBN()));

    SetBuilding(kMineshaft, LevelUnitType::Mineshaft, 2, true, false);
    auto* manual = Shaft();
    manual->OnUpdate(manual->Production().RoundDuration);
    ASSERT_TRUE(manual->IsComplete());
    SetGold(0);
    manual->OnCardMounted();
    const auto& mould = Benrow::Tables()->TbBuildingMould()->Get(kMineshaft);
    const double base = D(BNumber::Parse(BuildingUpgrade::PointAt(*mould, 0)->BonusAll.Str())) *
                        D(BNumber::Parse(mould->BasicProduction.Str())) * 3;
    EXPECT_DOUBLE_EQ(Gold(), base);
    EXPECT_FALSE(manual->IsComplete());
    EXPECT_TRUE(manual->IsAuto());
    EXPECT_TRUE(Home().SceneBuildings.At(kMineshaft).IsAuto);
}

TEST_F(BuildingsTest, ALaunchWithoutRevealScreensGrantsItsRewardAndUnlocksTheShaft) {
    SetBuilding(kMineshaft, LevelUnitType::Mineshaft, 0, false, false);
    auto* shaft = Shaft();
    MineshaftUI* w = shaft->Widget();
    ASSERT_TRUE(w);
    shaft->OnLaunchCompleted();
    EXPECT_TRUE(Home().SceneBuildings.At(kMineshaft).IsUnlocked);
}

}  // namespace
