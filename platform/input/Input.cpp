/*
 * Folds platform events into the state the game reads. Apply updates what is held and adds to this
 * frame's sets, scroll and text; BeginFrame empties those but keeps what is held and the pointer
 * position. For the shared instance, one hook calls Apply for each event and another calls
 * BeginFrame at the end of the frame, while Feed does both in one call.
 */
#include "platform/input/Input.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/input/PointerIds.hpp"

namespace plat {

namespace {
// Hook ids, with 0 for not installed. They sit outside the class, so Reset leaves the hooks in
// place.
int eventHook = 0, endHook = 0;
}  // namespace

Input& Input::Current() {
    static Input instance;
    // The first reader makes sure the frame loop keeps it fed.
    if (eventHook == 0) InstallFrameHooks();
    return instance;
}

void Input::InstallFrameHooks() {
    // The old hooks go first; otherwise a second call would apply each event twice.
    if (eventHook) FrameHooks::Remove(eventHook);
    if (endHook) FrameHooks::Remove(endHook);
    eventHook = FrameHooks::AddEventListener([](const PlatformEvent& e) { Current().Apply(e); });
    endHook = FrameHooks::AddEndOfFrame([] { Current().BeginFrame(); });
}

void Input::Feed(const std::vector<PlatformEvent>& events) {
    BeginFrame();
    for (const auto& e : events) Apply(e);
}

void Input::BeginFrame() {
    pressed_.clear();
    released_.clear();
    keysPressed_.clear();
    keysReleased_.clear();
    scroll_ = 0;
    typed_.clear();
    // PointerDelta measures from here, so several moves in one frame add up to one movement.
    frameStartPosition_ = position_;
}

void Input::Apply(const PlatformEvent& e) {
    using K = PlatformEvent::Kind;
    const bool primary = e.button == kPrimaryButton;
    switch (e.kind) {
        case K::PointerDown:
            if (primary) position_ = {e.x, e.y};
            // If the pointer was last at (10, 10) and a finger lands at (300, 200), the delta is 0
            // rather than (290, 190). A repeated down while held keeps the old start.
            if (primary && !held_.count(e.button)) frameStartPosition_ = position_;  // a press is not a drag
            pressed_.insert(e.button);
            held_.insert(e.button);
            break;
        case K::PointerUp:
            if (primary) position_ = {e.x, e.y};
            // Only a button still held reports Up, so a release arriving after focus loss is
            // dropped.
            if (held_.erase(e.button)) released_.insert(e.button);
            break;
        case K::PointerMove:
            if (primary) position_ = {e.x, e.y};
            break;
        case K::Scroll:
            scroll_ += e.scrollDelta;
            break;
        case K::KeyDown:
            if (!keysHeld_.count(e.key)) keysPressed_.insert(e.key);  // key repeat is not a new press
            keysHeld_.insert(e.key);
            break;
        case K::KeyUp:
            if (keysHeld_.erase(e.key)) keysReleased_.insert(e.key);
            break;
        case K::FocusLost:
        case K::Pause:
            // Pause releases everything too but leaves the focus flag alone.
            if (e.kind == K::FocusLost) focused_ = false;
            held_.clear();
            keysHeld_.clear();
            break;
        case K::FocusGained:
            focused_ = true;
            break;
        case K::TextInput:
            typed_ += e.text;
            break;
        case K::Resume:
        case K::Quit:
        case K::Resized:
            break;
    }
}

int Input::TouchCount() const {
    int n = 0;
    // Held buttons that are neither primary nor extra touches, such as other mouse buttons, are
    // not counted.
    for (int b : held_)
        if (b == kPrimaryButton || IsExtraTouchButton(b)) ++n;
    return n;
}

void Input::Reset() {
    *this = Input();
}

}  // namespace plat
