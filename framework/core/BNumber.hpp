#pragma once
// BNumber: the one numeric type of the economy (coins, gems, costs, production, rewards). An immutable value
// of a signed double mantissa, 1 <= |mantissa| < 10 or exactly 0, and a 32-bit base-10 exponent, so amounts
// far beyond a double keep working. Zero is always (0, 0); a mantissa below Precision in magnitude makes the
// number zero.
//
// Texts (all use '.' as decimal separator and parse back with Parse):
//   ToString()            the plain text: the value in its unit ("K", "M", "B", "T", then "AA".."ZZ") with at
//   most
//                         two decimals, exact ties rounded away from zero ("1.23K", "1.13K" for 1,125, "15",
//                         "1000ZZ"); what tables, commands and screens exchange.
//   ToString(true)        the display text: a grouped whole number below 100,000 ("12,345"), else the plain
//   text. ToStorageString()     the lossless text for saved amounts: the same grammar with up to 15
//   significant digits
//                         ("1.234567M"; values below 1 without a unit, "0.0005"), so a value read back equals
//                         the one written, for every value.
//   Past the unit table (a unit value of more than 15 whole digits before "ZZ") every text takes the exponent
//   form "<mantissa>e<exponent>" ("4.20e2060", stored "4.2e2060"), as do stored values below 10^-12
//   ("2.5e-13"), so no text is longer than a few dozen characters.
// Parse reads an optional '-', digits, an optional fraction and an optional unit (any letter case) or
// exponent
// ("e" and a decimal exponent); the mantissa is read from the digits themselves, never scaled in binary. It
// raises ArgumentException("s") for blank text and FormatException with the messages "无效的BNumber格式",
// "无效的数字格式" and "未知的单位: <unit>". Non-finite doubles are refused with
// FormatException("无效的BNumber格式"); a result exponent outside the 32-bit range raises OverflowException.
// Division by zero raises DivideByZeroException. Equality is tolerant (same exponent, mantissas within
// Precision); the hash uses only the sign and the exponent so that equal values hash alike.
//
// The type is a plain value and cannot be absent; where absence matters, use std::optional<BNumber>.
// Thread-safe: instances are immutable and the unit table is constant data.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ore {

class BNumber {
public:
    static constexpr double Precision = 1e-12;
    static constexpr int MaxUnitExponent = 2040;
    static constexpr int UnitCount = 680;

    static const BNumber Zero;
    static const BNumber One;
    static const BNumber MinusOne;

    constexpr BNumber() noexcept = default;
    BNumber(double number, int digits);
    BNumber(double value);  // NOLINT: implicit on purpose, as FromValue

    static BNumber FromValue(double value);
    static BNumber Parse(std::string_view s);

    // The members of the structured form, taken as stored (not normalised); non-finite numbers are refused.
    void GetObjectData(nlohmann::json& info) const;
    static BNumber FromObjectData(const nlohmann::json& info);

    double Number() const noexcept { return _number; }
    int Digits() const noexcept { return _digits; }

    // Single precision: 10^Digits (float) times the mantissa (float); beyond the float range gives infinity.
    float ToFloat() const noexcept;
    // The value rounded half to even through a double (exact for every whole amount that fits), clamped to
    // the 32-bit range: gem counts are read this way.
    int32_t ToInt() const noexcept;

    std::string ToString() const;
    std::string ToString(bool useSpecial) const;
    // The unit value in a number format ("0", "0.00", "0.##", "F2", "N0" ...) followed by the unit; an empty
    // format is the plain text.
    std::string ToString(std::string_view format) const;
    std::string ToString(const char* format) const { return ToString(std::string_view(format)); }
    std::string ToStorageString() const;

    BNumber Sum(const BNumber& other) const;
    BNumber Difference(const BNumber& other) const;
    BNumber Product(const BNumber& other) const;
    BNumber Quotient(const BNumber& other) const;  // DivideByZeroException for a zero divisor
    BNumber Pow(int exponent) const;
    static void Sum(const BNumber& a, const BNumber& b, BNumber& result) { result = a.Sum(b); }
    static void Difference(const BNumber& a, const BNumber& b, BNumber& result) { result = a.Difference(b); }
    static void Product(const BNumber& a, const BNumber& b, BNumber& result) { result = a.Product(b); }

    // Rounding at the scale of the display unit: Floor of 1234.5 is 1000, Ceil is 2000, Round(2) is 1230.
    // Round takes 0..15 decimals (clamped) and rounds half to even.
    BNumber Round(int decimals) const;
    BNumber Floor() const;
    BNumber Ceil() const;
    static BNumber Lerp(const BNumber& a, const BNumber& b, double t);

    int CompareTo(const BNumber& other) const noexcept;
    bool Equals(const BNumber& other) const noexcept;
    int32_t GetHashCode() const noexcept;
    bool IsZero() const noexcept { return _number < Precision && _number > -Precision; }
    int FindBestUnitExponent() const noexcept;

    // The unit table: text of a unit exponent (empty when the exponent has no unit), and the exponent of a
    // unit text compared without regard to letter case.
    static std::string_view UnitText(int unitExponent) noexcept;
    static std::optional<int> UnitExponent(std::string_view unit) noexcept;

    friend BNumber operator+(const BNumber& a, const BNumber& b) { return a.Sum(b); }
    friend BNumber operator-(const BNumber& a, const BNumber& b) { return a.Difference(b); }
    friend BNumber operator*(const BNumber& a, const BNumber& b) { return a.Product(b); }
    friend BNumber operator/(const BNumber& a, const BNumber& b) { return a.Quotient(b); }
    friend bool operator==(const BNumber& a, const BNumber& b) noexcept { return a.Equals(b); }
    friend bool operator!=(const BNumber& a, const BNumber& b) noexcept { return !a.Equals(b); }
    friend bool operator<(const BNumber& a, const BNumber& b) noexcept { return a.CompareTo(b) < 0; }
    friend bool operator>(const BNumber& a, const BNumber& b) noexcept { return a.CompareTo(b) > 0; }
    friend bool operator<=(const BNumber& a, const BNumber& b) noexcept { return a.CompareTo(b) <= 0; }
    friend bool operator>=(const BNumber& a, const BNumber& b) noexcept { return a.CompareTo(b) >= 0; }

private:
    struct Raw {};
    constexpr BNumber(double number, int digits, Raw) noexcept : _number(number), _digits(digits) {}
    static BNumber Normalized(double number, int64_t digits);
    // Normalisation for results whose magnitude is usually already in [1, 10): the common case stays inline.
    static BNumber Settled(double number, int64_t digits);
    [[noreturn]] static void ThrowDivideByZero();
    BNumber Negated() const noexcept { return _number == 0.0 ? *this : BNumber(-_number, _digits, Raw{}); }
    // mantissa x 10^(digits - unitExponent)
    double UnitValue(int unitExponent) const noexcept;

    double _number = 0.0;
    int32_t _digits = 0;
};

inline constexpr BNumber BNumber::Zero{0.0, 0, BNumber::Raw{}};
inline constexpr BNumber BNumber::One{1.0, 0, BNumber::Raw{}};
inline constexpr BNumber BNumber::MinusOne{-1.0, 0, BNumber::Raw{}};

// The arithmetic and comparison paths are inline: they run in every economy tick.

inline BNumber BNumber::Settled(double number, int64_t digits) {
    const double b = number < 0 ? -number : number;
    if (!(b >= 0.1 && b < 100.0)) return Normalized(number, digits);
    // One decade up or down, chosen without a branch: sums, products and quotients land on either side
    // evenly.
    const bool high = b >= 10.0;
    const bool low = b < 1.0;
    number = high ? number / 10.0 : (low ? number * 10.0 : number);
    digits += static_cast<int>(high) - static_cast<int>(low);
    if (digits < INT32_MIN || digits > INT32_MAX) return Normalized(number, digits);  // raises
    return BNumber(number, static_cast<int32_t>(digits), Raw{});
}

inline BNumber BNumber::Sum(const BNumber& other) const {
    if (IsZero()) return other;
    if (other.IsZero()) return *this;
    const bool thisHigher = _digits >= other._digits;
    const BNumber& hi = thisHigher ? *this : other;
    const BNumber& lo = thisHigher ? other : *this;
    const int64_t gap = static_cast<int64_t>(hi._digits) - lo._digits;
    // 17 or more decades apart, the smaller one is below half a unit in the last place of the larger one.
    constexpr double kShift[17] = {1,    1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7, 1e-8,
                                   1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16};
    if (gap >= 17) return hi;
    return Settled(hi._number + lo._number * kShift[gap], hi._digits);
}

inline BNumber BNumber::Difference(const BNumber& other) const {
    return Sum(other.Negated());
}

inline BNumber BNumber::Product(const BNumber& other) const {
    if (IsZero() || other.IsZero()) return Zero;
    return Settled(_number * other._number, static_cast<int64_t>(_digits) + other._digits);
}

inline BNumber BNumber::Quotient(const BNumber& other) const {
    if (other.IsZero()) ThrowDivideByZero();
    if (IsZero()) return Zero;
    return Settled(_number / other._number, static_cast<int64_t>(_digits) - other._digits);
}

inline int BNumber::CompareTo(const BNumber& other) const noexcept {
    const bool zero = IsZero();
    const bool otherZero = other.IsZero();
    if (zero || otherZero) {
        if (zero && otherZero) return 0;
        if (zero) return other._number < 0 ? 1 : -1;
        return _number < 0 ? -1 : 1;
    }
    const bool positive = _number > 0;
    if (positive != (other._number > 0)) return positive ? 1 : -1;
    if (_digits != other._digits) return (_digits > other._digits) == positive ? 1 : -1;
    return (_number > other._number) - (_number < other._number);
}

inline bool BNumber::Equals(const BNumber& other) const noexcept {
    const double d = _number - other._number;
    return _digits == other._digits && d < Precision && d > -Precision;
}

}  // namespace ore

template <>
struct std::hash<ore::BNumber> {
    size_t operator()(const ore::BNumber& n) const noexcept { return static_cast<size_t>(n.GetHashCode()); }
};
