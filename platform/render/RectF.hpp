#pragma once
// An axis-aligned rectangle in screen pixels: (x, y) is its bottom-left corner, y grows upwards (the UI's
// space, origin at the bottom-left of the screen).
#include <algorithm>

namespace plat {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
    // The overlap of two rectangles (empty, at the first one's corner, when they do not meet).
    constexpr RectF Intersect(const RectF& o) const {
        const float l = std::max(x, o.x), b = std::max(y, o.y);
        const float r = std::min(Right(), o.Right()), t = std::min(Top(), o.Top());
        if (r <= l || t <= b) return {x, y, 0, 0};
        return {l, b, r - l, t - b};
    }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace plat
