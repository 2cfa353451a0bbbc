#pragma once
// What the host (an SDL window, or a test driving the headless loop) reports at the start of a frame.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct PlatformEvent {
    enum class Kind {
        FocusGained,
        FocusLost,
        Pause,
        Resume,
        Quit,
        PointerDown,
        PointerUp,
        PointerMove,
        Scroll,
        KeyDown,
        KeyUp,
        Resized,
        TextInput,  // text typed (after the keyboard layout and any input method), in UTF-8
    };
    PlatformEvent() = default;
    PlatformEvent(Kind k) : kind(k) {}  // NOLINT: implicit, so that {Kind::Quit} names an event of that kind

    Kind kind = Kind::Quit;
    float x = 0;  // pointer position in screen pixels, origin bottom-left (UI space)
    float y = 0;
    int button = 0;         // pointer button (0 = primary / touch)
    float scrollDelta = 0;  // Scroll: positive away from the user
    int key = 0;            // KeyDown/KeyUp: the lower-case character for letters and digits, else a key code
    int width = 0;          // Resized: new screen size in pixels
    int height = 0;
    std::string text;  // TextInput
};

// A source of platform events, polled once per frame by the frame loop.
class IPlatformHost {
public:
    virtual ~IPlatformHost() = default;
    // Appends the events that arrived since the last poll.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    virtual bool IsHeadless() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
};

}  // namespace plat
