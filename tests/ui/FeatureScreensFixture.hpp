#pragma once
// The feature screens over the built package (ScreensTest) and a game state of their own: a throw-away
// preferences store, a manual device clock, fresh models, repositories and handlers per test, and a scripted
// rewarded-ad service. Restart() drops everything in memory and reopens the store, as a new start would.
#include "framework/core/GT.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/InputField.hpp"
#include "state/AdsServices.hpp"
#include "state/CurrencyModel.hpp"
#include "state/FeedbackServices.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/ServiceScreens.hpp"
#include "tests/state/support/GameStateFixture.hpp"
#include "tests/support/ScopedTempPrefs.hpp"
#include "tests/ui/ScreensFixture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ore::test {

// Rewarded ads as a test scripts them: whether an ad is ready, the impressions and shows asked for, and the
// reward callbacks of shows not answered yet (the test pays or drops them).
class ScriptedAds final : public IAdMediation, public IRewardedAds {
public:
    bool ready = false;
    std::vector<std::pair<std::string, bool>> impressions;
    std::vector<std::string> shows;
    std::vector<std::function<void()>> pendingRewards;

    bool IsRewardedAdReady() const override { return ready; }
    void ImpressRV(const std::string& placement, bool isLoaded) override {
        impressions.emplace_back(placement, isLoaded);
    }
    void ShowRV(const std::string& placement, std::function<void()> onReward,
                std::function<void()>) override {
        shows.push_back(placement);
        pendingRewards.push_back(std::move(onReward));
    }
    // Pays the oldest pending show (its callback may run more than once when `times` > 1, as a faulty SDK
    // would).
    void Reward(int times = 1) {
        ASSERT_FALSE(pendingRewards.empty());
        auto reward = pendingRewards.front();
        pendingRewards.erase(pendingRewards.begin());
        for (int i = 0; i < times; ++i)
            if (reward) reward();
    }
};

class FeatureScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ResetGameState();
        ads = std::make_shared<ScriptedAds>();
        AdsServices::SetAdMediation(ads);
        AdsServices::SetRewardedAds(ads);
        plat::Input::Current().Reset();
    }
    void TearDown() override {
        ScreensTest::TearDown();
        ResetGameState();
        AdsServices::ResetForTests();
        FeedbackServices::ResetForTests();
        ServiceScreens::ResetForTests();
    }
    void Restart() {
        Step();
        ResetGameState();
        prefs.Reopen();
    }

    HomeModel& Home() { return RuntimeApp::Instance().GetModel<HomeModel>(); }
    CurrencyModel& Currency() { return RuntimeApp::Instance().GetModel<CurrencyModel>(); }

    template <typename T>
    T* Open(plat::PanelLevel level = plat::PanelLevel::View, plat::PanelDataPtr data = nullptr) {
        T* view = plat::PanelKit::OpenPanel<T>(level, std::move(data));
        Step();
        return view;
    }
    // Types as a player does: a tap on the field, then the text as the keyboard delivers it.
    void TypeInto(const plat::Ref<plat::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        Tap(field);
        plat::PlatformEvent e;
        e.kind = plat::PlatformEvent::Kind::TextInput;
        e.text = text;
        engine_->InjectEvent(e);
        Step();
    }
    static bool Shown(plat::GameObject* g) { return g && g->activeInHierarchy(); }
    static bool Shown(const plat::Ref<plat::GameObject>& g) { return Shown(g.Get()); }
    template <typename T>
    static bool Shown(const plat::Ref<T>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const plat::Ref<plat::Label>& l) { return l ? l->text : std::string("<none>"); }

    // A screen that stands as a template only: it opens by its name from its shipped template (not as a
    // placeholder), keeps an empty record of its own type when handed a foreign one, does nothing on a tap of
    // its background, and closes.
    template <typename T>
    void ExpectTemplateOnly() {
        SCOPED_TRACE(T::Name);
        struct Foreign : plat::PanelData {};
        auto foreign = std::make_shared<Foreign>();
        plat::UIPanel* panel = plat::PanelKit::OpenPanel(T::Name, plat::PanelLevel::View, foreign);
        Step();
        auto* view = dynamic_cast<T*>(panel);
        ASSERT_NE(view, nullptr) << "no screen of its type under its name";
        EXPECT_EQ(view->gameObject()->name(), T::Name);
        EXPECT_NE(view->transform()->Find("Frame"), nullptr) << "not built from its template";
        EXPECT_NE(view->data(), foreign);
        EXPECT_EQ(view->data(), view->mData());
        Tap(view->gameObject());
        EXPECT_EQ(plat::PanelKit::FindPanel(T::Name), panel);
        EXPECT_TRUE(plat::PanelKit::ClosePanel(T::Name));
        Step();
        EXPECT_EQ(plat::PanelKit::FindPanel(T::Name), nullptr);
    }

    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{kStartTime};
    std::shared_ptr<ScriptedAds> ads;
};

}  // namespace ore::test
