/*
 * Checks duration texts, the device clock readings, day boundaries and the game clock built from
 * device time plus a server offset. The clock tests replace the device clock with one set by hand,
 * so each expected second is exact. The offset and the server time source are shared static state,
 * which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/core/GT.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/core/DeviceClock.hpp"

namespace {

using ore::GT;
using ore::TimeExtensions;

class GameClock : public ::testing::Test {
protected:
    void TearDown() override {
        // Resetting the source also drops a lambda that refers to a local variable of a finished
        // test.
        GT::SetServerTimeOffset(0);
        GT::SetServerTimeSource(nullptr);
    }
    plat::ScopedManualClock clock_{1'700'000'000};
};

TEST(FormatHMMS, DurationTexts) {
    // Fractions of a second are dropped. Under an hour, zero parts are left out. From an hour on,
    // seconds disappear, so 3630 gives 1h0m, though exactly 3600 gives 1h. With days, the second
    // part is hours if there are any, otherwise minutes: 88200 is one day and 1800 seconds, hence
    // 1d30m.
    const std::vector<std::pair<float, const char*>> cases = {
        {-5.0f, "0s"},
        {0.0f, "0s"},
        {7.2f, "7s"},
        {59.0f, "59s"},
        {59.9f, "59s"},
        {60.0f, "1m"},
        {61.0f, "1m1s"},
        {3599.0f, "59m59s"},
        {3600.0f, "1h"},
        {3630.0f, "1h0m"},
        {3660.0f, "1h1m"},
        {7322.0f, "2h2m"},
        {86399.0f, "23h59m"},
        {86400.0f, "1d0m"},
        {88200.0f, "1d30m"},
        {90000.0f, "1d1h"},
        {36 * 3600.0f, "1d12h"},
        {84 * 3600.0f, "3d12h"},
        {100 * 86400.0f, "100d0m"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(TimeExtensions::FormatHMMS(t), text) << t;
    EXPECT_EQ(TimeExtensions::FormatHMMS(std::numeric_limits<float>::quiet_NaN()), "0s");
    // The largest float is far beyond any integer type, so this asks just for some text, whatever
    // it says.
    EXPECT_FALSE(TimeExtensions::FormatHMMS(std::numeric_limits<float>::max()).empty());
}

TEST_F(GameClock, NowReadsTheInjectedDeviceClock) {
    clock_->SetMilliseconds(1'700'000'000'999);
    EXPECT_EQ(TimeExtensions::Now(), 1'700'000'000);
    EXPECT_EQ(TimeExtensions::NowMilli(), 1'700'000'000'999);
    clock_->SetMilliseconds(-1500);  // before the epoch: the fraction is dropped toward zero
    EXPECT_EQ(TimeExtensions::Now(), -1);
    EXPECT_EQ(GT::Now(), -1);
}

TEST(NextDay, DayEdges) {
    // The result is strictly later than the input, so a midnight maps to the following one.
    // Negative times must round down: -86401 gives -86400, not 0.
    const std::vector<std::pair<int64_t, int64_t>> cases = {
        {0, 86400},         {1, 86400},         {86399, 86400},
        {86400, 2 * 86400}, {86401, 2 * 86400}, {-1, 0},
        {-86400, 0},        {-86401, -86400},   {1'700'000'000, 1'700'006'400},
    };
    for (const auto& [t, next] : cases) EXPECT_EQ(TimeExtensions::NextDay(t), next) << t;
    // The midnight after the largest value cannot be represented, so the result stays at the
    // maximum instead of overflowing.
    EXPECT_EQ(TimeExtensions::NextDay(std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::max());
}

TEST_F(GameClock, TomorrowIsTheNextUtcMidnight) {
    for (int64_t now : {int64_t{0}, int64_t{86399}, int64_t{86400}, int64_t{1'700'000'000}}) {
        clock_->SetSeconds(now);
        EXPECT_EQ(TimeExtensions::Tomorrow(), TimeExtensions::NextDay(now));
        EXPECT_EQ(TimeExtensions::TomorrowMilli(), TimeExtensions::NextDay(now) * 1000);
        const int64_t left = TimeExtensions::Tomorrow() - TimeExtensions::Now();
        // At an exact midnight a full 86400 seconds remain, and one second before it, 1 remains.
        EXPECT_GE(left, 1);
        EXPECT_LE(left, 86400);
    }
    clock_->SetMilliseconds(86'399'999);  // the last millisecond of the first day
    EXPECT_EQ(TimeExtensions::Tomorrow(), 86400);
}

TEST_F(GameClock, UpdateTimeOffsetIgnoresDifferencesUnderThirtySeconds) {
    const int64_t device = 1'700'000'000;
    const std::vector<std::pair<int64_t, int64_t>> cases = {
        {29, 0}, {30, 30}, {-29, 0}, {-30, -30}, {-45, -45}, {0, 0}, {3600, 3600},
    };
    for (const auto& [ahead, offset] : cases) {
        // The stale offset shows that a small difference resets the offset to 0 rather than
        // keeping the old one. Exactly 30 seconds either way already counts.
        GT::SetServerTimeOffset(12345);
        GT::UpdateTimeOffset(device + ahead);
        EXPECT_EQ(GT::ServerTimeOffset(), offset) << ahead;
        EXPECT_EQ(GT::Now(), device + offset);
    }
}

TEST_F(GameClock, UpdateTimeOffsetReadsTheRegisteredServerTime) {
    GT::SetServerTimeOffset(99);
    GT::UpdateTimeOffset();  // no stored server time: it reads as the device time
    EXPECT_EQ(GT::ServerTimeOffset(), 0);

    int64_t stored = 1'700'000'000 - 45;
    GT::SetServerTimeSource([&] { return stored; });
    GT::UpdateTimeOffset();
    EXPECT_EQ(GT::ServerTimeOffset(), -45);
    EXPECT_EQ(GT::Now(), 1'700'000'000 - 45);
    // The offset holds until the next update, while the device clock moves on.
    clock_->AdvanceSeconds(100);
    EXPECT_EQ(GT::Now(), 1'700'000'100 - 45);
}

TEST_F(GameClock, GameTomorrowIsAMidnightOfTheGameClock) {
    clock_->SetSeconds(86400 - 10);  // 23:59:50 on the device
    GT::SetServerTimeOffset(30);     // 00:00:20 on the server
    // 86390 + 30 = 86420 is already the second day, so the next midnight is 172800. With -7200 the
    // game clock is at 79190, still on the first day.
    EXPECT_EQ(GT::Tomorrow(), 2 * 86400);
    GT::SetServerTimeOffset(-7200);
    EXPECT_EQ(GT::Tomorrow(), 86400);
    EXPECT_EQ(GT::Tomorrow() % 86400, 0);
}

}  // namespace
