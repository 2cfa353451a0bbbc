// The hint bubble: opened by its button with the open state, closed by a press outside it (not inside),
// hidden by the close clip's end event or at once, the missing-animator and missing-button errors, and the
// rich-text variant filled from a data function on every open.
#include "WidgetFixture.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/rules/DataFuncService.hpp"
#include "ui/widgets/HintBubble.hpp"
#include "ui/widgets/HintBubbleRichText.hpp"

using namespace ore;
using namespace ore::test;

namespace {

// Drives a bubble through injected pointer events and direct calls, and reads the result from
// IsBubbleActive(), the object's active flag and the animator's state. These disagree during an
// animated close: the bubble stops counting as active at once, while its object stays until the
// controller built here reaches the end of its 0.2 second Hide clip and fires
// OnHideAnimationComplete. The fixture keeps the open button, the bubble and a second button
// apart, so a tap point hits at most one of them.
std::shared_ptr<const plat::AnimatorController> BubbleController() {
    return plat::AnimatorController::FromJson(
        {{"$type", "AnimatorController"},
         {"defaultState", "Idle"},
         {"states",
          {{{"name", "Idle"}, {"length", 1}, {"loop", true}},
           {{"name", "Show"}, {"length", 0.2}},
           {{"name", "Hide"},
            {"length", 0.2},
            {"events", {{{"time", 0.2}, {"function", "OnHideAnimationComplete"}, {"argument", ""}}}}}}}},
        "BubbleController");
}

class HintBubbleTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        plat::Input::InstallFrameHooks();
        // Input state is shared between tests, so it is reset here and again in TearDown to keep a
        // held pointer from leaking into the next one.
        plat::Input::Current().Reset();
        open_ = Rect("OpenBtn", canvas_->gameObject(), 10, 10, 50, 50);
        open_->AddComponent<plat::Image>();
        openButton_ = open_->AddComponent<plat::Button>();
        other_ = Rect("OtherBtn", canvas_->gameObject(), 300, 10, 50, 50);
        other_->AddComponent<plat::Image>();
        other_->AddComponent<plat::Button>();
    }
    void TearDown() override {
        plat::Input::Current().Reset();
        WidgetTest::TearDown();
    }
    template <typename T = HintBubble>
    T* MakeBubble(bool withAnimator = true, bool withButton = true) {
        plat::GameObject* g = Rect("Bubble", canvas_->gameObject(), 100, 100, 150, 100);
        // Kept inactive while components are added, so the bubble first wakes with its animator
        // and button already in place, or knowingly without them.
        g->SetActive(false);
        plat::GameObject* body = Rect("Body", g, 10, 10, 50, 50);
        body->AddComponent<plat::Image>();
        if (withAnimator) g->AddComponent<plat::Animator>()->SetController(BubbleController());
        T* b = g->AddComponent<T>();
        if (withButton) b->_BindButton = openButton_;
        // As a screen's template has it: woken with the screen, then hidden until opened.
        g->SetActive(true);
        g->SetActive(false);
        return b;
    }
    void Press(glm::vec2 p) { Send(plat::PlatformEvent::Kind::PointerDown, p); }
    void Release(glm::vec2 p) { Send(plat::PlatformEvent::Kind::PointerUp, p); }
    // Moves the pointer to p before the press or release, both within one frame, so the button
    // event finds the pointer already over its target.
    void Send(plat::PlatformEvent::Kind kind, glm::vec2 p) {
        plat::PlatformEvent m;
        m.kind = plat::PlatformEvent::Kind::PointerMove;
        m.x = p.x;
        m.y = p.y;
        engine_.InjectEvent(m);
        plat::PlatformEvent e = m;
        e.kind = kind;
        engine_.InjectEvent(e);
        engine_.Step();
    }
    // Takes two frames, the press in one and the release in the next. The difference matters
    // because the bubble closes on a press but opens on the completed click.
    void Tap(glm::vec2 p) {
        Press(p);
        Release(p);
    }
    // Only for bubbles made with an animator, since the component is dereferenced unchecked.
    static std::string State(const HintBubble* b) {
        return std::string(b->GetComponent<plat::Animator>()->CurrentState());
    }

    plat::GameObject* open_ = nullptr;
    plat::GameObject* other_ = nullptr;
    plat::Button* openButton_ = nullptr;
};

TEST_F(HintBubbleTest, OpensFromItsButtonAndClosesOnATapOutside) {
    HintBubble* b = MakeBubble();
    b->gameObject()->SetActive(true);  // activation itself shows nothing yet
    EXPECT_FALSE(b->IsBubbleActive());
    b->gameObject()->SetActive(false);

    // The bubble's object is inactive here, so its link to the button, made when it was woken
    // earlier, has to survive deactivation.
    Tap({30, 30});  // the open button
    EXPECT_TRUE(b->IsBubbleActive());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(State(b), "Show");

    Tap({125, 125});  // inside the bubble: it stays
    EXPECT_TRUE(b->IsBubbleActive());

    Press({325, 30});  // another button: closed on the press
    EXPECT_FALSE(b->IsBubbleActive());
    EXPECT_EQ(State(b), "Hide");
    EXPECT_TRUE(b->gameObject()->activeSelf());  // until the close clip ends
    Release({325, 30});
    // Enough frames to play the 0.2 second Hide clip through to its end event, which is what
    // deactivates the object.
    engine_.StepFrames(20);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(HintBubbleTest, TheOpenButtonWhileShownClosesOnThePressAndReopensOnTheClick) {
    HintBubble* b = MakeBubble();
    Tap({30, 30});
    ASSERT_TRUE(b->IsBubbleActive());
    // The open button lies outside the bubble, so pressing it counts as a press outside. The
    // release then completes a click, which shows the bubble again while the Hide clip has barely
    // begun.
    Press({30, 30});
    EXPECT_FALSE(b->IsBubbleActive());
    Release({30, 30});
    EXPECT_TRUE(b->IsBubbleActive());
    EXPECT_EQ(State(b), "Show");
}

TEST_F(HintBubbleTest, ImmediateHideHidesAtOnceAndRepeatedCallsAreIgnored) {
    HintBubble* b = MakeBubble();
    b->ShowBubble();
    b->ShowBubble();
    EXPECT_TRUE(b->IsBubbleActive());
    b->HideBubble(true);
    // No frame is stepped after the call, so the immediate hide cannot be waiting for the Hide
    // clip.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    b->HideBubble(true);  // not shown: nothing
    EXPECT_FALSE(b->IsBubbleActive());
}

TEST_F(HintBubbleTest, MissingAnimatorOrButtonIsLoggedOnce) {
    // Capturing starts before either bubble is made, so errors from both activations of each are
    // counted. The total of two below means one per bubble, with nothing added by reactivation or
    // by the refused ShowBubble.
    plat::LogCapture log;
    HintBubble* noAnimator = MakeBubble(false, true);
    noAnimator->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "HintBubble需要绑定Animator组件！"));
    noAnimator->ShowBubble();
    EXPECT_FALSE(noAnimator->IsBubbleActive());

    HintBubble* noButton = MakeBubble(true, false);
    noButton->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "HintBubble未绑定按钮，无法触发显示"));
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 2);
    noButton->ShowBubble();  // code can still open it
    EXPECT_TRUE(noButton->IsBubbleActive());
}

TEST_F(HintBubbleTest, RichTextFillsItsLabelFromTheDataFunctionOnEachOpen) {
    // The registry is shared, and the function registered below holds a reference to the local
    // counter, so the reset at the end must remove it before the counter goes out of scope.
    DataFuncService::ResetForTests();
    int calls = 0;
    DataFuncService::Instance().Register(
        "HintValue", std::function<std::string(std::string)>([&](std::string a) {
            return "<color=#FFD700>" + a + std::to_string(++calls) + "</color>";
        }));
    auto* b = MakeBubble<HintBubbleRichText>();
    // Label and function are assigned after the bubble has already been woken, so they have to be
    // read when it opens.
    b->_Text = b->gameObject()->AddComponent<plat::Label>();
    b->_Function = "HintValue(x)";
    b->ShowBubble();
    EXPECT_EQ(b->_Text->text, "<color=#FFD700>x1</color>");
    // Needed before the next open, since showing a bubble that is already shown is ignored and
    // would not call the function again.
    b->HideBubble(true);
    b->ShowBubble();
    EXPECT_EQ(b->_Text->text, "<color=#FFD700>x2</color>");

    plat::LogCapture log;
    b->HideBubble(true);
    b->_Function = "NoSuchFunction()";
    b->ShowBubble();
    // A failed lookup keeps the text of the previous open, x2, instead of clearing the label.
    EXPECT_EQ(b->_Text->text, "<color=#FFD700>x2</color>");
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "NoSuchFunction()"));
    DataFuncService::ResetForTests();
}

}  // namespace
