/*
 * Runs the daily free spin from launch to payout, with a game that is closed and started again on
 * the same settings file. Each RewardsRun is one launch at a given time, and the end of its scope
 * stands for closing or killing the game. What one launch leaves in the store, either a running
 * countdown or a waiting spin, decides what the next one offers. The helpers open the wheel, press
 * its sprites through the camera and wait out the animation, so they must be called in that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TempFolder.h"
#include "content/WheelArt.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "rewards/DailySpinController.h"
#include "rewards/FortuneWheelInstantiator.h"
#include "rewards/GlobalTimer.h"
#include "rewards/RewardsRun.h"
#include "rewards/SpinButton.h"
#include "rewards/WheelController.h"

using namespace Vexo;
using Vexo::Testing::At;
using Vexo::Testing::RewardsRun;
using VexoFW::WheelController;

namespace {

const int kStart = 5000000;
const char* kTimer = "dailySpinTimer";

// Null while no wheel is open, so the tests also use it to see whether the window is gone.
// ReelAngle(), SpinToTheEnd() and WheelTimerText() read through it and need an open wheel.
WheelController* Wheel() {
    DailySpinController* spin = DailySpinController::Instance();
    return spin && spin->fwInstantiator ? spin->fwInstantiator->MiniGame() : nullptr;
}

float ReelAngle() { return Wheel()->Reel->transform().localEulerAngles().z; }

// A press and release on a sprite of the wheel, where the player sees it.
void TapWorld(RewardsRun& run, const std::string& name) {
    GameObject* object = GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    // The wheel's sprites have world positions, so the camera turns them into the pixel to press.
    // Press and release go into separate frames.
    const Vector3 at = Camera::main()->WorldToScreenPoint(object->transform().position());
    run.engine.input().QueuePointer({0, PointerPhase::Down, {at.x, at.y}});
    run.Frames(1);
    run.engine.input().QueuePointer({0, PointerPhase::Up, {at.x, at.y}});
    run.Frames(1);
}

// A press beside the wheel, on its background.
void TapBeside(RewardsRun& run) {
    run.engine.input().QueuePointer({0, PointerPhase::Down, {120, 360}});
    run.Frames(1);
    run.engine.input().QueuePointer({0, PointerPhase::Up, {120, 360}});
    run.Frames(1);
}

void OpenWheel(RewardsRun& run) {
    ASSERT_TRUE(run.Tap("WheelButton"));
    run.Seconds(0.8f);
    ASSERT_NE(Wheel(), nullptr);
    EXPECT_TRUE(run.Showing("fortune wheel"));
}

// Spins and waits for the disc to settle; returns the sector it was sent to.
int SpinToTheEnd(RewardsRun& run) {
    TapWorld(run, "WheelSpinButton");
    EXPECT_TRUE(Wheel()->IsSpinning());
    // Read while the disc still turns: the target is already settled at the press, so the caller
    // can compare it with the payout and with the angle at rest.
    const int next = Wheel()->nextSector();
    run.Seconds(5.5f);
    return next;
}

int SectorCoins(int sector) { return WheelArt::SectorCoins().at(static_cast<size_t>(sector)); }

std::string WheelTimerText() {
    for (TextRenderer* label : Wheel()->gameObject().GetComponentsInChildren<TextRenderer>())
        if (label->gameObject().name() == "Timer") return label->text;
    ADD_FAILURE() << "the wheel has no timer";
    return {};
}

void CollectDailyReward(RewardsRun& run) {
    // On a fresh store the reward window opens by itself, so it is collected and given time to
    // close before a test opens the wheel.
    run.Seconds(2.5f);
    ASSERT_TRUE(run.Tap("DailyRewardCollect"));
    run.Seconds(1);
}

} // namespace

TEST(DailySpinScene, TheFreeSpinComesWhenTheCountdownEndsAndWaitsAcrossRestarts) {
    const Testing::TempFolder folder("vexo-wheel");
    const std::string store = folder / "settings.db";
    const DateTime start = At("03/07/2024 09:00:00");
    int coins = 0;
    {
        RewardsRun run(store, start);
        CollectDailyReward(run);
        coins = run.Coins();
        EXPECT_FALSE(DailySpinController::HaveDailySpin());
        EXPECT_EQ(GlobalTimer::GetEndTick(kTimer), start.AddSeconds(3600)) << "a fresh install waits an hour";

        OpenWheel(run);
        // Only hours and minutes are compared, because the seconds depend on how many frames the
        // steps above took.
        EXPECT_EQ(WheelTimerText().rfind("00:59:", 0), 0u) << WheelTimerText();
        const float angle = ReelAngle();
        TapWorld(run, "WheelSpinButton");
        run.Seconds(1);
        EXPECT_EQ(ReelAngle(), angle) << "no free spin yet";
        ASSERT_NE(Wheel(), nullptr) << "the hub is in front of the background, which would close the wheel";

        // The hour runs out while the wheel is open: it unblocks and the arrow invites a spin.
        run.clock->Set(start.AddSeconds(3600));
        run.Seconds(0.5f);
        EXPECT_TRUE(DailySpinController::HaveDailySpin());
        EXPECT_TRUE(Wheel()->spinButton->interactable);
        EXPECT_GT(GameObject::Find("Arrow")->GetComponent<SpriteRenderer>()->color.a, 0.0f);
        EXPECT_EQ(WheelTimerText(), "");

        TapBeside(run);
        EXPECT_FALSE(Wheel()->IsSpinning());
        run.Seconds(0.6f);
        EXPECT_EQ(Wheel(), nullptr);
        EXPECT_TRUE(run.gui->HasNoPopUp());
    } // closed without taking the spin
    {
        RewardsRun run(store, start.AddSeconds(3600 + 600));
        EXPECT_TRUE(DailySpinController::HaveDailySpin()) << "still there after a restart";
        // A waiting spin and a running countdown exclude each other: once the hour is over the
        // timer's record is gone, and the spin is remembered separately.
        EXPECT_FALSE(GlobalTimer::Exist(kTimer));
        EXPECT_EQ(run.Coins(), coins);
        OpenWheel(run);
        const int sector = SpinToTheEnd(run);
        coins += SectorCoins(sector);
        EXPECT_EQ(run.Coins(), coins);
        EXPECT_FALSE(DailySpinController::HaveDailySpin());
        // A sector spans 30 degrees, so the disc must rest at 30 times the sector number: sector 4
        // at 120. The added 3600 is ten full turns; it keeps the value positive, since fmod keeps
        // the sign of its first argument, and leaves the remainder unchanged.
        EXPECT_NEAR(std::fmod(ReelAngle() - 30.0f * static_cast<float>(sector) + 3600, 360.0f), 0, 0.01f)
            << "the sector paid is the one under the pointer";
        // The new countdown began somewhere during the spin, so its end is checked against its own
        // stored start and not against the launch time.
        EXPECT_EQ(GlobalTimer::GetEndTick(kTimer), GlobalTimer::GetStartTick(kTimer).AddSeconds(3600));
        EXPECT_EQ(WheelTimerText().rfind("00:59:", 0), 0u) << "the next countdown shows: " << WheelTimerText();
        run.Seconds(5);
        EXPECT_EQ(Wheel(), nullptr) << "the wheel closes by itself after the win";
        EXPECT_TRUE(run.gui->HasNoPopUp());
    }
    // 10:20 is only about ten minutes into the countdown that the spin at 10:10 started, so no new
    // spin may be offered.
    RewardsRun run(store, start.AddSeconds(3600 + 1200));
    run.Seconds(1);
    EXPECT_EQ(run.Coins(), coins) << "paid once";
    EXPECT_FALSE(DailySpinController::HaveDailySpin());
    EXPECT_TRUE(GlobalTimer::Exist(kTimer));
}

TEST(DailySpinScene, ACountdownThatEndedWhileClosedGivesTheSpinAtLaunch) {
    const Testing::TempFolder folder("vexo-wheel-closed");
    const std::string store = folder / "settings.db";
    const DateTime start = At("03/07/2024 09:00:00");
    { RewardsRun run(store, start); }
    // The first launch stored a countdown from 09:00 to 10:00 and was closed at once. This one
    // starts at 14:00 and must turn the ended countdown into a waiting spin.
    RewardsRun run(store, start.AddSeconds(5 * 3600));
    EXPECT_TRUE(DailySpinController::HaveDailySpin());
    EXPECT_FALSE(GlobalTimer::Exist(kTimer));
}

TEST(DailySpinScene, AKillDuringTheSpinKeepsItAndAKillAfterTheResultPaysOnce) {
    const Testing::TempFolder folder("vexo-wheel-kill");
    const std::string store = folder / "settings.db";
    const DateTime start = At("03/07/2024 09:00:00");
    {
        SqliteSettingsStore settings(store);
        settings.SetInt("dailySpinAvailable", 1);
        // The day's reward was taken an hour ago, so its window stays away.
        for (const char* suffix : {"_startTick", "_endTick", "_lastTick"})
            settings.SetString(std::string("dailyrewardmodern") + suffix, "03/07/2024 08:00:00");
        // Replaces the end written by the loop, so this has to come after it. The day's period
        // then runs until 08:00 tomorrow, 23 hours past the launch below.
        settings.SetString("dailyrewardmodern_endTick", "03/08/2024 08:00:00");
    }
    {
        RewardsRun run(store, start);
        OpenWheel(run);
        TapWorld(run, "WheelSpinButton");
        run.Seconds(1);
        // The back key waits while the wheel turns.
        run.engine.input().QueueKey({Key::Escape, true});
        run.Frames(1);
        run.engine.input().QueueKey({Key::Escape, false});
        run.Seconds(0.5f);
        ASSERT_NE(Wheel(), nullptr);
        EXPECT_TRUE(Wheel()->IsSpinning());
    } // killed mid-turn
    int paid = 0;
    {
        RewardsRun run(store, start.AddSeconds(60));
        EXPECT_TRUE(DailySpinController::HaveDailySpin());
        // Neither the spin nor the coins may change at the press. If the spin were used up there,
        // a kill during the turn would lose it without a payout.
        EXPECT_EQ(run.Coins(), kStart);
        OpenWheel(run);
        TapWorld(run, "WheelSpinButton");
        // Taken before the second press. If that press started another spin with a different
        // target, the coins paid would no longer match this amount.
        paid = SectorCoins(Wheel()->nextSector());
        TapWorld(run, "WheelSpinButton"); // a second press while it turns
        // Stops in the first frame in which the balance changes, with 400 frames as the limit. The
        // scope ends right after, so the coins and the used spin must already be stored for the
        // next launch to see them.
        for (int i = 0; i < 400 && run.Coins() == kStart; ++i) run.Frames(1);
        EXPECT_EQ(run.Coins(), kStart + paid);
    } // killed in the frame the coins arrived
    RewardsRun run(store, start.AddSeconds(120));
    run.Seconds(1);
    EXPECT_EQ(run.Coins(), kStart + paid);
    EXPECT_FALSE(DailySpinController::HaveDailySpin());
    EXPECT_TRUE(GlobalTimer::Exist(kTimer));

    // The back key closes an idle wheel.
    OpenWheel(run);
    run.engine.input().QueueKey({Key::Escape, true});
    run.Frames(1);
    run.engine.input().QueueKey({Key::Escape, false});
    run.Seconds(1);
    EXPECT_EQ(Wheel(), nullptr);
    EXPECT_TRUE(run.gui->HasNoPopUp());
}

// While the countdown runs the SPIN hub is drawn dimmed; the red X closes the wheel as a tap
// beside it does, but not while the wheel turns.
TEST(DailySpinScene, TheHubDimsWithoutAFreeSpinAndTheRedXClosesTheWheel) {
    const Testing::TempFolder folder("vexo-wheel-close");
    const DateTime start = At("03/07/2024 09:00:00");
    RewardsRun run(folder / "settings.db", start);
    CollectDailyReward(run);
    // Looked up by name on each call, because the wheel is closed and opened again between the
    // checks.
    const auto hubTint = [] { return GameObject::Find("WheelSpinButton")->GetComponent<SpriteRenderer>()->color; };
    const auto spinLabelTint = [] { return GameObject::Find("SpinLabel")->GetComponent<TextRenderer>()->color; };

    OpenWheel(run);
    EXPECT_LT(hubTint().r, 0.7f) << "no free spin yet";
    EXPECT_LT(spinLabelTint().r, 0.7f);
    ASSERT_NE(GameObject::Find("WheelCloseButton"), nullptr);
    const Vector3 x = Camera::main()->WorldToScreenPoint(GameObject::Find("WheelCloseButton")->transform().position());
    EXPECT_TRUE(x.x > 0 && x.x < 1280 && x.y > 0 && x.y < 720) << "the X is on the screen";
    TapWorld(run, "WheelCloseButton");
    run.Seconds(0.6f);
    EXPECT_EQ(Wheel(), nullptr);
    EXPECT_TRUE(run.gui->HasNoPopUp());

    run.clock->Set(start.AddSeconds(3600));
    run.Seconds(0.5f);
    OpenWheel(run);
    EXPECT_EQ(hubTint(), Color::White()) << "a free spin waits";
    EXPECT_EQ(spinLabelTint(), Color::White());
    TapWorld(run, "WheelSpinButton");
    ASSERT_TRUE(Wheel()->IsSpinning());
    EXPECT_LT(GameObject::Find("WheelCloseButton")->GetComponent<SpriteRenderer>()->color.r, 0.7f) << "drawn off mid-turn";
    TapWorld(run, "WheelCloseButton");
    // The same wait that was enough to close the idle wheel above, so a wheel still open here has
    // refused the press and is not just slow to close.
    run.Seconds(0.6f);
    ASSERT_NE(Wheel(), nullptr) << "the X waits for the wheel to stop";
    EXPECT_TRUE(Wheel()->IsSpinning());
}
