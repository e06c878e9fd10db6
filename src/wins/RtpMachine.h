#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/PayLine.h"
#include "wins/SearchWinCalc.h"

namespace Vexo {

// A machine as the payout calculator sees it: strips, window rows, lines and the pay rules, with
// no scene objects. Built from a machine file or from a running machine's spin controller.
struct RtpMachine {
    std::string name;
    std::vector<std::string> symbolNames; // a symbol id indexes this list
    std::vector<std::vector<int>> strips; // per reel, symbol ids in strip order
    std::vector<int> rows;                // window rows per reel
    std::vector<std::vector<int>> lines;  // per line, the row it crosses on each reel (0 = top)
    std::vector<PayLine> payTable;        // the configured rows, five entries each
    WinSearchSettings search;             // full table (with wild variants), scatter and jackpot rules
    // Per full-table row, the configured row it comes from; empty: each row is its own.
    std::vector<int> fullRowOrigin;
    std::vector<std::string> symbolGlyphs; // what each symbol shows (an emoji or a short text)

    // How the game pays: coin wins × line bet and won free spins × line bet when these are set.
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    // The line bet the bet-dependent rules above are priced at (the machine's default bet).
    int64_t lineBet = 1;
    // Jackpot start amounts and growth per spin (coins, whatever the bet): a jackpot is paid at its
    // start amount plus everything it grew since it was last won.
    int64_t miniStart = 0, maxiStart = 0, megaStart = 0;
    int64_t miniGrowth = 0, maxiGrowth = 0, megaGrowth = 0;

    int ReelsCount() const { return static_cast<int>(strips.size()); }
    int LinesCount() const { return static_cast<int>(lines.size()); }
    int SymbolsCount() const;
    // The symbol in `row` (0 = top) of reel `reel` when it stops at `stop`: the bottom row shows
    // the stop's entry, each row above the next one along the strip.
    int WindowId(int reel, int stop, int row) const {
        const std::vector<int>& s = strips[static_cast<size_t>(reel)];
        const int n = static_cast<int>(s.size());
        return s[static_cast<size_t>((stop + rows[static_cast<size_t>(reel)] - 1 - row) % n)];
    }
    // The whole window for these stops: reel by reel, top row first.
    std::vector<int> Window(const std::vector<int>& stops) const;
    // Product of the strip lengths (saturating at 2^63).
    uint64_t Combinations() const;
    // Coins the game pays per raw win unit, and what one spin costs, in the same unit.
    double BetUnits() const { return static_cast<double>(LinesCount()) * (useLineBetMultiplier ? 1.0 : static_cast<double>(lineBet)); }
    int64_t FreeSpinsFactor() const { return useLineBetFreeSpinMultiplier ? lineBet : 1; }
    // An empty string when the machine can be evaluated; otherwise what is wrong with it.
    std::string Problem() const;
};

} // namespace Vexo
