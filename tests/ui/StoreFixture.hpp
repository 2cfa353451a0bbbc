#pragma once
// The card, store and boost screens over the built package with a live game state: the screens' headless
// engine and canvas (ScreensTest), a throw-away preferences store, a manual clock, the commands' fakes of the
// reward reveal and the fly layer, and a scripted rewarded ad. Helpers find objects by path inside an open
// panel and tap them through the pointer path.
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "state/commands/PaymentProvider.hpp"
#include "tests/state/commands/CommandsFixture.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/widgets/WidgetComponents.hpp"

#include <cmath>
#include <functional>
#include <string>

namespace ore::test {

// Rewarded ads: the test says whether an ad pays; each show is recorded.
struct StoreScriptedAds final : IRewardedAds {
    std::vector<std::string> Impressions, Shows;
    bool Pays = true;
    void ImpressRV(const std::string& placement, bool) override { Impressions.push_back(placement); }
    void ShowRV(const std::string& placement, std::function<void()> onReward,
                std::function<void()>) override {
        Shows.push_back(placement);
        if (Pays && onReward) onReward();
    }
};

class StoreScreensTest : public ScreensTest {
protected:
    static constexpr int64_t kStart = 1'700'000'000;

    void SetUp() override {
        ResetCommandSingletons();
        RepoBase::ResetForTests();
        ScreensTest::SetUp();
        RegisterWidgetComponents();
        RepoClock::Set([] { return 0.0f; });
        GT::SetServerTimeOffset(0);
        plat::Random::Seed(7);
        screens = std::make_shared<FakeScreens>();
        ScreenService::Set(screens);
        ads = std::make_shared<StoreScriptedAds>();
        AdsServices::SetRewardedAds(ads);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        ResetCommandSingletons();
        RepoBase::ResetForTests();
        RepoClock::ResetForTests();
    }

    RuntimeApp& App() { return RuntimeApp::Instance(); }
    HomeModel& Home() { return App().GetModel<HomeModel>(); }
    CurrencyModel& Currency() { return App().GetModel<CurrencyModel>(); }
    StoreModel& Store() { return App().GetModel<StoreModel>(); }
    void SetGems(double v) { Currency().Gems().Set(BNumber(v)); }
    double Gems() {
        const BNumber g = Currency().Gems().Value();
        return g.Number() * std::pow(10.0, g.Digits());
    }

    // The open panel of that name (fails the test when it is not open).
    static plat::UIPanel* Panel(const std::string& name) {
        plat::UIPanel* p = plat::PanelKit::FindPanel(name);
        EXPECT_NE(p, nullptr) << name << " is not open";
        return p;
    }
    static bool IsOpen(const std::string& name) { return plat::PanelKit::FindPanel(name) != nullptr; }
    // The object at `path` below the root of `g`.
    static plat::GameObject* At(plat::GameObject* g, const std::string& path) {
        plat::Transform* t = g->transform();
        size_t start = 0;
        while (t && start <= path.size()) {
            const size_t end = path.find('/', start);
            const std::string part =
                path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            plat::Transform* next = nullptr;
            for (int i = 0; i < t->childCount(); ++i) {
                if (t->GetChild(i)->gameObject()->name() == part) {
                    next = t->GetChild(i);
                    break;
                }
            }
            t = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        EXPECT_NE(t, nullptr) << "no object at " << path;
        return t ? t->gameObject() : nullptr;
    }
    static plat::GameObject* At(const std::string& panel, const std::string& path) {
        plat::UIPanel* p = Panel(panel);
        return p ? At(p->gameObject(), path) : nullptr;
    }
    static bool Shown(plat::GameObject* g) { return g && g->activeInHierarchy(); }
    static std::string Text(plat::GameObject* g) {
        auto* l = g ? g->GetComponent<plat::Label>() : nullptr;
        return l ? l->text : std::string("<no label>");
    }
    // The first active child (cell) of a content object, by index among the active ones.
    static plat::GameObject* Cell(plat::GameObject* content, int index) {
        int seen = 0;
        for (int i = 0; i < content->transform()->childCount(); ++i) {
            plat::GameObject* c = content->transform()->GetChild(i)->gameObject();
            if (!c->activeSelf() || c->IsDestroyed()) continue;
            if (seen++ == index) return c;
        }
        ADD_FAILURE() << "no cell " << index << " under " << content->name();
        return nullptr;
    }
    static int ActiveCells(plat::GameObject* content) {
        int n = 0;
        for (int i = 0; i < content->transform()->childCount(); ++i) {
            plat::GameObject* c = content->transform()->GetChild(i)->gameObject();
            if (c->activeSelf() && !c->IsDestroyed()) ++n;
        }
        return n;
    }
    // Taps an object the player can see (scrolling its list into view first when it is below the screen).
    void TapShown(plat::GameObject* g) {
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(Shown(g)) << g->name() << " is hidden";
        ScrollIntoView(g);
        Tap(g);
    }
    static void ScrollIntoView(plat::GameObject* g);

    plat::ScopedTempPrefs prefs;
    plat::ScopedManualClock clock{kStart};
    std::shared_ptr<FakeScreens> screens;
    std::shared_ptr<StoreScriptedAds> ads;
};

}  // namespace ore::test
