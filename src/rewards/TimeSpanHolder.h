#pragma once

namespace Vexo {

// A span split into its parts, as the timers report passed and remaining time.
struct TimeSpanParts {
    int days = 0, hours = 0, minutes = 0;
    float seconds = 0;
};

// A duration edited in configuration.
struct TimeSpanHolder {
    int days = 0;
    int hours = 3;
    int minutes = 0;
    int seconds = 0;

    TimeSpanParts GetTimeSpan() const { return {days, hours, minutes, static_cast<float>(seconds)}; }
    double TotalSeconds() const { return ((days * 24.0 + hours) * 60.0 + minutes) * 60.0 + seconds; }
};

} // namespace Vexo
