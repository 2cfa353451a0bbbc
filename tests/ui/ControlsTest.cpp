// UI timers' loop cadence, state switch buttons and unlock widgets re-evaluated on UnlockStateChangeMsg.
#include "state/Messages.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/controls/BaseUITimer.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/controls/UnlockSwitchWidgets.hpp"

namespace ore {
namespace {

class ControlsTest : public test::ScreensTest {
protected:
    void TearDown() override {
        DataFuncService::ResetForTests();
        DataFuncService::SetInputs(DataFuncService::GameInputs());
        ScreensTest::TearDown();
    }
};

TEST_F(ControlsTest, TimersLoopOnTheirIntervalResettingTheAccumulator) {
    struct Case {
        float interval;
        double frame;
        int frames;
        std::vector<float> loops;
        float tolerance = 1e-4f;
    };
    // Frames of 0.1 s (the longest frame the clock allows): each loop fires on the first frame at or past the
    // interval and restarts from 0, so a 0.25 s interval loops every 0.3 s.
    for (const Case& c : {Case{0.25f, 0.1, 10, {0.3f, 0.6f, 0.9f}}, Case{0, 0.1, 10, {}},
                          Case{0.35f, 0.1, 13, {0.4f, 0.8f, 1.2f}},
                          Case{1, 1.0 / 60, 130, {61 / 60.0f, 122 / 60.0f}, 1e-3f}}) {
        SCOPED_TRACE(c.interval);
        engine_->SetHeadlessStep(c.frame);
        auto* timer =
            plat::GameObject::CreateUI("Timer", canvas_->gameObject())->AddComponent<SimpleUITimer>();
        timer->LoopInterval = c.interval;
        int starts = 0, updates = 0;
        std::vector<float> loops;
        float elapsed = 0;
        timer->OnStartEvt.AddListener([&] { ++starts; });
        timer->OnUpdateEvt.AddListener([&](float dt) {
            ++updates;
            elapsed += dt;
        });
        timer->OnLoopEvt.AddListener([&] { loops.push_back(elapsed); });
        Step(c.frames);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(updates, c.frames);
        ASSERT_EQ(loops.size(), c.loops.size());
        for (size_t i = 0; i < loops.size(); ++i) EXPECT_NEAR(loops[i], c.loops[i], c.tolerance);
        plat::Object::Destroy(timer->gameObject());
    }
}

class ActiveCounter {
public:
    explicit ActiveCounter(ActiveSwitchButton& b) {
        b.onActive.AddListener([this] { log.push_back("active"); });
        b.onHighlight.AddListener([this] { log.push_back("highlight"); });
        b.onDisabled.AddListener([this] { log.push_back("disabled"); });
    }
    std::vector<std::string> log;
};

TEST_F(ControlsTest, SwitchButtonsDrawTheirStates) {
    plat::GameObject* g = plat::GameObject::CreateUI("Toggle", canvas_->gameObject());
    g->AddComponent<plat::Image>();
    g->AddComponent<plat::Button>();
    auto* toggle = g->AddComponent<ActiveSwitchButton>();
    ActiveCounter seen(*toggle);
    toggle->ChangeState(ButtonState::Active);  // equal: nothing drawn
    EXPECT_TRUE(seen.log.empty());
    toggle->ToggleState();
    toggle->ToggleState();
    toggle->ChangeState(ButtonState::Highlight);
    toggle->ToggleState();  // from Highlight to Active
    EXPECT_EQ(seen.log, (std::vector<std::string>{"disabled", "active", "highlight", "active"}));

    // A sprite button: state resources list only what changes.
    plat::GameObject* s = plat::GameObject::CreateUI("Buy", canvas_->gameObject());
    s->SetActive(false);
    auto* face = s->AddComponent<plat::Image>();
    auto* badge = plat::GameObject::CreateUI("Badge", s)->AddComponent<plat::Image>();
    auto* text = plat::GameObject::CreateUI("Text", s)->AddComponent<plat::Label>();
    auto* button = s->AddComponent<plat::Button>();
    auto* sprite = s->AddComponent<SpriteSwitchButton>();
    const std::string ui = "Assets/MorvaneAssets/Packages/Arts/Atlas/UIAtlas.png/";
    sprite->targetImages = {face, badge};
    sprite->targetTexts = {text};
    sprite->stateResources.activeState = {{ui + "button_active"}, {}, {plat::Color::White()}};
    sprite->stateResources.disabledState = {{ui + "button_disabled"}, {}, {plat::Color{0.5f, 0.5f, 0.5f, 1}}};
    badge->spriteName = "badge";
    s->SetActive(true);  // creation draws the template's state
    EXPECT_EQ(face->spriteName, ui + "button_active");
    EXPECT_TRUE(button->interactable);
    sprite->ChangeState(ButtonState::Disabled);
    EXPECT_EQ(face->spriteName, ui + "button_disabled");
    EXPECT_EQ(badge->spriteName, "badge");  // no second sprite: the second image stays
    EXPECT_FLOAT_EQ(text->color.r, 0.5f);
    EXPECT_FALSE(button->interactable);
    sprite->ChangeState(
        ButtonState::Highlight);  // an empty resource changes nothing but the interactable flag
    EXPECT_EQ(face->spriteName, ui + "button_disabled");
    EXPECT_TRUE(button->interactable);
    ASSERT_TRUE(face->sprite().has_value());  // the key resolves in the package's atlas
    // Replacing a resource with the state unchanged redraws nothing.
    sprite->SetState(ButtonState::Highlight, SpriteButtonStateRes{{ui + "button_highlight"}, {}, {}},
                     std::nullopt, std::nullopt);
    EXPECT_EQ(face->spriteName, ui + "button_disabled");
}

TEST_F(ControlsTest, UnlockWidgetsFollowTheirConditionAndReevaluateOnTheUnlockMessage) {
    bool adsFree = false;
    bool extra = true;
    DataFuncInputs inputs = DataFuncService::GameInputs();
    inputs.IsAdsFree = [&] { return adsFree; };
    DataFuncService::SetInputs(inputs);
    DataFuncService::Instance().Register("TestExtra", std::function<bool()>([&] { return extra; }));

    plat::GameObject* g = plat::GameObject::CreateUI("UnlockAdsFreePkg", canvas_->gameObject());
    g->SetActive(false);
    plat::GameObject* locked = plat::GameObject::CreateUI("Locked", g);
    plat::GameObject* unlocked = plat::GameObject::CreateUI("Unlocked", g);
    plat::GameObject* hidden = plat::GameObject::CreateUI("Hidden", g);
    auto* widget = g->AddComponent<ObjectUnlockSwitchWidget>();
    widget->targetItem = static_cast<FunOpenItem>(17);  // the ad-free card: open while not owned
    widget->extraCond = "TestExtra()";
    widget->stateRes = {{hidden}, {locked}, {unlocked}};
    g->SetActive(true);
    auto shown = [&] {
        return std::string(hidden->activeSelf() ? "H" : "") + (locked->activeSelf() ? "L" : "") +
               (unlocked->activeSelf() ? "U" : "");
    };
    EXPECT_EQ(shown(), "U");
    adsFree = true;
    EXPECT_EQ(shown(), "U");  // not re-evaluated until told
    plat::EventBus::Send<Messages::UnlockStateChangeMsg>();
    EXPECT_EQ(shown(), "L");
    adsFree = false;
    extra = false;  // the function is open but the extra condition is not
    plat::EventBus::Send<Messages::UnlockStateChangeMsg>();
    EXPECT_EQ(shown(), "L");
    widget->ChangeState(BaseUnlockSwitchWidget::UnlockState::Hide);  // only code hides
    EXPECT_EQ(shown(), "H");
    extra = true;
    widget->Refresh();
    EXPECT_EQ(shown(), "U");
    plat::Object::Destroy(g);
    Step();
    plat::EventBus::Send<Messages::UnlockStateChangeMsg>();  // gone: no handler left to call
}

}  // namespace
}  // namespace ore
