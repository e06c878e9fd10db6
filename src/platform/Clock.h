#pragma once
#include "platform/DateTime.h"

namespace Vexo {

// The local date-time and a monotonic stopwatch source. The reward timers read Now(); tests put a
// ManualClock in the engine to fix and move the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    // Monotonic seconds for stopwatches.
    virtual double MonotonicSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    double MonotonicSeconds() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }
    double MonotonicSeconds() const override { return monotonic_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds);

private:
    DateTime now_;
    double monotonic_ = 0;
    double fraction_ = 0;
};

// Measures elapsed time on a clock's monotonic source.
class Stopwatch final {
public:
    explicit Stopwatch(const Clock& clock) : clock_(clock) {}
    void Start();
    void Stop();
    void Reset();
    double ElapsedSeconds() const;
    bool IsRunning() const { return running_; }

private:
    const Clock& clock_;
    double startedAt_ = 0;
    double accumulated_ = 0;
    bool running_ = false;
};

} // namespace Vexo
