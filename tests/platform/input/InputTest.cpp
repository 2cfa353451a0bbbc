/*
 * Feeds hand-built event batches to Input, where each Feed call stands for one frame, and checks
 * the state read back afterwards. Down and up flags, pointer movement and scroll last for a single
 * batch, while held state, position and touches carry over to the next. The last test takes the
 * other route: frame hooks pass events to the shared Input::Current(), and the end of the frame
 * clears the one-frame flags.
 */
#include "platform/input/Input.hpp"
#include "platform/input/KeyCodes.hpp"
#include "platform/input/PointerIds.hpp"

#include <gtest/gtest.h>

namespace plat {
namespace {

using K = PlatformEvent::Kind;

PlatformEvent Pointer(K kind, float x, float y, int button = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

PlatformEvent Key(K kind, int key) {
    PlatformEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

PlatformEvent Simple(K kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

TEST(Input, PressDragReleaseAcrossFrames) {
    Input in;
    in.Feed({Pointer(K::PointerMove, 5, 5), Pointer(K::PointerDown, 100, 200)});
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_FALSE(in.PointerUp());
    EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 200));
    EXPECT_EQ(in.PointerDelta(), glm::vec2(0, 0));  // jumping to the press point is not movement
    EXPECT_EQ(in.TouchCount(), 1);

    // Movement adds up over the whole batch: from (100, 200) to (130, 180) is (30, -20), not just
    // the last step of (20, -10).
    in.Feed({Pointer(K::PointerMove, 110, 190), Pointer(K::PointerMove, 130, 180)});
    EXPECT_FALSE(in.PointerDown());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerDelta(), glm::vec2(30, -20));

    in.Feed({});
    EXPECT_EQ(in.PointerDelta(), glm::vec2(0, 0));
    EXPECT_TRUE(in.PointerHeld());

    in.Feed({Pointer(K::PointerUp, 131, 181)});
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.TouchCount(), 0);
    in.Feed({});
    EXPECT_FALSE(in.PointerUp());
}

// Both edges survive when press and release share a batch, so a quick tap is not lost. Held
// reflects only the state after the last event.
TEST(Input, TapWithinOneFrameReportsDownAndUp) {
    Input in;
    in.Feed({Pointer(K::PointerDown, 1, 1), Pointer(K::PointerUp, 1, 1)});
    EXPECT_TRUE(in.PointerDown());
    EXPECT_TRUE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    // A release without a press (the press went to another window) reports nothing.
    in.Feed({Pointer(K::PointerUp, 1, 1, kRightButton)});
    EXPECT_FALSE(in.ButtonUp(kRightButton));
}

// Button 0 drives the pointer position. Other touch buttons are counted and get their own up flag,
// but their moves leave position and delta alone.
TEST(Input, ExtraFingersCountAsTouchesButDoNotMoveThePrimaryPointer) {
    Input in;
    in.Feed({Pointer(K::PointerDown, 10, 10), Pointer(K::PointerDown, 300, 300, TouchButton(1)),
             Pointer(K::PointerDown, 50, 50, kRightButton)});
    EXPECT_EQ(in.TouchCount(), 2);  // the right mouse button is not a finger
    in.Feed({Pointer(K::PointerMove, 320, 320, TouchButton(1))});
    EXPECT_EQ(in.PointerPosition(), glm::vec2(10, 10));
    EXPECT_EQ(in.PointerDelta(), glm::vec2(0, 0));
    in.Feed({Pointer(K::PointerUp, 320, 320, TouchButton(1))});
    EXPECT_TRUE(in.ButtonUp(TouchButton(1)));
    EXPECT_EQ(in.TouchCount(), 1);
}

TEST(Input, KeysAndScroll) {
    Input in;
    // The doubled 'g' in one batch still counts as one press, so a single KeyUp later is enough to
    // end it.
    in.Feed({Key(K::KeyDown, 'g'), Key(K::KeyDown, 'g'), Key(K::KeyDown, Keys::Escape)});
    EXPECT_TRUE(in.KeyDown('g'));
    EXPECT_TRUE(in.KeyHeld('g'));
    EXPECT_TRUE(in.KeyDown(Keys::Escape));
    in.Feed({Key(K::KeyDown, 'g')});  // key repeat
    EXPECT_FALSE(in.KeyDown('g'));
    in.Feed({Key(K::KeyUp, 'g')});
    EXPECT_TRUE(in.KeyUp('g'));
    EXPECT_FALSE(in.KeyHeld('g'));
    EXPECT_TRUE(in.KeyHeld(Keys::Escape));

    PlatformEvent wheel = Simple(K::Scroll);
    wheel.scrollDelta = 1.5f;
    in.Feed({wheel, wheel});
    EXPECT_FLOAT_EQ(in.ScrollDelta(), 3.0f);
    in.Feed({});
    EXPECT_FLOAT_EQ(in.ScrollDelta(), 0.0f);
}

// Losing focus drops held buttons and keys without up flags, so a cancelled press does not look
// like a click. The real releases that come later find nothing held and are ignored too.
TEST(Input, FocusLossReleasesEverythingHeld) {
    Input in;
    in.Feed({Pointer(K::PointerDown, 4, 4), Key(K::KeyDown, 'w')});
    in.Feed({Simple(K::FocusLost)});
    EXPECT_FALSE(in.HasFocus());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_FALSE(in.KeyHeld('w'));
    EXPECT_FALSE(in.PointerUp());
    in.Feed({Simple(K::FocusGained), Pointer(K::PointerUp, 4, 4), Key(K::KeyUp, 'w')});
    EXPECT_TRUE(in.HasFocus());
    EXPECT_FALSE(in.PointerUp());
    EXPECT_FALSE(in.KeyUp('w'));
}

}  // namespace
}  // namespace plat

#include "platform/core/FrameHooks.hpp"

namespace plat {
namespace {

// Hooks and Input::Current() are shared by the whole process, so both are reset at the start and
// again at the end to keep other tests unaffected. The event is visible right after NotifyEvent,
// and RunEndOfFrame ends the down flag but not the hold.
TEST(InputFrameHooks, TheFrameLoopFeedsTheProgramInput) {
    FrameHooks::ResetForTests();
    Input::Current().Reset();
    Input::InstallFrameHooks();
    Input::InstallFrameHooks();  // once only
    PlatformEvent down;
    down.kind = PlatformEvent::Kind::PointerDown;
    down.x = 3;
    down.y = 4;
    FrameHooks::NotifyEvent(down);
    EXPECT_TRUE(Input::Current().PointerDown());
    EXPECT_EQ(Input::Current().TouchCount(), 1);
    FrameHooks::RunEndOfFrame();
    EXPECT_FALSE(Input::Current().PointerDown());
    EXPECT_TRUE(Input::Current().PointerHeld());
    FrameHooks::ResetForTests();
    Input::Current().Reset();
}

}  // namespace
}  // namespace plat
