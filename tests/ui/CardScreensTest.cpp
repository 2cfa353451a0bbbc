// The card collection, the card detail and its upgrade, driven by taps: sorting and the upgradeable filter,
// an upgrade from the detail (the collection and the bonus table rebuilt), missing resources bought with gems
// (and the not-enough-gems tip leading to the store), the result's level counted up along the shared rolling
// curve, and the last level guarded.
#include "state/rules/BonusHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "tests/ui/StoreFixture.hpp"
#include "ui/cards/CardInfoView.hpp"
#include "ui/cards/CardListView.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/widgets/FallbackCurves.hpp"

namespace ore {
namespace {

class CardScreensTest : public test::StoreScreensTest {
protected:
    // Cards of the shipped table: 4 and 5 unlock at mine 1, 1 at mine 3; card 4 is quality 1, card 5
    // quality 2.
    static void Find(int card, int64_t exp) { CardHandler::Instance().AddCardExp(card, exp); }
    static void Items(int item, int64_t n) { PropHandler::Instance().ChangeProp(item, n, true); }
    void OpenCollection() {
        plat::PanelKit::OpenPanel("CardListView", plat::PanelLevel::View,
                                  std::make_shared<CardListViewData>());
        Step(12);  // the cells are filled five a frame
    }
    static plat::GameObject* CellOf(const std::string& list, int index) {
        return Cell(At("CardListView", "CardList/Content/" + list), index);
    }
    static BackPackCardInfo* CardCell(const std::string& list, int index) {
        plat::GameObject* c = CellOf(list, index);
        return c ? c->GetComponent<BackPackCardInfo>() : nullptr;
    }
    CardListViewData& ListData() { return static_cast<CardListView*>(Panel("CardListView"))->Data(); }
};

TEST_F(CardScreensTest, TheCollectionSortsFoundUpgradeableAndLockedCardsAndFilters) {
    Find(4, 5);  // found with enough experience (cost 2 at level 1)
    Items(101, 50);
    Find(5, 1);  // found, short of experience
    OpenCollection();

    const auto& d = ListData();
    EXPECT_EQ(d.FoundCardData.size(), 2u);
    EXPECT_EQ(d.LockCardData.size(), 6u);  // every other card waits for a mine level
    EXPECT_TRUE(d.NoFoundCardData.empty());
    ASSERT_EQ(d.UpgradeCardData.size(), 1u);
    EXPECT_EQ(d.UpgradeCardData[0].Id, 4);
    EXPECT_EQ(Text(At("CardListView", "TopBar/FoundTitle")), "2/8");
    EXPECT_EQ(ActiveCells(At("CardListView", "CardList/Content/FoundList")), 2);
    EXPECT_EQ(ActiveCells(At("CardListView", "CardList/Content/LockedList")), 6);

    BackPackCardInfo* ready = CardCell("FoundList", 0);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->_cardData.Id, 4);
    EXPECT_TRUE(Shown(ready->Fragmants.Get()));
    EXPECT_TRUE(Shown(ready->CardCanUpgradeIcon.Get()));
    EXPECT_EQ(ready->CanUpgradeState, "Show");
    EXPECT_TRUE(Shown(ready->IsNewFlag.Get()));
    EXPECT_EQ(Text(ready->FragmentsCountsText->gameObject()), "5/2");
    BackPackCardInfo* shortOfExp = CardCell("FoundList", 1);
    EXPECT_TRUE(Shown(shortOfExp->CardCantUpgradeIcon.Get()));
    EXPECT_TRUE(Shown(shortOfExp->BlueSlider->gameObject()));
    BackPackCardInfo* locked = CardCell("LockedList", 0);
    EXPECT_TRUE(Shown(locked->LockMask.Get()));
    EXPECT_EQ(Text(locked->LockText->gameObject()), "FORESTRY 3");

    // The filter shows the upgradeable group alone, then the full list again.
    TapShown(At("CardListView", "AdjustBtn"));
    EXPECT_FALSE(Shown(At("CardListView", "CardList")));
    EXPECT_TRUE(Shown(At("CardListView", "UpgradeCardList")));
    EXPECT_FALSE(Shown(At("CardListView", "NoCardsBox")));
    EXPECT_EQ(ActiveCells(At("CardListView", "UpgradeCardList/Content/UpgradeContent")), 1);
    EXPECT_EQ(At("CardListView", "AdjustBtn")->GetComponent<SpriteSwitchButton>()->CurrentState(),
              ButtonState::Highlight);
    TapShown(At("CardListView", "AdjustBtn"));
    EXPECT_TRUE(Shown(At("CardListView", "CardList")));
    EXPECT_FALSE(Shown(At("CardListView", "UpgradeCardList")));
}

TEST_F(CardScreensTest, WithNothingFoundOrUpgradeableTheFilterShowsTheEmptyBox) {
    OpenCollection();
    EXPECT_EQ(Text(At("CardListView", "TopBar/FoundTitle")), "0/8");
    TapShown(At("CardListView", "AdjustBtn"));
    EXPECT_TRUE(Shown(At("CardListView", "NoCardsBox")));
    EXPECT_FALSE(Shown(At("CardListView", "UpgradeCardList")));
    TapShown(At("CardListView", "AdjustBtn"));
    EXPECT_FALSE(Shown(At("CardListView", "NoCardsBox")));
    EXPECT_TRUE(Shown(At("CardListView", "CardList")));
}

TEST_F(CardScreensTest, ACardUpgradedFromItsDetailRebuildsTheCollectionAndTheBonusTable) {
    Find(4, 2);
    Items(101, 1);
    OpenCollection();
    // Card 4's level-1 bonus multiplies bonus 2 of target 1 (id 0) by 1.25; its level 2 by 1.5.
    auto bonus = [] { return BonusHandler::Instance().GetBonusEffect(2, 1, 0, BNumber(1.0)).ToString(); };
    EXPECT_EQ(bonus(), BNumber(1.25).ToString());
    TapShown(CardCell("FoundList", 0)->CardBigBtn->gameObject());
    ASSERT_TRUE(IsOpen("CardInfoView"));
    EXPECT_TRUE(CardHandler::Instance().GetCard(4).IsShow);  // seen: the new flag goes
    auto* detail = static_cast<CardInfoView*>(Panel("CardInfoView"));
    const std::string nextBonus = Text(detail->FoundUpgradeNextLevel->gameObject());
    TapShown(detail->UpgradeBtn->gameObject());

    EXPECT_EQ(CardHandler::Instance().GetCard(4).Lv, 2);
    EXPECT_EQ(PropHandler::Instance().GetProp(101)->Num, 0);
    ASSERT_TRUE(IsOpen("CardUpgradeView"));
    auto* result = static_cast<CardUpgradeView*>(Panel("CardUpgradeView"));
    EXPECT_EQ(Text(result->NextProperty->gameObject()), nextBonus);
    EXPECT_EQ(Text(result->CurrentLevel->gameObject()), "LEVEL RECEIVED:2");
    StepSeconds(0.6f);
    EXPECT_EQ(Text(result->CardLevel->gameObject()), "2");
    // The detail shows the new level's bonus as current; the collection behind it was rebuilt.
    EXPECT_EQ(Text(detail->FoundUpgradeCurrLevel->gameObject()), nextBonus);
    EXPECT_TRUE(ListData().UpgradeCardData.empty());
    EXPECT_EQ(ListData().FoundCardData.size(), 1u);
    EXPECT_EQ(ListData().FoundCardData[0].Lv, 2);
    EXPECT_EQ(bonus(), BNumber(1.5).ToString());
}

TEST_F(CardScreensTest, TheUpgradeResultCountsTheLevelUpAlongTheSharedCurveAndEndsOnTheNewLevel) {
    Find(4, 2);
    Items(101, 1);
    auto data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(4);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
    Step();
    auto* detail = static_cast<CardInfoView*>(Panel("CardInfoView"));
    TapNow(detail->UpgradeBtn->gameObject());  // outside a frame: the roll's first step is the next frame
    ASSERT_TRUE(IsOpen("CardUpgradeView"));
    plat::Label* level = static_cast<CardUpgradeView*>(Panel("CardUpgradeView"))->CardLevel.Get();
    EXPECT_EQ(level->text, "1");

    // Frame by frame the label shows the old-to-new level eased by the package's FastToSlow curve over half
    // a second; that curve is ahead of a straight line, so the new level shows before the halfway frame.
    const plat::Curve& curve = FallbackCurves::Load().FastToSlow;
    const BNumber from(1.0), to(2.0);
    const double dt = double(1.0f / 60);
    int firstTwo = -1;
    for (int k = 1; k <= 30; ++k) {
        Step();
        const float x = curve.Evaluate(float(std::min(k * dt / CardUpgradeView::LevelRollDuration, 1.0)));
        EXPECT_EQ(level->text, BNumber::Lerp(from, to, x).ToString(true)) << "frame " << k;
        if (firstTwo < 0 && level->text == "2") firstTwo = k;
    }
    EXPECT_GT(firstTwo, 0);
    EXPECT_LT(firstTwo, 15);
    StepSeconds(0.6f);  // the rest after the count, then the roll is over
    EXPECT_EQ(level->text, "2");

    // Opened again, it counts again from the old level.
    plat::PanelKit::OpenPanel("CardUpgradeView", plat::PanelLevel::Dialog, nullptr);
    EXPECT_EQ(level->text, "1");
    StepSeconds(1.0f);
    EXPECT_EQ(level->text, "2");
}

TEST_F(CardScreensTest, MissingResourcesAreBoughtWithGemsOrTheTipLeadsToTheStore) {
    Find(5, 1);  // quality 2, level 1 costs 2 experience and 1 green elixir: 1 experience and 1 item short
    auto data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(5);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
    Step();
    auto* detail = static_cast<CardInfoView*>(Panel("CardInfoView"));
    ASSERT_EQ(detail->_costList->size(), 2u);
    EXPECT_EQ((*detail->_costList)[0].Type, 5);
    EXPECT_EQ((*detail->_costList)[1].Type, 6);
    EXPECT_FALSE(detail->_canLvUp);

    // Too few gems: the tip, then its store button opens the store.
    SetGems(0);
    TapShown(detail->UpgradeBtn->gameObject());
    ASSERT_TRUE(IsOpen("CardNeedResourceView"));
    EXPECT_EQ(Text(At("CardNeedResourceView", "Frame/BuyBtn/Price")), "10");  // floor(10 + 0.063)
    EXPECT_EQ(ActiveCells(At("CardNeedResourceView", "Frame/RewardContent")), 2);
    TapShown(At("CardNeedResourceView", "Frame/BuyBtn"));
    EXPECT_FALSE(IsOpen("CardNeedResourceView"));
    ASSERT_TRUE(IsOpen("NotEnoughGemsView"));
    EXPECT_EQ(CardHandler::Instance().GetCard(5).Exp, 1);
    TapShown(At("NotEnoughGemsView", "Frame/ToStoreBtn"));
    EXPECT_TRUE(IsOpen("ShopListView"));
    plat::PanelKit::ClosePanel("ShopListView");
    Step();

    // Enough gems: the missing experience and item are granted, and the detail can upgrade.
    SetGems(25);
    TapShown(detail->UpgradeBtn->gameObject());
    TapShown(At("CardNeedResourceView", "Frame/BuyBtn"));
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(CardHandler::Instance().GetCard(5).Exp, 2);
    EXPECT_EQ(PropHandler::Instance().GetProp(101)->Num, 1);
    EXPECT_TRUE(detail->_canLvUp);
    EXPECT_TRUE(detail->_costList->empty());
    EXPECT_EQ(detail->CanUpgradeState, "Show");
}

TEST_F(CardScreensTest, TheDetailShowsLockedNotFoundAndTheGuardedLastLevel) {
    struct Case {
        const char* what;
        int card;
        int64_t exp;
        int level;  // stored level, 0 = keep
        bool upgrade, locked, toStore, max;
    };
    const Case cases[] = {
        {"locked behind mine 3", 1, 0, 0, false, true, false, false},
        {"found below the top", 4, 1, 0, true, false, false, false},
        {"at the last level", 4, 500, 99, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.exp > 0) Find(c.card, c.exp);
        if (c.level > 0) {
            CardData card = CardHandler::Instance().GetCard(c.card);
            card.Lv = static_cast<int32_t>(Benrow::Tables()->TbCardLevelUp()->Get(c.card)->LevelInfo.size());
            CardRepo::Instance().SetAndSave(c.card, card);
        }
        auto data = std::make_shared<CardInfoViewData>();
        data->CardInfoData = CardHandler::Instance().GetCard(c.card);
        plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
        Step();
        auto* v = static_cast<CardInfoView*>(Panel("CardInfoView"));
        EXPECT_EQ(Shown(v->UpgradeBtn->gameObject()), c.upgrade);
        EXPECT_EQ(Shown(v->LockedBtn->gameObject()), c.locked);
        EXPECT_EQ(Shown(v->ToStoreBtn->gameObject()), c.toStore);
        EXPECT_EQ(Shown(v->CardMaxTip.Get()), c.max);
        if (c.locked) {
            EXPECT_EQ(Text(v->LockTip->gameObject()), "FORESTRY 3");
        }
        if (c.max) {
            EXPECT_TRUE(v->_costList->empty());
            EXPECT_FALSE(Text(v->MaxLevel->gameObject()).empty());
        }
        plat::PanelKit::ClosePanel("CardInfoView");
        Step();
    }
}

TEST_F(CardScreensTest, ThePriceOfMissingResourcesFollowsTheCardQualityAndRefusesAnUnpricedOne) {
    // Card 5 is quality 2 (10 gems an entry); 100 items at 0.063.
    EXPECT_EQ(CardNeedResourceView::CalcCost({{5, 5, "40", 0}, {6, 101, "100", 0}}), 16);
    EXPECT_EQ(CardNeedResourceView::CalcCost({{5, 5, "40", 0}}), 10);
    EXPECT_EQ(CardNeedResourceView::CalcCost({{6, 101, "10", 0}}), 0);
    // Card 3 is quality 4: 200 gems.
    EXPECT_EQ(CardNeedResourceView::CalcCost({{5, 3, "1", 0}}), 200);
}

TEST_F(CardScreensTest, TheCollectionAndTheDetailShowTheBalanceWithTheElixirsAndLeadToTheStore) {
    Items(101, 7);
    Items(102, 3);
    OpenCollection();
    auto* list = static_cast<CardListView*>(Panel("CardListView"));
    CommonTopHUD* bar = list->CommonTopHUD.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsInitialized());
    EXPECT_EQ(bar->ElexirsGreenTxt->text, "7");
    EXPECT_EQ(bar->ElexirsBlueTxt->text, "3");

    auto data = std::make_shared<CardInfoViewData>();
    data->CardInfoData = CardHandler::Instance().GetCard(4);
    plat::PanelKit::OpenPanel<CardInfoView>(plat::PanelLevel::View, data);
    Step();
    CommonTopHUD* detailBar = static_cast<CardInfoView*>(Panel("CardInfoView"))->CommonTopHUD.Get();
    ASSERT_NE(detailBar, nullptr);
    EXPECT_EQ(detailBar->ElexirsGreenTxt->text, "7");
    TapShown(detailBar->GemToStoreBtn->gameObject());
    Step(2);
    EXPECT_TRUE(IsOpen("ShopListView"));
}

}  // namespace
}  // namespace ore
