/*
 * Turns the label's text into styled runs and draws them. A single run goes straight to the
 * renderer, which gets the wrap and alignment settings; several runs are cut into lines of
 * measured pieces and placed by hand, because each piece is a separate draw call. Font sizes are
 * scaled by the root canvas before measuring, so the layout works in the same units as the
 * rectangle.
 */
#include "platform/ui/Label.hpp"

#include <algorithm>

#include "platform/ui/Canvas.hpp"

namespace plat {

std::vector<TextRun> Label::Runs() const {
    if (!richText) return {TextRun{text, color, fontSize, bold}};
    return ParseRichText(text, color, fontSize, bold);
}

std::string Label::PlainText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.text;
    return out;
}

void Label::Draw(Renderer& renderer, const RectF& rect, Color tint) {
    const int a = static_cast<int>(alignment);
    // The enum goes row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives Right and 5 /
    // 3 = 1 gives Middle.
    const HAlign h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
    const VAlign v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
    // Runs carry their own colour (this label's colour unless a tag changed it); the state tint and the
    // groups' alpha (already in `tint`'s alpha) apply to every run alike.
    Color extra = stateTint();
    // `tint` already contains this label's alpha, so it is divided out before the runs multiply
    // their own back in. With label alpha 0.5 and tint alpha 0.25 the factor is 0.5. Zero alpha
    // would divide by zero, so it hides all runs instead.
    extra.a = color.a > 0 ? tint.a / color.a : 0;
    std::vector<TextRun> runs = Runs();
    if (runs.empty()) return;
    // Sizes are in canvas units; the screen-space canvas's scaler maps them to pixels as it does the
    // rectangles.
    const Canvas* c = canvas();
    const Canvas* root = c ? c->rootCanvas() : nullptr;
    const float k = root ? root->scaleFactor() : 1.0f;
    auto styleOf = [&](const TextRun& r) {
        TextStyle s;
        s.size = r.size * k;
        s.bold = r.bold;
        s.color = r.color * extra;
        s.hAlign = h;
        s.vAlign = v;
        s.wrap = wrap;
        return s;
    };
    if (runs.size() == 1) {
        renderer.DrawText(runs[0].text, rect, styleOf(runs[0]));
        return;
    }
    // Several styles: split into lines of pieces, measure, then place each piece.
    struct Piece {
        std::string text;
        TextStyle style;
        glm::vec2 size;
    };
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& r : runs) {
        size_t start = 0;
        while (true) {
            size_t nl = r.text.find('\n', start);
            std::string part = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                TextStyle s = styleOf(r);
                // Each piece gets its own tight rectangle below, so wrapping or aligning again
                // would shift it.
                s.wrap = false;
                s.hAlign = HAlign::Left;
                s.vAlign = VAlign::Bottom;
                lines.back().push_back(Piece{part, s, renderer.MeasureText(part, s)});
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    std::vector<float> heights;
    float total = 0;
    for (auto& line : lines) {
        // Starts from the label's own size, so an empty line between two "\n" still takes up
        // height.
        float lh = renderer.GetFontMetrics(fontSize * k).lineHeight;
        for (auto& p : line) lh = std::max(lh, renderer.GetFontMetrics(p.style.size).lineHeight);
        heights.push_back(lh);
        total += lh;
    }
    // y grows upwards here and `top` is the upper edge of the block: with rect.y 0, height 100 and
    // total 40, Middle gives 70, leaving 30 above and below.
    float top = v == VAlign::Top      ? rect.Top()
                : v == VAlign::Middle ? rect.y + (rect.h + total) / 2
                                      : rect.y + total;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = 0;
        for (auto& p : lines[i]) width += p.size.x;
        float x = h == HAlign::Left     ? rect.x
                  : h == HAlign::Center ? rect.x + (rect.w - width) / 2
                                        : rect.Right() - width;
        const float baseY = top - heights[i];
        for (auto& p : lines[i]) {
            renderer.DrawText(p.text, RectF{x, baseY, p.size.x + 1, heights[i]}, p.style);
            x += p.size.x;
        }
        top -= heights[i];
    }
}

}  // namespace plat
