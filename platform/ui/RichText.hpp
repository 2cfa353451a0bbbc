#pragma once
// The rich-text subset of labels: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (red, green, blue,
// white, black, yellow, orange, grey) ... </color>; <b> ... </b>; <size=N> ... </size>. Tags nest; a tag left
// open runs to the end of the text. Anything else that looks like a tag (an unknown tag, a closing tag with
// no matching opening, a malformed value) stays in the text as written.
#include "platform/render/Color.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct TextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits the text into runs of one style; neighbouring runs of the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool baseBold);
// "#RRGGBB", "#RRGGBBAA" or a colour name.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace plat
