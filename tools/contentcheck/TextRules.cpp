#include "tools/contentcheck/TextRules.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ore::contentcheck {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsWord(char c) { return IsDigit(c) || IsLetter(c) || c == '_'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Exponent of a unit text, or -1 when the unit table has no such unit.
int UnitExponent(std::string_view unit) {
    std::string u;
    for (char c : unit) u += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == "K") return 3;
    if (u == "M") return 6;
    if (u == "B") return 9;
    if (u == "T") return 12;
    if (u.size() == 2 && IsLetter(u[0]) && IsLetter(u[1])) return 15 + 78 * (u[0] - 'A') + 3 * (u[1] - 'A');
    return -1;
}

// Splits a big-number text into its number and unit parts; false when the text does not match the grammar.
bool SplitBigNumber(std::string_view text, std::string_view& number, std::string_view& unit) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits) return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t frac = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == frac) return false;
    }
    number = text.substr(0, i);
    const std::size_t letters = i;
    while (i < text.size() && IsLetter(text[i])) ++i;
    if (i != text.size()) return false;
    unit = text.substr(letters);
    return unit.empty() || UnitExponent(unit) >= 0;
}

}  // namespace

bool IsBigNumberText(std::string_view text) {
    std::string_view number, unit;
    return SplitBigNumber(text, number, unit);
}

std::optional<double> BigNumberValue(std::string_view text) {
    std::string_view number, unit;
    if (!SplitBigNumber(text, number, unit)) return std::nullopt;
    const double mantissa = std::strtod(std::string(number).c_str(), nullptr);
    const int exponent = unit.empty() ? 0 : UnitExponent(unit);
    return mantissa * std::pow(10.0, exponent);
}

bool IsWholeNumber(std::string_view text, bool allowNegative) {
    if (text.empty()) return false;
    std::string_view digits = text;
    if (digits.front() == '-') {
        if (!allowNegative) return false;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return false;
    for (char c : digits)
        if (!IsDigit(c)) return false;
    return WholeNumberValue(text).has_value();
}

std::optional<std::int64_t> WholeNumberValue(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsMinerAmount(std::string_view text) {
    const auto hash = text.find('#');
    if (hash == std::string_view::npos) return false;
    return IsWholeNumber(text.substr(0, hash)) && IsWholeNumber(text.substr(hash + 1), true);
}

bool IsAssetKey(std::string_view text) {
    if (text.empty() || text.front() == '/') return false;
    if (text.find("..") != std::string_view::npos) return false;
    for (char c : text)
        if (!(IsWord(c) || c == '.' || c == '/' || c == '-')) return false;
    return true;
}

std::optional<CallString> ParseCall(std::string_view text) {
    // "^(\w+)\((.*)\)$": the name must start the text and the text must end with ")".
    std::size_t i = 0;
    while (i < text.size() && IsWord(text[i])) ++i;
    if (i == 0 || i >= text.size() || text[i] != '(' || text.back() != ')' || text.size() < i + 2) return std::nullopt;
    CallString call;
    call.name = std::string(text.substr(0, i));
    const std::string_view inner = Trim(text.substr(i + 1, text.size() - i - 2));
    std::size_t start = 0;
    while (!inner.empty() && start <= inner.size()) {
        const auto comma = inner.find(',', start);
        const std::string_view piece = inner.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                           : comma - start);
        if (!piece.empty()) call.args.emplace_back(Trim(piece));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (std::size_t k = 0; k < call.args.size(); ++k) call.argsRaw += (k ? "," : "") + call.args[k];
    return call;
}

}  // namespace ore::contentcheck
