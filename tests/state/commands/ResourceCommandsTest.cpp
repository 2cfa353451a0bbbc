// The gain chain: picked loot flown and credited through the real bus, gains that never wait for a flight
// that cannot come, pending flights settled on focus loss, chests applied before their screens close, profit
// props, the piggy bank and the kinds the internal command refuses.
#include <stdexcept>

#include "platform/core/Log.hpp"
#include "tests/state/commands/CommandsFixture.hpp"

namespace ore::test {
namespace {

// Pushes each gain through the real command bus and checks the balance, the recorded flights and
// the saved data. A FakeFlyLayer alive in a test makes the flown kinds record a flight, and the
// usual gain then waits in PendingGains until Land() or a lifecycle event settles it. With no
// layer the same command credits at once. CollectResourceInternalCmd is the direct route that
// applies a reward, and chests, the piggy bank and miners add their own rules on top. Order
// matters: a layer or a message listener must exist before the command it should observe is sent.
class ResourceCommandsTest : public CommandsTest {};

TEST_F(ResourceCommandsTest, PickedCoinFliesThenIsCreditedAndSaved) {
    FakeFlyLayer fly;
    Heard<Messages::UIFlyToCompleteMsg> landed;
    SetGold(100);
    PickLootCmd pick;
    pick.Type = LevelUnitType::Coin;
    pick.SubType = 0;
    pick.Num = "25";
    pick.StartPos = {1.0f, 0.0f, 2.0f};
    Send(pick);

    ASSERT_EQ(fly.Flights.size(), 1u);
    EXPECT_EQ(fly.Flights[0].Type, ResourceItem::Coin);
    EXPECT_EQ(fly.Flights[0].StartPos, glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_FALSE(fly.Flights[0].UseScreenPos);
    EXPECT_EQ(Gold(), 100) << "credited only when the icons land";
    // The gain is parked here while its icons fly, which is what lets a focus loss or a quit still
    // pay it.
    EXPECT_EQ(PendingGains::Count(), 1u);

    fly.Land();
    EXPECT_EQ(Gold(), 125);
    EXPECT_EQ(PendingGains::Count(), 0u);
    EXPECT_EQ(landed.size(), 1u);
    // The saved balance is text, so it is parsed back and compared as a number: 100 + 25 gives 125
    // whatever the notation.
    EXPECT_EQ(BNumber::Parse(StoredJson("CurrencyRepo")["GoldCoins"].get<std::string>()), BNumber(125.0));

    // The restart proves that 125 comes from storage and not from a model still in memory.
    Restart();
    EXPECT_EQ(Gold(), 125);
}

// No FakeFlyLayer is built here, so nothing could ever land. Gold goes from 100 to 125 and gems
// from 3 to 5 within Send, with nothing left pending.
TEST_F(ResourceCommandsTest, WithoutAFlyLayerTheGainIsCreditedAtOnce) {
    SetGold(100);
    SetGems(3);
    PickLootCmd coin;
    coin.Type = LevelUnitType::Coin;
    coin.Num = "25";
    Send(coin);
    PickLootCmd gem;
    gem.Type = LevelUnitType::Gem;
    gem.Num = "2";
    Send(gem);
    EXPECT_EQ(Gold(), 125);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(PendingGains::Count(), 0u);
}

TEST_F(ResourceCommandsTest, FlightsStillInTheAirAreAppliedOnFocusLossQuitAndSceneUnloadOnlyOnce) {
    FakeFlyLayer fly;
    SetGems(0);
    // Each event gets its own fresh gain of 10, so each trigger has something to settle: gems
    // reach 10 after the focus loss, 20 after the quit and 30 after the scene unload below.
    for (plat::LifecycleEvent event : {plat::LifecycleEvent::FocusLost, plat::LifecycleEvent::Quit}) {
        CollectResourceCmd gain;
        gain.Type = ResourceItem::Gem;
        gain.Num = "10";
        Send(gain);
        plat::FrameHooks::NotifyLifecycle(event);
    }
    CollectResourceCmd gain;
    gain.Type = ResourceItem::Gem;
    gain.Num = "10";
    Send(gain);
    SceneGridService::Set(nullptr);  // the game scene unloads
    EXPECT_EQ(Gems(), 30);
    fly.Land();  // the icons arrive later: nothing more
    EXPECT_EQ(Gems(), 30);
    // Settling early does not cancel the flights. All three still land, and they must find nothing
    // left to credit.
    EXPECT_EQ(fly.Landed.size(), 3u);
}

// Neither the landing nor the quit may pay. Sending the quit after the landing also catches a gain
// that was wrongly parked: gold would then be 15 instead of 10.
TEST_F(ResourceCommandsTest, ShowOnlyFlightChangesNothing) {
    FakeFlyLayer fly;
    SetGold(10);
    CollectResourceCmd gain;
    gain.Type = ResourceItem::Coin;
    gain.Num = "5";
    gain.DoNotModifyOnComplete = true;
    Send(gain);
    ASSERT_EQ(fly.Flights.size(), 1u);
    fly.Land();
    plat::FrameHooks::NotifyLifecycle(plat::LifecycleEvent::Quit);
    EXPECT_EQ(Gold(), 10);
}

// A fly layer is present, so the empty flight list shows that these kinds bypass it by their type
// and not for want of a layer.
TEST_F(ResourceCommandsTest, KindsThatAreNotFlownAreAppliedWithoutAFlight) {
    FakeFlyLayer fly;
    CollectResourceCmd offAds;
    offAds.Type = ResourceItem::OffAdsCard;
    offAds.Num = "1";
    Send(offAds);
    CollectResourceCmd card;
    card.Type = ResourceItem::Card;
    // For a card the sub type is the card's id, and the amount is added to that card's experience.
    card.SubType = 1;
    card.Num = "3";
    Send(card);
    EXPECT_TRUE(fly.Flights.empty());
    EXPECT_TRUE(Home().IsAdsFree.Value());
    EXPECT_EQ(CardHandler::Instance().GetCard(1).Exp, 3);
}

TEST_F(ResourceCommandsTest, ChestRewardsAreAppliedBeforeItsScreensClose) {
    auto screens = std::make_shared<FakeScreens>();
    ScreenService::Set(screens);
    Heard<Messages::SummonMsg> summons;
    // Both balances start at zero so that they can be compared directly with the totals of the
    // drawn rewards.
    SetGold(0);
    SetGems(0);
    CollectResourceInternalCmd chest;
    chest.Type = ResourceItem::Chest;
    chest.SubType = 1;
    chest.Num = "1";
    Send(chest);

    // Asserted, not just expected, because the next lines index the first list and the first
    // reveal.
    ASSERT_EQ(screens->Calls, (std::vector<std::string>{"list", "reveal"}));
    // The rewards are already granted at this point, so the list must not apply them again when it
    // completes.
    EXPECT_FALSE(screens->Lists[0].ApplyRewardsOnComplete);
    const auto& rewards = screens->Reveals[0].Rewards;
    ASSERT_FALSE(rewards.empty());
    // The draw is not fixed, so the expected totals are summed from what the reveal shows: type 1
    // is coins, type 2 gems and type 3 a miner, which is announced by one SummonMsg instead of
    // changing a balance.
    double coins = 0, gems = 0;
    size_t miners = 0;
    for (const auto& r : rewards) {
        if (r.Type == 1) coins += D(BNumber::Parse(r.Num));
        if (r.Type == 2) gems += D(BNumber::Parse(r.Num));
        if (r.Type == 3) ++miners;
    }
    EXPECT_DOUBLE_EQ(Gold(), coins);
    EXPECT_DOUBLE_EQ(Gems(), gems);
    EXPECT_EQ(summons.size(), miners);

    screens->CloseRevealAndList();
    EXPECT_DOUBLE_EQ(Gold(), coins) << "closing the list applies nothing more";
    EXPECT_DOUBLE_EQ(Gems(), gems);
}

TEST_F(ResourceCommandsTest, ProfitPropBecomesTheCoinsOfItsDuration) {
    FakeFlyLayer fly;
    // Production needs a building in the scene. Without one the expected amount could be zero and
    // the comparison at the end would prove nothing, hence the assertion below.
    Home().SceneBuildings.Set(2, SceneBuildingInfo{true, true, 2, 2, LevelUnitType::Foundry, 0, 0, false});
    // Two props of sub type 303 are worth 2 * 3600 seconds of production.
    const BNumber expected = Home().GetProductionCoinsForDuration(2 * 3600);
    ASSERT_FALSE(expected.IsZero());
    SetGold(0);
    CollectResourceCmd prop;
    prop.Type = ResourceItem::Prop;
    prop.SubType = 303;
    prop.Num = "2";
    Send(prop);
    ASSERT_EQ(fly.Flights.size(), 1u);
    EXPECT_EQ(fly.Flights[0].Type, ResourceItem::Coin);
    // The prop has become plain coins before the flight starts, so its own sub type 303 must not
    // travel along.
    EXPECT_EQ(fly.Flights[0].SubType, -1);
    fly.Land();
    EXPECT_EQ(Currency().GoldCoins().Value(), expected);
    // The prop is converted, not stored as well: its count stays at 0.
    EXPECT_EQ(Props().SpeedItem3().Value(), 0);
}

TEST_F(ResourceCommandsTest, PiggyGemsNeedTheUnlockAndStopAtTheCap) {
    CollectResourceInternalCmd gain;
    gain.Type = ResourceItem::PiggyGems;
    gain.Num = "700";
    Send(gain);
    EXPECT_EQ(Piggy(), 0) << "locked before level 2";

    // CurrentLv counts from zero, so 1 is the second level. The same command that did nothing
    // before now fills the bank, and 700 is cut to the cap of 500.
    Home().CurrentLv.Set(1);
    Send(gain);
    EXPECT_EQ(Piggy(), 500);
}

TEST_F(ResourceCommandsTest, CollectedPiggyBankFliesItsGemsAndStopsFurtherPiggyGains) {
    FakeFlyLayer fly;
    Home().CurrentLv.Set(1);
    Currency().PiggyGems().Set(BNumber(300.0));
    SetGems(5);
    CollectPiggyBankCmd collect;
    collect.Position = {40.0f, 80.0f, 0.0f};
    Send(collect);
    // Checked before the landing: the bank is emptied and marked as bought at once, so it cannot
    // be collected twice while the icons are in the air.
    EXPECT_EQ(Piggy(), 0);
    EXPECT_TRUE(Home().IsPiggyGemsBuy.Value());
    ASSERT_EQ(fly.Flights.size(), 1u);
    EXPECT_EQ(fly.Flights[0].Type, ResourceItem::Gem);
    EXPECT_TRUE(fly.Flights[0].UseScreenPos);
    fly.Land();
    EXPECT_EQ(Gems(), 305);

    CollectResourceCmd piggy;
    piggy.Type = ResourceItem::PiggyGems;
    piggy.Num = "50";
    Send(piggy);
    // Land() has already cleared the first flight from this list, so 0 means that the refused gain
    // of 50 started no new one.
    EXPECT_EQ(fly.Flights.size(), 0u);
    EXPECT_EQ(Piggy(), 0);
}

// Unlike an ordinary gain, this one is credited and saved when the command runs: 5 + 300 gives 305
// with no landing at all.
TEST_F(ResourceCommandsTest, APiggyBankBoughtOutKeepsItsGemsWhenTheProcessEndsMidFlight) {
    // Held by pointer so that the layer can be destroyed before the restart, leaving the flight
    // without a landing.
    auto fly = std::make_unique<FakeFlyLayer>();
    Home().CurrentLv.Set(1);
    Currency().PiggyGems().Set(BNumber(300.0));
    SetGems(5);
    CollectPiggyBankCmd collect;
    Send(collect);
    ASSERT_EQ(fly->Flights.size(), 1u) << "the gems still fly";
    EXPECT_FALSE(fly->Flights[0].OnComplete) << "the landing grants nothing more";
    fly.reset();
    Restart();  // killed before the icons land
    EXPECT_EQ(Gems(), 305);
    EXPECT_EQ(Piggy(), 0);
    EXPECT_TRUE(Home().IsPiggyGemsBuy.Value());
}

TEST_F(ResourceCommandsTest, MinerRewardTakesAFreeCellOrIsLoggedWhenTheGridIsFull) {
    Heard<Messages::SummonMsg> summons;
    CollectResourceCmd miner;
    miner.Type = ResourceItem::Zombie;
    miner.TemplateId = 2;
    miner.Num = "1#0";
    Send(miner);
    ASSERT_EQ(summons.size(), 1u);
    // The unit's key is derived from the template id: 2 becomes "Miner_Lv02".
    EXPECT_EQ(summons.Events[0].Key, "Miner_Lv02");
    EXPECT_EQ(summons.Events[0].UnitType, LevelUnitType::Zombie);
    EXPECT_EQ(summons.Events[0].UnitSubType, -1);
    EXPECT_EQ(summons.Events[0].Coords, grid->FreeCell);
    EXPECT_FALSE(summons.Events[0].IsMerge);

    grid->Full = true;
    // The capture has to exist before the command is sent, or the message about the full grid
    // would be missed.
    plat::LogCapture log;
    Send(miner);
    EXPECT_EQ(summons.size(), 1u);
    EXPECT_TRUE(log.Contains("位置已满，无法召唤僵尸: 2 Miner_Lv02"));
}

TEST_F(ResourceCommandsTest, KindsOutsideTheTableThrowAndRelicsChangeNothing) {
    SetGold(1);
    // These two kinds are accepted and change nothing, which is different from the kinds below
    // that are refused with an exception.
    for (ResourceItem kind : {ResourceItem::Relics, ResourceItem::Collection}) {
        CollectResourceInternalCmd cmd;
        cmd.Type = kind;
        cmd.Num = "5";
        EXPECT_NO_THROW(Send(cmd));
    }
    // Plain integers are cast so that values with no entry in the table can be tried too,
    // including a negative one.
    for (int kind : {0, 9, 11, 14, 15, 16, -1, 20}) {
        CollectResourceInternalCmd cmd;
        cmd.Type = static_cast<ResourceItem>(kind);
        cmd.Num = "5";
        EXPECT_THROW(Send(cmd), std::out_of_range) << kind;
    }
    SendRewardCmd old;
    old.Type = ResourceItem::Zombie;
    EXPECT_THROW(Send(old), std::out_of_range);
    EXPECT_NO_THROW(Send(ApplyRewardCmd{}));
    EXPECT_EQ(Gold(), 1);

    CollectResourceInternalCmd bad;
    bad.Type = ResourceItem::Prop;
    bad.SubType = 201;
    // A malformed amount must throw before the count changes. Reading only the leading 2 would
    // leave two props behind.
    bad.Num = "2x";
    EXPECT_ANY_THROW(Send(bad));
    EXPECT_EQ(Props().SpeedItem1().Value(), 0);
}

// Two commands lead to the same prop counts. Sub type 202 is read through the model's field and
// 103 through the handler, so both ways of reading are covered.
TEST_F(ResourceCommandsTest, PropsGoToTheirCounts) {
    SendRewardCmd speed;
    speed.Type = ResourceItem::Prop;
    speed.SubType = 202;
    speed.Num = "3";
    Send(speed);
    CollectResourceInternalCmd other;
    other.Type = ResourceItem::Prop;
    other.SubType = 103;
    other.Num = "4";
    Send(other);
    EXPECT_EQ(Props().SpeedItem2().Value(), 3);
    EXPECT_EQ(PropHandler::Instance().GetProp(103)->Num, 4);
}

}  // namespace
}  // namespace ore::test
