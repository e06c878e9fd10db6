/*
 * Turns numbers into display text by way of decimal digits. Parse splits a pattern into prefix,
 * number rules and suffix; each Format reduces its value to a sign, a run of digits and the
 * position of the point; Render then scales, rounds, pads and groups that run as text. Working on
 * characters lets an int64 keep every digit, which a detour through double would not. Short goes
 * its own way with integer division and uses no pattern.
 */
#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace Vexo {

namespace {

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

// A pattern taken apart once per call; the patterns are short.
struct Pattern {
    std::string_view prefix;
    std::string_view suffix;
    bool grouping = false;
    int scale = 0;       // thousands to divide by
    int minInt = 0;      // integer digits always shown
    int maxFrac = 0;     // decimals kept
    int minFrac = 0;     // decimals always shown
    bool hasNumber = false;
};

Pattern Parse(std::string_view p) {
    Pattern out;
    size_t first = 0;
    while (first < p.size() && !IsPlaceholder(p[first])) ++first;
    // Without a placeholder the whole pattern is prefix, and Render returns it alone, with neither
    // number nor sign.
    if (first == p.size()) {
        out.prefix = p;
        return out;
    }
    out.hasNumber = true;
    size_t end = first;
    bool seenPoint = false;
    // A second point ends the number, so "0.0.0" has the body "0.0" and the suffix ".0".
    while (end < p.size() && (IsPlaceholder(p[end]) || p[end] == ',' || (p[end] == '.' && !seenPoint))) {
        if (p[end] == '.') seenPoint = true;
        ++end;
    }
    out.prefix = p.substr(0, first);
    out.suffix = p.substr(end);
    const std::string_view body = p.substr(first, end - first);
    const size_t point = body.find('.');
    std::string_view intPart = body.substr(0, point);
    const std::string_view fracPart = point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);

    // Commas after the last integer placeholder scale; the others group.
    while (!intPart.empty() && intPart.back() == ',') {
        // "#,##0,," ends with scale 2 and still groups by its first comma: 1234567890 becomes
        // 1,235.
        ++out.scale;
        intPart.remove_suffix(1);
    }
    bool zeroSeen = false;
    for (char c : intPart) {
        if (c == ',') {
            out.grouping = true;
        } else {
            // From the first '0' on, every integer placeholder demands a digit, so "0##" shows at
            // least three.
            if (c == '0') zeroSeen = true;
            if (zeroSeen) ++out.minInt;
        }
    }
    // The last '0' sets the minimum, whatever stands before it: "0.#0" always shows two decimals.
    // Commas among the decimals are skipped without counting.
    int index = 0;
    for (char c : fracPart) {
        if (!IsPlaceholder(c)) continue;
        ++index;
        out.maxFrac = index;
        if (c == '0') out.minFrac = index;
    }
    return out;
}

// digits: the magnitude without a point; point: how many of them are integer digits.
std::string Render(bool negative, std::string digits, int point, const Pattern& pattern) {
    if (!pattern.hasNumber) return std::string(pattern.prefix);

    // Moving the point three places left divides by 1000 without touching the digits.
    point -= 3 * pattern.scale;
    if (point < 0) {
        // The point has moved past the first digit, so zeros fill the gap: 5 with scale 1 has
        // point -2 and becomes "005" with point 0, that is 0.005.
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    // Round half away from zero at the last kept decimal.
    const size_t keep = static_cast<size_t>(point + pattern.maxFrac);
    if (digits.size() > keep) {
        // The first dropped digit alone decides, and it must be read before the resize cuts it
        // off.
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // The carry runs left through the nines. 9.96 with one decimal is "996" with point 1:
            // cut to "99", it turns to "00", gains a leading '1' and ends as "100" with point 2,
            // which is 10.0.
            size_t i = keep;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // Supplies decimals the value did not bring: the integer 5 under "0.00" becomes "500" with
    // point 1. The splits below rely on this exact length.
    digits.resize(static_cast<size_t>(point + pattern.maxFrac), '0');

    std::string integer = digits.substr(0, static_cast<size_t>(point));
    std::string fraction = digits.substr(static_cast<size_t>(point));
    // Leading zeros go first and the minimum width is restored afterwards. A zero therefore leaves
    // no integer digits under "#" but one under "0".
    const size_t lead = integer.find_first_not_of('0');
    integer.erase(0, lead == std::string::npos ? integer.size() : lead);
    if (static_cast<int>(integer.size()) < pattern.minInt)
        integer.insert(0, static_cast<size_t>(pattern.minInt) - integer.size(), '0');
    while (static_cast<int>(fraction.size()) > pattern.minFrac && fraction.back() == '0') fraction.pop_back();

    if (pattern.grouping && integer.size() > 3) {
        std::string grouped;
        grouped.reserve(integer.size() + integer.size() / 3);
        // The head is the short group at the front. 1234567 has a head of 1, so commas go before
        // indexes 1 and 4; with six digits the head is 0 and the test for i != 0 prevents a
        // leading comma.
        const size_t head = integer.size() % 3;
        for (size_t i = 0; i < integer.size(); ++i) {
            if (i != 0 && i >= head && (i - head) % 3 == 0) grouped += ',';
            grouped += integer[i];
        }
        integer = std::move(grouped);
    }

    // No minus in front of a figure that shows as zero.
    const bool shownNonZero = digits.find_first_not_of('0') != std::string::npos;
    std::string out;
    // The sign goes before the prefix, so -5 under "$0" reads -$5.
    if (negative && shownNonZero) out += '-';
    out += pattern.prefix;
    out += integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    out += pattern.suffix;
    return out;
}

} // namespace

std::string NumberFormat::Format(int64_t value, std::string_view pattern) {
    const bool negative = value < 0;
    // The magnitude as unsigned, so the lowest int64 has one too.
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    const int point = static_cast<int>(digits.size());
    return Render(negative, std::move(digits), point, Parse(pattern));
}

std::string NumberFormat::Format(double value, std::string_view pattern) {
    // NaN and the infinities have no digits to lay out, so they skip the pattern along with its
    // prefix and suffix.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const Pattern parsed = Parse(pattern);
    // Printed with spare decimals; the rounding above looks only at the first one dropped.
    const int precision = parsed.maxFrac + 3 * parsed.scale + 20;
    const double magnitude = std::fabs(value);
    // The largest finite double has 309 integer digits, so 400 plus the decimals also leaves room
    // for the point and the terminator.
    std::vector<char> buffer(400 + static_cast<size_t>(precision));
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
    std::string text(buffer.data(), written > 0 ? static_cast<size_t>(written) : 0);
    const size_t dot = text.find('.');
    const int point = static_cast<int>(dot == std::string::npos ? text.size() : dot);
    // Render expects bare digits; the place of the point was noted just above.
    if (dot != std::string::npos) text.erase(dot, 1);
    return Render(std::signbit(value), std::move(text), point, parsed);
}

std::string NumberFormat::CoinsOrZero(int64_t value, std::string_view pattern) {
    // Patterns made only of '#' would give empty text for zero, so zero never reaches Format.
    return value <= 0 ? std::string("0") : Format(value, pattern);
}

std::string NumberFormat::Short(int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Must stay ordered from largest to smallest, because the loop stops at the first unit that
    // fits.
    static constexpr struct {
        uint64_t unit;
        const char* suffix;
    } kUnits[] = {{1000000000000000000ull, "E"}, {1000000000000000ull, "P"}, {1000000000000ull, "T"},
                  {1000000000ull, "B"},          {1000000ull, "M"},          {1000ull, "K"}};
    std::string text = std::to_string(magnitude);
    for (const auto& u : kUnits) {
        if (magnitude < u.unit) continue;
        const uint64_t whole = magnitude / u.unit;
        // One decimal while the figure has fewer than three digits.
        const uint64_t tenth = magnitude % u.unit / (u.unit / 10);
        text = std::to_string(whole);
        // 12345 gives whole 12 and tenth 3, so "12.3K"; 123456 gives "123K", and 2000 stays "2K"
        // because its tenth is zero.
        if (whole < 100 && tenth > 0) text += "." + std::to_string(tenth);
        text += u.suffix;
        break;
    }
    return negative ? "-" + text : text;
}

std::string NumberFormat::Countdown(int64_t hours, int minutes, int seconds) {
    // Nothing carries from one part to the next: 75 seconds reads as 75, not as a minute and 15.
    return Format(hours, "00") + ":" + Format(int64_t{minutes}, "00") + ":" + Format(int64_t{seconds}, "00");
}

} // namespace Vexo
