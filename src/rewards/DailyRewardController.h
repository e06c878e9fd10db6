#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "rewards/GameReward.h"
#include "rewards/GlobalTimer.h"

namespace Vexo {

class SlotPlayer;

// The daily reward: each time a period (24 hours by default) of its stored countdown runs out,
// the next reward of the list becomes due. A launch more than one period after the game was last
// seen running breaks the streak and starts again at the first reward. A due reward is paid once,
// by ApplyReward, and must be collected in the run it became due in.
class DailyRewardController final : public Component {
public:
    std::vector<GameReward> rewards;
    bool startFromZeroDayReward = false; // the first reward is due at once when no countdown is stored
    bool repeatingRewards = true;        // after the last reward start again at the first
    Event<> TimePassEvent;               // a period ended (a reward became due)
    int hours = 24, minutes = 0;
    std::string timerName = "dailyrewardmodern";
    std::string nextRewardDayKey = "nextrewarddaymodern";
    bool debug = false;

    static DailyRewardController* Instance();

    float RestDays() const { return restDays_; }
    float RestHours() const { return restHours_; }
    float RestMinutes() const { return restMinutes_; }
    float RestSeconds() const { return restSeconds_; }
    bool IsWork() const { return isWork_; }
    int NextRewardDay() const { return nextRewardDay_; }
    // The day whose reward waits to be collected; -1 when none does.
    int RewardDay() const { return rewardDay_; }
    bool RepeatingReward() const { return repeatingRewards; }
    const std::vector<GameReward>& Rewards() const { return rewards; }
    SlotPlayer* MPlayer() const;
    // The reward the waiting day pays, or null when none waits.
    const GameReward* WaitingReward() const;

    // Pays the reward while one is waiting; a second call for the same day pays nothing.
    void ApplyReward(const GameReward* reward);
    void ResetData();
    void IncNextRewardDay();
    void SetNextRewardDay(int order);
    void LoadNextRewardDay();
    void ResetNextRewardDay();
    void StartNewTimer();
    void StartExistingTimer();
    void TickRestDaysHourMinSecHandler(int d, int h, int m, float s);
    void TimePassedHandler(double initTime, double realyTime);

    // The reward list index a day uses.
    int RewardIndex(int day) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Debug(const std::string& line) const;
    void SaveNextRewardDay();
    void Subscribe();

    std::shared_ptr<GlobalTimer> gTimer_;
    float restDays_ = 0, restHours_ = 0, restMinutes_ = 0, restSeconds_ = 0;
    bool isWork_ = false;
    int nextRewardDay_ = 0;
    int rewardDay_ = -1;
    bool duplicate_ = false;
};

} // namespace Vexo
