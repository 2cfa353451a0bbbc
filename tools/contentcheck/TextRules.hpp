#pragma once
// The text forms that sheet fields hold, checked the way the game's readers will read them: big-number amounts
// ("1.5K", "20", "3AB"), whole numbers, miner amounts ("1#2"), asset keys, and call strings ("Name(a, b)").
// Pure functions, no state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ore::contentcheck {

// Big-number text: an optional minus, digits, an optional fraction, then an optional unit of the unit table
// (K, M, B, T or two letters AA..ZZ, any letter case). No exponent form, no separators, no blanks inside.
bool IsBigNumberText(std::string_view text);
// The value of a big-number text as a double (for comparisons only); nullopt when the text is not one.
std::optional<double> BigNumberValue(std::string_view text);

// A whole decimal number that fits a signed 64-bit integer; digits only (a leading minus when allowed).
bool IsWholeNumber(std::string_view text, bool allowNegative = false);
std::optional<std::int64_t> WholeNumberValue(std::string_view text);

// A miner amount: a count, "#" and a level or level offset ("1#0", "1#2", "2#-1").
bool IsMinerAmount(std::string_view text);

// An asset key or location taken from data: [A-Za-z0-9_./-] only, no "..", not absolute.
bool IsAssetKey(std::string_view text);

// A parsed call string, as the game parses it: a word name, then everything between the first "(" and the last
// ")"; the argument text is split at commas, empty pieces dropped, each piece trimmed.
struct CallString {
    std::string name;
    std::vector<std::string> args;
    std::string argsRaw;  // the arguments joined by ","
};
std::optional<CallString> ParseCall(std::string_view text);

}  // namespace ore::contentcheck
