/*
 * Turns the text of sheet fields into numbers or refuses it. Malformed text comes back as nullopt
 * or false. IsMinerAmount builds on IsWholeNumber, which leaves the range check to
 * WholeNumberValue.
 */
#include "tools/contentcheck/TextRules.hpp"

#include <charconv>
#include <cmath>
#include <exception>

namespace ore::contentcheck {

std::optional<BNumber> ParseAmount(std::string_view text, std::string* why) {
    // A unit follows the digits, so any "e" before the last digit is the exponent form.
    const auto lastDigit = text.find_last_of("0123456789");
    const auto e = text.find_first_of("eE");
    // "1.5e3" has its e at 3 and its last digit at 4 and is refused; "3AE" has its E at 2, after
    // the digit at 0, and goes on to Parse.
    if (lastDigit != std::string_view::npos && e != std::string_view::npos && e < lastDigit) {
        if (why) *why = "the exponent form; sheets write amounts in units (\"1.5K\")";
        return std::nullopt;
    }
    try {
        return BNumber::Parse(text);
    } catch (const std::exception& error) {
        if (why) *why = error.what();
        return std::nullopt;
    }
}

double AmountValue(const BNumber& amount) {
    return amount.Number() * std::pow(10.0, amount.Digits());
}

bool IsWholeNumber(std::string_view text, bool allowNegative) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        if (!allowNegative) return false;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    // Digits alone can still overflow: 9223372036854775808 is refused here.
    return WholeNumberValue(text).has_value();
}

std::optional<std::int64_t> WholeNumberValue(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character without an error, so "12a" is caught only by
    // the end check.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsMinerAmount(std::string_view text) {
    const auto hash = text.find('#');
    if (hash == std::string_view::npos) return false;
    return IsWholeNumber(text.substr(0, hash)) && IsWholeNumber(text.substr(hash + 1), true);
}

}  // namespace ore::contentcheck
