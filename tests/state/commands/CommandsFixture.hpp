/*
 * Drives commands against a complete state and lets a test watch what they do. A test sends a
 * command through Send, steps delayed work with RunFrames, and reads the outcome from the models,
 * the stored JSON or the fakes. The fakes that stand for the user interface hold things open:
 * flights stay in the air and screens stay up until the test lands or closes them, so the state in
 * between can be checked. The fakes and the commands meet on the event bus. Services are wired
 * after the reset, because the reset clears them too.
 */
#pragma once
// A test bed for the commands: a throw-away preferences store, manual clocks, the shipped design tables,
// every state singleton fresh, and fakes of the world's grid, the screens (unboxing list and reveal, curtain,
// home screen), the fly layer and the analytics. Restart() is a new start of the program over the same store.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "framework/core/GT.hpp"
#include "framework/core/Singleton.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/AdsServices.hpp"
#include "state/AppFacts.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/GoodsHandler.hpp"
#include "state/GuideHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/Messages.hpp"
#include "state/NetworkServices.hpp"
#include "state/PropHandler.hpp"
#include "state/PropModel.hpp"
#include "state/RepoBase.hpp"
#include "state/RepoClock.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/StoreModel.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/PaymentProvider.hpp"
#include "state/commands/PendingGains.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/SceneGridService.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/BuildingHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/EffectsService.hpp"
#include "tests/state/StateFixture.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace ore::test {

// The world's grid: a fixed free cell, or none when full.
struct FakeGrid final : ISceneGridService {
    // When set, FindBarrelDropInfo answers with a default-made info instead of a cell.
    bool Full = false;
    // Only the cell follows this field; the world position handed out with it stays (2, 0, 3).
    glm::ivec3 FreeCell{0, 3, 2};
    glm::ivec3 Nearest{0, 1, 1};
    BarrelDropInfo FindBarrelDropInfo() override {
        if (Full) return {};
        return {true, glm::vec3(2.0f, 0.0f, 3.0f), FreeCell};
    }
    glm::ivec3 FindGridCellCenterCoords(const glm::vec3&) override { return Nearest; }
    // Claims are not recorded, so the same free cell is offered again on the next search.
    void ClaimCell(const glm::vec3&, plat::GameObject*) override {}
};

// The unboxing screens, the curtain, the canvases and the home screen, as the user interface runs them.
struct FakeScreens final : IScreenService {
    std::vector<std::string> Calls;  // in order: "list", "reveal", "curtain", "canvases:0/1", "home:0/1"
    std::vector<UnboxingListViewData> Lists;
    std::vector<UnboxingOpenViewData> Reveals;
    // Holds the callback of the latest curtain. It is empty until a curtain has been shown, and
    // CoverCurtain on an empty function would throw.
    std::function<void()> CurtainEnter;
    // -1 means that no curtain has been asked for yet.
    float CurtainSeconds = -1;
    // The answer of DisplayHome; false plays the case where the home screen is not there.
    bool HomeOpen = true;
    plat::ScopedRegistration listFeed;

    // While the list is open it listens for ShowUnboxingListMsg and replaces the rewards of the
    // latest list with those of the message. CloseRevealAndList relies on this.
    void OpenUnboxingList(UnboxingListViewData data) override {
        Calls.push_back("list");
        Lists.push_back(std::move(data));
        listFeed = plat::EventBus::Register<Messages::ShowUnboxingListMsg>(
            [this](const Messages::ShowUnboxingListMsg& m) { Lists.back().Rewards = m.Rewards; });
    }
    void OpenUnboxingOpen(UnboxingOpenViewData data) override {
        Calls.push_back("reveal");
        Reveals.push_back(std::move(data));
    }
    // Nothing runs here: the first callback waits for CoverCurtain, and the second one is dropped.
    void ShowWithBlackLoadingTransition(std::function<void()> onAfterEnter, std::function<void()>,
                                        float seconds) override {
        Calls.push_back("curtain");
        CurtainEnter = std::move(onAfterEnter);
        CurtainSeconds = seconds;
    }
    void SetSceneCanvasesEnabled(bool enabled) override {
        Calls.push_back(std::string("canvases:") + (enabled ? "1" : "0"));
    }
    bool DisplayHome(bool showAll) override {
        Calls.push_back(std::string("home:") + (showAll ? "1" : "0"));
        return HomeOpen;
    }

    // The curtain has covered the screen.
    void CoverCurtain() { CurtainEnter(); }
    // The player closes the reveal, then the list: the list applies its rewards (when asked to) and calls
    // back.
    void CloseRevealAndList() {
        // Has to go out before the list is copied below, since the listener writes these rewards
        // into Lists.back(). One reveal and one list must have been opened before.
        plat::EventBus::Send(Messages::ShowUnboxingListMsg{Reveals.back().Rewards});
        // A copy, because OnComplete may open another list, and growing Lists could leave a
        // reference dangling.
        UnboxingListViewData list = Lists.back();
        listFeed.Unregister();
        // Rewards are applied before OnComplete, so whatever the callback sets off already finds
        // them in the state.
        if (list.ApplyRewardsOnComplete) {
            ApplyRewardCmd apply;
            apply.Rewards = list.Rewards;
            RuntimeApp::Instance().SendCommand(apply);
        }
        if (list.OnComplete) list.OnComplete();
    }
};

// The fly layer: keeps every flight in the air until Land().
struct FakeFlyLayer {
    std::vector<Messages::UIFlyToMsg> Flights;
    std::vector<Messages::UIFlyToCompleteMsg> Landed;
    // Declared after the vectors it fills, so it is destroyed before them. The lambda keeps the
    // address of this object, which therefore must stay in place.
    plat::ScopedRegistration reg = plat::EventBus::Register<Messages::UIFlyToMsg>(
        [this](const Messages::UIFlyToMsg& m) { Flights.push_back(m); });
    void Land() {
        // The flights are taken out first, because a callback or listener may start new ones.
        // Those collect in Flights and wait for the next Land.
        auto flights = std::move(Flights);
        Flights.clear();
        for (auto& f : flights) {
            // For each flight the callback comes first, then the entry in Landed, then the
            // message, so a listener sees the effects of the callback.
            if (f.OnComplete) f.OnComplete();
            Landed.push_back({f.Type, f.SubType});
            plat::EventBus::Send(Messages::UIFlyToCompleteMsg{f.Type, f.SubType});
        }
    }
};

// Keeps the reported numbers in call order, so a test can check both the values and how often they
// were reported.
struct FakeAnalytics final : IRuntimeAnalytics {
    std::vector<int> Summons;
    std::vector<int> LevelsComplete;
    void CheckSummon(int n) override { Summons.push_back(n); }
    void CheckNextLevelComplete(int level) override { LevelsComplete.push_back(level); }
    void CheckLaunchLoading() override {}
};

// Records every event of a type while it lives.
template <typename E>
struct Heard {
    std::vector<E> Events;
    // Events sent before this object was made are missed, so it has to be declared ahead of the
    // command under test.
    plat::ScopedRegistration reg = plat::EventBus::Register<E>([this](const E& e) { Events.push_back(e); });
    size_t size() const { return Events.size(); }
};

// Design tables, the repository clock, application facts and the frame clock are left alone, which
// is why Restart can use this without setting them up again. The bus is cleared once more at the
// end, after the handlers and services have been reset.
inline void ResetCommandSingletons() {
    ResetStateSingletons();
    Singleton<CardHandler>::DestroyInstance();
    Singleton<BuildingHandler>::DestroyInstance();
    Singleton<BonusHandler>::DestroyInstance();
    EffectsService::ResetForTests();
    DataFuncService::ResetForTests();
    SceneGridService::ResetForTests();
    ScreenService::ResetForTests();
    PaymentService::ResetForTests();
    PendingGains::ResetForTests();
    plat::DelayedActions::ResetForTests();
    plat::EventBus::ResetForTests();
}

class CommandsTest : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1'700'000'000;

    // The temporary store and the manual device clock are members, so they are already in place
    // when the resets run.
    void SetUp() override {
        ResetCommandSingletons();
        plat::Time::ResetForTests();
        RepoBase::ResetForTests();
        Benrow::ResetForTests();
        Benrow::SetLoader(DirectorySheetLoader(ShippedSheets()));
        // Reads the member on each call, so a test moves this clock just by assigning repoNow.
        RepoClock::Set([this] { return repoNow; });
        AppFacts::Set(AppFactsSource{
            [] { return std::string("orefall.test"); }, [] { return std::string("1.2.0"); },
            [] { return std::string("device-1"); }, [] { return std::string("English"); },
            [] { return 12.5f; }, [] { return std::string("0f8fad5b-d9cb-469f-a165-70867728950e"); }});
        GT::SetServerTimeOffset(0);
        // A fixed seed makes chest contents and other draws repeat from run to run.
        plat::Random::Seed(7);
        WireServices();
    }
    // Several callbacks set in SetUp capture this fixture, so they are reset here, before its
    // members are destroyed.
    void TearDown() override {
        ResetCommandSingletons();
        RepoBase::ResetForTests();
        RepoClock::ResetForTests();
        AppFacts::ResetForTests();
        Benrow::ResetForTests();
        plat::Time::ResetForTests();
        GT::SetServerTimeOffset(0);
    }

    // The inputs look the model up on each call instead of holding a reference, so they stay valid
    // when Restart replaces the app. The fakes are made anew, so earlier analytics records and
    // changes to the grid are gone after a Restart.
    void WireServices() {
        DataFuncService::SetInputs(
            DataFuncInputs{[] { return RuntimeApp::Instance().GetModel<HomeModel>().CurrentChapter.Value(); },
                           [] { return RuntimeApp::Instance().GetModel<HomeModel>().CurrentLv.Value(); },
                           [] { return RuntimeApp::Instance().GetModel<HomeModel>().IsAdsFree.Value(); },
                           [] { return RuntimeApp::Instance().GetModel<HomeModel>().IsPiggyGemsBuy.Value(); },
                           [] { return true; }, [](int32_t, int32_t) { return std::string(); }});
        analytics = std::make_shared<FakeAnalytics>();
        AdsServices::SetAnalytics(analytics);
        grid = std::make_shared<FakeGrid>();
        SceneGridService::Set(grid);
    }

    // The screen service is reset but not wired again, so a test that needs screens after a
    // restart has to set them itself. Frame time and repoNow run on.
    void Restart() {
        ResetCommandSingletons();
        prefs.Reopen();
        WireServices();
    }

    // Runs frames of the frame clock (0.1 s each) until `seconds` have passed, running due delayed actions.
    void RunFrames(double seconds) {
        // The small slack absorbs rounding: ten additions of 0.1 give slightly less than 1.0,
        // which would otherwise run an eleventh frame for RunFrames(1.0).
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            // Runs on across calls, so 5.4 s followed by 0.2 s ends at 5.6 s. Neither repoNow nor
            // the device clock moves with it.
            frameTime += 0.1;
            // The time must advance before RunDue, so that actions falling due in this frame run
            // in this frame.
            plat::Time::BeginFrame(0.1, frameTime);
            plat::DelayedActions::RunDue();
        }
    }

    RuntimeApp& App() { return RuntimeApp::Instance(); }
    HomeModel& Home() { return App().GetModel<HomeModel>(); }
    CurrencyModel& Currency() { return App().GetModel<CurrencyModel>(); }
    PropModel& Props() { return App().GetModel<PropModel>(); }
    StoreModel& Store() { return App().GetModel<StoreModel>(); }

    void SetGold(double v) { Currency().GoldCoins().Set(BNumber(v)); }
    void SetGems(double v) { Currency().Gems().Set(BNumber(v)); }
    // Turns mantissa and exponent back into a plain number: 1.2 with 2 digits gives 1.2 * 10^2 =
    // 120.
    static double D(const BNumber& b) { return b.Number() * std::pow(10.0, b.Digits()); }
    double Gold() { return D(Currency().GoldCoins().Value()); }
    double Gems() { return D(Currency().Gems().Value()); }
    double Piggy() { return D(Currency().PiggyGems().Value()); }

    // Sends the command itself (a named command keeps what the command wrote into it).
    template <typename C>
    void Send(C&& cmd) {
        // The name cmd is an lvalue even when a temporary was passed in, so both kinds of call
        // take the same path.
        App().SendCommand(cmd);
    }

    // The JSON committed or pending under a preferences key (null when absent).
    static nlohmann::json StoredJson(const std::string& key) {
        const std::string text = plat::Prefs::GetString(key);
        // A missing key gives null, while text that is not valid JSON throws and fails the test.
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }

    // Declared first, so the store is created before the other members and destroyed after them.
    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{kStart};
    float repoNow = 0.0f;
    double frameTime = 0.0;
    std::shared_ptr<FakeAnalytics> analytics;
    std::shared_ptr<FakeGrid> grid;
};

}  // namespace ore::test
