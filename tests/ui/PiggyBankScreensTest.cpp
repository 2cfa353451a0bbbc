// The piggy bank as a player meets it: the bank's drawing against its two thresholds, the purchase that
// opens it (tapped), the breaking animation on the frame clock, and the gems paid out once, flying from the
// light rays.
#include "state/CommonRepo.hpp"
#include "state/Messages.hpp"
#include "state/commands/PaymentProvider.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/piggy/PiggyBankAnimsView.hpp"
#include "ui/piggy/PiggyBankInfoView.hpp"

namespace ore {
namespace {

// Plays the piggy bank from purchase to payout through taps and stepped frames, checking both what
// the screens draw and what the currency state holds. OpenBank writes the gem count and then opens
// the info view; a tap on its buy button hands over to the animation view, which ends in a fly
// message and the paid balance. The tests reach the views through the panel kit, so a panel that
// has closed shows up as a null lookup. The payment provider is shared static state and must be
// put back after a test that swaps it.
class PiggyBankScreensTest : public test::FeatureScreensTest {
protected:
    // The provider set by the refused-payment test lives in the static PaymentService and outlives
    // the fixture, so it is reset here before the base tears down the rest.
    void TearDown() override {
        PaymentService::ResetForTests();
        FeatureScreensTest::TearDown();
    }
    // The gems are set before the view opens, so its first drawing already uses them. With
    // activeOpen false the bank opens as the popup queue would open it.
    PiggyBankInfoView* OpenBank(int gems, bool activeOpen = true) {
        Currency().PiggyGems().Set(BNumber(gems));
        auto data = std::make_shared<PiggyBankInfoViewData>();
        data->IsActiveOpen = activeOpen;
        return Open<PiggyBankInfoView>(plat::PanelLevel::Dialog, data);
    }
    // A missing sprite reads as an empty name, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string PigSprite(PiggyBankInfoView* v) {
        auto& s = v->PiggyIcon->sprite();
        return s ? s->name : "";
    }
    void CloseAll() {
        for (auto* p : plat::PanelKit::OpenPanels()) plat::PanelKit::ClosePanel(p);
        Step();
    }
};

// The shipped thresholds are 100 (openable) and 500 (full).
TEST_F(PiggyBankScreensTest, TheBankDrawsItsCaseFromThePiggyGems) {
    // Both thresholds are inclusive: 99 still draws piggy_0 while 100 draws piggy_1, and exactly
    // 500 is already full. The fill is gems over 500, capped at 1: 100 gives 0.2, and 750 gives 1
    // rather than 1.5.
    struct Case {
        int gems;
        const char* pig;
        bool rays, best, full, stars, buyTip;
        ButtonState buy;
        const char* tip;
        float fill;
    };
    for (const Case& c :
         {Case{99, "piggy_0", false, false, false, false, true, ButtonState::Disabled,
               PiggyBankInfoView::kFillTip, 99 / 500.0f},
          Case{100, "piggy_1", true, true, false, false, false, ButtonState::Active, "", 0.2f},
          Case{500, "piggy_2", true, true, true, true, false, ButtonState::Active,
               PiggyBankInfoView::kFullTip, 1},
          Case{750, "piggy_2", true, true, true, true, false, ButtonState::Active,
               PiggyBankInfoView::kFullTip, 1}}) {
        SCOPED_TRACE(c.gems);
        auto* v = OpenBank(c.gems);
        EXPECT_EQ(PigSprite(v), c.pig);
        EXPECT_EQ(Shown(v->LightRays), c.rays);
        EXPECT_EQ(Shown(v->BestIcon), c.best);
        EXPECT_EQ(Shown(v->FullIcon), c.full);
        EXPECT_EQ(Shown(v->Stars), c.stars);
        EXPECT_EQ(Shown(v->BuyTip), c.buyTip);
        EXPECT_EQ(v->BuyBtn->CurrentState(), c.buy);
        EXPECT_EQ(TextOf(v->FullTip), c.tip);
        EXPECT_NEAR(v->ProgressBar->FillAmount(), c.fill, 1e-6);
        // The count itself is not capped: 750 gems read "750" although the bar stops at full.
        EXPECT_EQ(TextOf(v->IconTips), std::to_string(c.gems));
        EXPECT_EQ(TextOf(v->Progress1Count), "100");
        EXPECT_EQ(TextOf(v->Progress2Count), "500");
        // Closing between cases makes the next OpenBank draw a new case from scratch instead of
        // meeting the panel of the last one.
        CloseAll();
    }
}

TEST_F(PiggyBankScreensTest, BelowTheMiddleATapBuysNothing) {
    auto* v = OpenBank(99);
    Tap(v->BuyBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankInfoView>(), v);  // still open: the button is disabled
    // Invoking onClick directly goes around the disabled state, so the checks below cover the
    // view's own refusal below the threshold.
    v->BuyBtn->Button()->onClick.Invoke();                         // even a click that gets through
    Step();
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankAnimsView>(), nullptr);
    EXPECT_EQ(Currency().PiggyGems().Value(), BNumber(99));
    EXPECT_FALSE(Home().IsPiggyGemsBuy.Value());
}

TEST_F(PiggyBankScreensTest, BuyingPlaysTheBreakThenPaysEveryPiggyGemOnceFromTheLightRays) {
    std::vector<Messages::UIFlyToMsg> flights;
    // Calling OnComplete inside the listener stands in for the icons' flight, so whatever waits
    // for the landing runs during the dispatch and the balances can be read right after the
    // frames.
    plat::EventBus::Register<Messages::UIFlyToMsg>([&](const Messages::UIFlyToMsg& m) {
        flights.push_back(m);
        if (m.OnComplete) m.OnComplete();  // the icons land at once
    });
    const BNumber gemsBefore = Currency().Gems().Value();
    auto* v = OpenBank(260);
    // The position is copied before the tap, because buying closes the info view and v must not be
    // used after that.
    const glm::vec3 rays = v->LightRays->transform()->position();
    Tap(v->BuyBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankInfoView>(), nullptr);
    auto* anims = plat::PanelKit::FindPanel<PiggyBankAnimsView>();
    ASSERT_NE(anims, nullptr);
    EXPECT_EQ(anims->level(), plat::PanelLevel::View);
    // One second falls inside the breaking animation, and the further 1.2 s below reach 2.2 s,
    // past its end. The payout must therefore come between those two moments.
    StepSeconds(1.0f);  // still breaking: nothing paid yet
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(Currency().PiggyGems().Value(), BNumber(260));
    StepSeconds(1.2f);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankAnimsView>(), nullptr);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Type, ResourceItem::Gem);
    EXPECT_EQ(flights[0].StartPos, rays);
    EXPECT_TRUE(flights[0].UseScreenPos);
    EXPECT_EQ(Currency().PiggyGems().Value(), BNumber::Zero);
    EXPECT_EQ(Currency().Gems().Value(), gemsBefore + BNumber(260));
    EXPECT_TRUE(Home().IsPiggyGemsBuy.Value());
    // Three more seconds would expose a second payment: the flight count must stay at one and the
    // balance at 260 above the start.
    StepSeconds(3);
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(Currency().Gems().Value(), gemsBefore + BNumber(260));
}

TEST_F(PiggyBankScreensTest, ARefusedPaymentLeavesTheBankAndTheScreenCloses) {
    // The true argument makes the sandbox provider refuse. It has to be in place before the buy
    // button is tapped.
    PaymentService::SetProvider(std::make_shared<SandboxPaymentProvider>(true));
    auto* v = OpenBank(300);
    Tap(v->BuyBtn);
    // Three seconds is longer than the 2.2 s in which a successful purchase finishes, so a late
    // animation or payout would be caught too.
    StepSeconds(3);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankInfoView>(), nullptr);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankAnimsView>(), nullptr);
    EXPECT_EQ(Currency().PiggyGems().Value(), BNumber(300));
    EXPECT_FALSE(Home().IsPiggyGemsBuy.Value());
}

TEST_F(PiggyBankScreensTest, TheBackgroundClosesOnlyWhatAPlayerOpenedAndTheRulesOpenOverIt) {
    auto* v = OpenBank(10, /*activeOpen=*/false);  // as the popup queue opens it
    TapAt({40, 40});                               // the dimmed background, outside the frame
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankInfoView>(), v);
    Tap(v->InfoBtn);
    auto* rules = plat::PanelKit::FindPanel<PiggyBankRulesView>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->level(), plat::PanelLevel::Dialog);
    // Closing the rules must leave the bank beneath them open, since v is tapped again right
    // after.
    Tap(rules->BtnClose);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankRulesView>(), nullptr);
    Tap(v->LaterBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankInfoView>(), nullptr);

    // Opened by name from the queue, without a record: the goods are still the piggy bank's.
    auto* byName = plat::PanelKit::OpenPanel("PiggyBankInfoView", plat::PanelLevel::View);
    Step();
    // Opening by name returns the base panel type, so the cast also checks that the name leads to
    // the right class.
    auto* queued = dynamic_cast<PiggyBankInfoView*>(byName);
    ASSERT_NE(queued, nullptr);
    // No record was passed, so this one was filled in by the view itself, with the
    // opened-by-a-player flag left off.
    EXPECT_EQ(queued->Data().GoodsInfoData.Id, "PIGGY_BANK");
    EXPECT_FALSE(queued->Data().IsActiveOpen);
    CloseAll();
    OpenBank(10, true);
    // The same tap that did nothing above closes the bank here; the difference in the record is
    // IsActiveOpen.
    TapAt({40, 40});
    EXPECT_EQ(plat::PanelKit::FindPanel<PiggyBankInfoView>(), nullptr);
}

}  // namespace
}  // namespace ore
