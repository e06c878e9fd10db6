/*
 * Measures a countdown by comparing the clock with fixed start and end moments, not by adding up
 * frame times, so time spent with the game closed counts by itself. One constructor writes a new
 * record and the other reads it back. Advance then raises ticks, refreshes the last-seen moment
 * and, at the end, deletes the record and raises TimePassedEvent. The static functions work on a
 * record by name, without a timer object.
 */
#include "rewards/GlobalTimer.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Vexo {

namespace {

SettingsStore& Settings() { return Engine::Instance().settings(); }

// A signed span split the usual way: every part carries the span's sign. The clock reads whole
// seconds, so there is no millisecond part to round.
TimeSpanParts Split(int64_t totalSeconds) {
    TimeSpanParts p;
    // 93784 seconds splits into 1 day, 2 hours, 3 minutes and 4 seconds. Division truncates toward
    // zero, so -90 gives -1 minute and -30 seconds; CalcTime relies on this when it clamps the
    // remaining parts one by one.
    p.days = static_cast<int>(totalSeconds / 86400);
    p.hours = static_cast<int>(totalSeconds % 86400 / 3600);
    p.minutes = static_cast<int>(totalSeconds % 3600 / 60);
    p.seconds = static_cast<float>(totalSeconds % 60);
    return p;
}

// Stands for "no such timer" in the Get...Tick functions, whereas a record that exists but cannot
// be read gives the present moment.
const DateTime kMinDateTime{1, 1, 1, 0, 0, 0};

} // namespace

DateTime GlobalTimer::Now() { return Engine::Instance().clock().Now(); }

// The keys must be built just as Exist and the static RemoveTimerPrefs build them, name plus
// suffix, or a stored record would not be found again.
void GlobalTimer::SetKeys(const std::string& timerName) {
    name_ = timerName;
    startTickSaveKey_ = name_ + startTickSavePrefix;
    endTickSaveKey_ = name_ + endTickSavePrefix;
    lastTickSaveKey_ = name_ + lastTickSavePrefix;
}

GlobalTimer::GlobalTimer(const std::string& timerName, float daySpan, float hoursSpan, float minutesSpan,
                         float secondsSpan) {
    SetKeys(timerName);
    RemoveTimerPrefs();
    isTimePassed_ = false;
    const double d = std::max(static_cast<double>(daySpan), 0.0);
    // Parts are cut at their limit, not carried over: 90 minutes counts as 60. Fractions do count,
    // so 1.5 minutes adds 90 seconds, and only the total is cut to whole seconds.
    const double h = std::clamp(static_cast<double>(hoursSpan), 0.0, 24.0);
    const double m = std::clamp(static_cast<double>(minutesSpan), 0.0, 60.0);
    const double s = std::clamp(static_cast<double>(secondsSpan), 0.0, 60.0);
    startDT_ = Now();
    lastDT_ = Now();
    currentDT_ = lastDT_;
    const double initTime = d * 24 * 3600 + h * 3600 + m * 60 + s;
    endDT_ = startDT_.AddSeconds(static_cast<int64_t>(initTime));
    SettingsStore& store = Settings();
    store.SetString(startTickSaveKey_, startDT_.ToString());
    store.SetString(endTickSaveKey_, endDT_.ToString());
    store.SetString(lastTickSaveKey_, lastDT_.ToString());
    Log::Info("timer " + name_ + " started: " + std::to_string(initTime) + " s, " + startDT_.ToString() + " -> " +
              endDT_.ToString());
}

GlobalTimer::GlobalTimer(const std::string& timerName) {
    name_ = timerName;
    if (!Exist(timerName)) return;
    SetKeys(timerName);
    // The last-seen moment restarts at now, not at the stored one, so the time away is not
    // reported as one huge step. The remaining time still allows for it, being measured to the
    // stored end.
    lastDT_ = Now();
    currentDT_ = lastDT_;
    startDT_ = StoredMoment(startTickSaveKey_);
    endDT_ = StoredMoment(endTickSaveKey_);
    isTimePassed_ = false;
    Log::Info("timer " + name_ + " continued, ends " + endDT_.ToString());
}

void GlobalTimer::Advance() {
    if (isTimePassed_) return;
    currentDT_ = Now();
    dTimeSec_ = GetTimeSpanSeconds(lastDT_, currentDT_);
    if (dTimeSec_ >= 1) {
        // Must be set before CalcTime, which measures from lastDT_. After a five-second stall
        // there is one tick, with dTimeSec_ at 5, not five ticks.
        lastDT_ = currentDT_;
        // The key is empty when the continuing constructor found no record, and then nothing is
        // written.
        if (!lastTickSaveKey_.empty()) Settings().SetString(lastTickSaveKey_, lastDT_.ToString());
        CalcTime();
        if (TickPassedSecondsEvent.HasHandlers()) TickPassedSecondsEvent(GetTimeSpanSeconds(startDT_, currentDT_));
        if (TickRestSecondsEvent.HasHandlers()) TickRestSecondsEvent(GetTimeSpanSeconds(currentDT_, endDT_));
        if (TickPassedDaysHourMinSecEvent.HasHandlers()) TickPassedDaysHourMinSecEvent(days, hours, minutes, seconds);
        if (TickRestDaysHourMinSecEvent.HasHandlers())
            TickRestDaysHourMinSecEvent(rest_days, rest_hours, rest_minutes, rest_seconds);
    }
    // Tested on every call, not just on ticks, so an overdue timer finishes on its first Advance
    // after a launch.
    if (currentDT_ >= endDT_) {
        // The record goes before the event because a handler may start a new timer under the same
        // name, and deleting later would erase its record. The event gives the planned and the
        // real length: a three-hour countdown noticed after ten hours reports 10800 and 36000.
        RemoveTimerPrefs();
        isTimePassed_ = true;
        TimePassedEvent(GetTimeSpanSeconds(startDT_, endDT_), GetTimeSpanSeconds(startDT_, currentDT_));
    }
}

void GlobalTimer::CalcTime() {
    // A finished timer is measured at its end, so the remaining parts come out as zero and the
    // passed parts as the full length.
    const DateTime ref = isTimePassed_ ? endDT_ : lastDT_;
    const TimeSpanParts passed = Split(ref.TotalSeconds() - startDT_.TotalSeconds());
    days = passed.days;
    hours = passed.hours;
    minutes = passed.minutes;
    seconds = passed.seconds;
    const TimeSpanParts rest = Split(endDT_.TotalSeconds() - ref.TotalSeconds());
    rest_days = std::max(rest.days, 0);
    rest_hours = std::max(rest.hours, 0);
    rest_minutes = std::max(rest.minutes, 0);
    rest_seconds = std::max(rest.seconds, 0.0f);
}

void GlobalTimer::PassedTime(int& d, int& h, int& m, float& s) const {
    d = days;
    h = hours;
    m = minutes;
    s = seconds;
}

// Gives the parts from the last CalcTime, zero before the first one, and does not read the clock.
void GlobalTimer::RestTime(int& d, int& h, int& m, float& s) const {
    d = rest_days;
    h = rest_hours;
    m = rest_minutes;
    s = rest_seconds;
}

void GlobalTimer::RemoveTimerPrefs() { RemoveTimerPrefs(name_); }

// All three keys are required, so a partly written record counts as none.
bool GlobalTimer::Exist(const std::string& timerName) {
    const SettingsStore& store = Settings();
    return store.HasKey(timerName + endTickSavePrefix) && store.HasKey(timerName + startTickSavePrefix) &&
           store.HasKey(timerName + lastTickSavePrefix);
}

void GlobalTimer::RemoveTimerPrefs(const std::string& timerName) {
    SettingsStore& store = Settings();
    for (const char* suffix : {startTickSavePrefix, endTickSavePrefix, lastTickSavePrefix})
        if (store.HasKey(timerName + suffix)) store.DeleteKey(timerName + suffix);
}

// A damaged end moment therefore makes a continued countdown finish at its next Advance, while a
// damaged start makes the passed time count from the launch.
DateTime GlobalTimer::StoredMoment(const std::string& key) { return DTFromSring(Settings().GetString(key)); }

DateTime GlobalTimer::GetStartTick(const std::string& timerName) {
    return Exist(timerName) ? StoredMoment(timerName + startTickSavePrefix) : kMinDateTime;
}

DateTime GlobalTimer::GetEndTick(const std::string& timerName) {
    return Exist(timerName) ? StoredMoment(timerName + endTickSavePrefix) : kMinDateTime;
}

DateTime GlobalTimer::GetLastTick(const std::string& timerName) {
    return Exist(timerName) ? StoredMoment(timerName + lastTickSavePrefix) : kMinDateTime;
}

DateTime GlobalTimer::DTFromSring(const std::string& text) {
    if (text.empty()) return Now();
    // Any failure at all reads as now: a damaged record must never stop the game.
    try {
        if (const auto parsed = DateTime::Parse(text)) return *parsed;
        Log::Info(text + "--> Bad Format");
    } catch (const std::exception& e) {
        Log::Warning(text + "--> " + e.what());
    }
    return Now();
}

// Negative when end lies before start; Advance then sees less than one second and does not tick.
double GlobalTimer::GetTimeSpanSeconds(DateTime start, DateTime end) {
    return static_cast<double>(end.TotalSeconds() - start.TotalSeconds());
}

double GlobalTimer::GetTimeSpanSeconds(const std::string& start, const std::string& end) {
    return GetTimeSpanSeconds(DTFromSring(start), DTFromSring(end));
}

} // namespace Vexo
