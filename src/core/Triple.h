#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Vexo {

// The window of a three-row reel at one stop position, bottom row first (the payout calculator's
// unit of enumeration).
struct Triple {
    std::vector<int> ordering;
    int number = 0; // the strip length - 1, the same for every triple of a reel

    Triple() = default;
    Triple(std::vector<int> ordering, int number) : ordering(std::move(ordering)), number(number) {}

    // The ids separated by ", ".
    std::string ToString() const {
        std::string s;
        for (size_t i = 0; i < ordering.size(); ++i) {
            if (i) s += ", ";
            s += std::to_string(ordering[i]);
        }
        return s;
    }
};

} // namespace Vexo
