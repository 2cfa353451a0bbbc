/*
 * Answers screen queries from file-level state, where an override that has been set wins over the
 * running engine's host. Nothing is cached from the host, so a change of its size shows at the
 * next call.
 */
#include "platform/ui/Screen.hpp"

#include "platform/scene/Engine.hpp"

namespace plat {

namespace {
std::optional<Rect> gSafeArea;
std::optional<glm::ivec2> gSize;

glm::ivec2 Size() {
    if (gSize) return *gSize;
    if (Engine* e = Engine::Current()) return {e->Host().ScreenWidth(), e->Host().ScreenHeight()};
    return {1080, 1920};
}
}  // namespace

int Screen::width() {
    return Size().x;
}
int Screen::height() {
    return Size().y;
}

// The fallback goes through Size(), so a size override also changes the default safe area.
Rect Screen::safeArea() {
    if (gSafeArea) return *gSafeArea;
    glm::ivec2 s = Size();
    return Rect{0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    gSafeArea = area;
}
void Screen::SetSizeOverride(std::optional<glm::ivec2> size) {
    gSize = size;
}

namespace {
int gSleepTimeout = Screen::SystemSetting;
}
int Screen::sleepTimeout() {
    return gSleepTimeout;
}
// Only stores the value for sleepTimeout() to return.
void Screen::SetSleepTimeout(int seconds) {
    gSleepTimeout = seconds;
}

}  // namespace plat
