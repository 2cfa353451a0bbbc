/*
 * Converts JSON values by sorting them by kind: the numeric, bool and char converters take null
 * first, then nested values, then scalars. The integer targets share the ToInteger template, float
 * and double share ToFloating, and the two text parsers serve these as well as bool and decimal.
 * BNumber goes through the text that ToString makes. Scalars that do not fit raise exceptions,
 * which ConvertTo in the header turns into a log line and a default.
 */
#include "framework/core/TypeConverter.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/core/Exceptions.hpp"
#include "platform/core/Blanks.hpp"
#include "platform/core/Utf8.hpp"

namespace ore {
namespace {

using nlohmann::json;

// The converters test this before they read text, because their last branch takes the value for a
// string by reference, which the JSON library refuses for other kinds.
bool IsStructured(const json& v) {
    return v.is_object() || v.is_array() || v.is_binary();
}

[[noreturn]] void ThrowBadText(std::string_view text) {
    throw FormatException(fmt::format("input string '{}' was not in a correct format", text));
}

[[noreturn]] void ThrowOverflow(std::string_view type) {
    throw OverflowException(fmt::format("value was either too large or too small for {}", type));
}

// Invariant integer text: optional surrounding white space and one leading sign, then decimal digits.
int64_t ParseInteger(std::string_view text, std::string_view type) {
    std::string_view s = plat::TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) ThrowBadText(text);
    // Kept unsigned so that 2^63, the size of the lowest 64-bit integer, can be held before the
    // sign is applied.
    uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : s) {
        // Digits are still checked after an overflow, so a long number with a stray letter is
        // reported as bad text and not as out of range.
        if (c < '0' || c > '9') ThrowBadText(text);
        // Up to this bound, times ten plus nine still fits in 64 bits; beyond it the magnitude is
        // no longer updated.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    // The negative side reaches one further than the positive: "-9223372036854775808" passes, the
    // same digits without the sign overflow.
    if (overflow || magnitude > uint64_t{1} << 63 || (!negative && magnitude == uint64_t{1} << 63))
        ThrowOverflow(type);
    // Subtracting from zero in unsigned arithmetic wraps, so 2^63 becomes the lowest integer
    // without a signed overflow.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// Invariant floating text: white space, a sign, digits with ',' group separators, '.', an exponent (when
// allowed), and the words for infinity and not-a-number.
double ParseFloating(std::string_view text, bool allowExponent) {
    const std::string_view s = plat::TrimBlanks(text);
    std::string clean;
    clean.reserve(s.size());
    bool seenPoint = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Separators are dropped without checking group sizes: "1,234.5" reads as 1234.5. A comma
        // at the start or after the point is kept, and the check for leftover characters then
        // rejects the text.
        if (c == ',' && !seenPoint && !clean.empty()) continue;
        // from_chars does not accept a leading plus, so it is removed here.
        if (c == '+' && i == 0) continue;
        if (c == '.') seenPoint = true;
        if ((c == 'e' || c == 'E') && !allowExponent) ThrowBadText(text);
        clean.push_back(c);
    }
    if (clean.empty()) ThrowBadText(text);
    // These letters occur in the spellings of infinity and not-a-number, which are refused along
    // with exponents when the target is a decimal.
    const bool word = clean.find_first_of("iInN") != std::string::npos;
    if (word && !allowExponent) ThrowBadText(text);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // The whole text must be used up. This comes before the range check because from_chars also
    // reports the end of the number when the value is out of range.
    if (ptr != clean.data() + clean.size()) ThrowBadText(text);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range reads as infinity, below it as zero.
        const bool negative = clean[0] == '-';
        // from_chars leaves value unchanged when out of range and does not say which end was
        // passed, so strtod decides: "1e-400" gives zero, "1e400" gives infinity.
        const bool tiny = std::strtod(clean.c_str(), nullptr) == 0.0;
        return tiny ? (negative ? -0.0 : 0.0)
                    : (negative ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity());
    }
    if (ec != std::errc()) ThrowBadText(text);
    return value;
}

// The label goes into the log line for nested values, and type into the overflow message. Range
// checks compare as long double, so the same code serves both narrow and 64-bit targets.
template <typename I>
I ToInteger(const json& v, std::string_view label, std::string_view type) {
    constexpr auto lo = static_cast<long double>(std::numeric_limits<I>::min());
    constexpr auto hi = static_cast<long double>(std::numeric_limits<I>::max());
    if (v.is_null()) return 0;
    if (IsStructured(v)) {
        plat::Log::Error("无法将 {} ({}) 转换为{}", v.dump(), TypeConverter::ValueTypeName(v), label);
        return 0;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // Asked before the general integer test, which is also true for unsigned values; a number
    // above the signed range would otherwise be read through int64_t.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (static_cast<long double>(u) > hi) ThrowOverflow(type);
        return static_cast<I>(u);
    }
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (static_cast<long double>(i) < lo || static_cast<long double>(i) > hi) ThrowOverflow(type);
        return static_cast<I>(i);
    }
    if (v.is_number_float()) {
        // The range is checked after rounding. With the default rounding mode, 255.4 becomes 255
        // and fits a byte, while 255.5 becomes 256 and overflows.
        const double r = std::nearbyint(v.get<double>());  // half to even
        // Written as a negated test so that not-a-number, for which both comparisons are false,
        // overflows too instead of reaching the cast.
        if (!(static_cast<long double>(r) >= lo && static_cast<long double>(r) <= hi)) ThrowOverflow(type);
        return static_cast<I>(r);
    }
    // Text is parsed at 64 bits and then narrowed: "300" for a byte parses, then fails the range
    // check below.
    const int64_t i = ParseInteger(v.get_ref<const std::string&>(), type);
    if (static_cast<long double>(i) < lo || static_cast<long double>(i) > hi) ThrowOverflow(type);
    return static_cast<I>(i);
}

// Doubles written as the shortest text that reads back, positional for decimal exponents -5..14 and
// "1.5E+20" style otherwise.
std::string DoubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0.0) return std::signbit(d) ? "-0" : "0";
    char buf[40];
    // Without a precision, to_chars writes the shortest digits that read back to the same double;
    // 1234.5 comes out as "1.2345e+03".
    const auto res = std::to_chars(buf, buf + sizeof(buf), d, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = sci.find('e');
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    std::string digits;
    // Keeps the bare digits, dropping point and sign: 1234.5 leaves "12345" with exponent 3. The
    // sign is put back from d itself.
    for (char c : sci.substr(0, e)) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    std::string out = d < 0 ? "-" : "";
    if (exponent < -5 || exponent >= 15) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        // The exponent has at least two digits, so 1e-7 is written "1E-07".
        out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out;
    }
    // Zeros fill the gap after the point: 0.00012 has digits "12" and exponent -4, so three zeros
    // go in front.
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const auto whole = static_cast<size_t>(exponent) + 1;
    // When the digits end before the point, zeros pad the whole part: 1200 has digits "12" and
    // four whole places.
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    // Otherwise the point goes in after the whole places: "12345" with four of them gives
    // "1234.5".
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// The first UTF-16 code unit of UTF-8 text.
char16_t FirstUnit(const std::string& s) {
    const char32_t cp = plat::DecodeUtf8(s, 0).codePoint;
    if (cp < 0x10000) return static_cast<char16_t>(cp);
    // Code points above 0xFFFF take two units, and this is the high surrogate: U+1F600 gives
    // 0xD83D. The low one is not returned.
    return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
}

double ToFloating(const json& v, std::string_view label) {
    if (v.is_null()) return 0.0;
    if (IsStructured(v)) {
        plat::Log::Error("无法将 {} ({}) 转换为{}", v.dump(), TypeConverter::ValueTypeName(v), label);
        return 0.0;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    // Integers beyond 2^53 may be rounded to the nearest double here.
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (v.is_number_float()) return v.get<double>();
    return ParseFloating(v.get_ref<const std::string&>(), true);
}

}  // namespace

int32_t TypeConverter::ToInt(const json& value) {
    return ToInteger<int32_t>(value, "int", "Int32");
}
int64_t TypeConverter::ToLong(const json& value) {
    return ToInteger<int64_t>(value, "long", "Int64");
}
int16_t TypeConverter::ToShort(const json& value) {
    return ToInteger<int16_t>(value, "short", "Int16");
}
uint8_t TypeConverter::ToByte(const json& value) {
    return ToInteger<uint8_t>(value, "byte", "Byte");
}

float TypeConverter::ToFloat(const json& value) {
    return static_cast<float>(ToFloating(value, "float"));
}
double TypeConverter::ToDouble(const json& value) {
    return ToFloating(value, "double");
}

Decimal TypeConverter::ToDecimal(const json& value) {
    constexpr Decimal kMax = 79228162514264337593543950335.0L;
    if (value.is_null()) return 0;
    if (IsStructured(value)) {
        plat::Log::Error("无法将 {} ({}) 转换为decimal", value.dump(), ValueTypeName(value));
        return 0;
    }
    Decimal d = 0;
    if (value.is_boolean()) {
        d = value.get<bool>() ? 1 : 0;
    } else if (value.is_number_unsigned()) {
        d = static_cast<Decimal>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        d = static_cast<Decimal>(value.get<int64_t>());
    } else if (value.is_number_float()) {
        d = value.get<double>();
    } else {
        d = ParseFloating(value.get_ref<const std::string&>(), false);
    }
    // The negated test also catches not-a-number and infinity, which a stored double can carry.
    if (!(d >= -kMax && d <= kMax)) ThrowOverflow("Decimal");
    return d;
}

bool TypeConverter::ToBool(const json& value) {
    if (value.is_null()) return false;
    if (IsStructured(value)) {
        plat::Log::Error("无法将 {} ({}) 转换为bool", value.dump(), ValueTypeName(value));
        return false;
    }
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return ToFloating(value, "bool") != 0.0;
    const std::string& text = value.get_ref<const std::string&>();
    auto equalsWord = [](std::string_view s, std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            // Folds ASCII letters only, and just on the input side, so word must be given in lower
            // case.
            const char c = (s[i] >= 'A' && s[i] <= 'Z') ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsWord(text, "true")) return true;
    if (equalsWord(text, "false")) return false;
    // A failed parse is not an error yet, because the text may still be a word with blanks around
    // it, such as " true ". A number outside the 32-bit range falls through as well and ends in
    // the FormatException below.
    try {
        const int64_t i = ParseInteger(text, "Int32");
        if (i >= INT32_MIN && i <= INT32_MAX) return i != 0;
    } catch (const std::exception&) {
    }
    const std::string_view trimmed = plat::TrimBlanks(text);
    if (equalsWord(trimmed, "true")) return true;
    if (equalsWord(trimmed, "false")) return false;
    throw FormatException(fmt::format("string '{}' was not recognized as a valid Boolean", text));
}

std::string TypeConverter::ToString(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return {};
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::boolean:
            // Capitalised, unlike JSON's own spelling; ToBool ignores case, so it reads this text
            // back.
            return value.get<bool>() ? "True" : "False";
        case json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case json::value_t::number_float:
            return DoubleText(value.get<double>());
        default:
            return value.dump();
    }
}

char16_t TypeConverter::ToChar(const json& value) {
    if (value.is_null()) return 0;
    if (IsStructured(value)) {
        plat::Log::Error("无法将 {} ({}) 转换为char", value.dump(), ValueTypeName(value));
        return 0;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // FirstUnit decodes at index 0, so empty text is turned away first.
        if (s.empty()) throw FormatException("string must be exactly one character long");
        return FirstUnit(s);
    }
    if (value.is_number_integer()) {
        // Signed values are tested for being negative first, since reading them as unsigned would
        // wrap them to huge numbers.
        const bool negative = !value.is_number_unsigned() && value.get<int64_t>() < 0;
        if (negative || value.get<uint64_t>() > 0xFFFF) ThrowOverflow("Char");
        return static_cast<char16_t>(value.get<uint64_t>());
    }
    // Booleans and floating values end up here; they have no character reading.
    throw InvalidCastException(fmt::format("invalid cast from '{}' to 'Char'", ValueTypeName(value)));
}

BNumber TypeConverter::ToBNumber(const json& value) {
    // Handled apart because ToString gives empty text for null, which should not go to the parser.
    if (value.is_null()) return BNumber::Zero;
    // Numbers take the same route as text, so the double 1.5e20 is parsed from "1.5E+20".
    return BNumber::Parse(ToString(value));
}

std::string TypeConverter::ValueTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "Null";
        case json::value_t::string:
            return "String";
        case json::value_t::boolean:
            return "Boolean";
        case json::value_t::number_integer:
            return "Int64";
        case json::value_t::number_unsigned:
            // The JSON parser stores non-negative integers as unsigned, so the name depends on the
            // size: 5 is "Int64", and only values above the signed maximum are "UInt64".
            return value.get<uint64_t>() > INT64_MAX ? "UInt64" : "Int64";
        case json::value_t::number_float:
            return "Double";
        case json::value_t::object:
            return "Object";
        case json::value_t::array:
            return "Array";
        default:
            return "Binary";
    }
}

}  // namespace ore
