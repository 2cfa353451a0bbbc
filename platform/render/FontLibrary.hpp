#pragma once
// Text measuring and line layout over one font file (TrueType collections included), opened at each pixel
// size on first use. Needs no display. When no font file can be opened, layout falls back to fixed estimates
// (half the size per narrow character, the full size per wide one) so screens still lay out; drawing then
// shows no glyphs. Owned by a renderer; main thread only.
#include "platform/render/TextStyle.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace plat {

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // lines * lineHeight
    FontMetrics metrics;
};

class FontLibrary {
public:
    // An empty path uses FindDefaultFontPath().
    explicit FontLibrary(std::string path = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Available() const { return available_; }
    const std::string& Path() const { return path_; }

    // The font at a pixel size with the weight set, or nullptr when no font is available.
    _TTF_Font* Font(float size, bool bold);
    FontMetrics Metrics(float size);
    float LineWidth(std::string_view line, float size, bool bold);
    // Splits at "\n" and, with wrapWidth > 0, wraps longer lines between words and between CJK characters
    // (a word wider than the limit is broken between characters).
    TextLayout LayOut(std::string_view text, float size, bool bold, float wrapWidth);

    static int PixelSize(float size);

private:
    std::string path_;
    bool available_ = false;
    bool ttfStarted_ = false;
    std::map<int, _TTF_Font*> fonts_;
};

}  // namespace plat
