/*
 * Keeps the visible width constant by dividing a fixed width by the screen's aspect, then writes
 * the result to the main camera.
 */
#include "world/CameraOrthographicSize.hpp"

#include "framework/startup/Environment.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Screen.hpp"

namespace ore {

float CameraOrthographicSize::SizeFor(int width, int height) {
    // 10.6 world units tall at the reference: the reference width in world units is 10.6 * 1080 / 1920.
    constexpr double kWidthAtReference = 10.6 * REFERENCE_RESOLUTION_WIDTH / REFERENCE_RESOLUTION_HEIGHT;
    // The casts avoid integer division, which would give 0 for a portrait screen. At 1080 x 2400
    // the aspect is 0.45 and the size 13.25.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return static_cast<float>(kWidthAtReference / static_cast<double>(aspect));
}

void CameraOrthographicSize::AdjustScreen() {
    plat::Camera* camera = Environment::MainCamera();
    if (!camera || plat::Screen::height() <= 0) return;
    camera->orthographicSize = SizeFor(plat::Screen::width(), plat::Screen::height());
}

}  // namespace ore
