/*
 * Feeds hand-built SDL events to the event translator, then sends some through SDL's own queue to
 * a host window, and checks the PlatformEvents that come out. Small builder functions zero an
 * SDL_Event and fill in the fields a case needs. The first test keeps one translator for its whole
 * length, because the paused state and the finger slots carry over from one event to the next, so
 * the order of its checks matters. The second test drains the queue with PollEvents and hands the
 * result to Input, which covers the path from SDL to game-side queries.
 */
#include "platform/input/Input.hpp"
#include "platform/input/KeyCodes.hpp"
#include "platform/input/PointerIds.hpp"
#include "platform/render/SdlEventTranslator.hpp"
#include "platform/render/SdlHost.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace plat {
namespace {

using K = PlatformEvent::Kind;

SDL_Event Window(Uint8 event, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

// Motion and button events sit in different members of the SDL_Event union, so the type decides
// which one is filled. The button argument is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL reports finger positions as fractions of the window, so x and y run from 0 to 1 here, unlike
// the pixel positions of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

TEST(SdlEventTranslator, TranslatesWindowPointerAndKeyEvents) {
    SdlEventTranslator t;
    std::vector<PlatformEvent> out;
    auto run = [&](const SDL_Event& e) {
        // Clearing first makes at(0) and empty() below speak of this one event. The vector is
        // returned by value, so a later run does not disturb an earlier result.
        out.clear();
        t.Translate(e, 400, 800, out);
        return out;
    };

    EXPECT_EQ(run(Window(SDL_WINDOWEVENT_FOCUS_LOST)).at(0).kind, K::FocusLost);
    EXPECT_EQ(run(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).at(0).kind, K::FocusGained);
    EXPECT_EQ(run(Window(SDL_WINDOWEVENT_MINIMIZED)).at(0).kind, K::Pause);
    EXPECT_TRUE(run(Window(SDL_WINDOWEVENT_MINIMIZED)).empty());  // already paused
    EXPECT_EQ(run(Window(SDL_WINDOWEVENT_RESTORED)).at(0).kind, K::Resume);
    EXPECT_TRUE(run(Window(SDL_WINDOWEVENT_RESTORED)).empty());  // a restore from maximised is no resume
    auto resized = run(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480)).at(0);
    EXPECT_EQ(resized.kind, K::Resized);
    EXPECT_EQ(resized.width, 640);
    EXPECT_EQ(resized.height, 480);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(run(quit).at(0).kind, K::Quit);

    // Mouse: y flipped to a bottom-left origin.
    auto down = run(Mouse(SDL_MOUSEBUTTONDOWN, 10, 700)).at(0);
    EXPECT_EQ(down.kind, K::PointerDown);
    EXPECT_FLOAT_EQ(down.x, 10);
    // The window is 800 high, so 800 - 700 = 100.
    EXPECT_FLOAT_EQ(down.y, 100);
    EXPECT_EQ(down.button, kPrimaryButton);
    EXPECT_EQ(run(Mouse(SDL_MOUSEBUTTONUP, 10, 700, SDL_BUTTON_RIGHT)).at(0).button, kRightButton);
    auto move = run(Mouse(SDL_MOUSEMOTION, 200, 0)).at(0);
    EXPECT_EQ(move.kind, K::PointerMove);
    EXPECT_FLOAT_EQ(move.y, 800);
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch. The finger event
    // arrives as well, so translating both would press twice.
    EXPECT_TRUE(run(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    // A flipped wheel reports the opposite sign, so 2 has to come out as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_FLOAT_EQ(run(wheel).at(0).scrollDelta, -2);

    // Fingers: the first is the primary pointer, a second gets its own button; positions are fractions.
    auto f1 = run(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)).at(0);
    EXPECT_EQ(f1.kind, K::PointerDown);
    EXPECT_EQ(f1.button, kPrimaryButton);
    // 0.25 * 400 = 100 across, and (1 - 0.75) * 800 = 200 up from the bottom.
    EXPECT_FLOAT_EQ(f1.x, 100);
    EXPECT_FLOAT_EQ(f1.y, 200);
    auto f2 = run(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f)).at(0);
    EXPECT_EQ(f2.button, TouchButton(1));
    // The slot is looked up by finger id, so finger 78 keeps the button it was given when it went
    // down.
    EXPECT_EQ(run(Finger(SDL_FINGERMOTION, 78, 0.6f, 0.5f)).at(0).button, TouchButton(1));
    EXPECT_EQ(run(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f)).at(0).button, kPrimaryButton);
    EXPECT_EQ(run(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f)).at(0).button,
              kPrimaryButton);                                           // slot 0 is free again
    EXPECT_TRUE(run(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)).empty());  // never went down

    auto key = run(KeyEvent(SDL_KEYUP, SDLK_g)).at(0);
    EXPECT_EQ(key.kind, K::KeyUp);
    // SDL key codes of printable keys equal their character, while Escape, the arrows and the
    // function keys are expected as Keys constants.
    EXPECT_EQ(key.key, 'g');
    EXPECT_EQ(run(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)).at(0).key, Keys::Escape);
    EXPECT_EQ(run(KeyEvent(SDL_KEYDOWN, SDLK_LEFT)).at(0).key, Keys::Left);
    EXPECT_EQ(run(KeyEvent(SDL_KEYDOWN, SDLK_F1)).at(0).key, Keys::F1);
}

TEST(SdlHost, PollsPushedEventsThroughTheDummyVideoDriver) {
    // SDL reads this variable when its video subsystem starts, so it has to be set before the host
    // is created. The dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto host = CreateSdlHost({"test", 320, 480, false});
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->IsHeadless());
    EXPECT_EQ(host->ScreenWidth(), 320);
    EXPECT_EQ(host->ScreenHeight(), 480);
    std::vector<PlatformEvent> events;
    host->PollEvents(events);  // whatever the window's creation queued
    events.clear();

    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 30, 80);
    SDL_Event key = KeyEvent(SDL_KEYDOWN, SDLK_g);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error.
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    host->PollEvents(events);
    // An assertion rather than an expectation, because the indexing below needs three elements.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, K::PointerDown);
    // 480 - 80 = 400, using the height of the host's own window.
    EXPECT_FLOAT_EQ(events[0].y, 400);
    EXPECT_EQ(events[1].kind, K::KeyDown);
    EXPECT_EQ(events[2].kind, K::Quit);

    Input input;
    input.Feed(events);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.KeyDown('g'));
}

}  // namespace
}  // namespace plat
