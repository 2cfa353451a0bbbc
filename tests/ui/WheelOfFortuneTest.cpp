// The wheel of fortune as a player uses it: its buttons and hints over the spins left, a spin tapped free,
// for an ad and with the ad-free pass, the rotor frame-stepped to rest on the drawn slot, and the reward paid
// once. The shipped tables give 1 free and 3 ad spins a day.
#include "state/CommonRepo.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/Messages.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/wheel/WheelOfFortuneView.hpp"

#include <cmath>

namespace ore {
namespace {

// Opens the wheel over real state and plays it with taps and stepped frames, while the fixture's
// ads object records impressions and shows and pays an ad's reward when told to. A spin runs from
// the tapped button through the counters in Home(), the rotor and the result show to a UIFlyToMsg
// and the coins in Currency(). CoinsOnly has to come after the wheel is opened and before the tap,
// because it replaces the rewards held by that open view.
class WheelOfFortuneTest : public test::FeatureScreensTest {
protected:
    void SetUp() override {
        FeatureScreensTest::SetUp();
        // Records each flight and completes it at once, so whatever waits for the landing goes on
        // without an animation. The callback may be empty and is checked first.
        plat::EventBus::Register<Messages::UIFlyToMsg>([this](const Messages::UIFlyToMsg& m) {
            flights.push_back(m);
            if (m.OnComplete) m.OnComplete();
        });
    }
    WheelOfFortuneView* OpenWheel() { return Open<WheelOfFortuneView>(); }
    // Only coins of one amount on the wheel, so the paid reward is known.
    static void CoinsOnly(WheelOfFortuneView* v, const char* amount = "300") {
        // A new group is swapped in instead of editing the one the view holds, which is shared.
        auto group = std::make_shared<RandomReward>();
        group->Id = 999;
        RandomTimesReward entry;
        entry.Reward.Type = 1;
        entry.Reward.Num = ConfigText(amount);
        // The only entry carries the whole weight, so each draw must pick it.
        entry.Weight = 1;
        entry.TriggerTimes = -1;
        group->GroupReward = {entry};
        v->Data().Rewards = group;
    }
    // Joins the names of all visible buttons with a plus sign. Two buttons showing at once would
    // give "Free+Wait", say, and fail against a single expected name; no button gives an empty
    // string.
    static std::string VisibleButton(WheelOfFortuneView* v) {
        std::string shown;
        for (auto [name, b] : {std::pair{"Free", &v->FreeBtn},
                               {"AdsFree", &v->AdsFreeBtn},
                               {"Ads", &v->AdsBtn},
                               {"AdsWait", &v->AdsWaitBtn},
                               {"Wait", &v->WaitBtn},
                               {"NoSpins", &v->NoSpinsBtn}}) {
            if (Shown(*b)) shown += shown.empty() ? name : std::string("+") + name;
        }
        return shown;
    }
    void CloseAll() {
        for (auto* p : plat::PanelKit::OpenPanels()) plat::PanelKit::ClosePanel(p);
        Step();
    }
    std::vector<Messages::UIFlyToMsg> flights;
};

TEST_F(WheelOfFortuneTest, ButtonsAndHintsFollowTheSpinsLeftTheAdAndThePass) {
    // The fields free and ads are spins already used, not spins left: with 3 ad spins a day, ads =
    // 2 reads 1/3. The spins text is compared only where the free hint is not expected.
    struct Case {
        int free, ads;
        bool adsFree, ready;
        const char* button;
        bool tipsFree;
        const char* spins;
        bool countdown;
    };
    // The rows show the order of precedence. An unused free spin comes first; then used-up ad
    // spins give NoSpins, even with the pass; then the pass gives AdsFree; last, readiness decides
    // between Ads and AdsWait. The countdown starts to show with the first ad spin used.
    for (const Case& c :
         {Case{0, 0, false, false, "Free", true, "", false},
          Case{1, 0, false, true, "Ads", false, "Spins: <color=#0df900>3/3</color>", false},
          Case{1, 0, false, false, "AdsWait", false, "Spins: <color=#0df900>3/3</color>", false},
          Case{1, 2, false, true, "Ads", false, "Spins: <color=#0df900>1/3</color>", true},
          Case{1, 1, true, false, "AdsFree", false, "Spins: <color=#0df900>2/3</color>", true},
          Case{1, 3, false, true, "NoSpins", false, "Spins: <color=#0df900>0/3</color>", true},
          Case{1, 3, true, true, "NoSpins", false, "Spins: <color=#0df900>0/3</color>", true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.free << "/" << c.ads << " pass " << c.adsFree << " ready " << c.ready);
        Home().WheelFreeCnt.Set(c.free);
        Home().WheelAdsCnt.Set(c.ads);
        Home().IsAdsFree.Set(c.adsFree);
        Home().IsRewardedAdsReady.Set(c.ready);
        auto* v = OpenWheel();
        ASSERT_TRUE(v->CommonTopHUD);
        EXPECT_TRUE(v->CommonTopHUD->IsInitialized());  // the currency bar is refreshed on opening
        EXPECT_EQ(VisibleButton(v), c.button);
        EXPECT_EQ(Shown(v->TipsFree), c.tipsFree);
        EXPECT_EQ(Shown(v->TipsNormal), !c.tipsFree);
        if (!c.tipsFree) {
            EXPECT_EQ(TextOf(v->SpinsText), c.spins);
        }
        EXPECT_EQ(Shown(v->NextSpinInText), c.countdown);
        if (c.countdown) {
            // Only the start of the text is compared, since the time after it depends on the
            // clock.
            EXPECT_EQ(TextOf(v->NextSpinInText).rfind("Next spin in: <color=#f47d06>", 0), 0u);
        }
        EXPECT_EQ(Shown(v->FunOpenAdsCard), !c.adsFree);
        CloseAll();
    }
    // Readiness changing while the wheel is open swaps the waiting button for the ad button.
    Home().WheelFreeCnt.Set(1);
    Home().WheelAdsCnt.Set(0);
    Home().IsAdsFree.Set(false);
    Home().IsRewardedAdsReady.Set(false);
    auto* v = OpenWheel();
    EXPECT_EQ(VisibleButton(v), "AdsWait");
    // No frame is stepped between the change and the check, so the open view has to react to the
    // value itself.
    Home().IsRewardedAdsReady.Set(true);
    EXPECT_EQ(VisibleButton(v), "Ads");
    Home().IsAdsFree.Set(true);  // the pass bought from the offer
    EXPECT_EQ(VisibleButton(v), "AdsFree");
    EXPECT_FALSE(Shown(v->FunOpenAdsCard));
}

TEST_F(WheelOfFortuneTest, AFreeSpinIsCountedTurnsToItsSlotAndPaysOnceAfterTheShow) {
    auto* v = OpenWheel();
    EXPECT_TRUE(ads->impressions.empty());  // free spins left: no ad offered
    const BNumber coins = Currency().GoldCoins().Value();
    CoinsOnly(v);
    Tap(v->FreeBtn);
    // The spin is counted at the tap, before the rotor has come to rest.
    EXPECT_EQ(Home().WheelFreeCnt.Value(), 1);
    EXPECT_TRUE(v->Data().IsSpinWaiting);
    EXPECT_EQ(VisibleButton(v), "Wait");
    EXPECT_TRUE(v->WheelBox->IsSpinning);
    EXPECT_EQ(v->LightBox->State(), "Light");
    // The reward is drawn at the tap as well, so its text is known while the rotor still turns.
    EXPECT_EQ(TextOf(v->IconBoxTxt), "+300");

    Tap(v->CloseBtn);  // refused while spinning
    Tap(v->OpenAdFreeCardBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<WheelOfFortuneView>(), v);
    EXPECT_EQ(plat::PanelKit::FindPanel("SkipAdSlotView"), nullptr);

    // The rotor must stop between 8.5 and 9.1 s. After that come about 3.3 s of pauses and show
    // without a payout, and the coins arrive within the next 0.5 s.
    StepSeconds(8.5f);
    EXPECT_TRUE(v->WheelBox->IsSpinning);
    StepSeconds(0.6f);
    EXPECT_FALSE(v->WheelBox->IsSpinning);
    EXPECT_NEAR(v->WheelBox->Angle(), 0.0f, 0.05f);  // the one entry is slot 0
    EXPECT_EQ(v->LightBox->State(), "Light1");
    EXPECT_GT(v->GetComponentInChildren<SpinArrowControl>()->Clashes, 20);  // pegs passed the pointer
    EXPECT_TRUE(flights.empty());
    StepSeconds(1.0f + 0.6f + 1.7f);  // the pause, the reward show, most of the second pause
    EXPECT_TRUE(flights.empty());
    EXPECT_TRUE(v->ResultPanel->activeSelf());
    StepSeconds(0.5f);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Type, ResourceItem::Coin);
    EXPECT_TRUE(flights[0].UseScreenPos);
    EXPECT_EQ(Currency().GoldCoins().Value(), coins + BNumber(300));
    StepSeconds(0.5f);
    EXPECT_FALSE(v->Data().IsSpinWaiting);
    EXPECT_EQ(v->LightBox->State(), "Idle");
    // The one free spin is used and no ad is ready.
    EXPECT_EQ(VisibleButton(v), "AdsWait");
    // Extra time in which a second payout would show up.
    StepSeconds(5);
    EXPECT_EQ(flights.size(), 1u);
    Tap(v->CloseBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<WheelOfFortuneView>(), nullptr);
}

TEST_F(WheelOfFortuneTest, AnAdSpinIsPaidOnceHoweverOftenTheAdRewardsAndAFailedAdSpendsNothing) {
    Home().WheelFreeCnt.Set(1);
    Home().IsRewardedAdsReady.Set(true);
    auto* v = OpenWheel();
    // With the free spin used, opening the wheel already offers an ad and reports it; the
    // free-spin test expects none at this point.
    ASSERT_EQ(ads->impressions.size(), 1u);
    EXPECT_EQ(ads->impressions[0], std::make_pair(std::string("Wheel"), true));
    CoinsOnly(v, "50");

    Tap(v->AdsBtn);  // the ad is not finished: nothing counted or spun
    ASSERT_EQ(ads->shows, (std::vector<std::string>{"Wheel"}));
    // Without a pending reward the ad never reports success, so the counter and the rotor must
    // stay as they were.
    ads->pendingRewards.clear();  // the player closed it early
    StepSeconds(1);
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 0);
    EXPECT_FALSE(v->Data().IsSpinWaiting);

    const BNumber coins = Currency().GoldCoins().Value();
    Tap(v->AdsBtn);
    // Only the first of the two reports may start a spin; the second must not raise the counter to
    // 2 or pay again.
    ads->Reward(2);  // a reward reported twice
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 1);
    EXPECT_TRUE(v->Data().IsSpinWaiting);
    // Long enough for the whole run: about 9 s of turning, then the pauses, the show and the
    // payout.
    StepSeconds(14);
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(Currency().GoldCoins().Value(), coins + BNumber(50));
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 1);
}

TEST_F(WheelOfFortuneTest, ThePassSpinsWithoutAnAdAndAClosedWheelStillPaysACountedSpin) {
    Home().WheelFreeCnt.Set(1);
    Home().IsAdsFree.Set(true);
    auto* v = OpenWheel();
    EXPECT_TRUE(ads->impressions.empty());
    CoinsOnly(v, "70");
    const BNumber coins = Currency().GoldCoins().Value();
    Tap(v->AdsFreeBtn);
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_EQ(Home().WheelAdsCnt.Value(), 1);
    StepSeconds(3);
    // The spin was counted at the tap, so its reward is owed even without the screen. The payout
    // must not depend on the view being alive, and v is not used after this.
    plat::PanelKit::ClosePanel(v);  // the screen goes mid-spin (the scene unloads, say)
    StepSeconds(15);
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(Currency().GoldCoins().Value(), coins + BNumber(70));
}

TEST_F(WheelOfFortuneTest, TheRotorRestsOnItsSlotForEveryTuningAndADuplicateStopsOnItsFirstSlot) {
    auto* v = OpenWheel();
    struct Tuning {
        float a, c, d;
        int rounds, extra, stop;
    };
    // The last tuning has no constant phase at all, neither time nor rounds, and the second has no
    // extra rounds; the rotor must still land on the slot.
    for (const Tuning& t :
         {Tuning{1, 4, 4, 8, 1, 3}, Tuning{0.2f, 0.5f, 0.3f, 2, 0, 7}, Tuning{0.5f, 0, 1, 0, 3, 5}}) {
        SCOPED_TRACE(t.stop);
        SpinWheelControl* w = v->WheelBox.Get();
        w->AccelerationDuration = t.a;
        w->ConstantDuration = t.c;
        w->DecellerationDuration = t.d;
        w->ConstantRounds = t.rounds;
        w->ExtraRounds = t.extra;
        bool done = false;
        w->StartSpin(t.stop, [&] { done = true; });
        // Must be ignored while the first spin runs: it may neither move the stop to slot 0 nor
        // call its own callback.
        w->StartSpin(0, [] { FAIL() << "a second spin while one runs"; });
        // The phases add up to the length of the spin, 1 + 4 + 4 = 9 s for the first tuning, with
        // 0.1 s to spare.
        StepSeconds(t.a + t.c + t.d + 0.1f);
        EXPECT_TRUE(done);
        // Slots lie 45 degrees apart: stop 3 rests at 135, stop 7 at 315 and stop 5 at 225.
        EXPECT_NEAR(w->Angle(), t.stop * 45.0f, 0.05f);
    }
    // The shipped first band: the slot of a drawn reward is the first entry equal to it.
    const auto& entries = v->Data().Rewards->GroupReward;
    // This holds only while the first band has no two equal entries, since SlotOf returns the
    // first match.
    for (size_t i = 0; i < entries.size(); ++i) {
        const CommonReward& r = entries[i].Reward;
        EXPECT_EQ(v->SlotOf(RuntimeReward{r.Type, r.Subtype, r.Num.Str(), 0}), static_cast<int>(i));
    }
    // Copied before the change so that the group the view was given keeps its entries. The repeat
    // of entry 1 goes to the end, and the search must still answer 1.
    auto group = std::make_shared<RandomReward>(*v->Data().Rewards);
    group->GroupReward.push_back(group->GroupReward[1]);
    v->Data().Rewards = group;
    const CommonReward& dup = group->GroupReward[1].Reward;
    EXPECT_EQ(v->SlotOf(RuntimeReward{dup.Type, dup.Subtype, dup.Num.Str(), 0}), 1);
}

TEST_F(WheelOfFortuneTest, AProfitItemShowsTheCoinsOfItsProductionTime) {
    auto* v = OpenWheel();
    const auto prop = Benrow::Tables()->TbPropMould()->Get(301);
    // The reward is two items, so the time is twice the item's parameter.
    const int64_t seconds = 2 * std::stoll(prop->ItemParam.Str());
    v->UpdateReward(RuntimeReward{6, 301, "2", 0});
    EXPECT_FALSE(v->IconBox->activeSelf());
    EXPECT_TRUE(v->AccelerateBox->activeSelf());
    EXPECT_EQ(TextOf(v->AccelerateBoxTxt), Home().GetProductionCoinsForDuration(seconds).ToString(true));
    EXPECT_EQ(TextOf(v->AccelerateBoxTxt2), DrawRewardsHandler::Instance().GetFormattedNumString(
                                                6, 301, "2", Home().SummonLv(), Home().MinZbLv()));
    // Going back to a plain reward must undo the switch, so each update has to set both boxes.
    v->UpdateReward(RuntimeReward{2, 0, "15", 0});
    EXPECT_TRUE(v->IconBox->activeSelf());
    EXPECT_FALSE(v->AccelerateBox->activeSelf());
    EXPECT_EQ(TextOf(v->IconBoxTxt), "+15");
}

}  // namespace
}  // namespace ore
