// Pointer event sequences delivered to handler interfaces: press and release with click, drag begin/drag/end,
// enter and exit, and the interactable checks of buttons and toggles.
#include "UiFixture.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

using namespace plat;
using namespace plat::test;

namespace {

// One list shared by the recording components and the tests, so its order is the order of delivery
// across objects. It outlives a single test, which is why SetUp empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
using Lines = std::vector<std::string>;

// Implements the whole set of handlers tested here, so an unexpected event also shows up in the
// journal and fails the exact comparison.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // The delta is cut to a whole number to keep the journal text exact. Only the horizontal part
    // is noted, so drags in these tests run along x.
    void OnDrag(PointerEventData& e) override { Note("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData& e) override { Note("scroll " + std::to_string(int(e.scrollDelta.y))); }

private:
    // The object's name leads the line, which tells apart events of the same kind on different
    // objects.
    void Note(const std::string& what) { Journal().push_back(name() + " " + what); }
};

// Only click: a press on its child goes up to it.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { Journal().push_back(name() + " click"); }
};

class PointerEventsTest : public UiTest {
protected:
    void SetUp() override {
        // The base setup must come first, because the boxes are parented to its canvas. A covers
        // 0..100 and B 200..300 in x, leaving a gap between them.
        UiTest::SetUp();
        Journal().clear();
        a_ = Box("A", canvas_->gameObject(), 0, 0, 100, 100);
        a_->gameObject()->AddComponent<Recorder>();
        b_ = Box("B", canvas_->gameObject(), 200, 0, 100, 100);
        b_->gameObject()->AddComponent<Recorder>();
    }
    Image* a_ = nullptr;
    Image* b_ = nullptr;
};

}  // namespace

// A press with no earlier move still enters the object first. The click follows the up, and the
// two pixels of travel do not prevent it.
TEST_F(PointerEventsTest, PressAndReleaseOnOneObjectClicks) {
    Down(10, 10);
    Up(12, 12);
    EXPECT_EQ(Journal(), (Lines{"A enter", "A down", "A up", "A click"}));
}

TEST_F(PointerEventsTest, ReleasedOverAnotherObjectDoesNotClick) {
    Down(10, 10);
    // The pointer travels 240 pixels, so the raised threshold keeps begin, drag and end out of the
    // journal. Hover still moves on to B, but the up goes to A, which took the press.
    EventSystem::SetDragThreshold(1000);  // no drag: only the release position matters
    MoveTo(250, 10);
    Up(250, 10);
    EXPECT_EQ(Journal(), (Lines{"A enter", "A down", "A exit", "B enter", "A up"}));
}

// The drag delta counts from the previous pointer event, not from the press: the first is 30 - 14
// = 16, not 20. Releasing over the same object still clicks after a drag, and the click comes
// before the end of the drag.
TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndEndsAtRelease) {
    Down(10, 10);
    MoveTo(14, 10);  // under the threshold
    MoveTo(30, 10);
    MoveTo(40, 10);
    Up(40, 10);
    EXPECT_EQ(Journal(),
              (Lines{"A enter", "A down", "A begin", "A drag 16", "A drag 10", "A up", "A click", "A end"}));
}

// Hover covers the object under the pointer and its ancestors, so moving between A and its child
// sends A neither an exit nor a second enter.
TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchy) {
    Image* child = Box("Child", a_->gameObject(), 0, 0, 20, 20);
    child->gameObject()->AddComponent<Recorder>();
    MoveTo(50, 50);  // A
    MoveTo(5, 5);    // A's child: A stays entered
    MoveTo(50, 50);  // back to A: only the child exits
    MoveTo(250, 50);
    MoveTo(390, 290);  // nothing
    // With nothing hovered the scroll reaches no handler, so the journal gains no line.
    Pointer(PlatformEvent::Kind::Scroll, 0, 0);
    EXPECT_EQ(Journal(), (Lines{"A enter", "Child enter", "Child exit", "A exit", "B enter", "B exit"}));
    MoveTo(250, 50);
    // No position is set on this event: the scroll goes to B because the last move left the
    // pointer there.
    PlatformEvent s;
    s.kind = PlatformEvent::Kind::Scroll;
    s.scrollDelta = 3;
    EventSystem::Process(s);
    EXPECT_EQ(Journal().back(), "B scroll 3");
}

// The point falls on Icon, which spans 10..30 by 160..180. The search for a handler climbs from
// there to Card, for the press as for the release.
TEST_F(PointerEventsTest, APressOnAChildWithoutHandlersClicksTheParentThatHasOne) {
    Image* card = Box("Card", canvas_->gameObject(), 0, 150, 100, 100);
    card->gameObject()->AddComponent<ClickOnly>();
    Box("Icon", card->gameObject(), 10, 10, 20, 20);
    Down(15, 165);
    Up(15, 165);
    EXPECT_EQ(Journal(), (Lines{"Card click"}));
}

TEST_F(PointerEventsTest, ButtonsClickOnlyWhenInteractable) {
    Image* face = Box("Btn", canvas_->gameObject(), 0, 200, 100, 50);
    auto* button = face->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto click = [&] {
        Down(10, 210);
        Up(10, 210);
    };
    click();
    EXPECT_EQ(clicks, 1);
    // Besides swallowing the click, this switches the state and tints the face at once, without a
    // frame in between.
    button->SetInteractable(false);
    click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(face->stateTint(), button->colors.disabledColor);
    button->SetInteractable(true);
    // A group on an ancestor blocks the button although its own flag is on again.
    auto* group = canvas_->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    click();
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Down(10, 210);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    Up(10, 210);
    EXPECT_EQ(clicks, 2);
    // Press is called directly, without the pointer or a raycast, so this shows that the button
    // itself refuses while inactive.
    button->gameObject()->SetActive(false);
    button->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, TogglesFlipAndSlidersFollowThePointer) {
    Image* box = Box("Toggle", canvas_->gameObject(), 0, 200, 50, 50);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = Box("Check", box->gameObject(), 0, 0, 10, 10);
    // The mark covers the point pressed below, so it is taken out of the raycast to let the press
    // land on the box.
    check->raycastTarget = false;
    toggle->graphic = check;
    // Sets a known starting state, so the first click must turn the toggle on.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Down(5, 205);
    Up(5, 205);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->gameObject()->activeSelf());
    toggle->SetIsOn(true);  // no change, no call
    EXPECT_EQ(seen, (std::vector<bool>{true}));

    Image* track = Box("Slider", canvas_->gameObject(), 100, 200, 200, 20);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    // The track spans 100..300 pixels for values 0 to 10. Pixel 150 gives 2.5, rounded to 3; pixel
    // 260 gives 8; pixel 400 is clamped to 10. The release at the same place changes nothing and
    // adds no call.
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Down(150, 210);  // a quarter along
    MoveTo(260, 210);
    MoveTo(400, 210);  // past the end
    Up(400, 210);
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
}
