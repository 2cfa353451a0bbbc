/*
 * Checks that a manual clock stands in for the device clock only within its scope, and that seeded
 * random numbers repeat and keep to their bounds.
 */
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

using namespace plat;

TEST(DeviceClock, ScopedManualClockReplacesAndRestores) {
    {
        ScopedManualClock clock(1000);
        EXPECT_EQ(DeviceClock::UtcSeconds(), 1000);
        clock->AdvanceMilliseconds(1500);
        EXPECT_EQ(DeviceClock::UtcMilliseconds(), 1'001'500);
        // 1000 s plus 1500 ms is 1001.5 s, and whole seconds round down.
        EXPECT_EQ(DeviceClock::UtcSeconds(), 1001);
    }
    EXPECT_GT(DeviceClock::UtcSeconds(), 1'600'000'000);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(3, 7));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(3, 7);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 3);
        // The integer range leaves out its upper bound; the float range may reach it.
        EXPECT_LT(v, 7);
    }
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        auto p = Random::InsideUnitCircle();
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0001f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
