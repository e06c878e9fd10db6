/*
 * Counts game time up to a span and raises events on whole seconds and at the end. Advance adds
 * the time since its last call, CalcTime splits passed and remaining time into parts, and
 * RaiseTicks reports them, so CalcTime has to come first.
 */
#include "rewards/SessionTimer.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

namespace {
void SplitSeconds(float total, int& d, int& h, int& m, float& s) {
    d = static_cast<int>(total / 86400.0f);
    float rest = total - static_cast<float>(d) * 86400.0f;
    h = static_cast<int>(rest / 3600.0f);
    rest -= static_cast<float>(h) * 3600.0f;
    m = static_cast<int>(rest / 60.0f);
    s = rest - static_cast<float>(m) * 60.0f;
}
} // namespace

SessionTimer::SessionTimer(float secondsSpan) : initTime_(std::max(secondsSpan, 0.0f)) {}

void SessionTimer::Start() {
    // A finished timer, or one with a span of 0, stays paused here; Restart is what sets it going.
    if (passedTime < initTime_) pause = false;
}

void SessionTimer::Restart() {
    // The span is kept, including what AddTimeSpan has added.
    passedTime = 0;
    passedTimeOld = 0;
    pause = false;
    firstUpdate = true;
}

void SessionTimer::RaiseTicks() {
    TickPassedFullSecondsEvent(passedTimeOld);
    TickRestFullSecondsEvent(initTime_ - passedTimeOld);
    TickPassedDaysHourMinSecEvent(days, hours, minutes, seconds);
    TickRestDaysHourMinSecEvent(rest_days, rest_hours, rest_minutes, rest_seconds);
}

void SessionTimer::Advance(float gameTime) {
    // The first call takes the current game time as its origin, so time before it is not counted.
    // It raises one set of ticks even while paused.
    if (firstUpdate) {
        firstUpdate = false;
        lastTime = gameTime;
        CalcTime();
        RaiseTicks();
    }
    const float delta = gameTime - lastTime;
    // Updated before the pause check; otherwise the whole pause would be added on resuming.
    lastTime = gameTime;
    if (pause) return;
    passedTime += delta;
    // A long frame gives one tick, not several: going from 2.9 to 5.2 raises a single tick with 5.
    if (passedTime - passedTimeOld >= 1) {
        passedTimeOld = std::floor(passedTime);
        CalcTime();
        RaiseTicks();
    }
    if (passedTime >= initTime_) {
        // Paused before the event, so the end is reported once and a handler's Restart is not
        // undone.
        pause = true;
        TimePassedEvent();
    }
}

void SessionTimer::CalcTime() {
    SplitSeconds(passedTime, days, hours, minutes, seconds);
    restTime = std::max(initTime_ - passedTime, 0.0f);
    SplitSeconds(restTime, rest_days, rest_hours, rest_minutes, rest_seconds);
}

void SessionTimer::AddTimeSpan(float secondsSpan) {
    if (passedTime < initTime_) initTime_ += std::max(secondsSpan, 0.0f);
}

void SessionTimer::GetPassedTime(int& d, int& h, int& m, float& s) const {
    d = days;
    h = hours;
    m = minutes;
    s = seconds;
}

void SessionTimer::GetRestTime(int& d, int& h, int& m, float& s) const {
    d = rest_days;
    h = rest_hours;
    m = rest_minutes;
    s = rest_seconds;
}

} // namespace Vexo
