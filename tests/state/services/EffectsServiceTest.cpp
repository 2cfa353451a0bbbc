// The effects service over the running game: the bonus table rebuilt from cards and door effects for the
// current level and segment, the summon limit it sets, production during the income boost; and the two
// countdowns.
#include <gtest/gtest.h>

#include "state/StoreModel.hpp"
#include "tests/state/support/GameStateFixture.hpp"

namespace ore {
namespace {

using test::GameStateTest;
using test::kStartTime;

TEST_F(GameStateTest, TheBonusTableFollowsCardsAndTheSegmentReached) {
    // Level index 0: the door of segment 1 raises the miner limit by 2; card 6 raises it too.
    HomeModel& home = Home();
    EffectsService& effects = EffectsService::Instance();
    EXPECT_EQ(home.SceneUnitLmtCnt.Value(), 20);
    home.CurrentSegment.Set(1);
    effects.InitBonusKeyEffect();
    EXPECT_EQ(home.SceneUnitLmtCnt.Value(), 22);
    EXPECT_EQ(BonusHandler::Instance().segmentNum, 1);
    CardHandler::Instance().AddCardExp(6, 1);
    effects.UpdateBonus();
    const int32_t withCard = home.SceneUnitLmtCnt.Value();
    EXPECT_GT(withCard, 22);
    // A rebuild gives the same table.
    effects.InitBonusKeyEffect();
    EXPECT_EQ(home.SceneUnitLmtCnt.Value(), withCard);
    // Undoing the doors leaves the card.
    effects.ResetBonusKeyEffect();
    EXPECT_EQ(home.SceneUnitLmtCnt.Value(), withCard - 2);
}

TEST_F(GameStateTest, ProductionDoublesDuringTheIncomeBoost) {
    SeedMain([](InGameData& d) { d.CurrentLv = 1; });
    HomeModel& home = Home();
    EffectsService& effects = EffectsService::Instance();
    EXPECT_EQ(effects.GetBuildingProduction(2, 0, 0, 1).RoundProductionBN(), BNumber(6.0));
    home.IncomeAdvertiseTimeTs.Set(kStartTime + 1);
    EXPECT_EQ(effects.GetBuildingProduction(2, 0, 0, 1).RoundProductionBN(), BNumber(12.0));
    home.IsAdsFree.Set(true);
    home.IsDoubleProfitCard.Set(true);
    EXPECT_EQ(effects.GetBuildingProduction(2, 0, 0, 1).RoundProductionBN(), BNumber(48.0));
    clock->AdvanceSeconds(1);
    EXPECT_EQ(effects.GetBuildingProduction(2, 0, 0, 1).RoundProductionBN(), BNumber(24.0));
}

TEST_F(GameStateTest, CountdownsAreExactAndNeverNegative) {
    HomeModel& home = Home();
    IncomeService& income = IncomeService::Instance();
    EXPECT_EQ(income.Countdown(), 0);
    EXPECT_FALSE(income.IsIncomeBonusActive());
    // Boost cap 3600 s, extension 600 s.
    home.IncomeAdvertiseTimeTs.Set(kStartTime + 3000);
    EXPECT_EQ(income.Countdown(), 3000);
    EXPECT_TRUE(income.CanExtend());
    EXPECT_FLOAT_EQ(income.CountdownFill(), 3000.0f / 3600.0f);
    home.IncomeAdvertiseTimeTs.Set(kStartTime + 3001);
    EXPECT_FALSE(income.CanExtend());
    EXPECT_EQ(income.AdsDoubleTimeInterval(), 3000);
    // Far-off ends stay exact (no single-precision rounding).
    home.IncomeAdvertiseTimeTs.Set(kStartTime + 16'777'217);
    EXPECT_EQ(income.Countdown(), 16'777'217);
    clock->AdvanceSeconds(20'000'000);
    EXPECT_EQ(income.Countdown(), 0);

    auto& store = RuntimeApp::Instance().GetModel<StoreModel>();
    const int64_t now = kStartTime + 20'000'000;
    store.FreeChestTimeTs().Set(now + 90);
    EXPECT_EQ(ShopService::Instance().FreeChestCountdown(), 90);
    EXPECT_EQ(ShopService::Instance().EndTimeCountdown("any"), 90);
    store.FreeChestTimeTs().Set(now - 5);
    EXPECT_EQ(ShopService::Instance().FreeChestCountdown(), 0);
}

}  // namespace
}  // namespace ore
