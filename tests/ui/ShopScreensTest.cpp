// The store, its cells and the dialogs they open, driven by taps: every section listed, each cell buying what
// it shows with enough gems, with too few (the not-enough-gems tip, leading to the store) and through the
// sandbox store (confirmed and declined); shop chests bought with gems, opened free or for an ad, revealed
// once each; the free chest's countdown and refill; the offer popups opened by the queue and by a tap;
// time-skip props bought and used; the income bonus extended for an ad.
#include "framework/core/TimeExtensions.hpp"
#include "state/services/IncomeService.hpp"
#include "tests/ui/StoreFixture.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/shop/OfferPopups.hpp"
#include "ui/shop/SandboxStoreDialog.hpp"
#include "ui/shop/ShopListView.hpp"
#include "ui/shop/ShopSectionCells.hpp"
#include "ui/shop/TimeSkipViews.hpp"

namespace ore {
namespace {

// Adds the sandbox store to the shared store fixture. Objects are found by their path inside an
// open panel and tapped through the pointer, so a renamed or hidden node fails a test just as a
// wrong balance does.
class ShopScreensTest : public test::StoreScreensTest {
protected:
    void SetUp() override {
        StoreScreensTest::SetUp();
        // Comes after the base set-up, which resets the command singletons, so nothing in that
        // reset runs after the sandbox store is installed.
        SandboxStoreDialog::Install();
    }
    // The two steps give the new panel frames to run before its cells are read. If the store
    // failed to open, Panel records the failure and the result is null.
    ShopListView* OpenStore() {
        OpenShopList();
        Step(2);
        return static_cast<ShopListView*>(Panel("ShopListView"));
    }
    static plat::GameObject* StoreList(const std::string& list) {
        return At("ShopListView", "Scroll/Content/" + list);
    }
    // The index counts active children only, so hidden or destroyed cells do not shift it. A
    // missing cell records a failure through Cell and gives null, and callers use the result
    // without a check, so the index must exist.
    template <typename C>
    static C* StoreCell(const std::string& list, int index) {
        plat::GameObject* c = Cell(StoreList(list), index);
        return c ? c->GetComponent<C>() : nullptr;
    }
    // Answers the sandbox store's question.
    void Answer(bool yes) {
        // A failed ASSERT leaves only this helper; the calling test carries on, so its own later
        // expectations may fail as a consequence of the dialog not being open.
        ASSERT_TRUE(IsOpen("ConfirmTipsView"));
        TapShown(At("ConfirmTipsView", yes ? "Frame/YesBtn" : "Frame/NoBtn"));
    }
    double Gold() {
        // Rebuilds the plain amount from mantissa and power of ten: a Number of 2 with Digits of 3
        // gives 2000.
        const BNumber g = Currency().GoldCoins().Value();
        return g.Number() * std::pow(10.0, g.Digits());
    }
    // Slots are counted from 1 while list cells are counted from 0, so slot 1 is the free chest
    // drawn by cell 0 of ChestList.
    int64_t ChestCount(int slot) {
        return GoodsHandler::Instance().GetChestGoods(GoodsHandler::ChestSlotKey(slot)).LimitTimes;
    }
};

TEST_F(ShopScreensTest, TheStoreListsEverySectionOnceEvenWhenOpenedAgain) {
    ShopListView* store = OpenStore();
    // The second round runs on the reopened store, so sections that were appended to instead of
    // rebuilt would show up as doubled counts, both in the data and in the active cells.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ShopListViewData& d = store->Data();
        EXPECT_EQ(d.SpeciaclOffersData.size(), 4u);  // double profit, level gift, piggy bank, ad-free
        EXPECT_EQ(d.ChestData.size(), 3u);
        EXPECT_EQ(d.TimeSkipData.size(), 3u);
        EXPECT_EQ(d.EssenceData.size(), 3u);
        EXPECT_EQ(d.GemsData.size(), 6u);
        EXPECT_EQ(ActiveCells(StoreList("SpecialOfferList")), 4);
        for (const char* list : {"ChestList", "TimeSkipList", "EssenceList"})
            EXPECT_EQ(ActiveCells(StoreList(list)), 3);
        EXPECT_EQ(ActiveCells(StoreList("GemsList")), 6);
        OpenShopList();  // the store's own shortcut: the open store is reused
        Step(2);
    }
    // The first gem pack shows its first-purchase bonus; the fourth is a plain pack.
    auto* bonus = StoreCell<ShopGemsCell>("GemsList", 0);
    // The first purchase gives the pack's gems twice: 80 before the bonus, 160 with it.
    EXPECT_TRUE(Shown(bonus->DiscountContent.Get()));
    EXPECT_EQ(Text(bonus->DiscountBeforeCount->gameObject()), "80");
    EXPECT_EQ(Text(bonus->DiscountAfterCount->gameObject()), "160");
    auto* plain = StoreCell<ShopGemsCell>("GemsList", 3);
    EXPECT_FALSE(Shown(plain->DiscountContent.Get()));
    EXPECT_EQ(Text(plain->OriginalCount->gameObject()), "2200");
    auto* skip = StoreCell<ShopTimeSkipCell>("TimeSkipList", 1);
    EXPECT_EQ(Text(skip->SkipTime->gameObject()), "2h");
}

TEST_F(ShopScreensTest, AGemPackIsBoughtWhenTheSandboxStoreConfirmsAndNotWhenItDeclines) {
    SetGems(0);
    OpenStore();
    // The cell pointer is kept through both answers, which works because the purchase redraws this
    // cell in place.
    auto* pack = StoreCell<ShopGemsCell>("GemsList", 0);
    TapShown(pack->BuyBtn->gameObject());
    Answer(false);
    EXPECT_EQ(Gems(), 0);
    // The bonus must still be on offer here, since a declined payment may not use up the first
    // purchase.
    EXPECT_TRUE(Shown(pack->DiscountContent.Get()));
    TapShown(pack->BuyBtn->gameObject());
    Answer(true);
    EXPECT_EQ(Gems(), 160);  // 80 and the first-purchase 80
    // The bonus is used up: the cell redraws as the plain pack.
    EXPECT_FALSE(Shown(pack->DiscountContent.Get()));
    EXPECT_EQ(Text(pack->OriginalCount->gameObject()), "80");
}

TEST_F(ShopScreensTest, EssenceIsBoughtWithGemsAndTooFewGemsLeadToTheStore) {
    // One balance serves both halves of the test: 15 gems pay the price of 10 and leave 5, which
    // is too few for the second try.
    SetGems(15);
    OpenStore();
    TapShown(StoreCell<ShopEssenceCell>("EssenceList", 0)->BuyBtn->gameObject());
    ASSERT_TRUE(IsOpen("EssenceBuyView"));
    EXPECT_EQ(Text(At("EssenceBuyView", "Frame/GoodsCount")), "2000");
    // Gold is compared with this reading, so the test does not depend on what a new game starts
    // with. The second half checks against the same reading to show that the refused purchase
    // added nothing.
    const double gold = Gold();
    TapShown(At("EssenceBuyView", "Frame/GetBtn"));
    EXPECT_FALSE(IsOpen("EssenceBuyView"));
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Gold(), gold + 2000);

    TapShown(StoreCell<ShopEssenceCell>("EssenceList", 0)->BuyBtn->gameObject());
    auto* price = At("EssenceBuyView", "Frame/GetBtn/Price")->GetComponent<plat::Label>();
    // Only the green channel is checked: white text would have it near 1, while the exact shade of
    // red is left to the view.
    EXPECT_LT(price->color.g, 0.5f);  // red: 10 gems, 5 held
    TapShown(At("EssenceBuyView", "Frame/GetBtn"));
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Gold(), gold + 2000);
    ASSERT_TRUE(IsOpen("NotEnoughGemsView"));
    TapShown(At("NotEnoughGemsView", "Frame/ToStoreBtn"));
    EXPECT_TRUE(IsOpen("ShopListView"));
    EXPECT_FALSE(IsOpen("NotEnoughGemsView"));
}

TEST_F(ShopScreensTest, AGemChestIsBoughtAndRevealedOncePerPurchase) {
    // The chest costs 60, so 40 gems remain before counting whatever gems the chest itself
    // contains.
    SetGems(100);
    OpenStore();
    OpenShopList();  // opened again: still one reveal per purchase
    Step();
    auto* chest = StoreCell<ShopChestCell>("ChestList", 1);  // 60 gems
    EXPECT_TRUE(Shown(chest->BuyBox.Get()));
    TapShown(chest->CardBtn->gameObject());
    ASSERT_TRUE(IsOpen("ChestInformationBuyView"));
    EXPECT_GT(ActiveCells(At("ChestInformationBuyView", "Frame/RewardContent")), 0);
    TapShown(At("ChestInformationBuyView", "Frame/GetBtn"));
    EXPECT_FALSE(IsOpen("ChestInformationBuyView"));
    ASSERT_EQ(screens->Reveals.size(), 1u);
    EXPECT_FALSE(screens->Reveals[0].Rewards.empty());
    double won = 0;  // gems the chest itself held (granted with the purchase)
    // The reveal lists what was won, and its amounts are strings. Rewards of type 2 are added up
    // as gems, so a chest that held 5 of them must leave 40 + 5 = 45.
    for (const RuntimeReward& r : screens->Reveals[0].Rewards)
        if (r.Type == 2) won += std::stod(r.Num);
    EXPECT_EQ(Gems(), 40 + won);
    const double after = Gems();
    // Guards the second half: had the chest held 20 gems or more, the balance would reach 60 and
    // the next purchase would rightly succeed instead of opening the tip.
    ASSERT_LT(after, 60);
    ASSERT_EQ(screens->Lists.size(), 1u);
    EXPECT_FALSE(screens->Lists[0].ApplyRewardsOnComplete);  // the purchase granted it already

    // Too few gems for a second one: nothing is bought, the tip offers the store.
    TapShown(chest->CardBtn->gameObject());
    TapShown(At("ChestInformationBuyView", "Frame/GetBtn"));
    EXPECT_EQ(Gems(), after);
    EXPECT_EQ(screens->Reveals.size(), 1u);
    EXPECT_TRUE(IsOpen("NotEnoughGemsView"));
}

TEST_F(ShopScreensTest, TheFreeChestOpensFreeThenForAnAdThenWaitsForItsCountdown) {
    // The scripted ads have no loading state of their own, so the model is told directly that a
    // rewarded ad is ready.
    Home().IsRewardedAdsReady.Set(true);
    OpenStore();
    auto* chest = StoreCell<ShopChestCell>("ChestList", 0);
    EXPECT_TRUE(Shown(chest->FreeText->gameObject()));
    EXPECT_FALSE(Shown(chest->ChestTimer.Get()));  // full: nothing to count down to
    TapShown(chest->CardBtn->gameObject());
    ASSERT_TRUE(IsOpen("FreeChestView"));
    EXPECT_EQ(Text(At("FreeChestView", "Frame/RemainCountTitle")), "AVAILABLE:2");
    EXPECT_TRUE(Shown(At("FreeChestView", "Frame/OpenBox")));
    TapShown(At("FreeChestView", "Frame/OpenBox/OpenBtn"));
    EXPECT_EQ(screens->Reveals.size(), 1u);
    // The count goes 2, then 1 after the free opening, stays at 1 after the ad that does not pay,
    // and reaches 0 after the one that does.
    EXPECT_EQ(ChestCount(1), 1);
    // The cell redrew: one left, for an ad, with the countdown to the next free chest.
    EXPECT_TRUE(Shown(chest->AdvertiseBtn.Get()));
    EXPECT_TRUE(Shown(chest->ChestTimer.Get()));
    // The clock is manual and has not been advanced since the chest was opened, so the countdown
    // still shows the full cool-down of 3600 seconds.
    EXPECT_EQ(Text(At(chest->ChestTimer.Get(), "countdownTxt")), TimeExtensions::FormatHMMS(3600));

    // An ad that does not pay leaves the dialog open and the chest unopened.
    ads->Pays = false;
    TapShown(chest->CardBtn->gameObject());
    ASSERT_TRUE(Shown(At("FreeChestView", "Frame/AdsOpenBox")));
    TapShown(At("FreeChestView", "Frame/AdsOpenBox/AdsOpenBtn"));
    EXPECT_TRUE(IsOpen("FreeChestView"));
    EXPECT_EQ(ChestCount(1), 1);
    ads->Pays = true;
    TapShown(At("FreeChestView", "Frame/AdsOpenBox/AdsOpenBtn"));
    EXPECT_FALSE(IsOpen("FreeChestView"));
    EXPECT_EQ(ChestCount(1), 0);
    EXPECT_EQ(screens->Reveals.size(), 2u);
    // The free opening shows no ad, while the unpaid show is recorded just like the paid one. That
    // makes two shows and, by coincidence, also two reveals: one free and one paid.
    EXPECT_EQ(ads->Shows, (std::vector<std::string>{"ShopBox", "ShopBox"}));
    EXPECT_TRUE(Shown(chest->WaitText->gameObject()));
}

TEST_F(ShopScreensTest, TheFreeChestRefillIsStoredAtOnce) {
    // Stamps are in seconds relative to the current time, where a negative one has already passed.
    // The first pair of numbers is stored before the store opens, the second is what must be found
    // after it.
    struct Case {
        const char* what;
        int64_t count;
        int64_t stampFromNow;
        int64_t countAfter;
        int64_t stampAfterFromNow;
    };
    // One chest is gained for each whole cool-down of 3600 seconds that has passed: 9000 / 3600 =
    // 2.5 gives two, and 1 + 2 = 3 is cut to 2; 5400 / 3600 = 1.5 gives one. The leftover fraction
    // is dropped, as the new stamp is a full 3600 seconds from now.
    const Case cases[] = {
        {"stamp ahead: nothing changes", 0, 100, 0, 100},
        {"passed by less than a cool-down: the stamp moves", 0, -1000, 0, 3600},
        {"passed by 2.5 cool-downs: two chests, capped at 2", 1, -9000, 2, 3600},
        {"passed by 1.5 cool-downs", 0, -5400, 1, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the stored count and the stamp must be in place before the store opens, because
        // opening it is what triggers the refill being checked.
        GoodsRepo::Instance().SetAndSave("chest_1", GoodsData{"chest_1", c.count, 1, 0, 0});
        Store().FreeChestTimeTs().Set(GT::Now() + c.stampFromNow);
        OpenStore();
        EXPECT_EQ(ChestCount(1), c.countAfter);
        // Read from the repository as well as through the handler, so a refill that was only
        // worked out for display would fail here.
        EXPECT_EQ(GoodsRepo::Instance().Get("chest_1").LimitTimes, c.countAfter);
        EXPECT_EQ(Store().FreeChestTimeTs().Value(), GT::Now() + c.stampAfterFromNow);
        // The store must be closed between cases; the next OpenStore then opens it afresh and
        // works out the refill from the new values.
        plat::PanelKit::ClosePanel("ShopListView");
        Step();
    }
}

TEST_F(ShopScreensTest, OfferPopupsCloseOnTheBackgroundOnlyWhenATapOpenedThem) {
    for (const char* name : {"SkipAdSlotView", "DoubleIncomeAdView", "LevelGiftAdView"}) {
        SCOPED_TRACE(name);
        // No data is passed, so IsActiveOpen is not set by anyone, and that flag is what separates
        // this opening from the tapped one below.
        plat::PanelKit::OpenPanel(name, plat::PanelLevel::View);  // as the popup queue opens it
        Step();
        // A point near the corner of the screen, outside the popup's frame, so the tap lands on
        // the background.
        TapAt({20, 20});
        EXPECT_TRUE(IsOpen(name));
        TapShown(At(name, "Frame/LaterBtn"));
        EXPECT_FALSE(IsOpen(name));
        Step();
    }
    auto opened = std::make_shared<DoubleIncomeAdViewData>();
    opened->IsActiveOpen = true;
    // Deliberately the wrong goods: the view must replace them with its own, and since the data
    // object is shared, the replacement can be read back through this pointer.
    opened->GoodsInfoData = GoodsHandler::Instance().GetGoods("TURN_OFF_ADS");
    plat::PanelKit::OpenPanel<DoubleIncomeAdView>(plat::PanelLevel::Dialog, opened);
    Step();
    EXPECT_EQ(opened->GoodsInfoData.Id, "DOUBLE_PROFIT_CARD");  // whatever the opener passed
    TapAt({20, 20});
    EXPECT_FALSE(IsOpen("DoubleIncomeAdView"));
}

TEST_F(ShopScreensTest, TheAdFreePassAndTheDoubleProfitCardAreBoughtFromTheirPopups) {
    bool bought = false;
    auto data = std::make_shared<SkipAdSlotViewData>();
    data->IsActiveOpen = true;
    // The flag is captured by reference, so it has to outlive the popup that holds this callback.
    data->OnBuyComplete = [&] { bought = true; };
    plat::PanelKit::OpenPanel<SkipAdSlotView>(plat::PanelLevel::Dialog, data);
    Step();
    TapShown(At("SkipAdSlotView", "Frame/OriginelBuyBtn"));
    Answer(true);
    EXPECT_TRUE(bought);
    // The purchase has to reach the game state as well as the callback; the popup closing alone
    // would not prove either.
    EXPECT_TRUE(Home().IsAdsFree.Value());
    EXPECT_FALSE(IsOpen("SkipAdSlotView"));

    plat::PanelKit::OpenPanel("DoubleIncomeAdView", plat::PanelLevel::View);
    Step();
    TapShown(At("DoubleIncomeAdView", "Frame/BuyBtn"));
    Answer(false);
    EXPECT_FALSE(Home().IsDoubleProfitCard.Value());
    EXPECT_FALSE(IsOpen("DoubleIncomeAdView"));  // closes all the same
}

TEST_F(ShopScreensTest, TheLevelGiftKeepsItsEndAndCountAndIsNotSoldOnceUsedUp) {
    plat::PanelKit::OpenPanel("LevelGiftAdView", plat::PanelLevel::View);
    Step();
    // Read after the popup opened, yet it equals the opening time because the manual clock has not
    // been advanced in between.
    const int64_t start = GT::Now();
    StorePackageData state = StorePackageRepo::Instance().Get("LEVEL_PACK_5");
    // The first opening stores an end 86400 seconds ahead, which is one day, together with the
    // single purchase allowed.
    EXPECT_EQ(state.EndTs, start + 86400);
    EXPECT_EQ(state.RemainingBuyCnt, 1);
    EXPECT_EQ(Text(At("LevelGiftAdView", "Frame/LimitTimes")), "Available:1");
    TapShown(At("LevelGiftAdView", "Frame/LaterBtn"));
    Step();

    clock->AdvanceSeconds(3600);
    plat::PanelKit::OpenPanel("LevelGiftAdView", plat::PanelLevel::View);
    Step();
    // One hour later 86400 - 3600 = 82800 seconds are left. A popup that started a new day on each
    // opening would show 86400 again.
    EXPECT_EQ(Text(At("LevelGiftAdView", "Frame/RemainTime")),
              "ENDS IN: " + TimeExtensions::FormatHMMS(82800));
    // Starting from zero means that the gems found after the purchase can only have come from the
    // gift.
    SetGems(0);
    TapShown(At("LevelGiftAdView", "Frame/LevelGiftCell/BuyBtn"));
    Answer(true);
    EXPECT_EQ(StorePackageRepo::Instance().Get("LEVEL_PACK_5").RemainingBuyCnt, 0);
    EXPECT_GE(Gems(), 200);  // the gift's gems (and its chest's), applied at once
    const double after = Gems();
    Step();

    plat::PanelKit::OpenPanel("LevelGiftAdView", plat::PanelLevel::View);
    Step();
    EXPECT_EQ(Text(At("LevelGiftAdView", "Frame/LimitTimes")), "Available:0");
    // The button is still visible once the gift is used up, since TapShown requires it. The
    // refusal therefore has to come from the tap's handling, before the sandbox store asks its
    // question.
    TapShown(At("LevelGiftAdView", "Frame/LevelGiftCell/BuyBtn"));
    EXPECT_FALSE(IsOpen("ConfirmTipsView"));
    EXPECT_EQ(Gems(), after);
}

TEST_F(ShopScreensTest, ATimeSkipPropIsBoughtAndUsedOrTheTipOpens) {
    auto data = std::make_shared<PurchaseAccelerationPropsViewData>();
    // The goods id and the prop are set as a pair and must name the same skip, here the one of two
    // hours (7200 seconds).
    data->GoodsId = StoreGoodsId::TIME_SKIP_2;
    data->PropItem = PropItem::SpeedItem2;
    // Below the price of 35, so the first attempt has to end at the tip with the balance
    // untouched.
    SetGems(10);
    auto* purchase = plat::PanelKit::OpenPanel<PurchaseAccelerationPropsView>(plat::PanelLevel::View, data);
    Step();
    // Stops the test before the next line would go through an unset reference to the bar.
    ASSERT_TRUE(purchase->CommonTopHUD);
    EXPECT_EQ(purchase->CommonTopHUD->GemsTxt->text, "10");
    EXPECT_EQ(Text(At("PurchaseAccelerationPropsView", "Frame/TimeTxt")), TimeExtensions::FormatHMMS(7200));
    TapShown(At("PurchaseAccelerationPropsView", "Frame/GetBtn"));
    EXPECT_FALSE(IsOpen("PurchaseAccelerationPropsView"));
    EXPECT_TRUE(IsOpen("NotEnoughGemsView"));
    EXPECT_EQ(Gems(), 10);
    plat::PanelKit::ClosePanel("NotEnoughGemsView");
    Step();

    SetGems(50);
    data = std::make_shared<PurchaseAccelerationPropsViewData>();
    data->GoodsId = StoreGoodsId::TIME_SKIP_2;
    data->PropItem = PropItem::SpeedItem2;
    plat::PanelKit::OpenPanel<PurchaseAccelerationPropsView>(plat::PanelLevel::View, data);
    Step();
    TapShown(At("PurchaseAccelerationPropsView", "Frame/GetBtn"));
    // 50 - 35 = 15: the skip is paid for once, even though buying and using happen on the same
    // tap.
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(PropHandler::Instance().GetProp(202)->Num, 0);  // bought and used
    ASSERT_TRUE(IsOpen("UseAccelerationPropsView"));
    EXPECT_EQ(Text(At("UseAccelerationPropsView", "Frame/Time")), TimeExtensions::FormatHMMS(7200));
    CommonTopHUD* bar =
        static_cast<UseAccelerationPropsView*>(Panel("UseAccelerationPropsView"))->CommonTopHUD.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsInitialized());
    EXPECT_EQ(bar->GemsTxt->text, "15");
    // Taken while the panel is still open, because the bar belongs to the panel that the tap below
    // closes.
    const glm::vec3 barGold = bar->GoldCoinPos();
    const double gold = Gold();
    // Created just before the tap so that it catches only the flight started by closing the panel,
    // and it must stay in scope until Land has been called.
    test::FakeFlyLayer fly;
    TapShown(At("UseAccelerationPropsView", "Frame/BtnClose"));
    ASSERT_EQ(fly.Flights.size(), 1u);
    EXPECT_EQ(fly.Flights[0].EndPos, barGold);  // the coins fly to the bar's gold
    fly.Land();
    EXPECT_EQ(Gold(), gold);  // the flight only shows the coins the skip paid
    EXPECT_FALSE(IsOpen("UseAccelerationPropsView"));
}

TEST_F(ShopScreensTest, TheSkipResultCountsTheCoinsUpFromZeroAndRestsOnThem) {
    auto data = std::make_shared<UseAccelerationPropsViewData>();
    data->Coins = BNumber(5000.0);
    data->Duration = 7200;
    plat::PanelKit::OpenPanel<UseAccelerationPropsView>(plat::PanelLevel::View, data);
    plat::GameObject* reward = At("UseAccelerationPropsView", "Frame/RewardTxt");
    // Checked before any step has run, so the label has to be set to zero by the opening itself.
    EXPECT_EQ(Text(reward), "0");
    // Along the shared FastToSlow curve, ahead of a straight count a quarter of the way in.
    StepSeconds(0.25f);
    std::string quarter = Text(reward);
    EXPECT_NE(quarter, "5,000");
    // Without this, std::stoi would stop at the comma and read a text such as "2,500" as 2.
    std::erase(quarter, ',');
    // A straight count would stand at 5000 / 4 = 1250 here; the curve starts fast, so the shown
    // number must already be higher.
    EXPECT_GT(std::stoi(quarter), 1250);
    // Runs well past the end of the count, so the label must also stay on the final sum.
    StepSeconds(2.1f);
    EXPECT_EQ(Text(reward), "5,000");
}

TEST_F(ShopScreensTest, TheStoreTimeSkipCellBuysAtOnceThenUsesThePropOrUsesOneHeld) {
    SetGems(100);
    OpenStore();
    auto* cell = StoreCell<ShopTimeSkipCell>("TimeSkipList", 0);
    EXPECT_TRUE(Shown(cell->BuyedBox.Get()));
    TapShown(cell->BuyBtn->gameObject());
    ASSERT_TRUE(IsOpen("ShortTimeBuyView"));
    EXPECT_TRUE(Shown(At("ShortTimeBuyView", "Frame/GetBox")));
    TapShown(At("ShortTimeBuyView", "Frame/GetBox/GetBtn"));
    // 100 - 20 = 80. The prop count checked next is back at 0 because the skip was bought and used
    // in one go.
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(PropHandler::Instance().GetProp(201)->Num, 0);
    EXPECT_TRUE(IsOpen("UseAccelerationPropsView"));
    plat::PanelKit::ClosePanel("UseAccelerationPropsView");
    Step();

    // Sets the number of held props directly on the model, without a purchase; it is the same
    // count that is read as prop 201 further down. The cell is then redrawn by hand before its
    // text is read.
    App().GetModel<PropModel>().SpeedItem1().Set(2);
    cell->UpdateView();
    EXPECT_EQ(Text(cell->RemainTitle->gameObject()), "Available:2");
    TapShown(cell->BuyBtn->gameObject());
    EXPECT_EQ(Text(At("ShortTimeBuyView", "Frame/AvailableBox/RemainTitle")), "Available:2");
    TapShown(At("ShortTimeBuyView", "Frame/ApplyBox/ApplyBtn"));
    // A held prop is used before gems are spent: the count drops from 2 to 1 and the balance stays
    // at 80.
    EXPECT_EQ(PropHandler::Instance().GetProp(201)->Num, 1);
    EXPECT_EQ(Gems(), 80);
    EXPECT_TRUE(IsOpen("UseAccelerationPropsView"));
}

TEST_F(ShopScreensTest, TheIncomeBonusIsStartedAndExtendedForAnAd) {
    plat::PanelKit::OpenPanel<IncomeBonusView>(plat::PanelLevel::View);
    Step();
    auto* v = static_cast<IncomeBonusView*>(Panel("IncomeBonusView"));
    // The impression is recorded when the panel opens, before an ad is ready and before one is
    // shown.
    EXPECT_EQ(ads->Impressions, std::vector<std::string>{"Profit"});
    EXPECT_TRUE(Shown(v->AdsWaitBtn->gameObject()));  // no ad ready yet
    EXPECT_FALSE(Shown(v->AdsActivateBtn->gameObject()));
    // No step follows, so the open panel must swap its buttons as soon as the value changes.
    Home().IsRewardedAdsReady.Set(true);
    EXPECT_TRUE(Shown(v->AdsActivateBtn->gameObject()));
    EXPECT_FALSE(Shown(v->AdsExtendBtn->gameObject()));
    TapShown(v->AdsActivateBtn->gameObject());
    // Each paid ad adds 1800 seconds: the first starts the bonus at 1800 and the second brings it
    // to the maximum of 3600.
    EXPECT_EQ(IncomeService::Instance().Countdown(), 1800);
    EXPECT_TRUE(Shown(v->AdsExtendBtn->gameObject()));
    EXPECT_FALSE(Shown(v->AdsActivateBtn->gameObject()));
    TapShown(v->AdsExtendBtn->gameObject());
    EXPECT_EQ(IncomeService::Instance().Countdown(), 3600);
    // At its maximum the bonus cannot be extended: only the disabled button is left.
    EXPECT_TRUE(Shown(v->AdsDisabledBtn->gameObject()));
    EXPECT_FALSE(Shown(v->AdsExtendBtn->gameObject()));
    EXPECT_EQ(ads->Shows, (std::vector<std::string>{"Profit", "Profit"}));
}

TEST_F(ShopScreensTest, TheStoreBarShowsTheBalanceRollsWithItAndOffersNoWayBackIntoTheStore) {
    // Both balances are set before the store opens, so the bar must show them from the start
    // instead of rolling up to them.
    SetGems(250);
    Currency().GoldCoins().Set(BNumber(12345.0));
    ShopListView* store = OpenStore();
    CommonTopHUD* bar = store->CommonTopHUD.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsInitialized());
    EXPECT_EQ(bar->GemsTxt->text, "250");
    EXPECT_EQ(bar->GoldCoinsTxt->text, "12,345");
    // The bar is already inside the store, so its button that leads there must be hidden.
    EXPECT_FALSE(bar->GemToStoreBtn->gameObject()->activeInHierarchy());
    EXPECT_FALSE(bar->ElexirsGreenTxt->gameObject()->activeInHierarchy());
    SetGems(40);
    // Waits for the full roll and a small margin; read earlier, the label could still show a
    // number between 250 and 40.
    StepSeconds(CommonTopHUD::RollDuration + 0.2f);
    EXPECT_EQ(bar->GemsTxt->text, "40");
}

}  // namespace
}  // namespace ore
