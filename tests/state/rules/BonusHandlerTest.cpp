// The bonus table: apply and undo by key, the all-buildings fan-out, the per-segment door rule, the door
// effects of the shipped levels and the display texts.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/MineGateHandler.hpp"
#include "tests/state/support/ShippedTables.hpp"

namespace ore {
namespace {

// Feeds bonus strings to the bonus table and checks the entries they leave. A string lists value,
// mode, bonus type, target and ids; each id gets an entry under "type_target_id", where mode 1
// adds and mode 2 multiplies. The door handler writes the effects of the level data into the same
// table, which is why both singletons are destroyed before and after each test.
class BonusHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BonusHandler>::DestroyInstance();
        Singleton<MineGateHandler>::DestroyInstance();
    }
    void TearDown() override { SetUp(); }
    BonusHandler& Bonus() { return BonusHandler::Instance(); }
    // at() throws for a missing key, so an absent entry cannot pass for a neutral one.
    BNumber Entry(const std::string& key) { return Bonus().CardBonuses.at(key); }
};

TEST_F(BonusHandlerTest, AllBuildingsFansOutToEveryBuildingType) {
    // Target 0 addresses all buildings: the id 5 is not used as a filter, and the entries are
    // written under target 1, so no key with target 0 appears.
    Bonus().ApplyBonusString("CardBonus(0.1,1,2,0,5)");
    EXPECT_EQ(Bonus().CardBonuses.size(), 43u);
    for (int v : {-1, 0, 17, 40, 100}) EXPECT_EQ(Entry("2_1_" + std::to_string(v)), BNumber(0.1)) << v;
    EXPECT_FALSE(Bonus().CardBonuses.count("2_0_5"));
}

TEST_F(BonusHandlerTest, ApplyAndUndoAddOrMultiplyPerKey) {
    Bonus().ApplyBonusString("B(0.1,1,2,1,5)");
    Bonus().ApplyBonusString("B(0.2,1,2,1,5)");
    EXPECT_EQ(Entry("2_1_5"), BNumber(0.3));
    // Undo subtracts its own value instead of restoring an earlier state, so bonuses can be taken
    // back in a different order: 0.3 - 0.1 = 0.2.
    Bonus().UndoBonusString("B(0.1,1,2,1,5)");
    EXPECT_EQ(Entry("2_1_5"), BNumber(0.2));

    // Ids 3 and 4 both start at 1.5, then only id 3 is doubled to 3.0. Undoing that divides 3.0 by
    // 2 and leaves id 4 alone.
    Bonus().ApplyBonusString("B(1.5,2,15,1,3,4)");
    Bonus().ApplyBonusString("B(2,2,15,1,3)");
    EXPECT_EQ(Entry("15_1_3"), BNumber(3.0));
    EXPECT_EQ(Entry("15_1_4"), BNumber(1.5));
    Bonus().UndoBonusString("B(2,2,15,1,3)");
    EXPECT_EQ(Entry("15_1_3"), BNumber(1.5));

    // An undo of a key never applied starts from the neutral entry.
    Bonus().UndoBonusString("B(2,2,3,5,-1)");
    EXPECT_EQ(Entry("3_5_-1"), BNumber(0.5));
}

TEST_F(BonusHandlerTest, FaultyStringsFail) {
    EXPECT_THROW(Bonus().ApplyBonusString("B(1,1,2)"), std::out_of_range);
    EXPECT_THROW(Bonus().ApplyBonusString("B(1,x,2,1,1)"), FormatException);
    EXPECT_THROW(Bonus().ApplyBonusString("B(abc,1,2,1,1)"), FormatException);
    EXPECT_THROW(Bonus().ApplyBonusString("B(1,3,2,1,1)"), std::out_of_range);  // no entry to combine with
    Bonus().UndoBonusString("B(1,3,2,1,1)");                                    // an undo of it does nothing
    Bonus().ApplyBonusString("B(2,2,2,1,1)");
    // Undoing a multiplied bonus divides by its value, so a factor of 0 cannot be taken back.
    EXPECT_THROW(Bonus().UndoBonusString("B(0,2,2,1,1)"), DivideByZeroException);
}

TEST_F(BonusHandlerTest, DoorBonusesCountPerSegmentReached) {
    Bonus().ApplyBonusString("Door(0.2,1,9,1,5)");
    Bonus().ApplyBonusString("Card(0.2,1,2,1,5)");
    const BNumber fallback(7.0);
    const int expected[] = {-1, 1, 2};  // -1: the default
    for (int segment = 0; segment < 3; ++segment) {
        // The stored door entry stays 0.2 and is scaled when read: 0.2 in segment 1, 0.4 in
        // segment 2. Segment 0 gives the caller's default, not 0, and the card entry ignores the
        // segment.
        Bonus().SetSegmentNum(segment);
        BNumber door = Bonus().GetBonusEffect(BonusType::DOOR_COIN_ADD, BonusTarget::Building, 5, fallback);
        EXPECT_EQ(door, expected[segment] < 0 ? fallback : BNumber(0.2 * expected[segment])) << segment;
        EXPECT_EQ(Bonus().GetBonusEffect(BonusType::COIN_ADD, BonusTarget::Building, 5, fallback),
                  BNumber(0.2));
    }
    EXPECT_EQ(Bonus().GetBonusEffect(BonusType::COIN_ADD, BonusTarget::Building, 6, fallback), fallback);
    EXPECT_TRUE(BonusHandler::IsMultiGate(17));
    EXPECT_FALSE(BonusHandler::IsMultiGate(15));
}

TEST_F(BonusHandlerTest, ShippedDoorEffectsUpToTheSegment) {
    test::UseShippedTables();
    // Level index 2 (row 3): segment 1 a summon discount x1.25, segment 2 a spawn time -1.
    MineGateHandler::Instance().UpdateBonusKeyEffect(2, 0);
    EXPECT_TRUE(Bonus().CardBonuses.empty());
    MineGateHandler::Instance().UpdateBonusKeyEffect(2, 1);
    EXPECT_EQ(Entry("16_6_-1"), BNumber(1.25));
    EXPECT_FALSE(Bonus().CardBonuses.count("19_6_-1"));
    // The single form applies segment 2 alone; the range form would multiply the discount of
    // segment 1 in a second time.
    MineGateHandler::Instance().UpdateSingleBonusKeyEffect(2, 2);
    EXPECT_EQ(Entry("19_6_-1"), BNumber(1.0));
    // The reset undoes segments 1 and 2 but keeps their keys with neutral values: 1.25 / 1.25 = 1
    // and 1 - 1 = 0.
    MineGateHandler::Instance().ResetBonusKeyEffect(2, 2);
    EXPECT_EQ(Entry("16_6_-1"), BNumber(1.0));
    EXPECT_TRUE(Entry("19_6_-1").IsZero());
    // Level index 1: a coin bonus on every building.
    Bonus().ClearBonusKeyEffect();
    MineGateHandler::Instance().UpdateBonusKeyEffect(1, 1);
    EXPECT_EQ(Bonus().CardBonuses.size(), 43u);
    EXPECT_THROW(MineGateHandler::Instance().UpdateBonusKeyEffect(99, 1), std::exception);
}

TEST_F(BonusHandlerTest, DisplayTexts) {
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(0.05,1,15,1,1)"), "+5%");
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(2,2,2,1,1)"), "x2");
    // Sign and unit depend on type and mode together. 90 of type 14 is time taken off, and type 16
    // shows a factor in mode 2 but a deduction in mode 1.
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(90,1,14,6,-1)"), "-1m30s");
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(30,2,8,6,-1)"), "30s");
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(3,1,12,7,-1)"), "+3");
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(1.25,2,16,6,-1)"), "x1.25");
    EXPECT_EQ(BonusHandler::FormatBonusShow("B(2,1,16,6,-1)"), "-2");

    DoorEffect door;
    door.BonusEffect = ConfigText("DoorBonus(0.2,1,18,6,-1)");
    door.BonusValue = 0.2f;
    EXPECT_EQ(BonusHandler::GetFormattedValue(door), "+20%");
    // This string carries no ids, and the text is still built from its value, mode and type.
    door.BonusEffect = ConfigText("DoorBonus(1.5,2,9,0)");
    door.BonusValue = 1.5f;
    EXPECT_EQ(BonusHandler::GetFormattedValue(door), "x1.5");
    door.BonusEffect = ConfigText("DoorBonus(60,1,19,6,-1)");
    door.BonusValue = 60;
    EXPECT_EQ(BonusHandler::GetFormattedValue(door), "-1m");

    EXPECT_EQ(BonusHandler::GetBonusDataType(15), 2);
    EXPECT_EQ(BonusHandler::GetBonusDataType(12), 1);
    EXPECT_EQ(BonusHandler::GetBonusDataType(19), 1);
}

}  // namespace
}  // namespace ore
