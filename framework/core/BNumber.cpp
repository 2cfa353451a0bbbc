#include "framework/core/BNumber.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/Exceptions.hpp"
#include "framework/core/Pow10.hpp"
#include "platform/core/Blanks.hpp"

namespace ore {
namespace {

constexpr const char* kInvalidFormat = "无效的BNumber格式";
constexpr const char* kInvalidNumber = "无效的数字格式";
constexpr const char* kUnknownUnit = "未知的单位: ";

// Units by unit exponent / 3: "" for 0, K M B T for 3..12, then the letter pairs AA..ZZ for 15..2040, the
// first letter in the outer loop (exponent 15 + 78 * first + 3 * second).
struct UnitTable {
    std::array<std::array<char, 3>, BNumber::UnitCount + 1> text{};
    constexpr UnitTable() {
        text[1] = {'K', 0, 0};
        text[2] = {'M', 0, 0};
        text[3] = {'B', 0, 0};
        text[4] = {'T', 0, 0};
        for (int f = 0; f < 26; ++f) {
            for (int s = 0; s < 26; ++s) {
                const int exponent = 15 + 78 * f + 3 * s;
                text[exponent / 3] = {static_cast<char>('A' + f), static_cast<char>('A' + s), 0};
            }
        }
    }
};
constexpr UnitTable kUnits;

constexpr int UpperLetter(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

// The texts write a unit value of at most 15 whole digits before the last unit ("999999999999999ZZ"); larger
// values, and stored values below 10^-12, take the exponent form "<mantissa>e<exponent>".
constexpr int kLastUnitDigits = BNumber::MaxUnitExponent + 14;
constexpr int kSmallestPlainDigits = -12;

// Round half to even to a number of decimals, leaving values too large to carry decimals as they are.
double RoundDecimals(double v, int decimals) {
    if (std::fabs(v) >= 1e16) return v;
    const double scale = Pow10(decimals);
    return std::nearbyint(v * scale) / scale;
}

bool IsWhole(double v) {
    return std::fabs(v - std::nearbyint(v)) < BNumber::Precision;
}

void AppendGrouped(std::string& out, std::string_view digits) {
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, lead));
    for (size_t i = lead; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits.substr(i, 3));
    }
}

// Formats v in one of the number formats the game uses: "0", "0.00" (n zeros), "0.##" (n hashes, trailing
// zeros dropped; zeros then hashes allowed), "F<n>", "N<n>" (grouped).
std::string FormatNumber(double v, std::string_view format) {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    auto digitsAfter = [&](std::string_view rest) {
        if (rest.empty()) return 2;  // "F" and "N" alone mean two decimals
        int n = 0;
        for (char c : rest) {
            if (c < '0' || c > '9' || n > 15)
                throw FormatException(fmt::format("unsupported number format: {}", format));
            n = n * 10 + (c - '0');
        }
        return std::min(n, 15);
    };
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
        grouped = format[0] == 'N' || format[0] == 'n';
        minDecimals = maxDecimals = digitsAfter(format.substr(1));
    } else if (format == "0") {
    } else if (format.size() >= 3 && format.substr(0, 2) == "0.") {
        bool hashes = false;
        for (char c : format.substr(2)) {
            if (c == '0' && !hashes) {
                ++minDecimals;
            } else if (c == '#') {
                hashes = true;
            } else {
                throw FormatException(fmt::format("unsupported number format: {}", format));
            }
            ++maxDecimals;
        }
    } else {
        throw FormatException(fmt::format("unsupported number format: {}", format));
    }
    maxDecimals = std::min(maxDecimals, 15);
    minDecimals = std::min(minDecimals, maxDecimals);

    std::string text = fmt::format("{:.{}f}", v, maxDecimals);
    if (maxDecimals > minDecimals) {
        size_t end = text.size();
        const size_t dot = text.find('.');
        while (end > dot + 1 + minDecimals && text[end - 1] == '0') --end;
        if (end == dot + 1) end = dot;
        text.resize(end);
    }
    if (!grouped) return text;
    std::string out;
    size_t start = 0;
    if (text[0] == '-') {
        out.push_back('-');
        start = 1;
    }
    const size_t dot = text.find('.');
    const size_t intEnd = dot == std::string::npos ? text.size() : dot;
    AppendGrouped(out, std::string_view(text).substr(start, intEnd - start));
    out.append(text, intEnd, std::string::npos);
    return out;
}

}  // namespace

BNumber BNumber::Normalized(double number, int64_t digits) {
    if (!std::isfinite(number)) throw FormatException(kInvalidFormat);
    double b = std::fabs(number);
    if (b < Precision) return Zero;
    if (b >= 10.0 || b < 1.0) {
        // floor(log10(b)) is k or k + 1 for b in [2^be, 2^(be+1)); 78913 / 2^18 is log10(2) rounded down.
        int k = (std::ilogb(b) * 78913) >> 18;
        if (b >= Pow10(k + 1)) ++k;
        b = k >= 0 ? b / Pow10(k) : b * Pow10(-k);
        digits += k;
        while (b >= 10.0) {
            b /= 10.0;
            ++digits;
        }
        while (b < 1.0) {
            b *= 10.0;
            --digits;
        }
    }
    if (digits < std::numeric_limits<int32_t>::min() || digits > std::numeric_limits<int32_t>::max()) {
        throw OverflowException("BNumber exponent out of range");
    }
    return BNumber(std::copysign(b, number), static_cast<int32_t>(digits), Raw{});
}

BNumber::BNumber(double number, int digits) : BNumber(Normalized(number, digits)) {}

BNumber::BNumber(double value) : BNumber(FromValue(value)) {}

BNumber BNumber::FromValue(double value) {
    if (!std::isfinite(value)) throw FormatException(kInvalidFormat);
    if (std::fabs(value) < Precision) return Zero;
    return Normalized(value, 0);
}

BNumber BNumber::Parse(std::string_view s) {
    s = plat::TrimBlanks(s);
    if (s.empty()) throw ArgumentException("s");

    size_t i = 0;
    const bool negative = s[i] == '-';
    if (negative) ++i;
    const size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == intStart) throw FormatException(kInvalidFormat);
    const int64_t intDigits = static_cast<int64_t>(i - intStart);
    if (i < s.size() && s[i] == '.') {
        const size_t fracStart = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == fracStart) throw FormatException(kInvalidFormat);
    }
    const size_t numberEnd = i;

    int64_t exponent = 0;
    const bool exponentForm = i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E') &&
                              ((s[i + 1] >= '0' && s[i + 1] <= '9') || s[i + 1] == '-');
    if (exponentForm) {
        // "<mantissa>e<exponent>", the form of values past the unit table.
        ++i;
        const bool down = s[i] == '-';
        if (down) ++i;
        const size_t expStart = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == expStart || i != s.size() || i - expStart > 12) throw FormatException(kInvalidFormat);
        for (size_t j = expStart; j < i; ++j) exponent = exponent * 10 + (s[j] - '0');
        if (down) exponent = -exponent;
    } else {
        while (i < s.size() && UpperLetter(s[i]) >= 0) ++i;
        if (i != s.size()) throw FormatException(kInvalidFormat);
        if (numberEnd < s.size()) {
            const std::string_view unit = s.substr(numberEnd);
            const auto found = UnitExponent(unit);
            if (!found) throw FormatException(std::string(kUnknownUnit).append(unit));
            exponent = *found;
        }
    }

    // The mantissa is read from the significant digits themselves ("d.ddd") and the decimal exponent from
    // their place, so no power of ten is applied in binary: every written text reads back to its own exponent
    // (0.00000000001 is 1e-11, not 9.999...e-12).
    char mantissa[48];
    size_t count = 0;
    int64_t lead = -1;  // index of the first significant digit among all digits
    int64_t position = 0;
    for (size_t j = intStart; j < numberEnd; ++j) {
        if (s[j] == '.') continue;
        if (lead < 0 && s[j] != '0') lead = position;
        if (lead >= 0 && count < sizeof(mantissa) - 1) {
            mantissa[count++] = s[j];
            if (count == 1) mantissa[count++] = '.';
        }
        ++position;
    }
    if (lead < 0) return Zero;
    const int64_t place = intDigits - 1 - lead;  // decimal exponent of the first significant digit
    double number = 0.0;
    std::from_chars(mantissa, mantissa + count, number);
    // Beyond the double range the number is not a number of this grammar; below the zero threshold it is
    // zero.
    if (place > 308 || (place == 308 && number > 1.7976931348623157)) throw FormatException(kInvalidNumber);
    if (place < -12) return Zero;
    return Normalized(negative ? -number : number, place + exponent);
}

void BNumber::GetObjectData(nlohmann::json& info) const {
    info["_number"] = _number;
    info["_digits"] = _digits;
}

BNumber BNumber::FromObjectData(const nlohmann::json& info) {
    const double number = info.at("_number").get<double>();
    const int digits = info.at("_digits").get<int>();
    if (!std::isfinite(number)) throw FormatException(kInvalidFormat);
    return BNumber(number, digits, Raw{});
}

float BNumber::ToFloat() const noexcept {
    const float power =
        _digits > 38 ? std::numeric_limits<float>::infinity() : static_cast<float>(Pow10(_digits));
    return power * static_cast<float>(_number);
}

int32_t BNumber::ToInt() const noexcept {
    if (_digits > 10)
        return _number > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    const double v = std::nearbyint(UnitValue(0));
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int BNumber::FindBestUnitExponent() const noexcept {
    if (_digits >= MaxUnitExponent) return MaxUnitExponent;
    if (_digits >= 3) return _digits / 3 * 3;
    if (_digits >= 0) return 0;
    return 3;  // values below 1 are shown in the smallest unit
}

std::string_view BNumber::UnitText(int unitExponent) noexcept {
    if (unitExponent < 3 || unitExponent > MaxUnitExponent || unitExponent % 3 != 0) return {};
    return std::string_view(kUnits.text[static_cast<size_t>(unitExponent / 3)].data());
}

std::optional<int> BNumber::UnitExponent(std::string_view unit) noexcept {
    if (unit.size() == 1) {
        switch (UpperLetter(unit[0])) {
            case 'K' - 'A':
                return 3;
            case 'M' - 'A':
                return 6;
            case 'B' - 'A':
                return 9;
            case 'T' - 'A':
                return 12;
            default:
                return std::nullopt;
        }
    }
    if (unit.size() == 2) {
        const int f = UpperLetter(unit[0]);
        const int s = UpperLetter(unit[1]);
        if (f >= 0 && s >= 0) return 15 + 78 * f + 3 * s;
    }
    return std::nullopt;
}

double BNumber::UnitValue(int unitExponent) const noexcept {
    const int64_t d = static_cast<int64_t>(_digits) - unitExponent;
    return d >= 0 ? _number * Pow10(d) : _number / Pow10(-d);
}

std::string BNumber::ToString() const {
    return ToString(std::string_view());
}

// An empty format is the plain text: "0" when the unit value is whole, else "0.00".
std::string BNumber::ToString(std::string_view format) const {
    if (IsZero()) return "0";
    if (_digits > kLastUnitDigits) {
        // Past the unit table the mantissa takes the place of the unit value: "4.20e2060".
        return BNumber(_number, 0, Raw{}).ToString(format).append("e").append(std::to_string(_digits));
    }
    const int u = FindBestUnitExponent();
    const double v = RoundDecimals(UnitValue(u), 12);
    const bool whole = IsWhole(v);
    const std::string_view unit = UnitText(u);
    if (format.empty() || (format == "0" && whole)) {
        // The plain text is built in place: a handful of characters, no allocation beyond the string's own.
        char buf[64];
        char* end = buf;
        if (whole) {
            end = std::to_chars(buf, buf + 40, static_cast<int64_t>(std::nearbyint(v))).ptr;
        } else {
            // Two decimals, rounded from the binary value (a tie only when the value is exactly on it).
            const double a = std::fabs(v);
            const double p = a * 100.0;
            double r = std::nearbyint(p);
            if (std::fabs(p - r) == 0.5) {
                // On a tie of the rounded product the exact error decides; an exact tie rounds away from
                // zero, as the display text does (1,125 is "1.13K").
                const double err = std::fma(a, 100.0, -p);  // exact error of the product
                r = err < 0 ? std::floor(p) : std::ceil(p);
            }
            const auto hundredths = static_cast<int64_t>(r);
            if (v < 0) *end++ = '-';
            end = std::to_chars(end, buf + 40, hundredths / 100).ptr;
            *end++ = '.';
            *end++ = static_cast<char>('0' + hundredths % 100 / 10);
            *end++ = static_cast<char>('0' + hundredths % 10);
        }
        end = std::copy(unit.begin(), unit.end(), end);
        return std::string(buf, static_cast<size_t>(end - buf));
    }
    return FormatNumber(v, format).append(unit);
}

std::string BNumber::ToString(bool useSpecial) const {
    if (!useSpecial || _digits > 4) return ToString();
    const double value = _number * static_cast<double>(static_cast<float>(Pow10(_digits)));
    const int64_t whole = static_cast<int64_t>(std::round(value));  // below 100,000 in magnitude
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof(digits), whole < 0 ? -whole : whole);
    const auto n = static_cast<size_t>(res.ptr - digits);
    char buf[32];
    size_t len = 0;
    if (whole < 0) buf[len++] = '-';
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) buf[len++] = ',';
        buf[len++] = digits[i];
    }
    return std::string(buf, len);
}

std::string BNumber::ToStorageString() const {
    if (IsZero()) return "0";
    const double b = std::fabs(_number);
    if (b < 1.0 || b >= 10.0)
        return Normalized(_number, _digits).ToStorageString();  // a raw structured value
    if (_digits > kLastUnitDigits || _digits < kSmallestPlainDigits) {
        return BNumber(_number, 0, Raw{}).ToStorageString().append("e").append(std::to_string(_digits));
    }
    // 15 significant digits of the mantissa; when rounding carries into the next power (9.99...95), the
    // exact 17 digits are written instead so that the value keeps its exponent.
    char digits[24];
    size_t count = 0;
    const double scaled = std::nearbyint(std::fabs(_number) * 1e14);
    if (scaled < 1e15) {
        count = static_cast<size_t>(
            std::to_chars(digits, digits + sizeof(digits), static_cast<int64_t>(scaled)).ptr - digits);
    } else {
        char sci[40];
        const auto res =
            std::to_chars(sci, sci + sizeof(sci), std::fabs(_number), std::chars_format::scientific, 16);
        for (const char* p = sci; p < res.ptr && *p != 'e'; ++p) {
            if (*p != '.') digits[count++] = *p;
        }
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    // Values below 1 are written without a unit, so that everything down to the zero threshold reads back.
    const int u = _digits < 0 ? 0 : FindBestUnitExponent();
    const int64_t point = static_cast<int64_t>(_digits) - u + 1;  // digits before the decimal point
    std::string out;
    out.reserve(static_cast<size_t>(std::max<int64_t>(point, 0)) + count + 8);
    if (_number < 0) out.push_back('-');
    if (point <= 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-point), '0');
        out.append(digits, count);
    } else if (static_cast<size_t>(point) >= count) {
        out.append(digits, count);
        out.append(static_cast<size_t>(point) - count, '0');
    } else {
        out.append(digits, static_cast<size_t>(point));
        out.push_back('.');
        out.append(digits + point, count - static_cast<size_t>(point));
    }
    out.append(UnitText(u));
    return out;
}

void BNumber::ThrowDivideByZero() {
    throw DivideByZeroException();
}

BNumber BNumber::Pow(int exponent) const {
    if (exponent == 0) return One;
    if (IsZero()) return Zero;
    const double base = std::fabs(_number);
    int64_t e = static_cast<int64_t>(_digits) * exponent;
    double m = std::pow(base, exponent);
    if (!std::isfinite(m) || m < 1.0) {
        // The mantissa power leaves the double range (or falls below the zero threshold): carry its
        // decimal exponent over instead, so the result stays the true power.
        const double l = static_cast<double>(exponent) * std::log10(base);
        const double whole = std::floor(l);
        m = std::pow(10.0, l - whole);
        e += static_cast<int64_t>(whole);
    }
    if (_number < 0 && (exponent % 2 != 0)) m = -m;
    return Normalized(m, e);
}

BNumber BNumber::Round(int decimals) const {
    if (IsZero()) return Zero;
    const int u = FindBestUnitExponent();
    return Normalized(RoundDecimals(UnitValue(u), std::clamp(decimals, 0, 15)), u);
}

BNumber BNumber::Floor() const {
    if (IsZero()) return Zero;
    const int u = FindBestUnitExponent();
    return Normalized(std::floor(UnitValue(u)), u);
}

BNumber BNumber::Ceil() const {
    if (IsZero()) return Zero;
    const int u = FindBestUnitExponent();
    return Normalized(std::ceil(UnitValue(u)), u);
}

BNumber BNumber::Lerp(const BNumber& a, const BNumber& b, double t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return a + (b - a) * FromValue(t);
}

int32_t BNumber::GetHashCode() const noexcept {
    const uint32_t sign = IsZero() ? 0u : (_number > 0 ? 1u : 2u);
    return static_cast<int32_t>(static_cast<uint32_t>(_digits) * 3u + sign);
}

}  // namespace ore
