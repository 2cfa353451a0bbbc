#pragma once
// How a text is drawn or measured: pixel size, colour, weight, alignment in its box and wrapping.
#include "platform/render/Color.hpp"

namespace plat {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;  // font size in pixels (the font's em height)
    Color color = Color::White();
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Wrap lines longer than the box width (between words, and between any two CJK characters). Explicit
    // "\n" always breaks.
    bool wrap = false;
};

// Vertical measures of the font at a size, in pixels; a line box is lineHeight tall with the baseline
// `ascent` below its top.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;  // positive: how far glyphs reach below the baseline
    float lineHeight = 0;
};

}  // namespace plat
