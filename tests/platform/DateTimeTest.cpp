/*
 * Checks calendar arithmetic through text and seconds, then a clock that moves only by Advance.
 * The stopwatch reads that clock, so elapsed times are exact and need no waiting.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/DateTime.h"

using namespace Vexo;

TEST(DateTime, RoundTripsTextAndSecondsAcrossMonthsAndLeapYears) {
    const auto t = DateTime::Parse("02/28/2024 23:59:30");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->AddSeconds(30).ToString(), "02/29/2024 00:00:00");
    // 30 s reach midnight on the leap day, and 86400 more pass over it into March.
    EXPECT_EQ(t->AddSeconds(86400 + 30).ToString(), "03/01/2024 00:00:00");
    EXPECT_EQ(DateTime::Parse("12/31/2026 23:59:59")->AddSeconds(1).ToString(), "01/01/2027 00:00:00");
    const DateTime first{1, 1, 1, 0, 0, 0};
    EXPECT_EQ(first.TotalSeconds(), 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    const DateTime epoch{1970, 1, 1, 0, 0, 0};
    EXPECT_EQ(epoch.TotalSeconds(), 719162LL * 86400);
    EXPECT_FALSE(DateTime::Parse("13/01/2026 00:00:00"));
    EXPECT_FALSE(DateTime::Parse("01/01/2026 24:00:00"));
    EXPECT_FALSE(DateTime::Parse("01/01/2026 10:00:00 extra"));
}

TEST(Clock, ManualClockAndStopwatchMoveOnlyWhenTold) {
    ManualClock clock(*DateTime::Parse("01/01/2026 00:00:00"));
    Stopwatch watch(clock);
    watch.Start();
    clock.Advance(1.5);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 1.5);
    // Now shows whole seconds, but the clock keeps the fraction: 1.5 s reads as :01, and another
    // 0.5 s makes it :02.
    EXPECT_EQ(clock.Now().ToString(), "01/01/2026 00:00:01");
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now().ToString(), "01/01/2026 00:00:02");
    watch.Stop();
    clock.Advance(10);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 2.0);
}
