/*
 * Turns a spin record into one line of space-separated name=value words and back. ToString writes
 * the fields in a fixed order, while Parse accepts them in any order and hands each value to a
 * strict reader. One bad, unknown or repeated field rejects the whole text, so a caller gets
 * either a complete record or nothing.
 */
#include "core/SpinRecord.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace Vexo {

namespace {

// The whole text must be the number: "12x", an empty text, a leading space or plus sign, and a
// value too large for T all fail.
template <typename T>
bool ReadNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool ReadStops(const std::string& text, std::vector<int>& stops) {
    stops.clear();
    size_t from = 0;
    // The bound is inclusive so that a trailing comma gives one more, empty item, which is
    // refused: "4," fails, while "4,0,7" gives 4, 0, 7. After the last item, from is size + 1 and
    // the loop ends.
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        int stop = 0;
        if (!ReadNumber(text.substr(from, comma - from), stop) || stop < 0) return false;
        stops.push_back(stop);
        from = comma + 1;
    }
    return !stops.empty();
}

// Operation names: letters, digits and underscores, comma-separated.
bool ReadNames(const std::string& text, std::vector<std::string>& names) {
    names.clear();
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string name = text.substr(from, comma - from);
        // Spaces and commas must stay out of names, because Parse splits words at spaces and this
        // list splits at commas.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            }))
            return false;
        names.push_back(name);
        from = comma + 1;
    }
    return !names.empty();
}

} // namespace

std::string SpinRecord::ToString() const {
    std::string text = "stage=" + std::to_string(static_cast<int>(stage)) + " free=" + (freeSpin ? "1" : "0") +
                       " bet=" + std::to_string(bet) + " lineBet=" + std::to_string(lineBet) +
                       " lines=" + std::to_string(lines) + " jackpot=" + std::to_string(jackpot) + " stops=";
    // With no stops this leaves a bare "stops=", which Parse refuses.
    for (size_t i = 0; i < stops.size(); ++i) text += (i ? "," : "") + std::to_string(stops[i]);
    // Chests bring the events count along even when it is zero.
    if (events > 0 || !chests.empty()) text += " events=" + std::to_string(events);
    if (!chests.empty()) {
        text += " chests=";
        for (size_t i = 0; i < chests.size(); ++i) text += (i ? "," : "") + chests[i];
    }
    return text;
}

std::optional<SpinRecord> SpinRecord::Parse(const std::string& text) {
    SpinRecord record;
    std::istringstream words(text);
    std::string word;
    unsigned seen = 0; // one bit per field: each exactly once
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string name = word.substr(0, equals);
        const std::string value = word.substr(equals + 1);
        int number = 0;
        bool ok = true;
        unsigned bit = 0;
        if (name == "stage") {
            bit = 1;
            ok = ReadNumber(value, number) && number >= 0 && number <= static_cast<int>(Stage::ProgressAdded);
            // An out-of-range number may be stored here for a moment, but the check after the
            // chain drops the record.
            record.stage = static_cast<Stage>(number);
        } else if (name == "free") {
            bit = 2;
            ok = value == "0" || value == "1";
            record.freeSpin = value == "1";
        } else if (name == "bet") {
            bit = 4;
            ok = ReadNumber(value, record.bet) && record.bet >= 0;
        } else if (name == "lineBet") {
            bit = 8;
            ok = ReadNumber(value, record.lineBet) && record.lineBet > 0;
        } else if (name == "lines") {
            bit = 16;
            ok = ReadNumber(value, record.lines) && record.lines > 0;
        } else if (name == "jackpot") {
            bit = 32;
            ok = ReadNumber(value, record.jackpot) && record.jackpot >= 0;
        } else if (name == "stops") {
            bit = 64;
            ok = ReadStops(value, record.stops);
        } else if (name == "events") {
            bit = 128;
            ok = ReadNumber(value, record.events) && record.events >= 0;
        } else if (name == "chests") {
            bit = 256;
            ok = ReadNames(value, record.chests);
        } else {
            return std::nullopt;
        }
        if (!ok || (seen & bit)) return std::nullopt;
        seen |= bit;
    }
    // The first seven bits add up to 127 and are required. Events (128) and chests (256) may be
    // absent and then keep their defaults.
    if ((seen & 127) != 127) return std::nullopt;
    return record;
}

} // namespace Vexo
