/*
 * Decodes one sequence at a time and builds the validity check and the count on that decoder. Both
 * loops step by the returned length, which is at least 1, so they end on any input.
 */
#include "platform/core/Utf8.hpp"

namespace plat {

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    constexpr Utf8Char broken{kReplacementCharacter, 1, false};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;  // the smallest code point of this length (shorter forms are over-long)
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, least = 0x10000;
    } else {
        return broken;
    }
    // Checked before any continuation byte is read; the subtraction cannot wrap because `at` is
    // inside the text.
    if (text.size() - at < length) return broken;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return broken;
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return broken;
    return {cp, length, true};
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8(text, i);
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // A cut-off E2 82 counts as two, one for each broken byte.
    for (std::size_t i = 0; i < text.size(); ++count) i += DecodeUtf8(text, i).length;
    return count;
}

}  // namespace plat
