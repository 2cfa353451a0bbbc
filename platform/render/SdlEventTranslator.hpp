#pragma once
// Turns SDL events into PlatformEvents: window focus and minimising (minimised = Pause, restored = Resume),
// the app entering background/foreground, quit, mouse buttons/motion/wheel, fingers, keys and resizes.
// Pointer positions are flipped to the bottom-left origin. Fingers get touch slots (PointerIds.hpp): the
// first finger down is the primary pointer (button 0), the same as the left mouse button; SDL's mouse events
// synthesised from touches are dropped, so a touch is reported once. Keeps finger slots and the minimised
// state between events, so one translator serves one window.
#include "platform/core/PlatformEvent.hpp"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

namespace plat {

class SdlEventTranslator {
public:
    // `width` and `height`: the window's size in pixels now (touch positions are given by SDL as fractions).
    void Translate(const SDL_Event& event, int width, int height, std::vector<PlatformEvent>& out);

private:
    int SlotFor(int64_t finger, bool allocate);
    std::map<int64_t, int> fingerSlots_;
    bool minimized_ = false;
};

}  // namespace plat
