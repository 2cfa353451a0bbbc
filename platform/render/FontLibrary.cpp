/*
 * Opens one font file at the pixel sizes asked for, measures text with it and breaks text into
 * lines. Font is the gateway: it returns a cached TTF_Font, or null, upon which Metrics and
 * LineWidth fall back to estimates. LayOut builds on those two, so it yields lines and a height
 * even without a font.
 */
#include "platform/render/FontLibrary.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Utf8.hpp"
#include "platform/render/FontLocator.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// Wide characters (CJK, full-width forms): a line may break before or after any of them.
bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

}  // namespace

// The probe at size 16 decides once whether text can be drawn, and stays in the cache as the font
// for that size.
FontLibrary::FontLibrary(std::string path) : path_(path.empty() ? FindDefaultFontPath() : std::move(path)) {
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
        if (!path_.empty()) {
            if (TTF_Font* probe = TTF_OpenFont(path_.c_str(), 16)) {
                fonts_[16] = probe;
                available_ = true;
            }
        }
    }
    if (!available_)
        Log::Error("[Render] no usable font{}{}; text is measured by estimate and not drawn",
                   path_.empty() ? "" : " at ", path_);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

int FontLibrary::PixelSize(float size) {
    // Nearby sizes share a cache entry: 15.6 and 16.2 both become 16, and 0 becomes 1.
    return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

// Regular and bold share one TTF_Font per pixel size, so the style of a returned pointer holds
// only until the next call for that size with the other style. A size that fails to open is not
// cached and is tried again on the next call.
TTF_Font* FontLibrary::Font(float size, bool bold) {
    if (!available_) return nullptr;
    const int px = PixelSize(size);
    auto it = fonts_.find(px);
    if (it == fonts_.end()) {
        TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
        if (!f) return nullptr;
        it = fonts_.emplace(px, f).first;
    }
    const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(it->second) != style) TTF_SetFontStyle(it->second, style);
    return it->second;
}

FontMetrics FontLibrary::Metrics(float size) {
    FontMetrics m;
    if (TTF_Font* f = Font(size, false)) {
        m.ascent = static_cast<float>(TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative offset below the baseline; it is stored here as
        // a positive distance.
        m.descent = static_cast<float>(-TTF_FontDescent(f));
        m.lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    } else {
        const float px = static_cast<float>(PixelSize(size));
        m.ascent = px * 0.95f;
        m.descent = px * 0.25f;
        m.lineHeight = px * 1.2f;
    }
    return m;
}

float FontLibrary::LineWidth(std::string_view line, float size, bool bold) {
    if (line.empty()) return 0;
    if (TTF_Font* f = Font(size, bold)) {
        int w = 0, h = 0;
        // A string_view need not end in a null, which TTF_SizeUTF8 requires, so the line is
        // copied.
        const std::string text(line);
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
        return 0;
    }
    const float px = static_cast<float>(PixelSize(size));
    float w = 0;
    for (size_t i = 0; i < line.size();) {
        const Utf8Char c = DecodeUtf8(line, i);
        // At size 20 a wide character counts 20 and any other 10.
        w += IsWide(c.codePoint) ? px : px * 0.5f;
        i += c.length;
    }
    return w;
}

// Greedy wrapping within each newline-separated paragraph; a wrapWidth of 0 or less turns wrapping
// off. Empty text still gives one empty line, and "a\n" gives two.
TextLayout FontLibrary::LayOut(std::string_view text, float size, bool bold, float wrapWidth) {
    TextLayout out;
    out.metrics = Metrics(size);
    auto push = [&](std::string_view line) {
        // Trailing blanks at a wrap point take no room.
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        TextLine l{std::string(line), LineWidth(line, size, bold)};
        out.width = std::max(out.width, l.width);
        out.lines.push_back(std::move(l));
    };
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth <= 0 || LineWidth(para, size, bold) <= wrapWidth) {
            push(para);
        } else {
            size_t lineStart = 0;
            size_t lastBreak = 0;  // a position in para where the current line may end (0 = none yet)
            size_t i = 0;
            while (i < para.size()) {
                const Utf8Char c = DecodeUtf8(para, i);
                const size_t n = c.length;
                const char32_t cp = c.codePoint;
                const bool wide = IsWide(cp);
                if (wide && i > lineStart) lastBreak = i;  // may break before a wide character
                const std::string_view candidate = para.substr(lineStart, i + n - lineStart);
                // Blanks may overhang, since push trims them. Requiring i > lineStart leaves at
                // least one character on a line, so the loop advances even when wrapWidth is
                // narrower than a character.
                if (cp != ' ' && i > lineStart && LineWidth(candidate, size, bold) > wrapWidth) {
                    // Without a break point the word is split before the character that overflows.
                    // With estimated widths at size 20 and wrapWidth 50, "aaa bbb" reaches 60 at
                    // the second b; lastBreak is 4, so the lines are "aaa" and "bbb".
                    const size_t cut = lastBreak > lineStart ? lastBreak : i;
                    push(para.substr(lineStart, cut - lineStart));
                    lineStart = cut;
                    while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
                    lastBreak = 0;
                    // Characters after the cut are measured again as the start of the new line.
                    i = lineStart;
                    continue;
                }
                i += n;
                if (cp == ' ' || wide) lastBreak = i;  // may break after a blank or a wide character
            }
            if (lineStart < para.size()) push(para.substr(lineStart));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    out.height = out.metrics.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace plat
