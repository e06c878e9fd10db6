/*
 * Answers questions about a machine description: how many symbol ids it uses, what a set of stops
 * shows, how many stop combinations exist, and whether it can be evaluated. Window and the
 * WindowId it calls index the strips unchecked and divide by their length, so they rely on the
 * conditions Problem tests. An empty text from Problem means those hold.
 */
#include "wins/RtpMachine.h"

#include <algorithm>
#include <limits>

namespace Vexo {

// Ids that occur only on a strip or in a pay row raise the count past the name list, so arrays of
// this size can be indexed by any of them. Negative pay entries never raise it.
int RtpMachine::SymbolsCount() const {
    int n = static_cast<int>(symbolNames.size());
    for (const auto& strip : strips)
        for (const int id : strip) n = std::max(n, id + 1);
    for (const PayLine& row : search.payTable)
        for (const int id : row.line) n = std::max(n, id + 1);
    return std::max(n, 1);
}

// `stops` needs one non-negative entry per reel.
std::vector<int> RtpMachine::Window(const std::vector<int>& stops) const {
    std::vector<int> w;
    for (int i = 0; i < ReelsCount(); ++i)
        for (int r = 0; r < rows[static_cast<size_t>(i)]; ++r) w.push_back(WindowId(i, stops[static_cast<size_t>(i)], r));
    return w;
}

uint64_t RtpMachine::Combinations() const {
    uint64_t c = 1;
    for (const auto& strip : strips) {
        const uint64_t n = strip.size();
        // Tested by division before multiplying, so c * n cannot wrap and a product that passes
        // stays below 2^63.
        if (n != 0 && c > std::numeric_limits<uint64_t>::max() / 2 / n) return uint64_t{1} << 63;
        c *= n;
    }
    return c;
}

std::string RtpMachine::Problem() const {
    if (strips.empty()) return "the machine has no reels";
    if (rows.size() != strips.size()) return "every reel needs its window rows";
    // The size comparison above must come first, since this loop indexes rows by strip. Reels are
    // numbered from 0 in the messages, lines from 1.
    for (size_t i = 0; i < strips.size(); ++i) {
        if (strips[i].empty()) return "reel " + std::to_string(i) + " has an empty strip";
        if (rows[i] < 1) return "reel " + std::to_string(i) + " has no window rows";
        for (const int id : strips[i])
            if (id < 0) return "reel " + std::to_string(i) + " holds a negative symbol id";
    }
    if (lines.empty()) return "the machine has no pay lines";
    for (size_t l = 0; l < lines.size(); ++l) {
        if (lines[l].size() != strips.size()) return "line " + std::to_string(l + 1) + " needs one row per reel";
        for (size_t i = 0; i < strips.size(); ++i)
            if (lines[l][i] < 0 || lines[l][i] >= rows[i])
                return "line " + std::to_string(l + 1) + " crosses a row reel " + std::to_string(i) + " does not have";
    }
    return {};
}

} // namespace Vexo
