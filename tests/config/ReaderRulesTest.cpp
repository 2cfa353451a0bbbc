// The reading rules the tables offer their users: the card ladder's top level and the random factor of a
// range.
#include "SheetFixtures.hpp"
#include "config/CardLadder.hpp"
#include "config/NumberRangeDraw.hpp"
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace ore {
namespace {

// Checks how a level picks its entry in a card ladder and how a factor is drawn from a number
// range. The builder makes a ladder whose entry i has level i + 1 and cost 10 * (i + 1), so the
// cost read back tells which entry was chosen. The draws use one random generator, seeded first so
// that a run can be repeated.
CardLevelUp Ladder(int entries) {
    std::string json = R"({"CardId":1,"LevelInfo":[)";
    for (int i = 0; i < entries; ++i)
        json += (i ? "," : "") + std::string(R"({"CardLevel":)") + std::to_string(i + 1) + R"(,"CardCost":)" +
                std::to_string(10 * (i + 1)) +
                R"j(,"ItemCost":{"Type":6,"Subtype":101,"Num":"1"},"BonusEffect":"B()","BonusValue":)j" +
                std::to_string(i + 1) + "}";
    return test::ReadRecord<CardLevelUp>(json + "]}");
}

TEST(CardLadder, LevelsReadTheirEntryAndALevelPastTheLadderIsTheTop) {
    const CardLevelUp ladder = Ladder(3);
    struct Case {
        int level;
        long long cost;  // CardCost of the entry read
        bool top;
    };
    // Levels below 1 read the first entry and levels above 3 read the last: -5 gives cost 10, 99
    // gives cost 30. Level 3 already counts as the top.
    for (Case c : {Case{0, 10, false}, Case{1, 10, false}, Case{2, 20, false}, Case{3, 30, true},
                   Case{4, 30, true}, Case{99, 30, true}, Case{-5, 10, false}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(CardLevelEntry(ladder, c.level), nullptr);
        EXPECT_EQ(CardLevelEntry(ladder, c.level)->CardCost, c.cost);
        EXPECT_EQ(IsTopCardLevel(ladder, c.level), c.top);
    }
    // A ladder with no entries has nothing to return, so callers must handle null; any level, even
    // 0, then counts as the top.
    const CardLevelUp empty = Ladder(0);
    EXPECT_EQ(CardLevelEntry(empty, 1), nullptr);
    EXPECT_TRUE(IsTopCardLevel(empty, 0));
}

TEST(NumberRangeDraw, FactorsStayInTheRangeAndAReversedRangeDrawsItsMinimum) {
    plat::Random::Seed(7);
    auto range = [](long long lo, long long hi) {
        return test::ReadRecord<NumberRange>("{\"NumMin\":" + std::to_string(lo) +
                                             ",\"NumMax\":" + std::to_string(hi) + ",\"NumUnit\":\"1\"}");
    };
    std::set<long long> seen;
    // With three possible values, 400 draws make a missing one practically impossible.
    for (int i = 0; i < 400; ++i) seen.insert(DrawIntegerFactor(range(2, 5)));
    EXPECT_EQ(seen, (std::set<long long>{2, 3, 4}));  // the maximum is excluded
    for (int i = 0; i < 100; ++i) {
        float f = DrawRealFactor(range(2, 5));
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 5.0f);
    }
    // With equal ends the excluded maximum would leave nothing to draw, so the minimum is
    // returned.
    EXPECT_EQ(DrawIntegerFactor(range(4, 4)), 4);
    EXPECT_EQ(DrawIntegerFactor(range(9, 3)), 9);
    EXPECT_EQ(DrawRealFactor(range(9, 3)), 9.0f);
    // The width of this range does not fit in a signed 64-bit integer, so it exercises the extreme
    // case of the draw.
    EXPECT_EQ(DrawIntegerFactor(range(-9223372036854775807LL, 9223372036854775807LL)) < 9223372036854775807LL,
              true);
}

}  // namespace
}  // namespace ore
