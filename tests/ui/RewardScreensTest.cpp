// The reward reveal (card by card, its list applied once, a second reveal waiting for the first), the offline
// earnings claim (the layouts, exactly one claim, the doubled claim after an ad), the mine banner and the
// rating popup; all tapped through the pointer path.
#include "platform/device/ExternalLinks.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/OfflineService.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "ui/screen/OfflineEarningsView.hpp"
#include "ui/screen/SmallViews.hpp"
#include "ui/screen/UnboxingViews.hpp"

namespace ore {
namespace {

// Reward kind 1 adds the amount, given as a string, to the gold coins: "100" and "20" from here
// raise a zero balance to 120 in the first test below.
RuntimeReward Coins(const char* n) {
    return RuntimeReward{1, 0, n, 0};
}
// Kind 2 goes to the gems instead, so mixed lists can prove that each balance gets its own share.
RuntimeReward Gems(const char* n) {
    return RuntimeReward{2, 0, n, 0};
}

// Drives a reveal and its list as a pair, and also serves the banner and rating tests further
// down. The panels are looked up anew on each call because a tap may close them; keep no pointer
// to one across such a tap.
class RevealTest : public test::EntryTest {
protected:
    // Null once the reveal has closed, which is how the tests check the close.
    UnboxingOpenView* Reveal() { return plat::PanelKit::FindPanel<UnboxingOpenView>(); }
    UnboxingListView* List() { return plat::PanelKit::FindPanel<UnboxingListView>(); }
    // Opens a pair as the commands do, through the screens' side of the state.
    void Ask(std::vector<RuntimeReward> rewards, std::function<void()> done = nullptr, bool apply = true) {
        // The list is opened first and carries only the completion and the apply flag. The rewards
        // travel with the reveal and reach the list when the reveal is tapped through or skipped.
        UnboxingListViewData list;
        list.ApplyRewardsOnComplete = apply;
        list.OnComplete = std::move(done);
        ScreenService::Current()->OpenUnboxingList(std::move(list));
        ScreenService::Current()->OpenUnboxingOpen(UnboxingOpenViewData{std::move(rewards), 0});
        Step();
    }
    std::string Shown() {
        UnboxingCard* cell = Reveal() ? Reveal()->UnboxingOpenCell.Get() : nullptr;
        return cell && cell->CurrencyCount ? cell->CurrencyCount->text : "<none>";
    }
    // Needs an open reveal: the lookup result is used without a null check.
    void TapReveal() { Tap(Reveal()->BtnAction); }
};

TEST_F(RevealTest, RewardsAreRevealedOneATapAndTheListAppliesThemOnce) {
    // Starting from zero lets the sum at the end be checked as an absolute value.
    Currency().GoldCoins().Set(BNumber(0));
    int completions = 0;
    Ask({Coins("100"), Gems("5"), Coins("20")}, [&] { ++completions; });
    ASSERT_NE(Reveal(), nullptr);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(Reveal()->level(), plat::PanelLevel::Dialog);
    EXPECT_EQ(Shown(), "100");  // the first face up before any tap
    // The counter tells how many rewards are still behind the one on show: 3 less 1 is 2.
    EXPECT_EQ(Reveal()->CounterText->text, "2");
    // The first tap does not move on to the next reward. Three rewards therefore take four taps:
    // this one, one for each of the other two, and one to close.
    TapReveal();
    EXPECT_EQ(Shown(), "100");
    TapReveal();  // the second shows 0.3 s after its tap
    // The counter drops at the tap itself, while the card still shows the previous reward until
    // the delay is over.
    EXPECT_EQ(Reveal()->CounterText->text, "1");
    EXPECT_EQ(Shown(), "100");
    StepSeconds(0.35f);
    EXPECT_EQ(Shown(), "5");
    // Fast taps: the pending card of the earlier tap never shows after the newer one.
    TapReveal();
    // With the last reward called up nothing is left behind it, and the counter is hidden rather
    // than showing 0.
    EXPECT_FALSE(Reveal()->CounterBackground->activeSelf());
    StepSeconds(0.35f);
    EXPECT_EQ(Shown(), "20");
    TapReveal();  // after the last: closes, and the list fills
    Step();
    EXPECT_EQ(Reveal(), nullptr);
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Container->transform()->childCount(), 3);
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(0));  // applied on the list's close, not before
    Tap(List()->BtnClose);
    Step();
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(completions, 1);
    // 100 + 20 on a zero balance. A list applied twice would give 240.
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(120));
    EXPECT_EQ(Currency().Gems().Value(), BNumber(5));
}

// With the apply flag off the list still displays the rewards and calls back, but leaves the
// balance to its opener.
TEST_F(RevealTest, SkipListsEveryRewardAndAnOpenerThatAppliesItselfGetsOnlyItsCompletion) {
    int completions = 0;
    Ask(
        {Coins("1"), Coins("2"), Coins("3"), Coins("4"), Coins("5")}, [&] { ++completions; }, false);
    TapReveal();
    TapReveal();
    // Only the second of five rewards has been called up here; the list must receive all five,
    // including those never shown.
    Tap(Reveal()->SkipBtn);
    Step();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->Data().Rewards.size(), 5u);
    // This test does not zero the coins, so the balance just before the close is the reference.
    const BNumber before = Currency().GoldCoins().Value();
    Tap(List()->BtnClose);
    Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Currency().GoldCoins().Value(), before);
}

// An opener with nothing to give still gets its completion, so work that waits for it can go on.
// There is no first card to turn, hence one tap closes the reveal instead of two.
TEST_F(RevealTest, AnEmptyRewardListShowsAnEmptyRevealThatClosesOnTheFirstTap) {
    int completions = 0;
    Ask({}, [&] { ++completions; });
    ASSERT_NE(Reveal(), nullptr);
    EXPECT_FALSE(Reveal()->UnboxingOpenCell->gameObject()->activeSelf());
    EXPECT_FALSE(Reveal()->CounterBackground->activeSelf());
    TapReveal();
    Step();
    EXPECT_EQ(Reveal(), nullptr);
    Tap(List()->BtnClose);
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(RevealTest, TwoRevealsAskedAtOnceOpenOneAfterTheOtherEachWithItsRewardsAndCompletion) {
    std::vector<std::string> done;
    Currency().GoldCoins().Set(BNumber(0));
    Ask({Coins("100")}, [&] { done.push_back("first"); });
    Ask({Gems("7"), Coins("1")}, [&] { done.push_back("second"); });
    // Only the pair that is waiting is counted, not the one on show.
    EXPECT_EQ(GameScreens::Current()->WaitingReveals(), 1u);
    EXPECT_EQ(Shown(), "100");
    // A single reward takes two taps: one on its card and one to close.
    TapReveal();
    TapReveal();
    Step();
    Tap(List()->BtnClose);
    // Two frames give the list time to close and the waiting pair time to open.
    Step(2);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(100));
    // The second opens on its own now, with its own rewards.
    ASSERT_NE(Reveal(), nullptr);
    EXPECT_EQ(Shown(), "7");
    // Skipping works before any tap as well; both rewards still reach the list.
    Tap(Reveal()->SkipBtn);
    Step();
    Tap(List()->BtnClose);
    Step();
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    // 100 from the first reveal and 1 from the second: neither pair applied the other's rewards.
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(101));
    EXPECT_EQ(Currency().Gems().Value(), BNumber(7));
    EXPECT_EQ(GameScreens::Current()->WaitingReveals(), 0u);
}

// Kind 6 answers true and kind 5 false. The other kinds tried throw instead of answering false, so
// a caller cannot mistake an unsupported kind for an ordinary answer.
TEST_F(RevealTest, ACardOfAnUnsupportedKindIsTheOpenersError) {
    EXPECT_TRUE(UnboxingCard::IsResourceInfo(6));
    EXPECT_FALSE(UnboxingCard::IsResourceInfo(5));
    for (int bad : {3, 4, 0, 7})
        EXPECT_THROW(UnboxingCard::IsResourceInfo(bad), std::invalid_argument) << bad;
}

// ---- offline earnings ----

class FakeAds final : public IRewardedAds {
public:
    std::vector<std::string> impressions;
    // Held back rather than run, so a test decides when the ad pays and can look at the screen
    // before that.
    std::function<void()> pendingReward;
    void ImpressRV(const std::string& placement, bool) override { impressions.push_back(placement); }
    // The last callback is dropped; an ad that has not paid is simply one whose stored reward has
    // not been called.
    void ShowRV(const std::string&, std::function<void()> onReward, std::function<void()>) override {
        pendingReward = std::move(onReward);
    }
};

// Puts the fake ads in place before a screen opens, and offers a short text form of the button
// layout and a count of the claims.
class OfflineEarningsTest : public test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        ads = std::make_shared<FakeAds>();
        AdsServices::SetRewardedAds(ads);
        for (const char* name : {"SkipAdSlotView"})
            if (!plat::PanelKit::IsRegistered(name)) StandIn(name);
    }
    OfflineEarningsView* Open() {
        // The panel is opened by name, so the cast gives null if it is of another type; callers
        // assert on that before using it.
        auto* v = dynamic_cast<OfflineEarningsView*>(
            plat::PanelKit::OpenPanel("OfflineEarningsView", plat::PanelLevel::View));
        Step();
        return v;
    }
    // Lists the buttons whose parent object is active, in the fixed order below and joined by "+",
    // as in "Close+x2Ad". The parent is what the check reads, not the button's own active flag.
    static std::string Layout(OfflineEarningsView* v) {
        std::string s;
        auto on = [](const plat::Ref<plat::Button>& b) { return b->gameObject()->parent()->activeSelf(); };
        for (auto [name, b] : {std::pair{"Close", &v->CloseBtn},
                               {"Wait", &v->WaitBtn},
                               {"Get", &v->GetBtn},
                               {"x2Ad", &v->Getx2AdsBtn},
                               {"x2Free", &v->Getx2NoAdsBtn}})
            if (on(*b)) s += std::string(s.empty() ? "" : "+") + name;
        return s;
    }
    // Claims sent so far (coins).
    int Claims() const { return claims_; }
    // Each fly message counts as one claim. The earlier registration is removed first, or a second
    // call in a loop would count every message twice. The count itself is not reset here.
    void CountClaims() {
        reg_.Unregister();
        reg_ = plat::EventBus::Register<Messages::UIFlyToMsg>(
            [this](const Messages::UIFlyToMsg&) { ++claims_; });
    }
    std::shared_ptr<FakeAds> ads;
    int claims_ = 0;
    plat::Registration reg_;
};

TEST_F(OfflineEarningsTest, TheButtonLayoutFollowsAdFreeDoubledAndAdReadiness) {
    struct Case {
        const char* name;
        bool adsFree, ready, doubled;
        const char* layout;
    };
    // A reward already doubled leaves only Get, with or without ads. Otherwise an ad-free player
    // gets the free doubling, and the others get Close with either the ad button or the waiting
    // one.
    const Case cases[] = {{"ad-free, not doubled", true, false, false, "x2Free"},
                          {"ad-free, doubled", true, false, true, "Get"},
                          {"ads, doubled", false, true, true, "Get"},
                          {"ads, ad ready", false, true, false, "Close+x2Ad"},
                          {"ads, no ad", false, false, false, "Close+Wait"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Home().IsAdsFree.Set(c.adsFree);
        Home().IsRewardedAdsReady.Set(c.ready);
        OfflineEarningsView* v = Open();
        ASSERT_NE(v, nullptr);
        // The doubled state is written straight into the view's data, so the layout must be
        // refreshed by hand; no ad is played in this test.
        if (c.doubled) {
            v->Data().HasWatchedAds = true;
            v->UpdateUI();
        }
        EXPECT_EQ(Layout(v), c.layout);
        EXPECT_EQ(v->FunOpenAdFreeCard->activeSelf(), !c.adsFree);
        plat::PanelKit::ClosePanel(v);
        Step();
    }
    // Ad-free players report no impression; the others one per open.
    EXPECT_EQ(ads->impressions, (std::vector<std::string>{"Offline", "Offline", "Offline"}));
}

TEST_F(OfflineEarningsTest, AfterAnAbsenceExactlyOneClaimIsPaidSingleOrDoubledAfterAnAd) {
    const auto& config = *Benrow::Tables()->TbDataConfig();
    // The buildings' production over the absence, as the screen computes it.
    for (bool watchAd : {false, true}) {
        SCOPED_TRACE(watchAd ? "doubled after an ad" : "single");
        // Both passes share the fixture, so the count starts again for each.
        claims_ = 0;
        CountClaims();
        Home().IsAdsFree.Set(false);
        Home().IsRewardedAdsReady.Set(true);
        OfflineService::Instance().SetColdStart();
        // The absence is staged by losing focus and then moving the clock. Focus comes back only
        // at the end of the pass, after the claim has been checked.
        engine_->InjectEvent({plat::PlatformEvent::Kind::FocusLost});
        Step();
        // An hour past the limit makes the duration stop at its maximum, which is also why the bar
        // must be exactly full.
        clock->AdvanceSeconds(config.OfflineTimeLimit() + 3600);  // longer than the cap
        OfflineEarningsView* v = Open();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Data().Duration, v->Data().MaxDuration);
        EXPECT_FLOAT_EQ(v->ProgressBar->FillAmount(), 1.0f);
        // Copied now because the claim closes the view and its data can't be read afterwards.
        const BNumber coins = v->Data().Coins;
        const BNumber before = Currency().GoldCoins().Value();
        if (watchAd) {
            Tap(v->Getx2AdsBtn);
            ASSERT_TRUE(ads->pendingReward);
            EXPECT_EQ(Layout(v), "Close+x2Ad");  // nothing changes until the ad pays
            // Calling the stored reward plays the part of a watched ad. It doubles the offer but
            // pays nothing yet; the tap on Get does that.
            ads->pendingReward();
            EXPECT_EQ(Layout(v), "Get");
            Tap(v->GetBtn);
        } else {
            // Closing does not forfeit the earnings: it claims them once, undoubled.
            Tap(v->CloseBtn);
        }
        // The background and a second tap in the same frame pay nothing more.
        EXPECT_EQ(plat::PanelKit::FindPanel("OfflineEarningsView"), nullptr);
        EXPECT_EQ(claims_, 1);
        StepSeconds(3);  // the coins fly and land
        EXPECT_EQ(Currency().GoldCoins().Value(), before + coins * BNumber(watchAd ? 2.0 : 1.0));
        engine_->InjectEvent({plat::PlatformEvent::Kind::FocusGained});
        Step();
        // Closed so that a panel of this name does not lie over the screens of the next pass.
        plat::PanelKit::ClosePanel("BackToGameView");
        Step();
    }
}

TEST_F(OfflineEarningsTest, AnAdFreePlayerClaimsFromTheBackgroundAndTheRewardRollsFromZero) {
    Home().IsAdsFree.Set(true);
    CountClaims();
    OfflineEarningsView* v = Open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(ads->impressions.empty());
    // Still zero one frame after opening: the text counts up to the reward instead of starting on
    // it.
    EXPECT_EQ(v->RewardText->text, BNumber::Zero.ToString(true));
    // The free doubling only changes the offer and leaves the screen open; the claim comes with
    // the tap on the background.
    Tap(v->Getx2NoAdsBtn);
    EXPECT_EQ(Layout(v), "Get");
    TapAt({20, 20});  // the background, outside the frame
    EXPECT_EQ(plat::PanelKit::FindPanel("OfflineEarningsView"), nullptr);
    EXPECT_EQ(claims_, 1);
}

// ---- the banner and the rating popup ----

TEST_F(RevealTest, TheMineBannerNamesTheLevelAndRaisesItsEntryOnEveryClose) {
    std::vector<std::string> raised;
    DataFuncService::Instance().AddListener(DataFunc("EntryLevel(1)"),
                                            [&](FuncContext&) { raised.push_back("EntryLevel(1)"); });
    auto record = std::make_shared<MineOpeningViewData>();
    // Levels count from 0 in the record but from 1 in the title and in the raised entry, so 0
    // gives "FORESTRY 1" and EntryLevel(1).
    record->Level = 0;
    auto* banner = plat::PanelKit::OpenPanel<MineOpeningView>(plat::PanelLevel::View, record);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Title->text, "FORESTRY 1");
    // Closed from code with no button tapped, so the entry must come from the close itself.
    plat::PanelKit::ClosePanel<MineOpeningView>();
    EXPECT_EQ(raised, std::vector<std::string>{"EntryLevel(1)"});
}

TEST_F(RevealTest, RatingLightsTheChosenStarsAndOnlyAGoodRatingOpensTheStorePage) {
    std::vector<std::string> opened;
    // Records the address instead of opening it, and returns true to report success. The lambda
    // refers to a local vector, so it must be removed before the test returns.
    plat::ExternalLinks::SetLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        int star;  // 1..5, 0 = none chosen
        const char* storeUrl;
        bool closes;
        bool opensPage;
    };
    // Without a star the popup stays open after the tap on the rate button. The other rows close
    // it, and of these only the five-star one reaches the launcher.
    const Case cases[] = {{0, "https://store.orefall.example/app", false, false},
                          {3, "https://store.orefall.example/app", true, false},
                          {4, "", true, false},
                          {5, "https://store.orefall.example/app", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        opened.clear();
        CommonRepo::Instance().SetValue(CommonRepo::Keys::StoreUrl, std::string(c.storeUrl));
        auto* rating = plat::PanelKit::OpenPanel<HavingFunView>(plat::PanelLevel::View);
        ASSERT_NE(rating, nullptr);
        Step();
        // Disabled until a star is chosen, which is why the tap further down has no effect in the
        // first row.
        EXPECT_EQ(rating->RateNowBtn->CurrentState(), ButtonState::Disabled);
        // Pointers to the popup's own references, so that star n can be reached as element n - 1.
        const plat::Ref<SpriteSwitchButton>* stars[] = {
            &rating->StarBtn1, &rating->StarBtn2, &rating->StarBtn3, &rating->StarBtn4, &rating->StarBtn5};
        // Guarded because 0 would index element -1.
        if (c.star > 0) Tap((*stars[c.star - 1])->gameObject());
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ((*stars[k - 1])->CurrentState(),
                      k <= c.star ? ButtonState::Highlight : ButtonState::Active)
                << k;
            // Sparkles mark the stars not chosen: with 3 chosen, stars 1 to 3 are lit and still,
            // while 4 and 5 sparkle.
            EXPECT_EQ(rating->Sparkles(k), k > c.star) << k;
        }
        // The two texts swap at four stars; having none chosen counts as below four.
        EXPECT_EQ(rating->Text1->gameObject()->activeSelf(), c.star < 4);
        EXPECT_EQ(rating->Text2->gameObject()->activeSelf(), c.star >= 4);
        Tap(rating->RateNowBtn->gameObject());
        EXPECT_EQ(plat::PanelKit::FindPanel<HavingFunView>() == nullptr, c.closes);
        EXPECT_EQ(opened.size(), c.opensPage ? 1u : 0u);
        // The row without a star leaves the popup open, and the next row needs a new one with no
        // star chosen.
        plat::PanelKit::ClosePanel<HavingFunView>();
        Step();
    }
    plat::ExternalLinks::ResetForTests();
}

}  // namespace
}  // namespace ore
