// Summon, delivery, barrels, merges, minerals and coin rounds: the unit limit, the cannon's level offset, the
// golden barrel's contents, and no change when a command cannot go through.
#include <any>
#include <stdexcept>

#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/UnitCommands.hpp"
#include "tests/state/commands/CommandsFixture.hpp"

namespace ore::test {
namespace {

// Sends the unit commands and checks counters, gold and published messages together. Summon and
// delivery put a barrel into a CannonFireMsg, and a later burst turns its contents into gold or a
// SummonMsg. A summoned unit is counted when its barrel is fired, but a golden barrel's unit only
// when it bursts, so the two paths must not count twice. Merges lower the count, and mineral
// updates work on the cells of the grid. The small builders only fill in commands, and nothing
// happens until Send.
SummonCmd Summon(BNumber cost, bool manual) {
    SummonCmd c;
    c.Cost = cost;
    c.IsManual = manual;
    return c;
}
BarrelDestroyCmd Destroy(const char* key) {
    BarrelDestroyCmd c;
    c.BarrelKey = key;
    return c;
}
// The last argument decides what becomes of a cell whose hit points run out: true empties it,
// false keeps it and marks it as destroyed.
MineralUpdateCmd Mineral(int64_t hp, glm::ivec3 coords, bool toSpace) {
    MineralUpdateCmd c;
    c.HP = hp;
    c.Coords = coords;
    c.SetToSpaceIfDead = toSpace;
    return c;
}
ProductCoinsCmd Product(BNumber value) {
    ProductCoinsCmd c;
    c.Value = value;
    return c;
}

class UnitCommandsTest : public CommandsTest {
protected:
    // The barrel carries a template id and no level, so the level is looked up in the table. The
    // cast throws if the message holds any other payload type.
    int32_t MinerLevelOf(const Messages::CannonFireMsg& fire) {
        const auto& barrel = std::any_cast<const RuntimeBarrelData&>(fire.Payload);
        return Benrow::Tables()->TbZombieMould()->Get(barrel.TemplateId)->ZombieLevel;
    }
};

TEST_F(UnitCommandsTest, SummonPaysCountsAndFiresWhenGoldAndRoomAllow) {
    Heard<Messages::CannonFireMsg> fired;
    Heard<Messages::ResetCameraAtSummonMsg> camera;
    Home().SummonCnt.Set(4);
    Home().SceneUnitCnt.Set(3);
    SetGold(50);
    Send(Summon(BNumber(50.0), true));

    EXPECT_EQ(Gold(), 0) << "gold equal to the price is enough";
    EXPECT_EQ(Home().SummonCnt.Value(), 5);
    // The unit takes its place in the limit as soon as the barrel is fired, before it lands, so
    // quick summons cannot overshoot the limit.
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 4);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(std::any_cast<const RuntimeBarrelData&>(fired.Events[0].Payload).Key, kSummonedBarrelKey);
    EXPECT_EQ(camera.size(), 1u);
    // The report carries the new running total, 5 after the starting 4, and not the number of
    // units in this summon.
    EXPECT_EQ(analytics->Summons, (std::vector<int>{5}));
    EXPECT_EQ(InGameRepo::Main().SummonCnt, 5);
}

TEST_F(UnitCommandsTest, SummonWithoutGoldOrRoomChangesNothing) {
    Heard<Messages::CannonFireMsg> fired;
    struct Case {
        double gold;
        int32_t units;
    };
    // Read from the model so that the cases follow the configured limit.
    const int32_t limit = Home().SceneUnitLmtCnt.Value();
    // One gold short with room to spare, then enough gold with the scene exactly full, then one
    // over the limit. Being at the limit already refuses.
    for (Case c : {Case{49, 0}, Case{100, limit}, Case{100, limit + 1}}) {
        SetGold(c.gold);
        Home().SceneUnitCnt.Set(c.units);
        Send(Summon(BNumber(50.0), true));
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(Home().SceneUnitCnt.Value(), c.units);
        EXPECT_EQ(Home().SummonCnt.Value(), 0);
    }
    EXPECT_EQ(fired.size(), 0u);
    EXPECT_TRUE(analytics->Summons.empty());
}

TEST_F(UnitCommandsTest, CannonSummonDrawsItsRowsLevelOffsetHigher) {
    Heard<Messages::CannonFireMsg> fired;
    Heard<Messages::ResetCameraAtSummonMsg> camera;
    Home().CurrentLv.Set(2);  // cannon row 3: ZombieLv 1
    const int32_t summonLv = Home().SummonLv();
    // A zero price needs no gold, so only the manual flag differs between the two sends. The
    // cannon's own summon gets the row's offset of 1 and the manual one does not.
    Send(Summon(BNumber(), false));
    Send(Summon(BNumber(), true));
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(MinerLevelOf(fired.Events[0]), summonLv + 1);
    EXPECT_EQ(MinerLevelOf(fired.Events[1]), summonLv);
    EXPECT_EQ(camera.size(), 1u) << "only the manual summon resets the camera";
    EXPECT_EQ(analytics->Summons.size(), 1u);
}

TEST_F(UnitCommandsTest, SummonAndDeliveryWithoutACannonRowThrowBeforeAnyChange) {
    Home().CurrentLv.Set(99);
    // 10 gold would cover the price of 5, so an unchanged balance shows that the row is looked up
    // before the payment.
    SetGold(10);
    EXPECT_ANY_THROW(Send(Summon(BNumber(5.0), true)));
    EXPECT_ANY_THROW(Send(DeliverCmd{}));
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(Home().SummonCnt.Value(), 0);
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 0);
    EXPECT_EQ(Home().CannonDeliveryCnt.Value(), 0);
}

TEST_F(UnitCommandsTest, DeliveryCountsAndFiresAGoldenBarrelForFree) {
    InGameData run = InGameRepo::Main();
    run.CannonDeliveryResetTs = kStart + 1000;  // the count's daily reset is not due
    InGameRepo::Instance().SetAndSave("Main", run);
    Heard<Messages::CannonFireMsg> fired;
    Home().CannonHoldingCnt.Set(0);
    SetGold(10);
    Send(DeliverCmd{});
    EXPECT_EQ(Home().CannonDeliveryCnt.Value(), 1);
    EXPECT_EQ(Home().CannonHoldingCnt.Value(), 1);
    EXPECT_EQ(Gold(), 10);
    // The golden barrel is only held so far. Its unit, if it contains one, is counted when the
    // barrel bursts.
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(std::any_cast<const RuntimeBarrelData&>(fired.Events[0].Payload).Key, kGoldenBarrelKey);
}

TEST_F(UnitCommandsTest, ADeliveryCountOutsideTheRangesDrawsFromTheNearestOne) {
    InGameData run = InGameRepo::Main();
    run.CannonDeliveryResetTs = kStart + 1000;
    InGameRepo::Instance().SetAndSave("Main", run);
    Heard<Messages::CannonFireMsg> fired;
    // A live count past every authored range (the cannon row's ranges end at 2^31 - 1), and one below them.
    for (const int32_t count : {INT32_MAX - 1, -5}) {
        SCOPED_TRACE(count);
        Home().CannonDeliveryCnt.SetSilently(count);
        const size_t before = fired.size();
        EXPECT_NO_THROW(Send(DeliverCmd{}));
        EXPECT_EQ(fired.size(), before + 1);
        // The waiting time also depends on the delivery count, so it must cope with the same
        // extreme values.
        EXPECT_NO_THROW(Home().GetNextCannonDeliveryClaimTs());
    }
}

TEST_F(UnitCommandsTest, ShotIsForwardedAsIs) {
    Heard<Messages::CannonShootBarrelMsg> shots;
    BarrelShootCmd shot;
    // Each field gets its own distinct values, so a mix-up between the positions and the cell
    // would show.
    shot.Payload = RuntimeBarrelData{kGoldenBarrelKey, "", LevelUnitType::Coin, 0, 0, "5", false};
    shot.ShootPos = {1, 2, 3};
    shot.DropPos = {4, 5, 6};
    shot.DropCoords = {0, 2, 3};
    shot.Direction = {0, 0, 1};
    Send(shot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.Events[0].DropCoords, glm::ivec3(0, 2, 3));
    EXPECT_EQ(shots.Events[0].DropPos, glm::vec3(4, 5, 6));
    EXPECT_EQ(std::any_cast<const RuntimeBarrelData&>(shots.Events[0].Payload).Num, "5");
}

TEST_F(UnitCommandsTest, BarrelBurstByKeyAndContent) {
    // One row per barrel and content: the held count before and after, the units after, whether a
    // SummonMsg is sent, and the gold after a start of 10.
    struct Case {
        const char* barrel;
        LevelUnitType content;
        int32_t holdingBefore, holdingAfter, unitsAfter;
        bool summons;
        double goldAfter;
    };
    // Coins are paid straight out, 10 + 25 = 35, with no unit. Golden miners and bombs each add a
    // unit, and a held count of 0 stays at 0. A summoned barrel leaves the held count alone and
    // adds no unit, because firing it already did.
    const Case cases[] = {
        {kGoldenBarrelKey, LevelUnitType::Coin, 2, 1, 0, false, 35},
        {kGoldenBarrelKey, LevelUnitType::Zombie, 0, 0, 1, true, 10},
        {kGoldenBarrelKey, LevelUnitType::Bomb, 1, 0, 1, true, 10},
        {kSummonedBarrelKey, LevelUnitType::Zombie, 2, 2, 0, true, 10},
    };
    // Moves the clock off kStart so that the claim time can be recognised as the moment of the
    // burst.
    clock->SetSeconds(kStart + 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.barrel) + " " + std::to_string(static_cast<int>(c.content)));
        // The tutorial flag checked below would otherwise carry over from an earlier case and hide
        // a missing or unwanted write.
        TutorialServices::ResetForTests();
        Heard<Messages::SummonMsg> summons;
        Home().SummonCnt.Set(3);
        Home().SceneUnitCnt.Set(0);
        Home().CannonHoldingCnt.Set(c.holdingBefore);
        Home().CannonDeliveryClaimTs.Set(0);
        SetGold(10);
        BarrelBlastCmd blast;
        blast.BarrelKey = c.barrel;
        blast.Key = "Miner_Lv01";
        blast.UnitType = c.content;
        blast.TemplateId = 1;
        blast.Num = c.content == LevelUnitType::Coin ? "25" : "1";
        blast.Position = {1, 0, 1};
        blast.Coords = {0, 2, 2};
        Send(blast);
        EXPECT_EQ(Home().CannonHoldingCnt.Value(), c.holdingAfter);
        EXPECT_EQ(Home().SceneUnitCnt.Value(), c.unitsAfter);
        EXPECT_EQ(summons.size(), c.summons ? 1u : 0u);
        EXPECT_EQ(TutorialServices::TempStorage().GetTempBool("OpenBarrel_3"), c.summons);
        EXPECT_EQ(Gold(), c.goldAfter);
        const bool golden = std::string(c.barrel) == kGoldenBarrelKey;
        // Only a golden barrel restarts the wait for the next delivery. For a summoned one the
        // time stays at the 0 set above.
        EXPECT_EQ(Home().CannonDeliveryClaimTs.Value(), golden ? kStart + 50 : 0);
        if (c.summons) {
            EXPECT_EQ(summons.Events[0].Coords, glm::ivec3(0, 2, 2));
            EXPECT_FALSE(summons.Events[0].IsMerge);
        }
    }
}

TEST_F(UnitCommandsTest, OnlyAGoldenBarrelIsReleasedWhenDestroyed) {
    // With nothing held the count must stay at 0 and not turn negative, yet the claim time is
    // still stamped.
    Home().CannonHoldingCnt.Set(0);
    Send(Destroy(kGoldenBarrelKey));
    EXPECT_EQ(Home().CannonHoldingCnt.Value(), 0);
    EXPECT_EQ(Home().CannonDeliveryClaimTs.Value(), kStart);
    Home().CannonHoldingCnt.Set(2);
    Send(Destroy(kSummonedBarrelKey));
    EXPECT_EQ(Home().CannonHoldingCnt.Value(), 2);
}

TEST_F(UnitCommandsTest, MergeAnnouncesTheNewMinerAtTheNearestCell) {
    Heard<Messages::SummonMsg> summons;
    Home().SceneUnitCnt.Set(5);
    MergeCmd merge;
    merge.Key = "Miner_Lv02";
    merge.UnitType = LevelUnitType::Zombie;
    merge.TemplateId = 2;
    merge.Position = {3, 0, 4};
    merge.LookAtDirection = {0, 0, -1};
    Send(merge);
    // The second merge runs without a grid service and must still go through, using cell zero as
    // its place.
    SceneGridService::Set(nullptr);
    Send(merge);
    // Two miners become one, so each merge lowers the count by one: 5, then 4, then 3.
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 3);
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("Merge"));
    ASSERT_EQ(summons.size(), 2u);
    EXPECT_TRUE(summons.Events[0].IsMerge);
    EXPECT_EQ(summons.Events[0].Coords, grid->Nearest);
    EXPECT_EQ(summons.Events[0].LookAtDirection, glm::vec3(0, 0, -1));
    EXPECT_EQ(summons.Events[0].Num, "");
    EXPECT_EQ(summons.Events[1].Coords, glm::ivec3(0)) << "no grid: the first cell";
}

TEST_F(UnitCommandsTest, MineralUpdatesTheCellUntilItDies) {
    // Three states are covered: a cell to be emptied, one that stays as a destroyed gate, and one
    // that is known but already empty.
    const glm::ivec3 ore{0, 1, 2}, gate{0, 4, 0}, empty{0, 5, 5};
    auto& grids = Home().SceneGrids;
    grids.Set(ore,
              SceneGridInfoComposer::ComposeMineral("Ore", 100, 0, LevelUnitType::MineStone, 50, false, ore));
    grids.Set(gate,
              SceneGridInfoComposer::ComposeMineral("Gate", 30, 0, LevelUnitType::MineGate, 50, false, gate));
    grids.Set(empty, nullptr);

    Send(Mineral(20, ore, true));
    EXPECT_EQ(grids.At(ore)->HP, 20);
    Send(Mineral(0, gate, false));
    ASSERT_NE(grids.At(gate), nullptr);
    EXPECT_TRUE(grids.At(gate)->IsDestroyed);
    // A late update must not revive the gate: its hit points stay at 0 and do not become 40.
    Send(Mineral(40, gate, false));
    EXPECT_EQ(grids.At(gate)->HP, 0) << "a destroyed cell changes no more";
    // Hit points below zero count as dead just as 0 does.
    Send(Mineral(-5, ore, true));
    // Emptying keeps the key and clears only the value. The difference matters to the next two
    // sends: a known empty cell is ignored quietly, while an unknown one throws.
    EXPECT_TRUE(grids.ContainsKey(ore));
    EXPECT_EQ(grids.At(ore), nullptr) << "killed and emptied";
    EXPECT_NO_THROW(Send(Mineral(1, empty, true)));
    EXPECT_THROW(Send(Mineral(1, glm::ivec3(0, 9, 9), true)), std::out_of_range);
    EXPECT_FALSE(SceneInfosHandler::Instance().GetInfoAt(ore)) << "the saved grid follows";
}

TEST_F(UnitCommandsTest, ProductionRoundAddsItsCoins) {
    SetGold(10);
    // The suffix K stands for a thousand, so 1.5K adds 1500 to the starting 10.
    Send(Product(BNumber::Parse("1.5K")));
    EXPECT_EQ(Gold(), 1510);
}

}  // namespace
}  // namespace ore::test
