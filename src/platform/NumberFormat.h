#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Vexo {

// Numbers as the player sees them, written with custom patterns:
//   '#'  a digit when there is one (so a zero value under "#,###" is empty text),
//   '0'  a digit always (padded with zeros),
//   ','  between integer placeholders: group by thousands; right before the point or at the end
//        of the number: divide by 1000,
//   '.'  the decimal point; the placeholders after it give the decimals (rounded half away
//        from zero, '#' decimals dropped when zero).
// Text before the first placeholder and after the number is copied as it is. The separators are
// always ',' and '.', so the figures read the same on every device.
class NumberFormat final {
public:
    // Balances, jackpots, win labels.
    static constexpr std::string_view Coins = "#,###,###,###,###";
    // Line and total bets.
    static constexpr std::string_view Bet = "###,###";
    // Win messages and the level-up reward.
    static constexpr std::string_view Win = "#,###,###,###";
    // Level progress in percent: at least two integer digits, one decimal.
    static constexpr std::string_view Progress = "00.0";

    static std::string Format(int64_t value, std::string_view pattern);
    static std::string Format(int value, std::string_view pattern) { return Format(int64_t{value}, pattern); }
    static std::string Format(double value, std::string_view pattern);
    static std::string Format(float value, std::string_view pattern) { return Format(double{value}, pattern); }

    // A count in a grouped pattern that must never read as empty: "0" for zero and below.
    static std::string CoinsOrZero(int64_t value, std::string_view pattern = Coins);

    // A count short enough for a small box: 999, 12.3K, 1.2M, 2.1B. Shown figures are cut, never
    // rounded up, so a balance never reads as more than it is.
    static std::string Short(int64_t value);

    // Remaining time as "hh:mm:ss" with at least two digits each; hours are not wrapped at 24.
    static std::string Countdown(int64_t hours, int minutes, int seconds);
};

} // namespace Vexo
