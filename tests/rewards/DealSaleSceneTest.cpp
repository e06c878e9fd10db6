/*
 * Follows the deal offer as it alternates between a working and a paused period, each three hours
 * long and each kept as a named GlobalTimer record in the settings file. Launches share that file,
 * so a test moves through the cycle by starting the game later or by setting its clock forward.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "rewards/DealSaleController.h"
#include "rewards/GlobalTimer.h"
#include "rewards/RewardsRun.h"
#include "shop/ShopThingData.h"

using namespace Vexo;
using Vexo::Testing::At;
using Vexo::Testing::RewardsRun;

namespace {
bool DealButtonShown() { return GameObject::Find("DealButton") != nullptr; }
std::string DealProduct() { return DealSaleController::Instance()->GetIAP()->kProductID; }
} // namespace

TEST(DealSaleScene, PeriodsChangeWhileTheGameIsClosedOnePerLaunch) {
    const Testing::TempFolder folder("vexo-deal");
    const std::string store = folder / "settings.db";
    DateTime start = At("03/07/2024 12:00:00");
    {
        RewardsRun run(store, start);
        EXPECT_TRUE(DealSaleController::Instance()->IsDealTime());
        EXPECT_TRUE(DealButtonShown()) << "a fresh install starts with a deal";
        EXPECT_EQ(DealProduct(), "deal_lucky") << "in sequence from the stored index 0";
        ASSERT_TRUE(run.Tap("DealButton"));
        run.Seconds(0.6f);
        EXPECT_TRUE(run.Showing("deal"));
        EXPECT_NE(GameObject::Find("Buy_deal_lucky"), nullptr);
    }
    {
        // Seven hours later: the working period ended, and the paused one starts now.
        RewardsRun run(store, start.AddSeconds(7 * 3600));
        // The working period ran from 12:00 to 15:00. Counted by the clock alone, a pause until
        // 18:00 would be over and 19:00 would fall in the next deal; instead only one period
        // changes per launch, and the pause runs from 19:00 to 22:00.
        EXPECT_FALSE(DealSaleController::Instance()->IsDealTime());
        EXPECT_FALSE(DealButtonShown());
        EXPECT_FALSE(GlobalTimer::Exist("dealWorking_Timer"));
        EXPECT_EQ(GlobalTimer::GetEndTick("dealPaused_Timer"), run.launched.AddSeconds(3 * 3600));
    }
    RewardsRun run(store, start.AddSeconds(10 * 3600 + 5));
    EXPECT_TRUE(DealButtonShown());
    EXPECT_EQ(DealProduct(), "deal_jackpot") << "the next deal product";
    run.clock->Set(run.clock->Now().AddSeconds(3 * 3600));
    run.Frames(3);
    EXPECT_FALSE(DealButtonShown()) << "the working period ends in the lobby";
}

TEST(DealSaleScene, AnInconsistentStoreIsClearedAndStartsWithADeal) {
    const Testing::TempFolder folder("vexo-deal-bad");
    const std::string store = folder / "settings.db";
    {
        SqliteSettingsStore settings(store);
        // Only one of the two periods can run at a time, so two complete records contradict each
        // other. Both are dropped, and the new deal ends three hours after launch instead of in
        // 2030.
        for (const char* name : {"dealWorking_Timer", "dealPaused_Timer"})
            for (const char* suffix : {"_startTick", "_endTick", "_lastTick"})
                settings.SetString(std::string(name) + suffix, "01/01/2030 00:00:00");
    }
    RewardsRun run(store, At("03/07/2024 12:00:00"));
    EXPECT_FALSE(GlobalTimer::Exist("dealPaused_Timer"));
    ASSERT_TRUE(GlobalTimer::Exist("dealWorking_Timer"));
    EXPECT_EQ(GlobalTimer::GetEndTick("dealWorking_Timer").ToString(), "03/07/2024 15:00:00");
    EXPECT_TRUE(DealButtonShown());
}
