/*
 * Turns tagged label text into styled runs in one left-to-right scan. The parser keeps a stack of
 * open tags; plain text between tags is appended with the style that the stack gives at that
 * moment, laid over the caller's base style. A tag that is recognised only changes the stack,
 * while one that is refused goes back through the same append path as literal text. ParseColor
 * serves the colour tag and can also be called alone.
 */
#include "platform/ui/RichText.hpp"

#include <cctype>
#include <charconv>

namespace plat {

namespace {

// Succeeds only if the number uses up the whole view, so "1G" is refused instead of being read as
// 1. An empty view is refused too.
std::optional<int> Hex(std::string_view s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

enum class TagKind { Color, Bold, Size };

// One open tag. Only the member that matches kind is read; the others hold fillers.
struct Style {
    TagKind kind;
    Color color;
    float size;
    bool bold;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
    // The size test keeps a lone quote, which is both front and back, from being cut.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        // Alpha starts opaque, so the six-digit form need not set it.
        uint8_t c[4] = {0, 0, 0, 255};
        // Seven characters give pairs at offsets 1, 3 and 5; nine add the alpha pair at 7.
        for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
            auto h = Hex(v.substr(1 + i * 2, 2));
            if (!h) return std::nullopt;
            c[i] = static_cast<uint8_t>(*h);
        }
        return Color::Bytes(c[0], c[1], c[2], c[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : names) {
        if (n.name == v) return n.color;
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    std::vector<Style> stack;
    // Replays the open tags from outermost to innermost, so the latest colour or size wins and
    // closing it brings back the one around it.
    auto current = [&]() -> TextRun {
        TextRun r{"", baseColor, baseSize, baseBold};
        for (const Style& s : stack) {
            if (s.kind == TagKind::Color) r.color = s.color;
            if (s.kind == TagKind::Size) r.size = s.size;
            if (s.kind == TagKind::Bold) r.bold = true;
        }
        return r;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun style = current();
        // Extends the last run when the style is unchanged, so "a<b></b>b" yields one run, "ab".
        if (!runs.empty() && runs.back().color == style.color && runs.back().size == style.size &&
            runs.back().bold == style.bold) {
            runs.back().text += piece;
            return;
        }
        style.text = std::string(piece);
        runs.push_back(std::move(style));
    };
    // Pops the innermost open tag of the kind; false when none is open.
    auto close = [&](TagKind kind) {
        // The match need not be on top: in "<b><color=red>x</b>y" the bold entry is taken from
        // under the colour, and y stays red.
        for (size_t i = stack.size(); i-- > 0;) {
            if (stack[i].kind == kind) {
                stack.erase(stack.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    };

    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        const size_t gt = text.find('>', lt + 1);
        if (gt == std::string_view::npos) {
            append(text.substr(lt));
            break;
        }
        const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool ok = false;
        if (tag == "b") {
            stack.push_back({TagKind::Bold, {}, 0, true});
            ok = true;
        } else if (tag == "/b") {
            ok = close(TagKind::Bold);
        } else if (tag == "/color") {
            ok = close(TagKind::Color);
        } else if (tag == "/size") {
            ok = close(TagKind::Size);
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseColor(tag.substr(6))) {
                stack.push_back({TagKind::Color, *c, 0, false});
                ok = true;
            }
        } else if (tag.starts_with("size=")) {
            std::string_view v = tag.substr(5);
            float size = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), size);
            // The number must fill the value and be positive, so "12px" and "0" leave the tag as
            // text.
            if (r.ec == std::errc() && r.ptr == v.data() + v.size() && size > 0) {
                stack.push_back({TagKind::Size, {}, size, false});
                ok = true;
            }
        }
        // Includes both angle brackets, so the refused tag reads exactly as typed.
        if (!ok) append(text.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    return runs;
}

}  // namespace plat
