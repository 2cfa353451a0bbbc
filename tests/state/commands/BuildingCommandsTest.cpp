// Buildings set up, launched, automated and upgraded (ranks, rank rewards, the mineshaft progress event) and
// a card upgrade, which must leave the bonus table exactly as a fresh start computes it.
#include <stdexcept>

#include "state/commands/BuildingCommands.hpp"
#include "tests/state/commands/CommandsFixture.hpp"

namespace ore::test {
namespace {

constexpr int32_t kForge = 2;       // Foundry; rank 1 from level 10 gives 5 gems
constexpr int32_t kMineshaft = 11;  // Amber; rank 1 from level 10 gives 2 green elixirs

// Each test starts with these two buildings at level 0 and rank 0. The fixture counts rank
// feedbacks and mineshaft events, so a test can tell a plain level gain from a rank gain.
class BuildingCommandsTest : public CommandsTest {
protected:
    // The base SetUp must run first: it resets DataFuncService and the models, which would undo
    // the buildings and the listener added here.
    void SetUp() override {
        CommandsTest::SetUp();
        Home().SceneBuildings.Set(kForge, {true, true, 2, kForge, LevelUnitType::Foundry, 0, 0, false});
        Home().SceneBuildings.Set(kMineshaft,
                                  {true, false, 11, kMineshaft, LevelUnitType::Mineshaft, 0, 0, false});
        // The listener writes into this fixture through the captured pointer. The base TearDown
        // resets the service while the fixture still exists, so the pointer does not outlive it.
        DataFuncService::Instance().AddListener("LevelMineshafts", "", [this](FuncContext& context) {
            mineshaftEvents.push_back(context.PassInPosition());
            eventScreenFlags.push_back(context.PassInIsScreen());
        });
    }

    // Only builds the command; the test sends it. The cost is taken as given and is not worked out
    // from delta, so a test can raise a level for 0 gold. The callback captures the fixture and
    // counts in feedbacks.
    BuildingUpgradeCmd Upgrade(int32_t sub, int32_t delta, double cost) {
        BuildingUpgradeCmd cmd;
        cmd.UnitSubId = sub;
        cmd.DeltaLv = delta;
        cmd.Cost = BNumber(cost);
        cmd.Position = {7.0f, 0.0f, 9.0f};
        cmd.RewardFeedBack = [this] { ++feedbacks; };
        return cmd;
    }
    // Changes a copy of the record and stores it back. UnitRank is left alone, so a building can
    // stand at level 8 with rank 0, just short of its rank gain.
    void SetLevel(int32_t sub, int32_t lv) {
        SceneBuildingInfo b = Home().SceneBuildings.At(sub);
        b.UnitLv = lv;
        Home().SceneBuildings.Set(sub, b);
    }
    // The key is made from the sub id, for example "UpgradeBuilding_2" for the forge.
    bool UpgradeFlag(int32_t sub) {
        return TutorialServices::TempStorage().GetTempBool("UpgradeBuilding_" + std::to_string(sub));
    }

    // Filled together with eventScreenFlags, so the same index in both vectors belongs to the same
    // event.
    std::vector<glm::vec3> mineshaftEvents;
    std::vector<bool> eventScreenFlags;
    int feedbacks = 0;
};

// 0 + 3 = level 3, still below level 9 where rank 1 is reached, so there is no reward, no feedback
// and no event. Gold goes 30 - 30 = 0.
TEST_F(BuildingCommandsTest, UpgradeWithinARankRaisesTheLevelAndPays) {
    Heard<Messages::BuildingUpgradeMsg> upgraded;
    SetGold(30);
    SetGems(0);
    Send(Upgrade(kForge, 3, 30));
    const SceneBuildingInfo forge = Home().SceneBuildings.At(kForge);
    EXPECT_EQ(forge.UnitLv, 3);
    EXPECT_EQ(forge.UnitRank, 0);
    EXPECT_EQ(Gold(), 0) << "gold equal to the cost is enough";
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(feedbacks, 0);
    EXPECT_TRUE(mineshaftEvents.empty());
    EXPECT_TRUE(UpgradeFlag(kForge));
    EXPECT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(StoredJson("SceneBuildingRepo")[std::to_string(kForge)]["UnitLv"], 3) << "stored at once";
}

// One level from 8 reaches rank 1: gems go 1 + 5 = 6 and gold 100 - 40 = 60. The feedback runs,
// but the LevelMineshafts listener must stay silent for a foundry.
TEST_F(BuildingCommandsTest, ForgeRankUpGrantsItsRewardWithoutTheMineshaftEvent) {
    SetLevel(kForge, 8);
    SetGold(100);
    SetGems(1);
    Send(Upgrade(kForge, 1, 40));  // level 9: the point of level 10 holds
    const SceneBuildingInfo forge = Home().SceneBuildings.At(kForge);
    EXPECT_EQ(forge.UnitLv, 9);
    EXPECT_EQ(forge.UnitRank, 1);
    EXPECT_EQ(Gems(), 6);
    EXPECT_EQ(Gold(), 60);
    EXPECT_EQ(feedbacks, 1);
    EXPECT_TRUE(mineshaftEvents.empty());

    // The level moves from 9 to 10 while the rank stays 1. The reward hangs on the rank going up,
    // not on the level passing a number.
    Send(Upgrade(kForge, 1, 0));  // same rank again: no second reward
    EXPECT_EQ(Gems(), 6);
    EXPECT_EQ(feedbacks, 1);
}

TEST_F(BuildingCommandsTest, MineshaftRankUpRaisesTheEventAtTheButtonAndCollectsItsReward) {
    // Must exist before the command is sent, since it only catches flights started after it
    // registers.
    FakeFlyLayer fly;
    SetGold(10);
    Send(Upgrade(kMineshaft, 9, 10));
    EXPECT_EQ(Home().SceneBuildings.At(kMineshaft).UnitRank, 1);
    ASSERT_EQ(mineshaftEvents.size(), 1u);
    EXPECT_EQ(mineshaftEvents[0], glm::vec3(7.0f, 0.0f, 9.0f));
    EXPECT_FALSE(eventScreenFlags[0]) << "a world position";
    ASSERT_EQ(fly.Flights.size(), 1u);
    EXPECT_EQ(fly.Flights[0].Type, ResourceItem::Prop);
    EXPECT_EQ(fly.Flights[0].StartPos, glm::vec3(7.0f, 0.0f, 9.0f));
    EXPECT_FALSE(fly.Flights[0].UseScreenPos);
    // The elixirs are read after the landing, because Land runs the flight's callback and sends
    // the completion message.
    fly.Land();
    EXPECT_EQ(Props().ElexirGreenItem().Value(), 2);
}

// A delta of 0 at cost 0 counts as an upgrade that went through: the flag is set and the message
// is sent although level and gold stay as they were.
TEST_F(BuildingCommandsTest, NothingBoughtStillStoresAndReports) {
    Heard<Messages::BuildingUpgradeMsg> upgraded;
    SetGold(5);
    Send(Upgrade(kForge, 0, 0));
    EXPECT_EQ(Home().SceneBuildings.At(kForge).UnitLv, 0);
    EXPECT_EQ(Gold(), 5);
    EXPECT_TRUE(UpgradeFlag(kForge));
    EXPECT_EQ(upgraded.size(), 1u);
}

TEST_F(BuildingCommandsTest, UpgradeThatCannotGoThroughChangesNothing) {
    Heard<Messages::BuildingUpgradeMsg> upgraded;
    // One gold short of 30. The command is refused as a whole, with no partial payment and no
    // smaller level gain.
    SetGold(29);
    Send(Upgrade(kForge, 3, 30));
    EXPECT_EQ(Home().SceneBuildings.At(kForge).UnitLv, 0);
    EXPECT_EQ(Gold(), 29);
    EXPECT_FALSE(UpgradeFlag(kForge));

    // With 100 gold the price of 10 is covered, so the throw comes from the missing record. The
    // gold is still 100 afterwards, and the message count below covers both attempts.
    SetGold(100);
    EXPECT_ANY_THROW(Send(Upgrade(3, 1, 10))) << "no record of building 3 in this level";
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(upgraded.size(), 0u);
}

// The stone count of a fresh run is 0, so taking one stone away must stop at 0 and not reach -1,
// while the mineshaft count goes from 0 to 1.
TEST_F(BuildingCommandsTest, StoneBecomesAMineshaftCell) {
    Heard<Messages::BuildingSetUpMsg> setUp;
    BuildingSetUpCmd cmd;
    cmd.UnitId = 11;
    cmd.UnitSubId = kMineshaft;
    cmd.UnitType = LevelUnitType::Mineshaft;
    cmd.Key = "Mineshaft_Amber";
    cmd.Coords = {1, 2, 3};
    Send(cmd);
    const auto cell = Home().SceneGrids.At(glm::ivec3(1, 2, 3));
    // At yields a pointer here, so the test has to stop before the lines that read through it.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->SKey, "Mineshaft_Amber");
    EXPECT_EQ(cell->SId, kMineshaft);
    EXPECT_EQ(cell->UType, LevelUnitType::Mineshaft);
    EXPECT_EQ(Home().MineshaftStoneCnt.Value(), 0) << "never below 0";
    EXPECT_EQ(Home().MineshaftCnt.Value(), 1);
    ASSERT_EQ(setUp.size(), 1u);
    EXPECT_EQ(setUp.Events[0].UnitSubId, kMineshaft);
    EXPECT_EQ(setUp.Events[0].Coords, glm::ivec3(1, 2, 3));
}

// Both commands act on the same record, and the second must keep what the first wrote: after it
// the shaft is unlocked and automated at once.
TEST_F(BuildingCommandsTest, LaunchAndAutomationMarkTheBuilding) {
    BuildingUnlockCmd unlock;
    unlock.UnitSubId = kMineshaft;
    Send(unlock);
    BuildingSetCardCmd automate;
    automate.UnitSubId = kMineshaft;
    Send(automate);
    const SceneBuildingInfo shaft = Home().SceneBuildings.At(kMineshaft);
    EXPECT_TRUE(shaft.IsUnlocked);
    EXPECT_TRUE(shaft.IsAuto);
    EXPECT_EQ(Home().MineShaftUnLockCnt.Value(), 1);
    EXPECT_TRUE(StoredJson("SceneBuildingRepo")[std::to_string(kMineshaft)]["IsAuto"].get<bool>());

    // The command object is reused with an id that has no record. The throw must leave the unlock
    // count at 1.
    unlock.UnitSubId = 77;
    EXPECT_THROW(Send(unlock), std::out_of_range);
    EXPECT_EQ(Home().MineShaftUnLockCnt.Value(), 1);
}

TEST_F(BuildingCommandsTest, CardUpgradeEqualsARebuildOfTheBonuses) {
    // Saved before the effects service is first asked for, so that its table starts from level 3
    // and the command has to carry it to level 4.
    CardRepo::Instance().SetAndSave(1, CardData{1, 3, 20, true, false});
    Props().ElexirGreenItem().Set(10);
    EffectsService::Instance();  // the table of a start with the card at level 3
    Heard<Messages::UpgradeCardMsg> upgraded;
    int completed = 0;
    UpgradeCardCmd cmd;
    cmd.CardId = 1;
    cmd.OnComplete = [&] { ++completed; };
    Send(cmd);

    const CardData card = CardHandler::Instance().GetCard(1);
    EXPECT_EQ(card.Lv, 4);
    EXPECT_EQ(card.Exp, 12);  // 20 - the cost of the level-3 row (8)
    // The level-3 row also costs 4 elixirs: 10 - 4 = 6.
    EXPECT_EQ(Props().ElexirGreenItem().Value(), 6);
    EXPECT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(completed, 1);
    // A copy, not a reference, because the handler that owns the table is destroyed just below.
    const auto afterUpgrade = BonusHandler::Instance().CardBonuses;

    // With both handlers and the effects service gone, the next Instance call has to work the
    // bonuses out again from the stored card, now at level 4.
    Singleton<BonusHandler>::DestroyInstance();
    Singleton<CardHandler>::DestroyInstance();
    EffectsService::ResetForTests();
    EffectsService::Instance();
    const auto rebuilt = BonusHandler::Instance().CardBonuses;
    // Equal sizes plus every rebuilt key being found mean that the two tables have the same keys;
    // an entry left over from level 3 would fail here.
    ASSERT_EQ(afterUpgrade.size(), rebuilt.size());
    for (const auto& [key, value] : rebuilt) {
        ASSERT_TRUE(afterUpgrade.count(key)) << key;
        EXPECT_TRUE(afterUpgrade.at(key).Equals(value)) << key;
    }
}

// One price is missing at a time: first 7 of 8 experience with enough elixirs, then 3 of 4 elixirs
// with enough experience. Both must be refused without taking the part that could be paid.
TEST_F(BuildingCommandsTest, CardUpgradeWithoutThePriceChangesNothing) {
    CardRepo::Instance().SetAndSave(1, CardData{1, 3, 7, true, false});  // 8 experience needed
    Props().ElexirGreenItem().Set(10);
    int completed = 0;
    UpgradeCardCmd cmd;
    cmd.CardId = 1;
    cmd.OnComplete = [&] { ++completed; };
    Send(cmd);
    CardRepo::Instance().SetAndSave(1, CardData{1, 3, 20, true, false});
    Props().ElexirGreenItem().Set(3);  // 4 elixirs needed
    Send(cmd);
    EXPECT_EQ(CardHandler::Instance().GetCard(1).Lv, 3);
    EXPECT_EQ(Props().ElexirGreenItem().Value(), 3);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace ore::test
