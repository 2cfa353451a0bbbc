// The curtains and the network wait on the frame clock, and the tips opened through their shortcuts and
// answered by taps on their buttons.
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Time.hpp"
#include "tests/state/StateFixture.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/screen/CurtainViews.hpp"
#include "ui/screen/PanelKitExt.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/screen/TipViews.hpp"

namespace ore {
namespace {

// Drives the loading curtains, the shared network wait and the tip windows through their shortcuts
// and checks which panels are open afterwards. Callbacks made by Mark append a name and the
// current frame to events_, so a test can check both the order of the calls and the time between
// them. Tests move the clock by stepping frames, and a tap follows at least one frame after the
// panel opened. Cases that loop close their panel before the next round, because panels are looked
// up by name or type.
class SystemPanelsTest : public test::ScreensTest {
protected:
    // Frames of the game clock at which each callback ran.
    std::vector<std::pair<std::string, int64_t>> events_;
    // The frame is read when the callback runs, not when Mark is called, so the record dates the
    // call itself. The lambda holds a copy of the name but points at the fixture, so it must not
    // outlive the test.
    PanelKitExt::Callback Mark(std::string what) {
        return [this, what] { events_.emplace_back(what, plat::Time::frameCount()); };
    }
};

// Each curtain runs through the same timeline with a 2 s close: enter at once, still covering at
// 1.9 s, gone by 2.1 s.
TEST_F(SystemPanelsTest, CurtainsEnterAtOnceAndExitWhenTheirTimerCloses) {
    using Show = void (*)(PanelKitExt::Callback, PanelKitExt::Callback, float);
    struct Case {
        const char* name;
        Show show;
    };
    // ShowWithBlackLoadingTransition also has an overload that takes a host; the type of the Show
    // pointer picks the one without it.
    for (const Case& c : {Case{"BlackLoadingView", &PanelKitExt::ShowWithBlackLoadingTransition},
                          Case{"TransitionLoadingView", &PanelKitExt::ShowWithSceneLoadingTransition},
                          Case{"BackToGameView", &PanelKitExt::ShowBackToGameLoadingTransition}}) {
        SCOPED_TRACE(c.name);
        // The record is shared by the three cases, and the size checks below count from zero.
        events_.clear();
        // Read before the call, so an equal frame on the enter event proves that enter ran inside
        // the call and not a frame later.
        const int64_t opened = plat::Time::frameCount();
        c.show(Mark("enter"), Mark("exit"), 2.0f);
        plat::UIPanel* curtain = plat::PanelKit::FindPanel(c.name);
        ASSERT_NE(curtain, nullptr);
        EXPECT_EQ(curtain->level(), plat::PanelLevel::System);
        ASSERT_EQ(events_.size(), 1u);
        EXPECT_EQ(events_[0], std::make_pair(std::string("enter"), opened));
        StepSeconds(1.9f);
        EXPECT_EQ(events_.size(), 1u);  // still covering the screen
        EXPECT_NE(plat::PanelKit::FindPanel(c.name), nullptr);
        StepSeconds(0.2f);
        ASSERT_EQ(events_.size(), 2u);
        EXPECT_EQ(events_[1].first, "exit");
        // At 60 frames a second the exit is due 120 frames after opening. The tolerance of one and
        // a half frames accepts 119 to 121, which leaves room for rounding in the summed frame
        // times.
        EXPECT_NEAR((events_[1].second - opened) / 60.0, 2.0, 1.5 / 60);
        EXPECT_EQ(plat::PanelKit::FindPanel(c.name), nullptr);
        Step();
    }
}

// With a time of -1 the curtain is still there after 10 s and goes only through the explicit
// close.
TEST_F(SystemPanelsTest, ANegativeTimeKeepsTheCurtainUntilItIsClosedAndAReopenKeepsTheFirstRecord) {
    PanelKitExt::ShowBackToGameLoadingTransition(Mark("enter1"), Mark("exit1"), -1);
    StepSeconds(10);
    ASSERT_NE(plat::PanelKit::FindPanel<BackToGameView>(), nullptr);
    PanelKitExt::ShowBackToGameLoadingTransition(Mark("enter2"), Mark("exit2"), -1);
    EXPECT_EQ(plat::PanelKit::OpenPanels().size(), 1u);
    plat::PanelKit::ClosePanel<BackToGameView>();
    std::vector<std::string> order;
    for (auto& [what, frame] : events_) order.push_back(what);
    // The second call adds no panel and its own callbacks are dropped: enter1 runs for the
    // opening, enter1 again for the reopening, and the close runs exit1. Neither enter2 nor exit2
    // appears.
    EXPECT_EQ(order, (std::vector<std::string>{"enter1", "enter1", "exit1"}));
    EXPECT_FALSE(plat::PanelKit::ClosePanel<BackToGameView>());  // not open: nothing
}

TEST_F(SystemPanelsTest, ATimedCloseAfterAnEarlierCloseDoesNothingAndEmptyCallbacksAreSkipped) {
    PanelKitExt::ShowWithBlackLoadingTransition(nullptr, nullptr, 0.5f);
    // Closed by hand before its 0.5 s are over, so the pending timed close must find nothing to
    // do.
    plat::PanelKit::ClosePanel<BlackLoadingView>();
    StepSeconds(1);
    EXPECT_EQ(plat::PanelKit::FindPanel<BlackLoadingView>(), nullptr);
    // The host overload: the timer goes with its host.
    plat::GameObject* host = plat::GameObject::Create("Host");
    // The overload wants a component to tie the timer to; any component on the host would serve.
    auto* hostComponent = host->AddComponent<plat::CanvasGroup>();
    PanelKitExt::ShowWithBlackLoadingTransition(*hostComponent, nullptr, Mark("exit"), 0.5f);
    // The host goes before the 0.5 s are over and takes the timer with it, so the curtain stays
    // open and exit never runs. A caller whose host may go first has to close the curtain itself.
    plat::Object::Destroy(host);
    StepSeconds(1);
    EXPECT_NE(plat::PanelKit::FindPanel<BlackLoadingView>(), nullptr);
    EXPECT_TRUE(events_.empty());
}

// One show goes through the function and one through the NetworkLoading object, and both lead to
// the same panel. Shows are not counted, so a single Hide closes it although two were made.
TEST_F(SystemPanelsTest, TheNetworkWaitIsSharedAndTheFirstHideClosesIt) {
    PanelKitExt::ShowNetworkLoading();
    PanelKitExt::NetworkLoading.Show();
    EXPECT_EQ(plat::PanelKit::OpenPanels().size(), 1u);
    ASSERT_NE(plat::PanelKit::FindPanel<NetworkLoadingView>(), nullptr);
    EXPECT_EQ(plat::PanelKit::FindPanel<NetworkLoadingView>()->level(), plat::PanelLevel::System);
    PanelKitExt::NetworkLoading.Hide();
    EXPECT_EQ(plat::PanelKit::FindPanel<NetworkLoadingView>(), nullptr);
    PanelKitExt::HideNetworkLoading();  // not open: nothing
}

TEST_F(SystemPanelsTest, ConfirmTipsRunOnlyTheTappedButtonsCallbackAndClose) {
    struct Case {
        const char* button;
        bool withCallbacks;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"YesBtn", true, {"confirm"}}, Case{"NoBtn", true, {"cancel"}},
                          Case{"YesBtn", false, {}}, Case{"NoBtn", false, {}}}) {
        SCOPED_TRACE(std::string(c.button) + (c.withCallbacks ? "" : " without callbacks"));
        std::vector<std::string> ran;
        // The explicit Callback gives the conditional a common type, which a capturing lambda and
        // nullptr do not have.
        PanelKitExt::ShowConfirmTips(
            "LOG OUT", "Leave without sending?",
            c.withCallbacks ? PanelKitExt::Callback([&] { ran.push_back("confirm"); }) : nullptr,
            c.withCallbacks ? PanelKitExt::Callback([&] { ran.push_back("cancel"); }) : nullptr);
        auto* tip = plat::PanelKit::FindPanel<ConfirmTipsView>();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->level(), plat::PanelLevel::System);
        EXPECT_EQ(tip->Title->text, "LOG OUT");
        EXPECT_EQ(tip->Message->text, "Leave without sending?");
        Step();
        Tap(std::string(c.button) == "YesBtn" ? tip->YesBtn : tip->NoBtn);
        EXPECT_EQ(ran, c.expected);
        EXPECT_EQ(plat::PanelKit::FindPanel<ConfirmTipsView>(), nullptr);
        Step();
    }
}

TEST_F(SystemPanelsTest, TheInfoTipShowsTheMessageOnlyAndOkConfirms) {
    int confirmed = 0;
    PanelKitExt::ShowInfoTips("", "Please enter a valid e-mail address.", [&] { ++confirmed; });
    auto* tip = plat::PanelKit::FindPanel<InfoTipsView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Tips->text, "Please enter a valid e-mail address.");
    Step();
    Tap(tip->OkBtn);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(plat::PanelKit::FindPanel<InfoTipsView>(), nullptr);
}

TEST_F(SystemPanelsTest, TheMechanicUnlockedCardShowsItsRowAndClosesOnTheBackground) {
    PanelKitExt::ShowMechanicUnlocked(static_cast<FunOpenItem>(16));
    auto* card = plat::PanelKit::FindPanel<NewMechanicUnlockedView>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Mechanic->text, "Piggy Bank");
    // The sprite is optional, so its presence is asserted before the name is read through it.
    ASSERT_TRUE(card->Icon->sprite().has_value());
    EXPECT_EQ(card->Icon->sprite()->name, "Fun_16");
    Step();
    Tap(card->FadeWindowLight);
    EXPECT_EQ(plat::PanelKit::FindPanel<NewMechanicUnlockedView>(), nullptr);
    // A function without a row is the caller's error.
    EXPECT_ANY_THROW(PanelKitExt::ShowMechanicUnlocked(static_cast<FunOpenItem>(999)));
}

TEST_F(SystemPanelsTest, NotEnoughGemsLeavesTheStoreOpenAndClosesItself) {
    // The store opens for real: it reads the player's purchases (a fresh state, dropped again at the end).
    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{1'700'000'000};
    // Done once the temporary prefs and the fixed clock are in place, so that state built from
    // here on starts from them.
    test::ResetStateSingletons();
    // Locals are destroyed in reverse order, so the state is dropped while the prefs and the clock
    // still stand. The destructor also covers the early return of a failed ASSERT.
    struct DropState {
        ~DropState() { test::ResetStateSingletons(); }
    } dropState;
    // All three ways out close the notice, but only ToStoreBtn may leave a store behind.
    for (const char* button : {"ToStoreBtn", "CloseBtn", "FadeBtn"}) {
        SCOPED_TRACE(button);
        auto* notice = plat::PanelKit::OpenPanel<NotEnoughGemsView>(plat::PanelLevel::View);
        ASSERT_NE(notice, nullptr);
        Step();
        const std::string b = button;
        if (b == "FadeBtn") {
            TapAt({40, 40});  // the background around the frame
        } else {
            Tap(b == "ToStoreBtn" ? notice->ToStoreBtn : notice->CloseBtn);
        }
        EXPECT_EQ(plat::PanelKit::FindPanel<NotEnoughGemsView>(), nullptr);
        plat::UIPanel* store = plat::PanelKit::FindPanel("ShopListView");
        if (b == "ToStoreBtn") {
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->level(), plat::PanelLevel::View);
            // The panel hands out its data by a base type; the cast checks that the store really
            // got a ShopListViewData.
            auto data = std::dynamic_pointer_cast<ShopListViewData>(store->data());
            ASSERT_NE(data, nullptr);
            // Opened with its own record, which the store fills from the goods table.
            EXPECT_EQ(data->GemsData.size(), 6u);
            // Closed here because the next two cases expect to find no store.
            plat::PanelKit::ClosePanel(store);
        } else {
            EXPECT_EQ(store, nullptr);
        }
        Step();
    }
}

}  // namespace
}  // namespace ore
