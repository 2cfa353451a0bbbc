/*
 * Turns one SDL event into at most one PlatformEvent appended to the output, and drops event types
 * it has no case for. Positions are flipped from SDL's top-left origin to a bottom-left one using
 * the height passed in, so that must be the current size. The minimised flag and the
 * finger-to-slot map carry over between calls, so one translator has to see the whole event stream
 * in order.
 */
#include "platform/render/SdlEventTranslator.hpp"

#include "platform/input/PointerIds.hpp"

#include <SDL.h>

namespace plat {
namespace {

PlatformEvent Make(PlatformEvent::Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return kPrimaryButton;
        case SDL_BUTTON_RIGHT:
            return kRightButton;
        case SDL_BUTTON_MIDDLE:
            return kMiddleButton;
        default:
            // SDL numbers the first side button 4 and the second 5, giving 3 and 4 here.
            return 3 + (sdlButton - SDL_BUTTON_X1);  // side buttons: 3, 4
    }
}

}  // namespace

// Gives each finger that is down a small number, since SDL's finger ids can be arbitrary large
// values. A finger keeps its slot until it lifts; only a press may allocate one, and other events
// for an unknown finger get -1.
int SdlEventTranslator::SlotFor(int64_t finger, bool allocate) {
    auto it = fingerSlots_.find(finger);
    if (it != fingerSlots_.end()) return it->second;
    if (!allocate) return -1;
    int slot = 0;
    // Finds the lowest free slot: with 0 and 2 in use, 0 is taken and 1 is free. The break skips
    // the loop's increment, so slot still holds the free number afterwards.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (const auto& [f, s] : fingerSlots_)
            if (s == slot) taken = true;
        if (!taken) break;
    }
    fingerSlots_[finger] = slot;
    return slot;
}

void SdlEventTranslator::Translate(const SDL_Event& ev, int width, int height,
                                   std::vector<PlatformEvent>& out) {
    using K = PlatformEvent::Kind;
    const float h = static_cast<float>(height);
    switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back(Make(K::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(Make(K::Pause));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(Make(K::Resume));
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(Make(K::FocusGained));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back(Make(K::FocusLost));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs each Pause with one Resume: repeated minimise events send a
                    // single Pause, and maximising a window that was not minimised sends no
                    // Resume.
                    if (!minimized_) out.push_back(Make(K::Pause));
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized_) out.push_back(Make(K::Resume));
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    PlatformEvent e = Make(K::Resized);
                    e.width = ev.window.data1;
                    e.height = ev.window.data2;
                    out.push_back(e);
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report touches as mouse events. The finger cases below handle those
            // touches, so letting these through would deliver each press twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            PlatformEvent e = Make(ev.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp);
            e.x = static_cast<float>(ev.button.x);
            // With a height of 1920, an SDL y of 100 becomes 1820.
            e.y = h - static_cast<float>(ev.button.y);
            e.button = MouseButton(ev.button.button);
            out.push_back(e);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            PlatformEvent e = Make(K::PointerMove);
            e.x = static_cast<float>(ev.motion.x);
            e.y = h - static_cast<float>(ev.motion.y);
            // Mouse moves carry the primary button whichever buttons are held.
            e.button = kPrimaryButton;
            out.push_back(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            PlatformEvent e = Make(K::Scroll);
            float delta = ev.wheel.preciseY;
            // A flipped direction means SDL reports the values with the opposite sign, so negating
            // restores the usual one.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            e.scrollDelta = delta;
            e.x = static_cast<float>(ev.wheel.mouseX);
            e.y = h - static_cast<float>(ev.wheel.mouseY);
            out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool down = ev.type == SDL_FINGERDOWN;
            const int slot = SlotFor(static_cast<int64_t>(ev.tfinger.fingerId), down);
            if (slot < 0) break;  // a finger we never saw go down
            PlatformEvent e = Make(down                      ? K::PointerDown
                                   : ev.type == SDL_FINGERUP ? K::PointerUp
                                                             : K::PointerMove);
            // Finger positions are fractions of the window: x = 0.25 at a width of 1080 gives 270,
            // and y = 0.25 at a height of 1920 gives 1440.
            e.x = ev.tfinger.x * static_cast<float>(width);
            e.y = (1.0f - ev.tfinger.y) * h;
            e.button = TouchButton(slot);
            out.push_back(e);
            // Released only after the event has used the slot. The next finger down can then take
            // the number again, while fingers still down keep theirs.
            if (ev.type == SDL_FINGERUP) fingerSlots_.erase(static_cast<int64_t>(ev.tfinger.fingerId));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            PlatformEvent e = Make(ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp);
            // The value is SDL's keycode, which follows the keyboard layout rather than the
            // physical key position.
            e.key = static_cast<int>(ev.key.keysym.sym);
            out.push_back(e);
            break;
        }
        case SDL_TEXTINPUT: {
            PlatformEvent e = Make(K::TextInput);
            e.text = ev.text.text;
            out.push_back(e);
            break;
        }
        default:
            break;
    }
}

}  // namespace plat
