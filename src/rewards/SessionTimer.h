#pragma once
#include "platform/Event.h"

namespace Vexo {

// An in-memory countdown in game time: it stops while the game is not running and is lost on exit.
// A new timer is paused; the owner feeds it the game time every frame.
class SessionTimer final {
public:
    explicit SessionTimer(float secondsSpan);

    void Start();
    void Pause() { pause = true; }
    void Restart();
    void Advance(float gameTime);
    void CalcTime();
    // Lengthens a timer that has not finished yet.
    void AddTimeSpan(float secondsSpan);
    void GetPassedTime(int& days, int& hours, int& minutes, float& seconds) const;
    void GetRestTime(int& restDays, int& restHours, int& restMinutes, float& restSeconds) const;

    float InitTime() const { return initTime_; }
    bool IsTimePassed() const { return initTime_ <= passedTime; }
    bool IsPaused() const { return pause; }

    Event<float> TickPassedFullSecondsEvent;
    Event<float> TickRestFullSecondsEvent;
    Event<int, int, int, float> TickPassedDaysHourMinSecEvent;
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    Event<> TimePassedEvent;

    float lastTime = 0;
    float passedTime = 0;
    float passedTimeOld = 0;
    bool pause = true;
    bool firstUpdate = true;
    int days = 0, hours = 0, minutes = 0;
    float seconds = 0;
    int rest_days = 0, rest_hours = 0, rest_minutes = 0;
    float rest_seconds = 0;
    float restTime = 0;

private:
    void RaiseTicks();

    float initTime_ = 0;
};

} // namespace Vexo
