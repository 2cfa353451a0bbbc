#pragma once
// Reading UTF-8 text one code point at a time: the one decoder every text reader uses (font layout, input
// fields, package scanning, text conversions). A broken sequence (a stray continuation byte, a lead byte
// without its continuation bytes, an over-long form, a surrogate or a value past U+10FFFF) reads as U+FFFD of
// length 1, so a scan always advances and never reads past the text.
#include <cstddef>
#include <string_view>

namespace plat {

struct Utf8Char {
    char32_t codePoint;  // U+FFFD for a broken sequence
    std::size_t length;  // bytes taken, at least 1 inside the text
    bool valid;          // false for a broken sequence
};

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at byte `at` (which must be inside the text).
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Every sequence of the text is well formed.
bool IsValidUtf8(std::string_view text);

// The number of code points, a broken byte counting as one.
std::size_t Utf8Length(std::string_view text);

}  // namespace plat
