// Card ladders in the bonus table (obtaining, level-ups, the top of the ladder, upgrade prices) and the
// building records, over the shipped tables and a throw-away preferences store.
#include <gtest/gtest.h>

#include "state/DictRepositories.hpp"
#include "state/PropHandler.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/BuildingHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "tests/state/support/ShippedTables.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace ore {
namespace {

// Runs the card and building handlers over the shipped tables and checks the shared bonus table
// and the stored records. StoreLevel writes a card level without touching the bonus table, so a
// recalculation or a full rebuild has to follow before the new level shows there. Repositories and
// handlers live for the whole process and are therefore dropped before and after each test.
class CardAndBuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseShippedTables();
        Reset();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetAllReposForTests();
        PropHandler::ResetForTests();
        Singleton<BonusHandler>::DestroyInstance();
        Singleton<CardHandler>::DestroyInstance();
        Singleton<BuildingHandler>::DestroyInstance();
    }
    void StoreLevel(int32_t cardId, int32_t lv) {
        // The whole card is read first so that its experience and other fields survive the change
        // of level.
        CardData card = Cards().GetCard(cardId);
        card.Lv = lv;
        CardRepo::Instance().SetAndSave(cardId, card);
    }
    BNumber Key(const char* key) { return BonusHandler::Instance().CardBonuses.at(key); }
    CardHandler& Cards() { return CardHandler::Instance(); }

    // As a member it is created before SetUp and destroyed after TearDown, so both resets run
    // while the temporary store is in place.
    plat::ScopedTempPrefs prefs;
};

// Card 1: x1.2, x1.4, x1.6 ... x4 coins on Amber mineshafts (key 2_1_1) over ten levels.
TEST_F(CardAndBuildingTest, ObtainingACardAppliesItsFirstLevel) {
    EXPECT_TRUE(Cards().AddCardExp(1, 1));
    EXPECT_EQ(Cards().GetCard(1).Lv, 1);
    EXPECT_EQ(Key("2_1_1"), BNumber(1.2));
    // Further experience only adds up, 1 + 3 = 4: the level does not rise by itself, and the bonus
    // is not applied again, which would give 1.2 * 1.2 = 1.44.
    EXPECT_FALSE(Cards().AddCardExp(1, 3));
    EXPECT_EQ(Cards().GetCard(1).Exp, 4);
    EXPECT_EQ(Cards().GetCard(1).Lv, 1);
    EXPECT_EQ(Key("2_1_1"), BNumber(1.2));
    // Stored at once.
    CardRepo::ResetForTests();
    EXPECT_EQ(Cards().GetCard(1).Exp, 4);
    EXPECT_FALSE(Cards().AddCardExp(999, 1));
}

TEST_F(CardAndBuildingTest, LevelUpsSwapTheLadderEntryLikeARebuild) {
    Cards().AddCardExp(1, 1);
    Cards().AddCardExp(5, 1);  // additive work speed on every building
    for (int32_t lv = 2; lv <= 4; ++lv) {
        StoreLevel(1, lv);
        // The new ladder entry has to replace the old one. Multiplying on top of it would give 1.2
        // * 1.4 = 1.68 at level 2 instead of 1.4.
        Cards().CalcCardBonusEffect(1, true);
        StoreLevel(5, lv);
        Cards().CalcCardBonusEffect(5, true);
    }
    // A copy is needed because the clear below empties the live table.
    const auto updated = BonusHandler::Instance().CardBonuses;
    BonusHandler::Instance().ClearBonusKeyEffect();
    Cards().InitBonusKeyEffect();
    const auto rebuilt = BonusHandler::Instance().CardBonuses;
    EXPECT_EQ(Key("2_1_1"), BNumber(1.8));
    ASSERT_EQ(updated.size(), rebuilt.size());
    for (const auto& [key, value] : rebuilt) EXPECT_EQ(updated.at(key), value) << key;
}

TEST_F(CardAndBuildingTest, ALevelPastTheLadderKeepsTheLastEntry) {
    Cards().AddCardExp(1, 1000);
    // Level 14 is beyond the ten levels of the ladder, so the rebuild and the recalculation both
    // have to stay at the last entry, x4.
    StoreLevel(1, 14);
    BonusHandler::Instance().ClearBonusKeyEffect();
    Cards().InitBonusKeyEffect();
    EXPECT_EQ(Key("2_1_1"), BNumber(4.0));
    Cards().CalcCardBonusEffect(1, true);
    EXPECT_EQ(Key("2_1_1"), BNumber(4.0));
    // Experience and items are plentiful, so the 0 below comes from the missing next level and not
    // from a shortage.
    PropHandler::Instance().ChangeProp(101, 1000, true);
    EXPECT_EQ(Cards().UpgrateCardCost(1), 0);
}

TEST_F(CardAndBuildingTest, UpgradePriceNeedsExperienceAndItems) {
    // Level 1 costs 2 experience and one item 101.
    Cards().AddCardExp(1, 1);
    // 0 means the upgrade is not possible yet. First one experience point is missing, then the
    // item, and only with both does the call return the price of 1.
    EXPECT_EQ(Cards().UpgrateCardCost(1), 0);
    Cards().AddCardExp(1, 1);
    EXPECT_EQ(Cards().UpgrateCardCost(1), 0);
    PropHandler::Instance().ChangeProp(101, 1, true);
    EXPECT_EQ(Cards().UpgrateCardCost(1), 1);
    EXPECT_EQ(Cards().UpgrateCardCost(999), 0);
}

TEST_F(CardAndBuildingTest, NeverObtainedCardsAddNothing) {
    Cards().InitBonusKeyEffect();
    EXPECT_TRUE(BonusHandler::Instance().CardBonuses.empty());
    // This makes the card visible without obtaining it, so the rebuild still must not add a bonus
    // for it.
    Cards().SetShowState(3, true);
    EXPECT_TRUE(Cards().GetCard(3).IsShow);
    Cards().InitBonusKeyEffect();
    EXPECT_TRUE(BonusHandler::Instance().CardBonuses.empty());
    // The last argument is the default, returned because no obtained card contributes.
    EXPECT_EQ(Cards().GetLCardBonusEffect(2, 1, 1, 7), 7);
}

TEST_F(CardAndBuildingTest, BuildingRecordsAndTheirDefaults) {
    BuildingHandler& b = BuildingHandler::Instance();
    // Nothing is stored yet, so these are default records: the cannon and the forge start
    // unlocked, the mineshaft locked, and IsInitialized is false.
    SceneBuildingInfo cannon = b.Get(1);  // Mortar
    SceneBuildingInfo forge = b.Get(2);   // Foundry
    SceneBuildingInfo shaft = b.Get(11);  // a mineshaft
    EXPECT_TRUE(cannon.IsUnlocked);
    EXPECT_FALSE(cannon.IsInitialized);
    EXPECT_TRUE(forge.IsUnlocked);
    EXPECT_FALSE(shaft.IsUnlocked);
    EXPECT_FALSE(shaft.IsAuto);
    EXPECT_THROW(b.Get(999), std::exception);

    shaft.IsInitialized = true;
    shaft.UnitLv = 4;
    b.Set(11, shaft, true);
    // Dropping the repository proves that the record was written out and is not just held in
    // memory.
    SceneBuildingRepo::ResetForTests();
    EXPECT_EQ(b.Get(11).UnitLv, 4);
    b.Remove(11, true);
    SceneBuildingRepo::ResetForTests();
    // After the removal Get falls back to the default record instead of failing.
    EXPECT_FALSE(b.Get(11).IsInitialized);

    EXPECT_EQ(b.GetTargetBuildingMouldOfMineStone(1, 1)->Id, 1);
    EXPECT_THROW(b.GetTargetBuildingMouldOfMineStone(1, 9999), std::exception);
}

}  // namespace
}  // namespace ore
