#pragma once
// The text forms that sheet fields hold, read with the game's own readers where the game has one: amounts are
// big numbers as BNumber::Parse reads them, written in units as the game writes them ("1.5K", "20", "3AB";
// the exponent form is what the game falls back to past its unit table, never what a sheet should hold).
// Counts are plain whole numbers (digits only), miner amounts are "count#level". Pure functions, no state.
#include "framework/core/BNumber.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ore::contentcheck {

// The amount of a big-number text, or nullopt with the reason in `why` when the text is not one.
std::optional<BNumber> ParseAmount(std::string_view text, std::string* why = nullptr);
// The value of an amount as a double, for sums and comparisons with float fields.
double AmountValue(const BNumber& amount);

// A whole decimal number that fits a signed 64-bit integer; digits only (a leading minus when allowed).
bool IsWholeNumber(std::string_view text, bool allowNegative = false);
std::optional<std::int64_t> WholeNumberValue(std::string_view text);

// A miner amount: a count, "#" and a level or level offset ("1#0", "1#2", "2#-1").
bool IsMinerAmount(std::string_view text);

}  // namespace ore::contentcheck
