/*
 * Runs a repeating countdown and tracks which daily reward is due. Start loads the saved day and
 * starts or resumes the named timer, and Update advances it. When it runs out, TimePassedHandler
 * makes the next day the waiting one, saves the day after it, raises the event and starts a new
 * countdown. rewardDay_ is the reward waiting to be collected, with -1 for none, and ApplyReward
 * pays and clears it. Of the two day numbers only nextRewardDay_ is saved.
 */
#include "rewards/DailyRewardController.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "player/SlotPlayer.h"

namespace Vexo {

DailyRewardController* DailyRewardController::Instance() { return Singleton<DailyRewardController>::Get(); }

SlotPlayer* DailyRewardController::MPlayer() const { return SlotPlayer::Instance(); }

void DailyRewardController::Debug(const std::string& line) const {
    if (debug) Log::Info("DailyReward: " + line);
}

void DailyRewardController::Awake() {
    if (!Singleton<DailyRewardController>::Claim(*this)) {
        // Start checks this flag, so a duplicate that still gets that far leaves the shared timer
        // and saved day alone.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    Debug("awake " + gameObject().name());
}

void DailyRewardController::OnDestroy() { Singleton<DailyRewardController>::Release(*this); }

void DailyRewardController::Start() {
    if (duplicate_) return;
    isWork_ = false;
    LoadNextRewardDay();
    rewardDay_ = -1;
    if (!GlobalTimer::Exist(timerName)) {
        Debug("timer not exist: " + timerName);
        StartNewTimer();
        if (startFromZeroDayReward) {
            // The first reward can be collected at once: day 0 is waiting, and the reset followed
            // by the increment makes day 1 the next one, or 0 when there are no rewards.
            ResetNextRewardDay();
            IncNextRewardDay();
            rewardDay_ = 0;
        }
        return;
    }
    const double gap = GlobalTimer::GetTimeSpanSeconds(GlobalTimer::GetLastTick(timerName),
                                                       Engine::Instance().clock().Now());
    const double period = hours * 3600.0 + minutes * 60.0;
    // Measured from the timer's last tick, not from the last reward. With a period of 24 hours, 25
    // hours without a tick start the series again at day 0, while 20 hours resume the old
    // countdown.
    if (gap > period) {
        Debug("daily reward interrupted, timespan: " + std::to_string(gap));
        ResetNextRewardDay();
        StartNewTimer();
    } else {
        Debug("daily reward not interrupted, timespan: " + std::to_string(gap));
        StartExistingTimer();
    }
}

void DailyRewardController::Update() {
    if (!isWork_ || !gTimer_) return;
    // Held here: the finish handler replaces the timer while it is still advancing.
    const std::shared_ptr<GlobalTimer> timer = gTimer_;
    timer->Advance();
}

void DailyRewardController::Subscribe() {
    gTimer_->TickRestDaysHourMinSecEvent.Add(
        [this](int d, int h, int m, float s) { TickRestDaysHourMinSecHandler(d, h, m, s); });
    gTimer_->TimePassedEvent.Add([this](double init, double real) { TimePassedHandler(init, real); });
    isWork_ = true;
}

void DailyRewardController::StartNewTimer() {
    Debug("start new");
    // Split into whole days, hours and minutes: 26 hours 30 minutes are 1590 minutes, giving 1
    // day, 2 hours and 30 minutes. A negative setting counts as 0.
    const int total = std::max(0, hours * 60 + minutes);
    gTimer_ = std::make_shared<GlobalTimer>(timerName, static_cast<float>(total / 1440),
                                            static_cast<float>(total % 1440 / 60), static_cast<float>(total % 60), 0.0f);
    Subscribe();
}

void DailyRewardController::StartExistingTimer() {
    Debug("start existing");
    // Given the name alone and no length, unlike a new timer, so that the countdown known by that
    // name goes on.
    gTimer_ = std::make_shared<GlobalTimer>(timerName);
    Subscribe();
}

void DailyRewardController::TickRestDaysHourMinSecHandler(int d, int h, int m, float s) {
    restDays_ = static_cast<float>(d);
    restHours_ = static_cast<float>(h);
    restMinutes_ = static_cast<float>(m);
    restSeconds_ = s;
}

void DailyRewardController::TimePassedHandler(double, double) {
    Debug("time passed");
    // Taken before the number moves on. A reward still waiting from the last period is replaced,
    // not added to.
    rewardDay_ = nextRewardDay_;
    nextRewardDay_ = rewards.empty() ? 0 : nextRewardDay_ + 1;
    isWork_ = false;
    SaveNextRewardDay();
    // Raised after the save, so listeners find the reward waiting and the next day already stored.
    // The new timer comes last and sets isWork_ again through Subscribe.
    TimePassEvent();
    StartNewTimer();
}

int DailyRewardController::RewardIndex(int day) const {
    const int n = static_cast<int>(rewards.size());
    if (n == 0) return -1;
    // With 7 rewards, day 9 gives index 2 when repeating and 6 when not. The second modulo keeps a
    // negative day in range: -1 gives 6.
    if (repeatingRewards) return ((day % n) + n) % n;
    return std::clamp(day, 0, n - 1);
}

const GameReward* DailyRewardController::WaitingReward() const {
    if (rewardDay_ < 0) return nullptr;
    const int index = RewardIndex(rewardDay_);
    // Points into the rewards list, so the result holds only until that list is changed.
    return index < 0 ? nullptr : &rewards[static_cast<size_t>(index)];
}

void DailyRewardController::ApplyReward(const GameReward* reward) {
    // Only a waiting reward pays: a second collect button (two windows, a double tap) must not pay again.
    const bool waiting = rewardDay_ >= 0;
    // A null reward pays nothing and also gives up the one that was waiting.
    if (!reward || !waiting) {
        rewardDay_ = -1;
        return;
    }
    SlotPlayer* player = MPlayer();
    if (!player) {
        Log::Warning("DailyReward: no wallet to pay the reward into; it stays waiting");
        return;
    }
    // Cleared before the payment, so a further call made while the coins are credited finds
    // nothing waiting.
    rewardDay_ = -1;
    Debug("add coins: " + std::to_string(reward->coins));
    player->Credit(reward->coins, CoinReason::DailyReward);
}

void DailyRewardController::ResetData() {
    ResetNextRewardDay();
    GlobalTimer::RemoveTimerPrefs(timerName);
}

void DailyRewardController::SaveNextRewardDay() { Engine::Instance().settings().SetInt(nextRewardDayKey, nextRewardDay_); }

void DailyRewardController::ResetNextRewardDay() {
    nextRewardDay_ = 0;
    Debug("reset reward day");
    SaveNextRewardDay();
}

void DailyRewardController::IncNextRewardDay() {
    // The number keeps growing past the end of the list; RewardIndex brings it into range when a
    // reward is looked up.
    nextRewardDay_ = rewards.empty() ? 0 : nextRewardDay_ + 1;
    SaveNextRewardDay();
}

void DailyRewardController::SetNextRewardDay(int order) {
    nextRewardDay_ = rewards.empty() ? 0 : order;
    SaveNextRewardDay();
}

void DailyRewardController::LoadNextRewardDay() {
    // With nothing saved yet the series begins at day 0.
    nextRewardDay_ = Engine::Instance().settings().GetInt(nextRewardDayKey, 0);
}

} // namespace Vexo
