#pragma once
// The blanks every text reader of the game trims and splits at: space, tab, line feed, carriage return, form
// feed and vertical tab (the ASCII white space; no locale is consulted).
#include <string_view>

namespace plat {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without its leading and trailing blanks.
constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace plat
