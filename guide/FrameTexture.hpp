#pragma once
// The generated pictures of highlight frames: straight RGBA pixels, rows from the bottom, opaque white inside
// the shape and transparent outside (the frame's colour tints it). A circle fills the largest centred disc; a
// rounded rectangle of at least 1 x 1 pixels cuts its corners with the radius rounded half to even.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ore::Lintor {

struct FrameTexture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the bottom

    // Whether the pixel at (column, row from the bottom) is opaque.
    bool Opaque(int column, int row) const {
        return rgba[(static_cast<size_t>(row) * width + column) * 4 + 3] != 0;
    }

    static FrameTexture Circle(int width, int height);
    static FrameTexture RoundedRect(int width, int height, float radius);
    // The corner radius the rounded rectangle uses for `radius`: the nearest integer, ties to even.
    static int RoundedRadius(float radius);
};

}  // namespace ore::Lintor
