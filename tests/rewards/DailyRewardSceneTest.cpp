#include <gtest/gtest.h>

#include <algorithm>

#include "TempFolder.h"
#include "platform/ui/UiText.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardLine.h"
#include "rewards/RewardsRun.h"

using namespace Vexo;
using Vexo::Testing::At;
using Vexo::Testing::RewardsRun;

namespace {

const int kStart = 5000000;
const int kStrip[] = {10000, 20000, 35000, 50000, 75000, 100000, 250000};

// Waits for the window that opens by itself, checks the day it offers and collects it.
void CollectDay(RewardsRun& run, int day) {
    run.Seconds(2);
    ASSERT_TRUE(run.Showing("daily reward")) << "day " << day + 1;
    EXPECT_EQ(GameObject::Find("Info")->GetComponent<UiText>()->text.rfind("Day " + std::to_string(day + 1), 0), 0u);
    const std::vector<DailyRewardLine*> strip =
        GameObject::Find("DailyRewardWindow")->GetComponentsInChildren<DailyRewardLine>();
    ASSERT_EQ(strip.size(), 7u);
    EXPECT_TRUE(std::any_of(strip.begin(), strip.end(), [](DailyRewardLine* l) { return l->coinsText->text == "250,000"; }))
        << "day amounts grouped as on the rest of the screen";
    ASSERT_TRUE(run.Tap("DailyRewardCollect"));
    run.Seconds(1);
    EXPECT_FALSE(run.Showing("daily reward"));
}

} // namespace

TEST(DailyRewardScene, AStreakOfSevenDaysAcrossRestartsPaysTheStripOncePerDay) {
    const Testing::TempFolder folder("vexo-daily");
    const std::string store = folder / "settings.db";
    DateTime day = At("03/07/2024 09:00:00");
    int expected = kStart;
    for (int d = 0; d < 7; ++d) {
        RewardsRun run(store, day);
        CollectDay(run, d);
        expected += kStrip[d];
        EXPECT_EQ(run.Coins(), expected) << "day " << d + 1;

        // The same day: the button shows the window, but nothing more is paid.
        ASSERT_TRUE(run.Tap("DailyRewardButton"));
        run.Seconds(1);
        EXPECT_TRUE(run.Showing("daily reward"));
        EXPECT_EQ(GameObject::Find("DailyRewardCollect"), nullptr) << "no collect button";
        run.Seconds(5);
        // Back the next day: the period has ended, and the game was seen running less than a period ago.
        day = run.launched.AddSeconds(24 * 3600 + 1);
        EXPECT_EQ(run.Coins(), expected);
    }
    RewardsRun sameDay(store, day.AddSeconds(-3600));
    sameDay.Seconds(3);
    EXPECT_FALSE(sameDay.Showing("daily reward")) << "not twice in one day";
    EXPECT_EQ(sameDay.Coins(), expected);
}

TEST(DailyRewardScene, AMissedDayBreaksTheStreak) {
    const Testing::TempFolder folder("vexo-daily-missed");
    const std::string store = folder / "settings.db";
    DateTime last;
    {
        RewardsRun run(store, At("03/07/2024 09:00:00"));
        CollectDay(run, 0);
        last = run.launched;
    }
    {
        RewardsRun run(store, last.AddSeconds(24 * 3600 + 1));
        CollectDay(run, 1);
        last = run.clock->Now();
    }
    {
        // Two days away: no reward at this launch, and the strip starts again.
        RewardsRun run(store, last.AddSeconds(2 * 24 * 3600));
        run.Seconds(3);
        EXPECT_FALSE(run.Showing("daily reward"));
        EXPECT_EQ(DailyRewardController::Instance()->NextRewardDay(), 0);
        EXPECT_EQ(run.Coins(), kStart + kStrip[0] + kStrip[1]);
        last = run.launched;
    }
    RewardsRun run(store, last.AddSeconds(24 * 3600 + 1));
    CollectDay(run, 0);
    EXPECT_EQ(run.Coins(), kStart + 2 * kStrip[0] + kStrip[1]);
}

TEST(DailyRewardScene, AReachedPeriodWhileInTheLobbyOffersTheNextDay) {
    const Testing::TempFolder folder("vexo-daily-running");
    RewardsRun run(folder / "settings.db", At("03/07/2024 09:00:00"));
    CollectDay(run, 0);
    run.clock->Set(run.clock->Now().AddSeconds(24 * 3600 - 1)); // the device slept through the night
    run.Frames(40);
    CollectDay(run, 1);
    EXPECT_EQ(run.Coins(), kStart + kStrip[0] + kStrip[1]);
}
