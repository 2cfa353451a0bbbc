/*
 * Computes the pixels-per-unit factor, falling back to 1 when the sizes or the set factor are not
 * positive.
 */
#include "platform/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

float CanvasScaler::ComputeScale(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // A 2160x1920 screen against 1080x1920 at match 0.5 has logs 1 and 0, giving 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace plat
