#pragma once
// The device screen as the UI sees it: size in pixels (the running host's, 1080 x 1920 without an engine)
// and the safe area (the part of the screen no notch or rounded corner covers; the whole screen unless the
// device, or a test, says otherwise). Pixels with the origin at the bottom-left. The sleep time-out is how
// long the screen stays lit without input, in seconds (-1: never sleep, which is also what a window of ours
// does: the desktop's screen saver stays off while it runs; -2, the default, leaves it to the system). Main
// thread only.
#include "platform/scene/RectTransform.hpp"

#include <optional>

namespace plat {

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    // nullopt: the whole screen.
    static void SetSafeArea(std::optional<Rect> area);
    // Overrides the host's size (tests that run without a host, or want another size).
    static void SetSizeOverride(std::optional<glm::ivec2> size);
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);
};

}  // namespace plat
