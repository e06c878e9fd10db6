/*
 * Checks the two timers behind the rewards. GlobalTimer counts by the wall clock and keeps three
 * moments in the settings store, so a countdown goes on while the game is closed; the tests move a
 * ManualClock and then call Advance(), which raises the events. SessionTimer keeps nothing in the
 * store and counts the game time passed to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/MemorySettingsStore.h"
#include "rewards/GlobalTimer.h"
#include "rewards/SessionTimer.h"

using namespace Vexo;

namespace {

class GlobalTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto manual = std::make_unique<ManualClock>(*DateTime::Parse("03/07/2024 18:05:09"));
        clock = manual.get();
        engine.SetClock(std::move(manual));
        engine.SetSettings(std::make_unique<MemorySettingsStore>());
    }
    SettingsStore& store() { return engine.settings(); }

    Engine engine;
    ManualClock* clock = nullptr;
};

} // namespace

TEST_F(GlobalTimerTest, ANewCountdownWritesItsRecordAndClampsItsParts) {
    struct Case {
        float d, h, m, s;
        double seconds;
    } cases[] = {
        {0, 24, 0, 0, 86400}, {0, 30, 0, 0, 86400},  {0, 0, 90, 75, 3600 + 60}, {-2, -1, -1, -1, 0},
        {2, 1, 30, 5, 2 * 86400 + 3600 + 1800 + 5},
    };
    for (const Case& c : cases) {
        GlobalTimer timer("t", c.d, c.h, c.m, c.s);
        // Each part is limited by itself, with no carry into the next: 30 hours become 24, 90
        // minutes and 75 seconds become 60 each, and negative parts become 0. Every round reuses
        // the name "t", so a timer built with a duration starts afresh even if a record exists.
        EXPECT_EQ(GlobalTimer::GetTimeSpanSeconds(timer.startDT(), timer.endDT()), c.seconds) << c.h << "h " << c.m;
    }
    GlobalTimer timer("dailySpinTimer", 0, 1, 0, 0);
    EXPECT_EQ(store().GetString("dailySpinTimer_startTick"), "03/07/2024 18:05:09");
    EXPECT_EQ(store().GetString("dailySpinTimer_endTick"), "03/07/2024 19:05:09");
    EXPECT_EQ(store().GetString("dailySpinTimer_lastTick"), "03/07/2024 18:05:09");
    EXPECT_TRUE(GlobalTimer::Exist("dailySpinTimer"));
    store().DeleteKey("dailySpinTimer_lastTick");
    EXPECT_FALSE(GlobalTimer::Exist("dailySpinTimer")) << "one missing key is no record";
}

TEST_F(GlobalTimerTest, TicksOncePerClockSecondAndFinishesByDeletingItsRecord) {
    GlobalTimer timer("t", 0, 0, 0, 3);
    std::vector<double> rest;
    std::vector<std::pair<double, double>> passed;
    timer.TickRestSecondsEvent.Add([&](double s) { rest.push_back(s); });
    timer.TimePassedEvent.Add([&](double init, double real) { passed.push_back({init, real}); });
    // Four seconds of frames for a countdown of three, so the last second's updates reach a
    // finished timer and must raise nothing.
    for (int frame = 0; frame < 4 * 30; ++frame) {
        clock->Advance(1.0 / 30);
        timer.Advance();
    }
    EXPECT_EQ(rest, (std::vector<double>{2, 1, 0}));
    ASSERT_EQ(passed.size(), 1u) << "a finished timer ignores further updates";
    EXPECT_EQ(passed[0], (std::pair<double, double>{3, 3}));
    EXPECT_TRUE(timer.IsTimePassed());
    EXPECT_FALSE(store().HasKey("t_startTick") || store().HasKey("t_endTick") || store().HasKey("t_lastTick"));
}

TEST_F(GlobalTimerTest, AContinuedCountdownRunsOnWhileTheGameIsClosed) {
    { GlobalTimer started("t", 0, 1, 0, 0); }
    clock->Advance(2 * 3600); // closed for two hours
    ASSERT_TRUE(GlobalTimer::Exist("t"));
    // Built from the name alone, the timer takes up the stored record instead of starting a new
    // one. The event then reports 3600 s as planned and 7200 s as really passed since the start.
    GlobalTimer continued("t");
    double init = 0, real = 0;
    continued.TimePassedEvent.Add([&](double i, double r) { init = i, real = r; });
    continued.Advance();
    EXPECT_TRUE(continued.IsTimePassed()) << "ends on its first update";
    EXPECT_EQ(init, 3600);
    EXPECT_EQ(real, 7200);
}

TEST_F(GlobalTimerTest, TheClockSetBackGrowsTheRestAndHoldsTicksUntilItPassesTheLastOne) {
    GlobalTimer timer("t", 0, 1, 0, 0);
    int ticks = 0;
    timer.TickRestDaysHourMinSecEvent.Add([&](int, int, int, float) { ++ticks; });
    clock->Advance(10);
    timer.Advance();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.rest_minutes, 59);
    EXPECT_EQ(timer.rest_seconds, 50);
    // The last tick was at 18:05:19. Going back 600 s gives 17:55:19, and one second more still
    // lies before that tick, so the timer is silent. Adding 600 s gives 18:05:20, a full second
    // past it, and the second tick comes.
    clock->Set(clock->Now().AddSeconds(-600));
    timer.Advance();
    clock->Advance(1);
    timer.Advance();
    EXPECT_EQ(ticks, 1) << "no tick before the clock runs a second past the last tick";
    clock->Set(clock->Now().AddSeconds(600));
    timer.Advance();
    EXPECT_EQ(ticks, 2);
}

TEST_F(GlobalTimerTest, DamagedStoredMomentsReadAsNow) {
    const DateTime now = clock->Now();
    EXPECT_EQ(GlobalTimer::DTFromSring(""), now);
    EXPECT_EQ(GlobalTimer::DTFromSring("tomorrow"), now);
    EXPECT_EQ(GlobalTimer::DTFromSring("02/30/2024 10:00:00"), now);
    EXPECT_EQ(GlobalTimer::DTFromSring("12/31/2023 23:59:59").ToString(), "12/31/2023 23:59:59");

    store().SetString("t_startTick", "garbage");
    store().SetString("t_endTick", "");
    store().SetString("t_lastTick", "99/99/9999 99:99:99");
    EXPECT_EQ(GlobalTimer::GetLastTick("t"), now);
    GlobalTimer continued("t");
    // Start and end both read as now, which leaves nothing to wait for, so the first update
    // finishes the timer.
    EXPECT_EQ(continued.startDT(), now);
    EXPECT_EQ(continued.endDT(), now);
    continued.Advance();
    EXPECT_TRUE(continued.IsTimePassed()) << "a damaged record ends at once instead of stopping the game";
    // A missing key is not treated like a damaged one: it gives the minimum moment instead of now.
    EXPECT_EQ(GlobalTimer::GetLastTick("missing").TotalSeconds(), 0) << "no record: the minimum moment";
}

TEST(SessionTimer, CountsGameTimeWhileRunningAndFinishesOnce) {
    SessionTimer timer(2.5f);
    int finished = 0;
    std::vector<float> passed;
    timer.TickPassedFullSecondsEvent.Add([&](float s) { passed.push_back(s); });
    timer.TimePassedEvent.Add([&] { ++finished; });
    timer.Advance(0); // first update announces, even paused
    timer.Advance(1);
    EXPECT_EQ(timer.passedTime, 0) << "a new timer is paused";
    timer.Start();
    // Advance() takes the current game time, not a step. Time before Start() doesn't count, so
    // from 1 on, t = 2 and t = 3 give the full seconds 1 and 2, t = 3.5 reaches 2.5 and finishes,
    // and the later calls change nothing. The 0 in the list comes from the first update.
    for (float t = 1.5f; t <= 5; t += 0.5f) timer.Advance(t);
    EXPECT_EQ(passed, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(finished, 1);
    timer.AddTimeSpan(10);
    EXPECT_EQ(timer.InitTime(), 2.5f) << "a finished timer is not extended";

    // A negative length leaves nothing to count, so the first update after Restart() finishes the
    // timer and leaves it paused.
    SessionTimer negative(-3);
    negative.Restart();
    negative.Advance(0);
    EXPECT_TRUE(negative.IsTimePassed());
    EXPECT_TRUE(negative.IsPaused());
}
