#pragma once
// The pointer and key state the game reads during a frame. Each frame's platform events are applied in step 1
// of the frame; everything read afterwards in that frame sees the same answers. "This frame"
// flags (Down, Up) hold for exactly the frame whose events carried them; a press and release within one frame
// report both Down and Up, and Held is then false. Losing focus releases every held button and key (the
// releases are not reported as Up), so nothing stays stuck while the window is away.
//
// Input::Current() is the program's one instance; the frame loop feeds it (every platform event as it is
// dispatched, the this-frame flags cleared at the end of each frame) through hooks installed on its first use
// or by InstallFrameHooks(). Tests may Feed their own instances.
#include "platform/core/PlatformEvent.hpp"

#include <glm/vec2.hpp>

#include <set>
#include <string>
#include <vector>

namespace plat {

class Input {
public:
    static Input& Current();
    // Hooks Current() into the frame loop (FrameHooks). Calling it again re-installs it once, also after
    // FrameHooks::ResetForTests.
    static void InstallFrameHooks();

    // Starts a new frame: clears the this-frame flags, then applies the events in order.
    void Feed(const std::vector<PlatformEvent>& events);
    // The two halves of Feed, for a loop that applies events one by one.
    void BeginFrame();
    void Apply(const PlatformEvent& event);

    // The primary pointer (left mouse button or first finger), in screen pixels, origin bottom-left.
    bool PointerDown() const { return ButtonDown(0); }       // went down this frame
    bool PointerUp() const { return ButtonUp(0); }           // went up this frame
    bool PointerHeld() const { return ButtonHeld(0); }       // is down now
    glm::vec2 PointerPosition() const { return position_; }  // last known position (also while hovering)
    glm::vec2 PointerDelta() const { return position_ - frameStartPosition_; }  // movement this frame

    // Any pointer button (see PointerIds.hpp).
    bool ButtonDown(int button) const { return pressed_.count(button) > 0; }
    bool ButtonUp(int button) const { return released_.count(button) > 0; }
    bool ButtonHeld(int button) const { return held_.count(button) > 0; }

    // Pointers held now: fingers on the screen; a held left mouse button counts as one finger.
    int TouchCount() const;
    // Scroll wheel movement this frame (positive away from the user).
    float ScrollDelta() const { return scroll_; }

    // Keys (see KeyCodes.hpp): pressed this frame, released this frame, held now.
    bool KeyDown(int key) const { return keysPressed_.count(key) > 0; }
    bool KeyUp(int key) const { return keysReleased_.count(key) > 0; }
    bool KeyHeld(int key) const { return keysHeld_.count(key) > 0; }

    // The text typed this frame (TextInput events, in order), UTF-8.
    const std::string& TypedText() const { return typed_; }

    bool HasFocus() const { return focused_; }

    // Forgets everything (tests, or a new session of the frame loop).
    void Reset();

private:
    glm::vec2 position_{0, 0};
    glm::vec2 frameStartPosition_{0, 0};
    std::set<int> pressed_, released_, held_;
    std::set<int> keysPressed_, keysReleased_, keysHeld_;
    float scroll_ = 0;
    std::string typed_;
    bool focused_ = true;
};

}  // namespace plat
