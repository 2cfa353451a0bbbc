/*
 * Checks ore::BNumber, a decimal mantissa paired with a 32-bit power of ten, from its texts to its
 * arithmetic. The first tests cover the texts a value writes and how Parse reads them back; later
 * ones cover normalisation, ordering, arithmetic, rounding and conversion. Many tests run a table
 * of cases through one loop, with a trace or streamed text naming the failing row. The last test
 * sets random values against long double arithmetic. Because equality tolerates small mantissa
 * differences, several tests also compare Digits() on its own.
 */
#include "framework/core/BNumber.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Exceptions.hpp"

namespace ore {
// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// BNumber. A failed assertion then shows the raw mantissa and exponent beside the storage text.
void PrintTo(const BNumber& n, std::ostream* os) {
    *os << n.Number() << "e" << n.Digits() << " (" << n.ToStorageString() << ")";
}
}  // namespace ore

namespace {

using ore::BNumber;

// One value with its three texts: plain is expected from ToString() and ToString(false), display
// from ToString(true), storage from ToStorageString().
struct TextCase {
    BNumber value;
    const char* plain;
    const char* display;
    const char* storage;
};

// The plain form scales to a unit and rounds to two decimals, so 1234 gives 1.23K. The display
// form writes values below 100,000 as grouped whole numbers, so 99999 stays 99,999 while 123456
// becomes 123.46K. The storage form keeps the digits that the other two drop.
TEST(BNumberText, PlainDisplayAndStorageForms) {
    // The unit is chosen before rounding and not raised afterwards, hence 1000.00K for 999996
    // rather than 1.00M. A value below one is scaled to K, which turns 0.5 into 0.00K in the plain
    // form. Past ZZ (10^2040) the number in front grows until 10^2054, and the exponent form takes
    // over from there.
    const std::vector<TextCase> cases = {
        {BNumber(0.0), "0", "0", "0"},
        {BNumber(1.0), "1", "1", "1"},
        {BNumber(-1234.0), "-1.23K", "-1,234", "-1.234K"},
        {BNumber(15.0), "15", "15", "15"},
        {BNumber(999.0), "999", "999", "999"},
        {BNumber(1000.0), "1K", "1,000", "1K"},
        {BNumber(1500.0), "1.50K", "1,500", "1.5K"},
        {BNumber(12345.0), "12.35K", "12,345", "12.345K"},
        {BNumber(99999.0), "100.00K", "99,999", "99.999K"},
        {BNumber(123456.0), "123.46K", "123.46K", "123.456K"},
        {BNumber(1234567.0), "1.23M", "1.23M", "1.234567M"},
        {BNumber(2500000.0), "2.50M", "2.50M", "2.5M"},
        {BNumber(999.996), "1000.00", "1,000", "999.996"},
        {BNumber(999996.0), "1000.00K", "1000.00K", "999.996K"},
        {BNumber(1, 15), "1AA", "1AA", "1AA"},
        {BNumber(1, 90), "1AZ", "1AZ", "1AZ"},
        {BNumber(1, 93), "1BA", "1BA", "1BA"},
        {BNumber(1, 2040), "1ZZ", "1ZZ", "1ZZ"},
        {BNumber(1, 2043), "1000ZZ", "1000ZZ", "1000ZZ"},
        {BNumber(1, 2054), "100000000000000ZZ", "100000000000000ZZ", "100000000000000ZZ"},
        {BNumber(4.2, 2060), "4.20e2060", "4.20e2060", "4.2e2060"},
        {BNumber(0.5), "0.00K", "1", "0.5"},
        {BNumber(-2.5, -12), "0K", "0", "-0.0000000000025"},
        {BNumber(-7.25, 7), "-72.50M", "-72.50M", "-72.5M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storage);
        EXPECT_EQ(c.value.ToString(), c.plain);
        EXPECT_EQ(c.value.ToString(false), c.plain);
        EXPECT_EQ(c.value.ToString(true), c.display);
        EXPECT_EQ(c.value.ToStorageString(), c.storage);
    }
}

// Only the storage text is fit for saving: 1234 passes through the plain text as 1.23K and comes
// back as 1230, and 0.5 becomes 0.00K and comes back as zero.
TEST(BNumberText, PlainTextKeepsTwoDecimalsAndStorageTextKeepsTheValue) {
    EXPECT_EQ(BNumber::Parse(BNumber(1234.0).ToString()), BNumber(1230.0));
    EXPECT_EQ(BNumber::Parse(BNumber(1234.0).ToStorageString()), BNumber(1234.0));
    EXPECT_TRUE(BNumber::Parse(BNumber(0.5).ToString()).IsZero());
    EXPECT_EQ(BNumber::Parse(BNumber(0.5).ToStorageString()), BNumber(0.5));
    // A mantissa that rounds up at 15 digits keeps its exponent through the exact form.
    const BNumber nearTen(std::nextafter(10.0, 0.0), 6);
    EXPECT_EQ(BNumber::Parse(nearTen.ToStorageString()).Digits(), 6);
    EXPECT_EQ(BNumber::Parse(nearTen.ToStorageString()), nearTen);
}

// 1.125 has an exact binary form, so it is a true tie and goes up to 1.13. 2.675 has none; the
// nearest double lies slightly below it, so 2.67 is the right text.
TEST(BNumberText, ExactTiesRoundAwayFromZeroInThePlainAndTheDisplayText) {
    const std::vector<std::pair<BNumber, const char*>> cases = {
        {BNumber(1125.0), "1.13K"},       {BNumber(-1125.0), "-1.13K"},
        {BNumber(100125.0), "100.13K"},   {BNumber(1125000.0), "1.13M"},
        {BNumber(1.125, 2040), "1.13ZZ"}, {BNumber(2.675), "2.67"},  // below the tie
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(value.ToString(), text) << value.ToStorageString();
        // Up to exponent 4 the display form is a grouped whole number, so 1125 would not show as
        // 1.13K there. The two forms can be compared only from exponent 5 on.
        if (value.Digits() > 4) {
            EXPECT_EQ(value.ToString(true), text) << value.ToStorageString();
        }
    }
    // The text form takes halves away from zero, unlike Round(0) and ToInt(), which take 2.5 to
    // the even 2.
    EXPECT_EQ(BNumber(2.5).ToString(true), "3");
    EXPECT_EQ(BNumber(-2.5).ToString(true), "-3");
}

// 10^2055 is the first power written with an exponent; 10^2054 still ends in ZZ. Writing such
// values out in full would take thousands of digits or more, hence the length limit. The mantissa
// is not normalised again after rounding, so 9.999 shows as 10.00e3000.
TEST(BNumberText, PastTheUnitTableTextsTakeTheExponentFormAndStayShort) {
    const std::vector<std::pair<BNumber, const char*>> cases = {
        {BNumber(1, 2055), "1e2055"},
        {BNumber(-1.5, std::numeric_limits<int32_t>::max()), "-1.50e2147483647"},
        {BNumber(9.999, 3000), "10.00e3000"},
    };
    for (const auto& [value, plain] : cases) {
        EXPECT_EQ(value.ToString(), plain);
        EXPECT_EQ(value.ToString(true), plain);
        EXPECT_LT(value.ToStorageString().size(), 40u);
        EXPECT_EQ(BNumber::Parse(value.ToStorageString()), value);
    }
    EXPECT_EQ(BNumber(1, 5000).ToString("N0"), "1e5000");
    // Small values switch form as well: 2.5 x 10^-12 is still written out as a decimal, 2.5 x
    // 10^-13 is not.
    EXPECT_EQ(BNumber(2.5, -13).ToStorageString(), "2.5e-13");
    EXPECT_EQ(BNumber::Parse("1e5"), BNumber(100000.0));
    EXPECT_EQ(BNumber::Parse("-2.5E-13"), BNumber(-2.5, -13));
    // The exponent is one past the largest int32_t. The text is well formed, so the error is an
    // overflow and not a format error.
    EXPECT_THROW(BNumber::Parse("1e2147483648"), ore::OverflowException);
}

// Saved values depend on this round trip. The range -40 to 2100 crosses the small-number switch,
// the whole unit table and the change to the exponent form past ZZ.
TEST(BNumberText, TheStorageTextReadsBackEqualForEveryValue) {
    // The last mantissa is the largest double below 10, the one most easily rounded up into the
    // next power of ten.
    const double mantissas[] = {
        1.0, 1.5, 3.14159265358979, 7.0000000000001, 9.99999999999999, std::nextafter(10.0, 0.0)};
    std::vector<int> exponents;
    for (int e = -40; e <= 2100; ++e) exponents.push_back(e);
    // The ends of the int32_t range leave no room for an exponent that shifts by one while the
    // text is written or read.
    for (int e :
         {std::numeric_limits<int32_t>::min(), -1000000, 1000000, std::numeric_limits<int32_t>::max()}) {
        exponents.push_back(e);
    }
    // Covers 2145 exponents, 6 mantissas and 2 signs, 25740 values. ASSERT ends the test at the
    // first bad one instead of reporting thousands.
    for (int e : exponents) {
        for (double m : mantissas) {
            for (double sign : {1.0, -1.0}) {
                const BNumber value(sign * m, e);
                const std::string text = value.ToStorageString();
                const BNumber back = BNumber::Parse(text);
                ASSERT_EQ(back, value) << text;
                ASSERT_EQ(back.Digits(), value.Digits()) << text;
            }
        }
    }
}

// The format applies to the scaled number, 1.234 for 1234, and the unit is appended afterwards. A
// # place drops a trailing zero while a 0 place keeps it, so 1000 gives 1K with 0.## but 1.0K with
// 0.0#. N0 groups thousands, F1 fixes one decimal, and a grouping pattern such as #,##0 is
// refused.
TEST(BNumberText, NumberFormats) {
    const BNumber n(1234.0);
    EXPECT_EQ(n.ToString("0.##"), "1.23K");
    EXPECT_EQ(n.ToString("0.000"), "1.234K");
    EXPECT_EQ(n.ToString("0.0#"), "1.23K");
    EXPECT_EQ(BNumber(1000.0).ToString("0.0#"), "1.0K");
    EXPECT_EQ(BNumber(1000.0).ToString("0.##"), "1K");
    EXPECT_EQ(n.ToString("F1"), "1.2K");
    EXPECT_EQ(n.ToString("0"), "1K");
    EXPECT_EQ(BNumber(1, 2046).ToString("N0"), "1,000,000ZZ");
    EXPECT_EQ(BNumber(0.0).ToString("0.00"), "0");
    EXPECT_THROW(n.ToString("#,##0"), ore::FormatException);
}

// Builds the unit table independently of the class: four single letters and 26 x 26 pairs make
// 680. A second letter adds 3 to the exponent and a first letter adds 26 x 3 = 78, so AA is 15, BA
// is 15 + 78 = 93 and ZZ is 15 + 1950 + 75 = 2040.
TEST(BNumberUnits, AllSixHundredEightyUnitsReadAndWrite) {
    std::vector<std::pair<std::string, int>> units = {{"K", 3}, {"M", 6}, {"B", 9}, {"T", 12}};
    for (char f = 'A'; f <= 'Z'; ++f) {
        for (char s = 'A'; s <= 'Z'; ++s)
            units.push_back({std::string{f, s}, 15 + 78 * (f - 'A') + 3 * (s - 'A')});
    }
    ASSERT_EQ(units.size(), static_cast<size_t>(BNumber::UnitCount));
    std::set<int> exponents;
    for (const auto& [unit, exponent] : units) {
        SCOPED_TRACE(unit);
        exponents.insert(exponent);
        EXPECT_EQ(BNumber::UnitText(exponent), unit);
        EXPECT_EQ(BNumber::UnitExponent(unit), exponent);
        std::string lower = unit;
        // Plain ASCII arithmetic is enough because the units hold only the capitals A to Z.
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        EXPECT_EQ(BNumber::UnitExponent(lower), exponent);
        const BNumber one(1, exponent);
        EXPECT_EQ(one.ToString(), "1" + unit);
        EXPECT_EQ(BNumber::Parse("1" + lower), one);
        // One power above the unit still uses that unit: 2.5 x 10^(e+1) is 25 x 10^e.
        EXPECT_EQ(BNumber(2.5, exponent + 1).ToString(), "25" + unit);
        EXPECT_EQ(one.FindBestUnitExponent(), exponent);
    }
    // Every multiple of three from 3 to 2040, and nothing else.
    EXPECT_EQ(*exponents.begin(), 3);
    // With 680 distinct multiples of three between 3 and 2040, no step can be left out, since
    // (2040 - 3) / 3 + 1 = 680.
    EXPECT_EQ(*exponents.rbegin(), BNumber::MaxUnitExponent);
    EXPECT_EQ(exponents.size(), 680u);
    // An exponent without a unit gives an empty text, including 0, where numbers are written bare.
    for (int e : {0, 1, 2, 4, 2043, -3}) EXPECT_TRUE(BNumber::UnitText(e).empty()) << e;
    EXPECT_FALSE(BNumber::UnitExponent("E"));
    EXPECT_FALSE(BNumber::UnitExponent("ABC"));
    EXPECT_FALSE(BNumber::UnitExponent(""));
}

// The exponent is rounded down to a multiple of three and capped at 2040, so 14 gives 12 and 99999
// gives 2040. Zero and values from 1 to below 1000 take no unit. Values below one take 3, not 0,
// which is why Floor and Ceil of 0.5 work in thousands.
TEST(BNumberUnits, BestUnitExponent) {
    const std::vector<std::pair<BNumber, int>> cases = {
        {BNumber(0.0), 0},     {BNumber(5.0), 0},    {BNumber(99.0), 0},       {BNumber(1000.0), 3},
        {BNumber(99999.0), 3}, {BNumber(1, 14), 12}, {BNumber(1, 2041), 2040}, {BNumber(1, 99999), 2040},
        {BNumber(0.5), 3},     {BNumber(1, -30), 3},
    };
    for (const auto& [n, u] : cases) EXPECT_EQ(n.FindBestUnitExponent(), u) << n.ToStorageString();
}

// An input text and the value it must give; the exponent of expected is checked too.
struct ParseCase {
    const char* text;
    BNumber expected;
};

// Units are read in either case or mixed, white space around the text is ignored, and leading
// zeros are allowed. A fraction may be finer than its unit: 0.0005K is 0.5.
TEST(BNumberParse, AcceptedTexts) {
    const std::vector<ParseCase> cases = {
        {"1.5K", BNumber(1500.0)},
        {"1.5k", BNumber(1500.0)},
        {"1500", BNumber(1500.0)},
        {"2AA", BNumber(2, 15)},
        {"2aa", BNumber(2, 15)},
        {"2aA", BNumber(2, 15)},
        {"-3M", BNumber(-3e6)},
        {" 12 ", BNumber(12.0)},
        {"\t7\n", BNumber(7.0)},
        {"0.00K", BNumber::Zero},
        {"-0", BNumber::Zero},
        {"1.23K", BNumber(1230.0)},
        {"0.0005K", BNumber(0.5)},
        {"123456.789", BNumber(123456.789)},
        {"1000ZZ", BNumber(1, 2043)},
        {"007", BNumber(7.0)},
        {"1.234567M", BNumber(1234567.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BNumber n = BNumber::Parse(c.text);
        EXPECT_EQ(n, c.expected);
        // The result must be normalised like a constructed value: 1.5K and 1500 both end with
        // exponent 3.
        EXPECT_EQ(n.Digits(), c.expected.Digits());
    }
    // Zero has one form, mantissa 0 and exponent 0, whatever unit stood in the text.
    EXPECT_EQ(BNumber::Parse("0.00K").Digits(), 0);
    EXPECT_EQ(BNumber::Parse("0.00K").Number(), 0.0);
}

// Letters that follow a valid number but name no unit are reported as an unknown unit, in the case
// they were typed. Text of the wrong shape gets the general format message. The last row is well
// formed, but its 401 digits exceed the largest double, so it has a message of its own.
TEST(BNumberParse, RejectedTextsWithTheirMessages) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1E", "未知的单位: E"},
        {"1ABC", "未知的单位: ABC"},
        {"1abc", "未知的单位: abc"},
        {"1,5K", "无效的BNumber格式"},
        {"+1", "无效的BNumber格式"},
        {"1e", "未知的单位: e"},
        {"1e5K", "无效的BNumber格式"},
        {"1e-", "无效的BNumber格式"},
        {"1e5.5", "无效的BNumber格式"},
        {".5", "无效的BNumber格式"},
        {"1.", "无效的BNumber格式"},
        {"1 K", "无效的BNumber格式"},
        {"K", "无效的BNumber格式"},
        {"--1", "无效的BNumber格式"},
        {"1.2.3", "无效的BNumber格式"},
        {"-", "无效的BNumber格式"},
        {"1K5", "无效的BNumber格式"},
        {"inf", "无效的BNumber格式"},
        {std::string("1") + std::string(400, '0'), "无效的数字格式"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            BNumber::Parse(text);
            // Reached only when Parse accepts the text. It records a failure and lets the
            // remaining rows run.
            ADD_FAILURE() << "parsed";
        } catch (const ore::FormatException& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // Text that is empty or only white space is an argument error naming the parameter, not a
    // format error, so callers can tell the two apart.
    for (const char* blank : {"", "   ", "\t\n"}) {
        try {
            BNumber::Parse(blank);
            ADD_FAILURE() << "parsed blank";
        } catch (const ore::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "s");
        }
    }
    // A fraction below the smallest double is zero, not an error.
    EXPECT_TRUE(BNumber::Parse("0." + std::string(400, '0') + "1").IsZero());
}

// The constructor moves the mantissa into the range from 1 to below 10 and corrects the exponent:
// 1234.5 with exponent 2 becomes 1.2345 with 2 + 3 = 5. An input mantissa as small as 1e-13
// collapses to zero before that shift.
TEST(BNumberValue, NormalisationAndNonFiniteInput) {
    const BNumber n(1234.5, 2);
    EXPECT_DOUBLE_EQ(n.Number(), 1.2345);
    EXPECT_EQ(n.Digits(), 5);
    EXPECT_DOUBLE_EQ(BNumber(0.00123, 0).Number(), 1.23);
    EXPECT_EQ(BNumber(0.00123, 0).Digits(), -3);
    EXPECT_EQ(BNumber(-5e300, 100).Digits(), 400);
    EXPECT_TRUE(BNumber(1e-13).IsZero());
    EXPECT_EQ(BNumber(1e-13).Digits(), 0);
    // The zero test looks at the mantissa only: 1 x 10^-13 is a number.
    EXPECT_FALSE(BNumber(1, -13).IsZero());
    // A mantissa this close to 10 must stay as it is and not be rounded up into exponent 4.
    EXPECT_DOUBLE_EQ(BNumber(9.9999999999995, 3).Number(), 9.9999999999995);
    EXPECT_EQ(BNumber(9.9999999999995, 3).Digits(), 3);

    // Infinity and NaN have no normalised form, so both ways of building a value refuse them.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(BNumber::FromValue(bad), ore::FormatException);
        EXPECT_THROW(BNumber(bad, 3), ore::FormatException);
    }
    EXPECT_THROW(BNumber::Lerp(BNumber::One, BNumber(2.0), std::nan("")), ore::FormatException);
    // The loop above already requires the throw; this block looks at the message text.
    try {
        BNumber::FromValue(std::numeric_limits<double>::infinity());
    } catch (const ore::FormatException& e) {
        EXPECT_STREQ(e.what(), "无效的BNumber格式");
    }
}

// Exponents must not wrap around. Normalising 50 needs one more than the largest exponent,
// squaring 10^-2000000000 needs -4000000000, and the quotient needs 2 + 2147483648.
TEST(BNumberValue, ExponentBeyondThirtyTwoBitsIsAnError) {
    const BNumber huge(1, std::numeric_limits<int32_t>::max());
    EXPECT_THROW(huge * BNumber(1, 10), ore::OverflowException);
    EXPECT_THROW(BNumber(50, std::numeric_limits<int32_t>::max()), ore::OverflowException);
    EXPECT_THROW(BNumber(1, -2000000000).Pow(2), ore::OverflowException);
    EXPECT_THROW(BNumber(1, 2).Quotient(BNumber(1, std::numeric_limits<int32_t>::min())),
                 ore::OverflowException);
    // An operand at the limit is fine as long as the resulting exponent fits.
    EXPECT_EQ((huge / BNumber(1, 10)).Digits(), std::numeric_limits<int32_t>::max() - 10);
}

// Two values and the expected sign of a.CompareTo(b): -1, 0 or 1.
struct CompareCase {
    BNumber a;
    BNumber b;
    int sign;
};

// A larger exponent means a larger value only among positives: -20 has the larger exponent but is
// less than -3. Zero is stored with exponent 0, yet 10^-20 must still rank above it, so exponents
// alone cannot decide.
TEST(BNumberCompare, SignedOrdering) {
    const std::vector<CompareCase> cases = {
        {BNumber(0.0), BNumber(-5.0), 1},    {BNumber(-5.0), BNumber(0.0), -1},
        {BNumber(-2.0), BNumber(-3.0), 1},   {BNumber(-20.0), BNumber(-3.0), -1},
        {BNumber(5.0), BNumber(-500.0), 1},  {BNumber(0.0), BNumber(0.0), 0},
        {BNumber(0.0), BNumber(3.0), -1},    {BNumber(1000.0), BNumber(999.0), 1},
        {BNumber(1, 20), BNumber(9, 19), 1}, {BNumber(-1, 20), BNumber(-9, 19), -1},
        {BNumber(3, 7), BNumber(3, 7), 0},   {BNumber(1, -20), BNumber(0.0), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.ToStorageString() + " vs " + c.b.ToStorageString());
        const int got = c.a.CompareTo(c.b);
        // Only the sign of CompareTo is part of the rule, so the result is reduced to -1, 0 or 1
        // before comparing.
        EXPECT_EQ((got > 0) - (got < 0), c.sign);
        EXPECT_EQ(c.a < c.b, c.sign < 0);
        EXPECT_EQ(c.a > c.b, c.sign > 0);
        EXPECT_EQ(c.a <= c.b, c.sign <= 0);
        EXPECT_EQ(c.a >= c.b, c.sign >= 0);
        EXPECT_EQ(c.a == c.b, c.sign == 0);
        EXPECT_EQ(c.a != c.b, c.sign != 0);
        // Swapping the operands must flip the sign, which sorting relies on.
        const int back = c.b.CompareTo(c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

// A mantissa difference of 1e-13 counts as equal, one of 1e-9 does not. Values that compare equal
// need the same hash, or a hashed container could miss a key it holds.
TEST(BNumberCompare, TolerantEqualityAndHash) {
    EXPECT_TRUE(BNumber(1.0000000000001).Equals(BNumber(1.0)));
    EXPECT_FALSE(BNumber(1.000000001).Equals(BNumber(1.0)));
    EXPECT_FALSE(BNumber(1, 3).Equals(BNumber(1, 4)));
    EXPECT_EQ(BNumber(1.0000000000001).GetHashCode(), BNumber(1.0).GetHashCode());
    EXPECT_EQ(std::hash<BNumber>{}(BNumber(9.9999999999999, 2)),
              std::hash<BNumber>{}(BNumber(9.99999999999995, 2)));
    // Unequal values may share a hash in general; these checks only make sure that sign, exponent
    // and mantissa each play a part.
    EXPECT_NE(BNumber(5.0).GetHashCode(), BNumber(-5.0).GetHashCode());
    EXPECT_NE(BNumber(5.0).GetHashCode(), BNumber(50.0).GetHashCode());
    EXPECT_NE(BNumber::Zero.GetHashCode(), BNumber(1.0).GetHashCode());
}

TEST(BNumberArithmetic, Operations) {
    const BNumber big(1, 30);
    // 1 lies thirty powers below the other operand, beyond the precision of a double, so the sum
    // is the larger value unchanged.
    const BNumber sum = big + BNumber(1.0);
    EXPECT_EQ(sum.Number(), 1.0);
    EXPECT_EQ(sum.Digits(), 30);
    // Full cancellation must give the plain zero with exponent 0, not a zero that keeps exponent
    // 11.
    const BNumber self = BNumber(123.456, 9) - BNumber(123.456, 9);
    EXPECT_TRUE(self.IsZero());
    EXPECT_EQ(self.Digits(), 0);
    EXPECT_EQ(BNumber(1500.0) + BNumber(-500.0), BNumber(1000.0));
    EXPECT_EQ(BNumber::Zero - BNumber(5.0), BNumber(-5.0));
    EXPECT_EQ(BNumber(5.0) - BNumber::Zero, BNumber(5.0));
    EXPECT_EQ(BNumber::Zero + BNumber(5.0), BNumber(5.0));
    EXPECT_EQ(BNumber(1, 5) + BNumber(1, 900), BNumber(1, 900));  // far apart: no error
    EXPECT_EQ(BNumber(1, 900) - BNumber(1, 5), BNumber(1, 900));
    // Results are normalised again: 9.5 + 0.5 carries into exponent 1, and 1.5 - 1.25 drops to 2.5
    // with exponent -1.
    EXPECT_EQ(BNumber(9.5) + BNumber(0.5), BNumber(10.0));
    EXPECT_EQ(BNumber(1.5) - BNumber(1.25), BNumber(0.25));
    EXPECT_EQ((BNumber(1.5) - BNumber(1.25)).Digits(), -1);
    // 2.5 x 4 = 10 at exponent 3 + 7 = 10, which normalises to 1 at exponent 11.
    EXPECT_EQ(BNumber(2.5, 3) * BNumber(4, 7), BNumber(1, 11));
    EXPECT_TRUE((BNumber(2.5, 3) * BNumber::Zero).IsZero());
    EXPECT_EQ(BNumber(-6, 10) / BNumber(3, 4), BNumber(-2, 6));
    EXPECT_TRUE((BNumber::Zero / BNumber(5.0)).IsZero());
    // Division by zero throws instead of giving infinity, and zero divided by zero is no
    // exception.
    EXPECT_THROW(BNumber(5.0) / BNumber::Zero, ore::DivideByZeroException);
    EXPECT_THROW(BNumber::Zero.Quotient(BNumber::Zero), ore::DivideByZeroException);

    // The static forms write their result into the last argument.
    BNumber out;
    BNumber::Sum(BNumber(2.0), BNumber(3.0), out);
    EXPECT_EQ(out, BNumber(5.0));
    BNumber::Difference(BNumber(2.0), BNumber(3.0), out);
    EXPECT_EQ(out, BNumber(-1.0));
    BNumber::Product(BNumber(2.0), BNumber(3.0), out);
    EXPECT_EQ(out, BNumber(6.0));
    // Implicit conversion from plain numbers on either side.
    EXPECT_EQ(BNumber(1000.0) * 2, BNumber(2000.0));
    EXPECT_EQ(2.5 + BNumber(1000.0), BNumber(1002.5));
}

// Any base to the power 0 is taken as one, zero included. 5^1000 is far past the range of a
// double: 1000 x log10(5) is about 698.97, so the exponent is 698 and the mantissa 10^0.97, about
// 9.33.
TEST(BNumberArithmetic, Pow) {
    const std::vector<std::tuple<BNumber, int, BNumber>> cases = {
        {BNumber::Zero, 0, BNumber::One},
        {BNumber(7.0), 0, BNumber::One},
        {BNumber::Zero, 3, BNumber::Zero},
        {BNumber(-2.0), 3, BNumber(-8.0)},
        {BNumber(-2.0), 2, BNumber(4.0)},
        {BNumber(2.0), -1, BNumber(0.5)},
        {BNumber(1, 10), 3, BNumber(1, 30)},
        {BNumber(3, 100), 2, BNumber(9, 200)},
        {BNumber(9.0), -13,
         BNumber(std::pow(9.0, -13) * 1e13, -13)},  // below the zero threshold of a mantissa, still a number
        {BNumber(5.0), 1000, BNumber(std::pow(10.0, 1000 * std::log10(5.0) - 698), 698)},
    };
    for (const auto& [base, exponent, expected] : cases) {
        SCOPED_TRACE(base.ToStorageString() + "^" + std::to_string(exponent));
        const BNumber got = base.Pow(exponent);
        EXPECT_EQ(got.Digits(), expected.Digits());
        // The expected mantissas come from rounded library functions, so a looser tolerance than
        // that of equality is used.
        EXPECT_NEAR(got.Number(), expected.Number(), 1e-9);
    }
}

// Rounding works on the number in front of the unit, not on the whole value. 1234.5 is 1.2345K, so
// Floor gives 1K, Ceil 2K and Round(2) 1.23K. Even 0.5 counts as 0.0005K, so its Ceil is 1000.
TEST(BNumberArithmetic, RoundingAtTheUnitScaleAndLerp) {
    const BNumber v(1234.5);
    EXPECT_EQ(v.Floor(), BNumber(1000.0));
    EXPECT_EQ(v.Ceil(), BNumber(2000.0));
    EXPECT_EQ(v.Round(2), BNumber(1230.0));
    EXPECT_EQ(v.Round(0), BNumber(1000.0));
    EXPECT_EQ(BNumber(0.5).Ceil(), BNumber(1000.0));
    EXPECT_TRUE(BNumber(0.5).Floor().IsZero());
    EXPECT_EQ(BNumber(2.5).Round(0), BNumber(2.0));  // half to even
    EXPECT_EQ(BNumber(3.5).Round(0), BNumber(4.0));
    EXPECT_EQ(BNumber(-1234.5).Floor(), BNumber(-2000.0));
    EXPECT_EQ(BNumber(1234.5).Round(99), BNumber(1234.5));  // decimals clamped
    EXPECT_EQ(BNumber(1234.5).Round(-3), BNumber(1000.0));
    EXPECT_TRUE(BNumber::Zero.Round(2).IsZero());
    EXPECT_EQ(BNumber(1.5, 2040).Floor(), BNumber(1, 2040));
    EXPECT_EQ(BNumber(1.5, 2050).Floor(), BNumber(1.5, 2050));  // far beyond a double

    const BNumber a(100.0);
    const BNumber b(300.0);
    // The factor is clamped to 0 to 1, so -1 gives the first value and 7 the second. In between,
    // 0.25 gives 100 + 0.25 x 200 = 150.
    EXPECT_EQ(BNumber::Lerp(a, b, 0.0), a);
    EXPECT_EQ(BNumber::Lerp(a, b, -1.0), a);
    EXPECT_EQ(BNumber::Lerp(a, b, 1.0), b);
    EXPECT_EQ(BNumber::Lerp(a, b, 7.0), b);
    EXPECT_EQ(BNumber::Lerp(a, b, 0.25), BNumber(150.0));
    EXPECT_EQ(BNumber::Lerp(b, a, 0.5), BNumber(200.0));
}

// ToFloat follows float range, with infinity above and zero below. ToInt rounds halves to even and
// stops at the int32_t limits instead of wrapping.
TEST(BNumberValue, FloatIntAndObjectData) {
    EXPECT_EQ(BNumber(1500.0).ToFloat(), 1500.0f);
    EXPECT_EQ(BNumber(1, 40).ToFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(BNumber(1, -50).ToFloat(), 0.0f);
    EXPECT_EQ(BNumber(2.5).ToInt(), 2);
    EXPECT_EQ(BNumber(3.5).ToInt(), 4);
    EXPECT_EQ(BNumber(-1234.0).ToInt(), -1234);
    EXPECT_EQ(BNumber(1, 12).ToInt(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BNumber(-1, 12).ToInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(BNumber(1, 60).ToInt(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BNumber(16777217.0).ToInt(), 16777217);  // beyond a float's whole numbers
    EXPECT_EQ(BNumber(2147483647.0).ToInt(), 2147483647);
    EXPECT_EQ(BNumber(-2147483648.0).ToInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(BNumber(1, -20).ToInt(), 0);

    nlohmann::json info;
    BNumber(-4.5, 77).GetObjectData(info);
    EXPECT_EQ(info["_number"].get<double>(), -4.5);
    EXPECT_EQ(info["_digits"].get<int>(), 77);
    const BNumber back = BNumber::FromObjectData(info);
    EXPECT_EQ(back, BNumber(-4.5, 77));
    // Stored fields are taken unchanged, so a mantissa of 45 is kept. The texts must still be
    // right for such a value: 45 x 10^1 is 450.
    const BNumber raw = BNumber::FromObjectData({{"_number", 45.0}, {"_digits", 1}});
    EXPECT_EQ(raw.Number(), 45.0);  // as stored, not normalised
    EXPECT_EQ(raw.Digits(), 1);
    EXPECT_EQ(raw.ToStorageString(), "450");
    EXPECT_EQ(raw.ToString(), "450");
    // Both fields are required; without _digits the read fails instead of assuming an exponent.
    EXPECT_THROW(BNumber::FromObjectData({{"_number", 1.0}}), std::exception);
}

// Random values against long double arithmetic, and the storage text read back.
TEST(BNumberProperty, ArithmeticMatchesLongDoubleAndStorageTextRoundTrips) {
    // A fixed seed gives the generator the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937_64 rng(20261227);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Exponents reach 2100 here and 2120 for the second operand, so products come close to
    // 10^4222. The comparison needs a long double with a wide exponent range, such as the x87
    // 80-bit format.
    std::uniform_int_distribution<int> exponent(-12, 2100);
    std::uniform_int_distribution<int> near(-20, 20);
    auto randomNumber = [&](int e) {
        const double m = mantissa(rng) * ((rng() & 1) ? -1.0 : 1.0);
        return BNumber(m, e);
    };
    auto asLong = [](const BNumber& n) {
        return static_cast<long double>(n.Number()) * std::pow(10.0L, n.Digits());
    };
    // The allowed error is relative to scale. For sums and differences the caller passes the
    // larger operand, because nearly equal values cancel and leave a tiny result whose own
    // relative error can be large.
    auto expectClose = [&](const BNumber& got, long double expected, long double scale, const char* op) {
        const long double diff = std::fabs(asLong(got) - expected);
        EXPECT_LE(diff, scale * 1e-12L) << op << ": " << got.ToStorageString();
    };
    for (int i = 0; i < 20000; ++i) {
        const int ea = exponent(rng);
        const BNumber a = randomNumber(ea);
        // Two rounds in three keep the exponents within 20 of each other, so that the mantissas
        // really interact; the others draw freely and are mostly far apart.
        const BNumber b = randomNumber((i % 3 == 0) ? exponent(rng) : ea + near(rng));
        const long double la = asLong(a);
        const long double lb = asLong(b);
        const long double bigger = std::max(std::fabs(la), std::fabs(lb));
        expectClose(a + b, la + lb, bigger, "+");
        expectClose(a - b, la - lb, bigger, "-");
        expectClose(a * b, la * lb, std::fabs(la * lb), "*");
        expectClose(a / b, la / lb, std::fabs(la / lb), "/");
        const int order = a.CompareTo(b);
        EXPECT_EQ(order < 0, la < lb);
        EXPECT_EQ(order > 0, la > lb);

        const BNumber stored = BNumber::Parse(a.ToStorageString());
        ASSERT_EQ(stored, a) << a.ToStorageString();
        ASSERT_EQ(stored.Digits(), a.Digits());
        // Values below one are skipped because their plain text is scaled to K and may read as
        // 0.00K.
        if (a.Digits() >= 0) {
            // The plain text keeps two decimals of a unit value of at least 1: within 0.5 %.
            const BNumber plain = BNumber::Parse(a.ToString());
            EXPECT_LE(std::fabs(asLong(plain) - la), std::fabs(la) * 0.005L) << a.ToString();
        }
    }
}

}  // namespace
