/*
 * Checks the text made from numbers: patterns with grouping, padding and decimals, and the helpers
 * for coins, countdowns and short figures. The calls depend on their arguments alone, so most
 * checks are tables of input and expected text. The edge cases are where the rules meet: zero,
 * negative values, the limits of int64_t, and rounding that carries into a new digit.
 */
#include "platform/NumberFormat.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace Vexo {
namespace {

TEST(NumberFormatTest, GroupedPatternsGroupByThreesAndShowZeroAsEmpty) {
    struct Case {
        int64_t value;
        std::string_view pattern;
        const char* expected;
    };
    // The last row matters because the magnitude of INT64_MIN does not fit in int64_t, so
    // formatting cannot simply negate the value first.
    const Case cases[] = {
        {0, NumberFormat::Coins, ""},
        {0, NumberFormat::Bet, ""},
        {0, NumberFormat::Win, ""},
        {7, NumberFormat::Coins, "7"},
        {999, NumberFormat::Bet, "999"},
        {1000, NumberFormat::Bet, "1,000"},
        {200, NumberFormat::Bet, "200"},
        {123456, NumberFormat::Bet, "123,456"},
        // The grouping repeats past the pattern's own width.
        {1234567, NumberFormat::Bet, "1,234,567"},
        {5000000, NumberFormat::Coins, "5,000,000"},
        {INT_MAX, NumberFormat::Win, "2,147,483,647"},
        {INT64_MAX, NumberFormat::Coins, "9,223,372,036,854,775,807"},
        {-1234, NumberFormat::Coins, "-1,234"},
        {INT64_MIN, NumberFormat::Coins, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(NumberFormatTest, ZerosPadDecimalsRoundHalfAwayFromZero) {
    EXPECT_EQ(NumberFormat::Format(5.5f, NumberFormat::Progress), "05.5");
    EXPECT_EQ(NumberFormat::Format(0.0, NumberFormat::Progress), "00.0");
    // Rounding to one decimal carries through both nines, and the result grows past the two padded
    // digits instead of losing its leading one.
    EXPECT_EQ(NumberFormat::Format(99.96, NumberFormat::Progress), "100.0");
    EXPECT_EQ(NumberFormat::Format(12.25, NumberFormat::Progress), "12.3"); // exactly half: away from zero
    EXPECT_EQ(NumberFormat::Format(-12.25, NumberFormat::Progress), "-12.3");
    // The sign follows the rounded figure, not the input: -0.01 becomes 0.0 and is shown without a
    // minus.
    EXPECT_EQ(NumberFormat::Format(-0.01, NumberFormat::Progress), "00.0"); // no minus before a shown zero
    EXPECT_EQ(NumberFormat::Format(int64_t{7}, "00"), "07");
    EXPECT_EQ(NumberFormat::Format(int64_t{123}, "00"), "123");
    EXPECT_EQ(NumberFormat::Format(1234.5, "#,##0.##"), "1,234.5");
    // A lone # leaves out a zero. 0.4 rounds to 0 and shows nothing, while 0.5 rounds away from
    // zero to 1.
    EXPECT_EQ(NumberFormat::Format(0.4, "#"), "");
    EXPECT_EQ(NumberFormat::Format(0.5, "#"), "1");
    // Text around the number is kept; a comma before the point divides by a thousand.
    EXPECT_EQ(NumberFormat::Format(int64_t{1500}, "$#,##0 coins"), "$1,500 coins");
    // 2,500,000 is divided by a thousand to 2,500, and the comma between the digit places still
    // groups what is left.
    EXPECT_EQ(NumberFormat::Format(int64_t{2500000}, "#,##0,K"), "2,500K");
    EXPECT_EQ(NumberFormat::Format(int64_t{42}, "no digits"), "no digits");
}

TEST(NumberFormatTest, ZeroGuardAndCountdown) {
    // The Coins pattern turns 0 into empty text; this helper shows a "0" instead, and for negative
    // amounts too.
    EXPECT_EQ(NumberFormat::CoinsOrZero(0), "0");
    EXPECT_EQ(NumberFormat::CoinsOrZero(-5), "0");
    EXPECT_EQ(NumberFormat::CoinsOrZero(12345), "12,345");
    EXPECT_EQ(NumberFormat::Countdown(0, 0, 0), "00:00:00");
    EXPECT_EQ(NumberFormat::Countdown(3, 7, 9), "03:07:09");
    // Two digits are a minimum for the hours, so 123 is neither cut nor turned into days.
    EXPECT_EQ(NumberFormat::Countdown(123, 45, 6), "123:45:06");
}

// Short figures are cut, never rounded up: 1,999,999 is not yet 2M.
TEST(NumberFormatTest, ShortFiguresCutToOneDecimalUnderAHundredUnits) {
    // 1250 is 1.25 thousand and is cut to 1.2K; 1000 drops its zero decimal. From a hundred units
    // up no decimal is shown, so 125500 gives 125K.
    const struct {
        int64_t value;
        const char* shown;
    } cases[] = {{0, "0"},           {999, "999"},           {1000, "1K"},         {1250, "1.2K"},
                 {99999, "99.9K"},   {125500, "125K"},       {1999999, "1.9M"},    {2147483647, "2.1B"},
                 {-1500000, "-1.5M"}, {INT64_MIN, "-9.2E"}};
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Short(c.value), c.shown) << c.value;
}

} // namespace
} // namespace Vexo
