// Every way to buy: gem prices met exactly and not met, checks that fail before anything is paid, the sandbox
// store confirming and declining, shop chests (gems, free, never drawn), time-skip props, wheel spins and the
// income bonus.
#include <map>
#include <utility>

#include "platform/core/Log.hpp"
#include "state/commands/ShopCommands.hpp"
#include "tests/state/commands/CommandsFixture.hpp"

namespace ore::test {
namespace {

// Runs each kind of purchase from its price check to its grant. Buy and Chest prepare commands
// whose callbacks raise the shared counters, and a test then compares those counters with balances
// and remaining purchases. Gem prices are taken directly, while other goods wait for the payment
// provider's answer. Gains are credited at once when no fly layer exists, and a listener on
// OpenShopChestMsg plays the part of an open store. The counters add up over all sends in one
// test, so later expectations include earlier purchases.
class ShopCommandsTest : public CommandsTest {
protected:
    // The callbacks capture the fixture, so a command built here must not outlive its test.
    PurchaseGoodsCmd Buy(const std::string& id) {
        PurchaseGoodsCmd cmd;
        cmd.GoodsId = id;
        cmd.StartPos = {100.0f, 200.0f, 0.0f};
        cmd.OnSuccess = [this] { ++successes; };
        cmd.OnFail = [this] { ++failures; };
        return cmd;
    }
    // Read afresh from the handler on each call, so a value taken before a purchase can be
    // compared with one taken after it.
    static int64_t Left(const std::string& id) { return GoodsHandler::Instance().GetGoods(id).LimitTimes; }

    // The goods are looked up by slot and then given the wanted chest id, where -1 means that the
    // slot was never drawn. Price type 2 is gems and -1 is free. Only success has a callback here,
    // so a refusal shows as an unchanged counter.
    PurchaseShopChestCmd Chest(int32_t priceType, const std::string& price, int32_t slot, int32_t chestId) {
        PurchaseShopChestCmd cmd;
        cmd.StoreChestInfo.ChestField = slot;
        cmd.StoreChestInfo.ChestValue.Type = priceType;
        cmd.StoreChestInfo.ChestValue.Num = ConfigText(price);
        cmd.GoodsData = GoodsHandler::Instance().GetChestGoods(GoodsHandler::ChestSlotKey(slot));
        cmd.GoodsData.ChestId = chestId;
        cmd.OnComplete = [this] { ++successes; };
        return cmd;
    }

    int successes = 0;
    int failures = 0;
};

TEST_F(ShopCommandsTest, GemGoodsAreBoughtWithExactlyEnoughGemsAndFlyTheirRewards) {
    FakeFlyLayer fly;
    SetGems(10);
    SetGold(0);
    const int64_t before = Left("MAIN_ESSENCE_1");
    auto buy = Buy("MAIN_ESSENCE_1");
    Send(buy);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(successes, 1);
    ASSERT_EQ(fly.Flights.size(), 1u);
    EXPECT_TRUE(fly.Flights[0].UseScreenPos);
    EXPECT_EQ(fly.Flights[0].StartPos, glm::vec3(100.0f, 200.0f, 0.0f));
    fly.Land();
    EXPECT_EQ(Gold(), 2000);
    // One purchase is used up, and the count never drops below 0.
    EXPECT_EQ(Left("MAIN_ESSENCE_1"), std::max<int64_t>(0, before - 1));
}

// The 160 gems are saved when the purchase is confirmed, not when the icons land. Destroying the
// layer before the restart ensures that no landing can supply them.
TEST_F(ShopCommandsTest, BoughtGoodsKeepTheirGainWhenTheProcessEndsMidFlight) {
    auto fly = std::make_unique<FakeFlyLayer>();
    SetGems(0);
    Send(Buy("GEM_1"));
    ASSERT_FALSE(fly->Flights.empty());
    fly.reset();
    Restart();  // killed before the icons land
    EXPECT_EQ(Gems(), 160);
    EXPECT_EQ(Left("GEM_1"), 0);
}

// One gem short of the price of 10, the other side of the exact match tested above. The remaining
// purchases must stay untouched as well.
TEST_F(ShopCommandsTest, TooFewGemsRunOnFailAndTakeNothing) {
    SetGems(9);
    SetGold(0);
    const int64_t before = Left("MAIN_ESSENCE_1");
    Send(Buy("MAIN_ESSENCE_1"));
    EXPECT_EQ(Gems(), 9);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Left("MAIN_ESSENCE_1"), before);
}

TEST_F(ShopCommandsTest, InstantApplyWinsAndReportOnlyGrantsNothing) {
    FakeFlyLayer fly;
    SetGems(100);
    auto both = Buy("TIME_SKIP_1");
    // With both flags set the instant grant takes precedence: one prop is added at once and no
    // flight starts.
    both.InstantModify = true;
    both.DoNotModifyOnComplete = true;
    Send(both);
    EXPECT_EQ(Props().SpeedItem1().Value(), 1);
    EXPECT_TRUE(fly.Flights.empty());
    // The command fills in the goods row on the caller's own object, which is why it is kept in a
    // variable here.
    ASSERT_NE(both.GoodsMould, nullptr);
    EXPECT_EQ(both.GoodsMould->Id, "TIME_SKIP_1");

    // This purchase is paid for and reported as a success but adds no prop. Gems go from 100 to 80
    // and then to 60.
    auto reportOnly = Buy("TIME_SKIP_1");
    reportOnly.DoNotModifyOnComplete = true;
    Send(reportOnly);
    EXPECT_EQ(Props().SpeedItem1().Value(), 1);
    EXPECT_EQ(Gems(), 60);
    EXPECT_EQ(successes, 2);
}

TEST_F(ShopCommandsTest, GoodsOfOtherPricesAreGrantedOnlyWhenTheStoreConfirms) {
    SetGems(0);
    Send(Buy("GEM_1"));  // the sandbox store confirms; no fly layer: credited at once
    EXPECT_EQ(Gems(), 160);
    auto adsOff = Buy("TURN_OFF_ADS");
    Send(adsOff);
    EXPECT_TRUE(Home().IsAdsFree.Value()) << "a kind the fly layer does not fly is still granted";
    EXPECT_EQ(successes, 2);

    // From here on the provider declines each payment, so both purchases must end in OnFail with
    // no grant and no use of the limit.
    PaymentService::SetProvider(std::make_shared<SandboxPaymentProvider>(true));
    const int64_t before = Left("DOUBLE_PROFIT_CARD");
    Send(Buy("DOUBLE_PROFIT_CARD"));
    Send(Buy("GEM_2"));
    EXPECT_FALSE(Home().IsDoubleProfitCard.Value());
    EXPECT_EQ(Gems(), 160);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(Left("DOUBLE_PROFIT_CARD"), before);
}

TEST_F(ShopCommandsTest, LevelPackGrantsEveryKindItHolds) {
    auto screens = std::make_shared<FakeScreens>();
    ScreenService::Set(screens);
    FakeFlyLayer fly;
    SetGems(0);
    Send(Buy("LEVEL_PACK_5"));
    EXPECT_EQ(screens->Reveals.size(), 1u) << "the chest is opened at once";
    fly.Land();
    // A lower bound, because the chest in the pack may draw gems on top of the pack's own 200.
    EXPECT_GE(Gems(), 200);
    EXPECT_EQ(Props().ElexirBlueItem().Value(), 5);
    EXPECT_EQ(Props().SpeedItem1().Value(), 1);
    // One success for the whole pack, not one for each reward in it.
    EXPECT_EQ(successes, 1);
}

TEST_F(ShopCommandsTest, FailedChecksTakeNothing) {
    ::plat::LogCapture expectedErrors;  // each refused purchase is reported
    // 50 gems cover any of the 10-gem prices below, so an unchanged balance proves that the checks
    // ran before the payment and that money was not the reason for the refusal.
    SetGems(50);
    EXPECT_ANY_THROW(Send(Buy("NO_SUCH_GOODS")));

    PurchaseNeedResourceCmd need;
    need.CostGems = BNumber(10.0);
    // The first reward is valid and the second is not. The whole list must be checked before
    // anything is granted, or card 1 would keep 3 experience.
    need.RewardItem = {{5, 1, "3", 0}, {9, 0, "100", 0}};  // card experience, then a kind nothing grants
    need.OnSuccess = [this] { ++successes; };
    Send(need);
    need.RewardItem = {{6, 101, "x", 0}};  // no amount
    Send(need);

    // Only time-skip props are sold by this command, so another prop is refused although the gems
    // would do.
    PurchaseTimeSkipCmd notASkip;
    notASkip.PropItem = PropItem::ElexirGreen;
    notASkip.CostGems = BNumber(10.0);
    notASkip.Num = 1;
    Send(notASkip);

    Send(Chest(2, "10", 2, -1));  // a slot never drawn

    EXPECT_EQ(Gems(), 50);
    EXPECT_EQ(CardHandler::Instance().GetCard(1).Exp, 0);
    EXPECT_EQ(Props().ElexirGreenItem().Value(), 0);
    EXPECT_EQ(successes, 0);
}

TEST_F(ShopCommandsTest, MissingCardResourcesAreBoughtWithGems) {
    PurchaseNeedResourceCmd need;
    need.CostGems = BNumber(30.0);
    // Each entry starts with kind, sub type and amount: 4 of prop 101 and 6 experience for card 1.
    // Both come for the single price of 30, so 29 gems must buy neither.
    need.RewardItem = {{6, 101, "4", 0}, {5, 1, "6", 0}};
    need.OnSuccess = [this] { ++successes; };
    SetGems(29);
    Send(need);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Props().ElexirGreenItem().Value(), 0);
    SetGems(30);
    Send(need);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Props().ElexirGreenItem().Value(), 4);
    EXPECT_EQ(CardHandler::Instance().GetCard(1).Exp, 6);
    EXPECT_EQ(successes, 1);
}

TEST_F(ShopCommandsTest, GemChestPaysCountsAndOpens) {
    Heard<Messages::OpenShopChestMsg> opened;
    const auto chestRow = Benrow::Tables()->TbChestMould()->Get(2);
    SetGems(59);
    Send(Chest(2, "60", 2, 2));
    EXPECT_EQ(Gems(), 59);
    EXPECT_EQ(opened.size(), 0u);
    EXPECT_EQ(successes, 0);

    const int64_t before = GoodsHandler::Instance().GetChestGoods("chest_2").LimitTimes;
    SetGems(60);
    Send(Chest(2, "60", 2, 2));
    ASSERT_EQ(opened.size(), 1u);
    // The chest can return gems of its own. Starting from 60 and paying 60, the balance equals
    // exactly the gems found among the rewards.
    double drawnGems = 0;
    for (const RuntimeReward& r : opened.Events[0].Rewards) {
        if (r.Type == 2) drawnGems += BNumber::Parse(r.Num).ToInt();
    }
    EXPECT_EQ(Gems(), drawnGems) << "all 60 paid, then the chest's own gems granted";
    EXPECT_EQ(opened.Events[0].SceneRewardId, chestRow->DropId);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(GoodsHandler::Instance().GetChestGoods("chest_2").LimitTimes, std::max<int64_t>(0, before - 1));

    // The opened count stays at 1 because this price type is turned away before the chest is
    // drawn.
    Send(Chest(6, "1", 2, 2));  // a price kind the shop does not take
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ShopCommandsTest, OneTimeAndTimedOffersSellOnlyWhileTheyLast) {
    SetGems(0);
    Send(Buy("LEVEL_PACK_5"));  // one purchase allowed
    // Taken after the first pack, since the gems its chest draws are not known in advance.
    const double gems = Gems();
    Send(Buy("LEVEL_PACK_5"));
    Send(Buy("TURN_OFF_ADS"));
    Send(Buy("TURN_OFF_ADS"));
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(Gems(), gems) << "the second level pack grants nothing";

    // Purchases left, but the offer has ended; then the same offer still running.
    GoodsRepo::Instance().SetAndSave("LEVEL_PACK_5", GoodsData{"LEVEL_PACK_5", 3, -1, 0, kStart - 1});
    // Three purchases are left, but the end time is one second in the past. The refusal must not
    // use one up, so the count is still 3.
    Send(Buy("LEVEL_PACK_5"));
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(Left("LEVEL_PACK_5"), 3);
    GoodsRepo::Instance().SetAndSave("LEVEL_PACK_5", GoodsData{"LEVEL_PACK_5", 3, -1, 0, kStart + 10});
    // With the end ten seconds ahead the same offer sells and the count goes from 3 to 2.
    Send(Buy("LEVEL_PACK_5"));
    EXPECT_EQ(successes, 3);
    EXPECT_EQ(Left("LEVEL_PACK_5"), 2);

    // A gem pack's count only marks its first-purchase bonus: it sells again at 0.
    Send(Buy("GEM_1"));
    Send(Buy("GEM_1"));
    EXPECT_EQ(Left("GEM_1"), 0);
    // Three earlier successes plus the two gem packs.
    EXPECT_EQ(successes, 5);
}

TEST_F(ShopCommandsTest, AFreeChestNeedsOneLeftInItsSlot) {
    Heard<Messages::OpenShopChestMsg> opened;
    GoodsRepo::Instance().SetAndSave("chest_1", GoodsData{"chest_1", 0, 2, 0, 0});
    // The timer has already run out, so the slot's count of 0 is the only thing that can refuse
    // the free chest.
    Store().FreeChestTimeTs().Set(kStart - 1);
    for (int i = 0; i < 3; ++i) Send(Chest(-1, "0", 1, 2));
    EXPECT_EQ(opened.size(), 0u);
    EXPECT_EQ(successes, 0);
    // A refused claim must not restart the timer, or the player would wait again for a chest never
    // received.
    EXPECT_EQ(Store().FreeChestTimeTs().Value(), kStart - 1);
    SetGems(60);
    Send(Chest(2, "60", 1, 2));  // bought with gems it still sells
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(successes, 1);
}

// Every holding a shop chest can change (gems, props, card experience), keyed by reward kind and sub type.
using Holdings = std::map<std::pair<int32_t, int32_t>, int64_t>;
// Gems use sub type 0 as their key. Listing every tracked holding, and not just the drawn ones,
// also reveals a change that should not have happened.
Holdings HeldNow() {
    Holdings out;
    out[{2, 0}] = RuntimeApp::Instance().GetModel<CurrencyModel>().Gems().Value().ToInt();
    for (int32_t sub : {101, 102, 201, 202, 203}) out[{6, sub}] = PropHandler::Instance().GetProp(sub)->Num;
    for (int32_t card = 1; card <= 8; ++card) out[{5, card}] = CardHandler::Instance().GetCard(card).Exp;
    return out;
}
// Takes the snapshot by value, so the caller's copy stays as it was. With 1000 gems, 60 paid and
// 30 drawn the result holds 970.
Holdings After(Holdings held, int64_t gemsPaid, const std::vector<RuntimeReward>& rewards) {
    held[{2, 0}] -= gemsPaid;
    for (const RuntimeReward& r : rewards) {
        // A sub type of -1 means none and is mapped to 0 to match the gem key. A reward outside
        // the tracked holdings adds a new key here, so the comparison with HeldNow fails instead
        // of passing unnoticed.
        held[{r.Type, r.SubType == -1 ? 0 : r.SubType}] += BNumber::Parse(r.Num).ToInt();
    }
    return held;
}

TEST_F(ShopCommandsTest, APaidChestIsGrantedWithNoStoreOpenAndSurvivesAKillDuringItsReveal) {
    auto screens = std::make_shared<FakeScreens>();
    // Six seeds vary the draw, so the check does not rest on one lucky set of rewards.
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        ScreenService::Set(screens);
        plat::Random::Seed(seed);
        SetGems(1000);
        const Holdings before = HeldNow();
        Send(Chest(2, "60", 2, 2));  // no store listens to OpenShopChestMsg
        // The fake screens are shared by all rounds, so the number of reveals grows by one each
        // time and equals the seed.
        ASSERT_EQ(screens->Reveals.size(), static_cast<size_t>(seed)) << "the chest is still revealed";
        ASSERT_FALSE(screens->Lists.back().ApplyRewardsOnComplete) << "the reveal must not grant it again";
        const std::vector<RuntimeReward> drawn = screens->Reveals.back().Rewards;
        ASSERT_FALSE(drawn.empty());
        Restart();  // the process ends during the reveal
        // Read after the restart, so both the payment and each reward must have been saved before
        // the reveal ended.
        EXPECT_EQ(HeldNow(), After(before, 60, drawn));
    }
}

// With a listener present the command still does the granting and only leaves the reveal to the
// store. Exactly 60 gems are paid, so what remains is what was drawn.
TEST_F(ShopCommandsTest, AnOpenStoreRevealsTheChestTheCommandAlreadyGranted) {
    Heard<Messages::OpenShopChestMsg> opened;
    auto screens = std::make_shared<FakeScreens>();
    ScreenService::Set(screens);
    SetGems(60);
    const Holdings before = HeldNow();
    Send(Chest(2, "60", 2, 2));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_FALSE(opened.Events[0].Rewards.empty());
    EXPECT_TRUE(screens->Reveals.empty()) << "the open store reveals it";
    EXPECT_EQ(HeldNow(), After(before, 60, opened.Events[0].Rewards));
}

TEST_F(ShopCommandsTest, FreeChestRestartsItsTimerOnlyOnceItHasRunOut) {
    Heard<Messages::OpenShopChestMsg> opened;
    Store().FreeChestTimeTs().Set(kStart - 1);
    Send(Chest(-1, "0", 1, 1));
    EXPECT_EQ(Store().FreeChestTimeTs().Value(), kStart + 3600);
    // A restart at this moment would give kStart + 3700. The timer still has time to run, so it
    // keeps its earlier end.
    clock->SetSeconds(kStart + 100);
    Send(Chest(-1, "0", 1, 1));
    EXPECT_EQ(Store().FreeChestTimeTs().Value(), kStart + 3600) << "still ahead: not moved";
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(successes, 2);
}

TEST_F(ShopCommandsTest, TimeSkipPropsForGems) {
    // Holds the prop and the starting gems, then the expected count of each of the three props and
    // the gems left.
    struct Case {
        PropItem item;
        double gems;
        int64_t s1, s2, s3;
        double left;
    };
    const Case cases[] = {
        {PropItem::SpeedItem1, 20, 2, 0, 0, 0},
        {PropItem::SpeedItem2, 19, 0, 0, 0, 19},
        {PropItem::SpeedItem3, 25, 0, 0, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        Props().SpeedItem1().Set(0);
        Props().SpeedItem2().Set(0);
        Props().SpeedItem3().Set(0);
        SetGems(c.gems);
        PurchaseTimeSkipCmd cmd;
        cmd.PropItem = c.item;
        // The price covers the whole order, not each prop: 25 gems buy two props and leave 5,
        // while 19 buy none.
        cmd.CostGems = BNumber(20.0);
        cmd.Num = 2;
        Send(cmd);
        EXPECT_EQ(Props().SpeedItem1().Value(), c.s1);
        EXPECT_EQ(Props().SpeedItem2().Value(), c.s2);
        EXPECT_EQ(Props().SpeedItem3().Value(), c.s3);
        EXPECT_EQ(Gems(), c.left);
    }
}

TEST_F(ShopCommandsTest, WheelSpinsCountByOption) {
    for (auto option : {SpinFortuneWheelCmd::Option::Free, SpinFortuneWheelCmd::Option::Ads,
                        SpinFortuneWheelCmd::Option::AdsFree}) {
        SpinFortuneWheelCmd spin;
        spin.SpinOption = option;
        Send(spin);
    }
    EXPECT_EQ(Home().WheelFreeCnt.Value(), 1);
    // A spin by an advert and one by the ads-free option share a counter, so the three spins give
    // 1 free and 2 others.
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 2);
    EXPECT_EQ(InGameRepo::Main().WheelAdsCnt, 2);
}

TEST_F(ShopCommandsTest, IncomeBonusEnds) {
    struct Case {
        int64_t end;
        bool adsFree;
        int64_t expected;
    };
    // A bonus adds 1800 seconds to the running end, or to the present if that end has passed, and
    // never reaches beyond kStart + 3600: 3000 + 1800 would be 4800 and is cut to 3600. Ads-free
    // players go straight to that limit.
    const Case cases[] = {
        {kStart + 100, false, kStart + 1900}, {kStart + 3000, false, kStart + 3600},
        {kStart - 5, false, kStart + 1800},   {0, false, kStart + 1800},
        {kStart + 100, true, kStart + 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end - kStart);
        Home().IsAdsFree.Set(c.adsFree);
        Home().IncomeAdvertiseTimeTs.Set(c.end);
        Send(IncomeBonusCmd{});
        EXPECT_EQ(Home().IncomeAdvertiseTimeTs.Value(), c.expected);
    }
    EXPECT_EQ(InGameRepo::Main().IncomeAdvertiseTs, kStart + 3600);
}

// No bonus is running beforehand, so the ordinary step would give 1800. Reaching 3600 shows that
// the payment uses the ads-free rule.
TEST_F(ShopCommandsTest, PaymentGrantsAdsFreeAndTheLongestIncomeBonus) {
    Send(PaymentCmd{});
    EXPECT_TRUE(Home().IsAdsFree.Value());
    EXPECT_EQ(Home().IncomeAdvertiseTimeTs.Value(), kStart + 3600);
}

}  // namespace
}  // namespace ore::test
