// The effects service's numbers on the shipped tables: production and cycles, the cannon's cycle, the summon
// limit, coin drops and the summon price, with and without bonuses.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/services/EffectsService.hpp"
#include "tests/state/support/ShippedTables.hpp"

namespace ore {
namespace {

class EffectsNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseShippedTables();
        Singleton<BonusHandler>::DestroyInstance();
    }
    void TearDown() override { Singleton<BonusHandler>::DestroyInstance(); }
    BonusHandler& Bonus() { return BonusHandler::Instance(); }
};

// Shipped rows: building 2 is a forge (5 s, 6 per cycle at rank 0, BonusAll 2 at rank 1); building 11 is a
// mineshaft of type Amber (8 s, 40); building 1 is the cannon; the cannon row of level 1 has ZombieCd 10.
TEST_F(EffectsNumbersTest, CoinProductionPerCycle) {
    struct Case {
        int32_t sub, rank, level;
        ProductionFlags flags;
        const char* amount;
        float duration;
    };
    const Case cases[] = {
        {2, 0, 0, {}, "6", 5.0f},
        {2, 0, 0, {true, true, false}, "24", 5.0f},
        {2, 0, 0, {true, true, true}, "48", 5.0f},
        {2, 1, 2, {}, "36", 5.0f},
        {11, 0, 0, {}, "40", 8.0f},
        {11, 1, 9, {false, false, true}, "1600", 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << "/" << c.rank << "/" << c.level);
        RuntimeProduction p = EffectsService::Production(c.sub, c.rank, c.level, 0, c.flags);
        EXPECT_EQ(p.RoundProductionBN(), BNumber::Parse(c.amount));
        EXPECT_FLOAT_EQ(p.RoundDuration, c.duration);
        EXPECT_EQ(p.ResourceType, 1);
    }
}

TEST_F(EffectsNumbersTest, CoinBonusesAndWorkSpeed) {
    Bonus().ApplyBonusString("CardBonus(1.2,2,2,1,1)");    // x1.2 coins on type Amber
    Bonus().ApplyBonusString("CardBonus(0.25,1,15,1,1)");  // 25 % faster on type Amber
    Bonus().ApplyBonusString("DoorBonus(1.5,2,9,0)");      // x1.5 per segment reached, every building
    RuntimeProduction p = EffectsService::Production(11, 0, 0, 0, {});
    EXPECT_EQ(p.RoundProductionBN(), BNumber(48.0));  // segment 0: no door bonus yet
    EXPECT_FLOAT_EQ(p.RoundDuration, 6.0f);
    Bonus().SetSegmentNum(2);
    EXPECT_EQ(EffectsService::Production(11, 0, 0, 0, {}).RoundProductionBN(), BNumber(144.0));
    EXPECT_EQ(EffectsService::Production(2, 0, 0, 0, {}).RoundProductionBN(), BNumber(18.0));
}

TEST_F(EffectsNumbersTest, LargeAmountsKeepEveryDigit) {
    // 1.23456789e8 per cycle survives the text it is carried in.
    Bonus().ApplyBonusString("CardBonus(3086419.725,2,2,1,1)");
    RuntimeProduction p = EffectsService::Production(11, 0, 0, 0, {});
    EXPECT_DOUBLE_EQ(p.RoundProductionBN().Number() * 1e8, 123456789.0);
}

TEST_F(EffectsNumbersTest, CannonCycle) {
    // The first level (index 0) has a resting cannon (a negative cooldown); the second runs every 10 s.
    EXPECT_LT(EffectsService::Production(1, 0, 0, 0, {}).RoundDuration, 0.0f);
    RuntimeProduction p = EffectsService::Production(1, 0, 0, 1, {});
    EXPECT_EQ(p.RoundProduction, "1");
    EXPECT_EQ(p.ResourceType, 0);
    EXPECT_FLOAT_EQ(p.RoundDuration, 10.0f);
    Bonus().ApplyBonusString("CardBonus(5,1,14,6,-1)");
    Bonus().ApplyBonusString("DoorBonus(1,1,19,6,-1)");
    EXPECT_FLOAT_EQ(EffectsService::Production(1, 0, 0, 1, {}).RoundDuration, 5.0f);
    Bonus().SetSegmentNum(1);
    EXPECT_FLOAT_EQ(EffectsService::Production(1, 0, 0, 1, {}).RoundDuration, 4.0f);
    Bonus().SetSegmentNum(2);
    EXPECT_FLOAT_EQ(EffectsService::Production(1, 0, 0, 1, {}).RoundDuration, 3.0f);
    // Level index 4 uses the cannon row 5 (ZombieCd 8).
    Bonus().ClearBonusKeyEffect();
    EXPECT_FLOAT_EQ(EffectsService::Production(1, 0, 0, 4, {}).RoundDuration, 8.0f);
}

TEST_F(EffectsNumbersTest, MissingRowsFail) {
    EXPECT_THROW(EffectsService::Production(999, 0, 0, 0, {}), std::exception);
    EXPECT_THROW(EffectsService::Production(2, 7, 0, 0, {}), std::exception);
    EXPECT_THROW(EffectsService::Production(1, 0, 0, 99, {}), std::exception);
}

TEST_F(EffectsNumbersTest, SummonLimitTruncatesEachBonus) {
    EXPECT_EQ(EffectsService::SummonLimit(), 20);
    Bonus().ApplyBonusString("CardBonus(2.9,1,12,7,-1)");
    Bonus().ApplyBonusString("DoorBonus(1,1,17,7,-1)");
    EXPECT_EQ(EffectsService::SummonLimit(), 22);  // segment 0: the door bonus adds nothing
    Bonus().SetSegmentNum(1);
    EXPECT_EQ(EffectsService::SummonLimit(), 23);
    Bonus().SetSegmentNum(2);
    EXPECT_EQ(EffectsService::SummonLimit(), 24);
}

TEST_F(EffectsNumbersTest, CoinDropsAndSummonPrice) {
    SceneGridInfo coin;
    coin.UType = LevelUnitType::Coin;
    coin.RNum = "100";
    SceneGridInfo gem = coin;
    gem.UType = LevelUnitType::Gem;
    EXPECT_EQ(EffectsService::GetDropProduction(coin), "100");
    Bonus().ApplyBonusString("CardBonus(0.5,1,3,5,-1)");
    EXPECT_EQ(EffectsService::GetDropProduction(coin), "150");
    EXPECT_EQ(EffectsService::GetDropProduction(gem), "100");

    Bonus().ApplyBonusString("DoorBonus(1.25,2,16,6,-1)");
    EXPECT_EQ(EffectsService::GetSummonNeedCoin("100"), "100");
    Bonus().SetSegmentNum(1);
    EXPECT_EQ(EffectsService::GetSummonNeedCoin("100"), "80");
    Bonus().CardBonuses["16_6_-1"] = BNumber::Zero;
    EXPECT_THROW(EffectsService::GetSummonNeedCoin("100"), DivideByZeroException);
}

}  // namespace
}  // namespace ore
