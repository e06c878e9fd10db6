/*
 * Supplies calendar time and monotonic seconds, from the system or moved by hand, and a stopwatch
 * that sums its running spans on the monotonic source, so setting the date does not disturb it.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Vexo {

DateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::Advance(double seconds) {
    monotonic_ += seconds;
    fraction_ += seconds;
    const double whole = std::floor(fraction_);
    // The remainder carries over: two advances of 0.6 add 0 and then 1 second, leaving 0.2.
    fraction_ -= whole;
    now_ = now_.AddSeconds(static_cast<int64_t>(whole));
}

void Stopwatch::Start() {
    // A repeated Start must not move startedAt_, or the time run so far would be lost.
    if (running_) return;
    startedAt_ = clock_.MonotonicSeconds();
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += clock_.MonotonicSeconds() - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = 0;
    running_ = false;
}

double Stopwatch::ElapsedSeconds() const {
    return accumulated_ + (running_ ? clock_.MonotonicSeconds() - startedAt_ : 0.0);
}

} // namespace Vexo
