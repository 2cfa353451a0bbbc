/*
 * Feeds parsed JSON values through the converter and checks both the result and what was logged.
 * ConvertTo is the forgiving entry: it logs a problem and returns the target's default. The
 * per-type converters behind it throw on bad text and return their default silently for null. The
 * tests therefore count log lines as closely as they compare values, so that each failure is
 * reported once.
 */
#include "framework/core/TypeConverter.hpp"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

namespace {

using nlohmann::json;
using ore::BNumber;
using ore::TypeConverter;
using plat::LogLevel;

// The capture records log lines for the checks, while terminal output is off so that expected
// errors do not clutter the test run.
class Convert : public ::testing::Test {
protected:
    Convert() { plat::Log::SetTerminalEnabled(false); }
    ~Convert() override { plat::Log::SetTerminalEnabled(true); }
    plat::LogCapture log_;
};

// Stored values as the repository reads them back from its JSON text.
json Stored(const char* text) {
    // The text decides the JSON kind: whole numbers become integers, a point or an exponent makes
    // a double, and quotes make a string. 2.5 and "2.5" therefore take different routes through
    // the converter.
    return json::parse(text);
}

TEST_F(Convert, IntegersFromStoredValues) {
    struct Case {
        const char* stored;
        int32_t expected;
        bool fails;
    };
    // Doubles round half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text may have spaces
    // and a sign but no fraction, so "2.5" fails where the number 2.5 does not. Anything outside
    // 32 bits fails to 0.
    const std::vector<Case> cases = {
        {"5", 5, false},       {"-7", -7, false},         {"1099511627776", 0, true},  // 2^40 does not fit
        {"2.5", 2, false},     {"3.5", 4, false},         {"-2.5", -2, false},          {"true", 1, false},
        {"\"42\"", 42, false}, {"\" -42 \"", -42, false}, {"\"+8\"", 8, false},         {"\"2.5\"", 0, true},
        {"\"abc\"", 0, true},  {"\"\"", 0, true},         {"\"99999999999\"", 0, true}, {"1e300", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        log_.Clear();
        EXPECT_EQ(TypeConverter::ConvertTo<int32_t>(Stored(c.stored)), c.expected);
        EXPECT_EQ(log_.Contains(LogLevel::Error, "转换失败 "), c.fails);
        // A failure must log exactly one error and a success none, since the returned 0 alone does
        // not tell them apart.
        EXPECT_EQ(log_.Count(LogLevel::Error), c.fails ? 1 : 0);
    }
    // Either case of the exponent letter is accepted in the logged value.
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "转换失败 1e+300 -> Int32: ") ||
                log_.Contains(LogLevel::Error, "转换失败 1E+300 -> Int32: "));
}

TEST_F(Convert, FailureLineNamesValueTypeAndReason) {
    EXPECT_EQ(TypeConverter::ConvertTo<int32_t>(Stored("1099511627776")), 0);
    const auto entries = log_.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // the reason after the colon is left open.
    EXPECT_EQ(entries[0].message.rfind("转换失败 1099511627776 -> Int32: ", 0), 0u) << entries[0].message;
}

TEST_F(Convert, OtherNumericTargets) {
    EXPECT_EQ(TypeConverter::ConvertTo<int64_t>(Stored("1099511627776")), 1099511627776);
    // The smallest 64-bit value is an edge case for parsers that read the digits first and negate
    // afterwards, as its positive counterpart does not fit.
    EXPECT_EQ(TypeConverter::ConvertTo<int64_t>(Stored("\"-9223372036854775808\"")), INT64_MIN);
    EXPECT_EQ(TypeConverter::ConvertTo<int64_t>(Stored("18446744073709551615")),
              0);  // beyond the 64-bit range
    EXPECT_EQ(TypeConverter::ConvertTo<int16_t>(Stored("-32768")), -32768);
    // One past the 16-bit maximum gives 0 and does not wrap to -32768; likewise -1 as a byte gives
    // 0, not 255.
    EXPECT_EQ(TypeConverter::ConvertTo<int16_t>(Stored("32768")), 0);
    EXPECT_EQ(TypeConverter::ConvertTo<uint8_t>(Stored("255")), 255);
    EXPECT_EQ(TypeConverter::ConvertTo<uint8_t>(Stored("-1")), 0);
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("2.5")), 2.5);
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("5")), 5.0);
    // Text for a double may contain thousands separators, spaces and an exponent. Decimal text
    // below refuses the exponent.
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("\"1,234.5\"")), 1234.5);
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("\" -1.5e3 \"")), -1500.0);
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("false")), 0.0);
    EXPECT_FLOAT_EQ(TypeConverter::ConvertTo<float>(Stored("0.1")), 0.1f);
    EXPECT_FLOAT_EQ(TypeConverter::ConvertTo<float>(Stored("\"0.25\"")), 0.25f);
    EXPECT_EQ(TypeConverter::ConvertTo<ore::Decimal>(Stored("\"12.75\"")), 12.75L);
    EXPECT_EQ(TypeConverter::ConvertTo<ore::Decimal>(Stored("1e30")), 0.0L);  // beyond the decimal range
    EXPECT_EQ(TypeConverter::ConvertTo<ore::Decimal>(Stored("\"1e3\"")), 0.0L);
    // The five failures are 2^64 - 1 as int64, 32768 as int16, -1 as a byte, and the two decimals
    // 1e30 and "1e3".
    EXPECT_EQ(log_.Count(LogLevel::Error), 5);
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("\"x1\"")), 0.0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "转换失败 x1 -> Double: "));
}

TEST_F(Convert, Booleans) {
    // Each row holds the stored text, the result and whether it fails. Text is trimmed and matched
    // without regard to case, or read as a number where non-zero is true. The number 0.5 is true
    // because it is compared with zero, not rounded first.
    const std::vector<std::tuple<const char*, bool, bool>> cases = {
        {"\"TRUE\"", true, false}, {"\"false\"", false, false}, {"\"0\"", false, false},
        {"\"7\"", true, false},    {"\" True \"", true, false}, {"\"yes\"", false, true},
        {"1", true, false},        {"0", false, false},         {"0.5", true, false},
        {"true", true, false},
    };
    for (const auto& [stored, expected, fails] : cases) {
        SCOPED_TRACE(stored);
        log_.Clear();
        EXPECT_EQ(TypeConverter::ConvertTo<bool>(Stored(stored)), expected);
        EXPECT_EQ(log_.Contains(LogLevel::Error, "转换失败 "), fails);
    }
    // Called directly, the converter throws; ConvertTo turns the same failure into a log line and
    // false.
    EXPECT_THROW(TypeConverter::ToBool(Stored("\"yes\"")), ore::FormatException);
}

TEST_F(Convert, TextAndCharacters) {
    EXPECT_EQ(TypeConverter::ConvertTo<std::string>(Stored("\"hello\"")), "hello");
    EXPECT_EQ(TypeConverter::ConvertTo<std::string>(Stored("12")), "12");
    EXPECT_EQ(TypeConverter::ConvertTo<std::string>(Stored("2.5")), "2.5");
    // Booleans become text with a capital letter, unlike the lower-case form in JSON.
    EXPECT_EQ(TypeConverter::ConvertTo<std::string>(Stored("true")), "True");
    // Text is the one target here that accepts an object, which it gives as compact JSON.
    EXPECT_EQ(TypeConverter::ConvertTo<std::string>(Stored("{\"a\":1}")), "{\"a\":1}");
    EXPECT_EQ(TypeConverter::ToString(json()), "");
    EXPECT_EQ(TypeConverter::ToString(json(1e20)), "1E+20");
    EXPECT_EQ(TypeConverter::ToString(json(0.0001)), "0.0001");
    EXPECT_EQ(TypeConverter::ToString(json(123456.5)), "123456.5");

    EXPECT_EQ(TypeConverter::ConvertTo<char16_t>(Stored("\"xyz\"")), u'x');
    // The result is the first UTF-16 unit, so the text has to be decoded: the first byte of this
    // character in UTF-8 would give something else.
    EXPECT_EQ(TypeConverter::ConvertTo<char16_t>(Stored("\"金币\"")), u'金');
    EXPECT_EQ(TypeConverter::ConvertTo<char16_t>(Stored("65")), u'A');
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // Empty text has no first character, 2.5 is not whole, and 70000 exceeds the 16-bit maximum of
    // 65535.
    EXPECT_EQ(TypeConverter::ConvertTo<char16_t>(Stored("\"\"")), u'\0');
    EXPECT_EQ(TypeConverter::ConvertTo<char16_t>(Stored("2.5")), u'\0');
    EXPECT_EQ(TypeConverter::ConvertTo<char16_t>(Stored("70000")), u'\0');
    EXPECT_EQ(log_.Count(LogLevel::Error), 3);
}

TEST_F(Convert, BigNumbersFailToZero) {
    // The suffix scales the number: 1.23 * 1000 = 1230, and 1.234567M is 1234567.
    EXPECT_EQ(TypeConverter::ConvertTo<BNumber>(Stored("\"1.23K\"")), BNumber(1230.0));
    EXPECT_EQ(TypeConverter::ConvertTo<BNumber>(Stored("\"1.234567M\"")), BNumber(1234567.0));
    EXPECT_EQ(TypeConverter::ConvertTo<BNumber>(Stored("1500")), BNumber(1500.0));
    EXPECT_EQ(TypeConverter::ConvertTo<BNumber>(Stored("2.5")), BNumber(2.5));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);

    EXPECT_TRUE(TypeConverter::ConvertTo<BNumber>(Stored("\"abc\"")).IsZero());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "转换失败 abc -> BNumber: 无效的BNumber格式"));
    EXPECT_TRUE(TypeConverter::ConvertTo<BNumber>(Stored("\"5Q\"")).IsZero());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "转换失败 5Q -> BNumber: 未知的单位: Q"));
    // Empty text counts as malformed and logs an error, whereas null below gives zero without one.
    EXPECT_TRUE(TypeConverter::ConvertTo<BNumber>(Stored("\"\"")).IsZero());
    EXPECT_EQ(log_.Count(LogLevel::Error), 3);

    EXPECT_TRUE(TypeConverter::ToBNumber(json()).IsZero());
    EXPECT_THROW(TypeConverter::ToBNumber(Stored("\"abc\"")), ore::FormatException);
}

TEST_F(Convert, AbsentValuesWarnAndGiveTheDefault) {
    EXPECT_EQ(TypeConverter::ConvertTo<int32_t>(json()), 0);
    EXPECT_TRUE(TypeConverter::ConvertTo<BNumber>(json()).IsZero());
    EXPECT_EQ(TypeConverter::ConvertTo<std::string>(json()), "");
    EXPECT_FALSE(TypeConverter::ConvertTo<bool>(json()));
    // Null is treated as absent, not wrong: the log gets a warning that names the target type, and
    // no error.
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "尝试转换空值为 Int32"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "尝试转换空值为 BNumber"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "尝试转换空值为 String"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "尝试转换空值为 Boolean"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // The per-type converters give their default silently.
    log_.Clear();
    EXPECT_EQ(TypeConverter::ToInt(json()), 0);
    EXPECT_EQ(TypeConverter::ToChar(json()), u'\0');
    EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(Convert, NestedValuesAreNotScalars) {
    const json object = Stored("{\"a\":1}");
    EXPECT_EQ(TypeConverter::ConvertTo<int32_t>(object), 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "无法将 {\"a\":1} (Object) 转换为int"));
    EXPECT_EQ(TypeConverter::ConvertTo<double>(Stored("[1,2]")), 0.0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "无法将 [1,2] (Array) 转换为double"));
    EXPECT_FALSE(TypeConverter::ConvertTo<bool>(object));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "无法将 {\"a\":1} (Object) 转换为bool"));
    EXPECT_EQ(TypeConverter::ConvertTo<uint8_t>(object), 0);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "转换为byte"));
    // The converter reports the nested value itself and returns the default without throwing, so
    // ConvertTo has nothing to catch and adds no line of its own.
    EXPECT_EQ(log_.Count(LogLevel::Error), 4);  // one line each, no second failure line
}

struct Unsupported {
    // A default other than zero shows that an unsupported target yields a default-constructed
    // object, not cleared memory.
    int x = 3;
};

TEST_F(Convert, UnsupportedTargetsAndValuesOfTheRequestedKind) {
    EXPECT_EQ(TypeConverter::ConvertTo<Unsupported>(Stored("5")).x, 3);
    // The message names the kind of the stored value, Int64 for 5, and then the target type.
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "不支持的转换: Int64 -> Unsupported"));
    // Asking for JSON returns the value itself, so even an object passes without an error.
    EXPECT_EQ(TypeConverter::ConvertTo<json>(Stored("{\"a\":1}")), Stored("{\"a\":1}"));
    EXPECT_EQ(TypeConverter::ConvertTo<int64_t>(Stored("-3")), -3);
    EXPECT_EQ(TypeConverter::ConvertTo<bool>(Stored("false")), false);
}

}  // namespace
