// The UTF-8 decoder over well-formed sequences of each length and over every kind of broken one.
#include "platform/core/Utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

TEST(Utf8, DecodesEachSequenceLength) {
    struct Case {
        std::string text;
        char32_t codePoint;
        std::size_t length;
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'\u00E9', 2},
        {"\xE4\xB8\xAD", U'\u4E2D', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
    };
    for (const Case& c : cases) {
        const Utf8Char got = DecodeUtf8(c.text, 0);
        EXPECT_TRUE(got.valid) << c.text;
        EXPECT_EQ(got.codePoint, c.codePoint) << c.text;
        EXPECT_EQ(got.length, c.length) << c.text;
        EXPECT_TRUE(IsValidUtf8(c.text)) << c.text;
    }
}

TEST(Utf8, BrokenSequencesReadAsOneReplacementByte) {
    for (const std::string& bad : {
             std::string("\x80"),      // stray continuation byte
             std::string("\xE4\xB8"),  // truncated at the end of the text
             std::string("\xE4"
                         "A"
                         "\xAD"),              // continuation byte missing
             std::string("\xC0\x80"),          // over-long NUL
             std::string("\xE0\x80\xAF"),      // over-long "/"
             std::string("\xED\xA0\x80"),      // surrogate
             std::string("\xF4\x90\x80\x80"),  // past U+10FFFF
             std::string("\xFF"),              // never a lead byte
         }) {
        const Utf8Char got = DecodeUtf8(bad, 0);
        EXPECT_FALSE(got.valid);
        EXPECT_EQ(got.codePoint, kReplacementCharacter);
        EXPECT_EQ(got.length, 1u);
        EXPECT_FALSE(IsValidUtf8(bad));
    }
}

TEST(Utf8, LengthCountsCodePointsAndBrokenBytes) {
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length("a\xE4\xB8\xADz"), 3u);
    EXPECT_EQ(Utf8Length("a\xE4\xB8"), 3u);  // the truncated sequence's two bytes count one each
}

}  // namespace
}  // namespace plat
