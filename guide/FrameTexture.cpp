/*
 * Rasterises frame shapes pixel by pixel: Blank gives a transparent picture, and Fill turns the
 * pixels that pass the shape test opaque white.
 */
#include "guide/FrameTexture.hpp"

#include <algorithm>
#include <cmath>

namespace ore::Lintor {

namespace {
FrameTexture Blank(int w, int h) {
    FrameTexture t;
    t.width = w;
    t.height = h;
    t.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    return t;
}
void Fill(FrameTexture& t, int j, int i) {
    uint8_t* p = &t.rgba[(static_cast<size_t>(i) * t.width + j) * 4];
    p[0] = p[1] = p[2] = p[3] = 255;
}
}  // namespace

// Negative sizes become 0, which gives an empty picture.
FrameTexture FrameTexture::Circle(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    FrameTexture t = Blank(w, h);
    const float limit = std::min(w, h) / 2.0f;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            if (std::hypot(i - h / 2.0f, j - w / 2.0f) <= limit) Fill(t, j, i);
    return t;
}

int FrameTexture::RoundedRadius(float radius) {
    // nearbyint follows the current rounding mode; by default 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(radius));
}

FrameTexture FrameTexture::RoundedRect(int w, int h, float radius) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    FrameTexture t = Blank(w, h);
    const int r = std::max(RoundedRadius(radius), 0);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // -1 marks a pixel outside the corner squares, which is filled without a distance
            // test.
            float cx = -1, cy = -1;
            if (i < r && j < r)
                cx = r, cy = r;
            else if (i < r && j >= w - r)
                cx = w - r - 1, cy = r;
            else if (i >= h - r && j < r)
                cx = r, cy = h - r - 1;
            else if (i >= h - r && j >= w - r)
                cx = w - r - 1, cy = h - r - 1;
            // With r = 2, pixel (0, 0) lies 2.83 from the centre (2, 2) and is cut.
            if (cx >= 0 && std::hypot(j - cx, i - cy) > r) continue;
            Fill(t, j, i);
        }
    }
    return t;
}

}  // namespace ore::Lintor
