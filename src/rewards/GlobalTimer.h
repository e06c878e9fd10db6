#pragma once
#include <string>

#include "platform/DateTime.h"
#include "platform/Event.h"
#include "rewards/TimeSpanHolder.h"

namespace Vexo {

// A named countdown against the local wall clock. Its start, end and last-seen moments are kept in
// the settings store under name + "_startTick", "_endTick" and "_lastTick" as "MM/dd/yyyy HH:mm:ss"
// texts, so it keeps running while the game is closed and is continued on the next launch. The
// owner calls Advance once per frame; the record is deleted when the end is reached.
//
// A stored moment that is missing, empty or unreadable reads as now: a damaged record restarts that
// moment instead of stopping the game.
class GlobalTimer final {
public:
    static constexpr const char* startTickSavePrefix = "_startTick";
    static constexpr const char* endTickSavePrefix = "_endTick";
    static constexpr const char* lastTickSavePrefix = "_lastTick";

    // Starts a new countdown (hours clamped to [0, 24], minutes and seconds to [0, 60], days >= 0)
    // and writes its record.
    GlobalTimer(const std::string& timerName, float daySpan, float hoursSpan, float minutesSpan, float secondsSpan);
    // Continues the countdown stored under the name; without a complete record it keeps only the name.
    explicit GlobalTimer(const std::string& timerName);

    // Once per frame: ticks at most once per clock second, finishes when the end has come.
    void Advance();

    void PassedTime(int& days, int& hours, int& minutes, float& seconds) const;
    void RestTime(int& restDays, int& restHours, int& restMinutes, float& restSeconds) const;
    void CalcTime();
    void RemoveTimerPrefs();

    static bool Exist(const std::string& timerName);
    static void RemoveTimerPrefs(const std::string& timerName);
    // The stored moment when the timer exists, else the minimum date-time.
    static DateTime GetStartTick(const std::string& timerName);
    static DateTime GetEndTick(const std::string& timerName);
    static DateTime GetLastTick(const std::string& timerName);
    // A stored text as a moment; now when it is missing, empty or unreadable.
    static DateTime DTFromSring(const std::string& text);
    static double GetTimeSpanSeconds(DateTime start, DateTime end);
    static double GetTimeSpanSeconds(const std::string& start, const std::string& end);

    bool IsTimePassed() const { return isTimePassed_; }
    void SetIsTimePassed(bool passed) { isTimePassed_ = passed; }
    const std::string& name() const { return name_; }
    DateTime startDT() const { return startDT_; }
    DateTime endDT() const { return endDT_; }
    DateTime lastDT() const { return lastDT_; }
    DateTime currentDT() const { return currentDT_; }
    double dTimeSec() const { return dTimeSec_; }

    Event<double> TickPassedSecondsEvent;
    Event<double> TickRestSecondsEvent;
    Event<int, int, int, float> TickPassedDaysHourMinSecEvent;
    Event<int, int, int, float> TickRestDaysHourMinSecEvent;
    Event<double, double> TimePassedEvent; // initTime, realyTime

    int days = 0, hours = 0, minutes = 0;
    float seconds = 0;
    int rest_days = 0, rest_hours = 0, rest_minutes = 0;
    float rest_seconds = 0;

private:
    static DateTime Now();
    static DateTime StoredMoment(const std::string& key);
    void SetKeys(const std::string& timerName);

    std::string name_ = "timer_default";
    std::string startTickSaveKey_, endTickSaveKey_, lastTickSaveKey_;
    DateTime startDT_, lastDT_, endDT_, currentDT_;
    double dTimeSec_ = 0;
    bool isTimePassed_ = false;
};

} // namespace Vexo
