#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Vexo {

// A local date and time to the second, as the reward timers store it ("MM/dd/yyyy HH:mm:ss").
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar.
    int64_t TotalSeconds() const;
    static DateTime FromTotalSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }

    std::string ToString() const;
    static std::optional<DateTime> Parse(const std::string& text);

    auto operator<=>(const DateTime& o) const { return TotalSeconds() <=> o.TotalSeconds(); }
    bool operator==(const DateTime& o) const { return TotalSeconds() == o.TotalSeconds(); }
};

} // namespace Vexo
