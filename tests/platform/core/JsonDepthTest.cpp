// The nesting bound on outside JSON: strings and escapes do not count, the deepest run does.
#include "platform/core/JsonDepth.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonDepthTest, CountsTheDeepestRunOfArraysAndObjectsOutsideStrings) {
    struct Case {
        std::string text;
        size_t depth;
    };
    // In the nested case the run is object, array, object, array, hence 4; the later "c" object
    // reaches only 2. Brackets after an escaped quote are still inside the string.
    const Case cases[] = {
        {"", 0},
        {"12", 0},
        {"{}", 1},
        {R"({"a":[1,{"b":[]}],"c":{}})", 4},
        {R"(["[[[[", "\"{{{", "\\"])", 1},
        {R"({"a":"}}}}"} [[[]]])", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::JsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonDepthTest, RefusesTextsPastTheBound) {
    const std::string deep =
        std::string(plat::kMaxJsonDepth + 1, '[') + std::string(plat::kMaxJsonDepth + 1, ']');
    // Taking one bracket off each end leaves exactly the bound, which is still accepted.
    const std::string atBound = deep.substr(1, deep.size() - 2);
    EXPECT_NO_THROW(plat::CheckJsonDepth(atBound));
    EXPECT_THROW(plat::CheckJsonDepth(deep), plat::JsonDepthError);
    // The braces are never closed, so the check cannot rely on balanced text.
    EXPECT_THROW(plat::CheckJsonDepth(std::string(1'000'000, '{')), plat::JsonDepthError);
    EXPECT_THROW(plat::CheckJsonDepth("[[[]]]", 2), plat::JsonDepthError);
}

}  // namespace
