#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/JackPotType.h"
#include "core/JackpotSettings.h"
#include "core/PayLine.h"
#include "core/ScatterPay.h"
#include "platform/SaturatingMath.h"
#include "core/ScatterSettings.h"
#include "wins/WinDataCalc.h"

// The win search on symbol ids: which pay row a line wins with, which scatter row and which
// jackpot a window shows, and the totals over the wins. The game's search (WinController, reading
// the tiles under the probes) and the payout calculator (reading ids) both evaluate through here,
// so they cannot disagree.

namespace Vexo {

// ---------------------------------------------------------------------------------------------
// What the win search takes from the spin controller: its tables and its scatter and jackpot
// settings as they are.

struct WinSearchSettings {
    std::vector<PayLine> payTable;          // the full table: configured rows and their wild variants
    std::vector<ScatterPay> scatterPayTable;
    ScatterSettings scatter;
    JackpotSettings jackpots;
};

// ---------------------------------------------------------------------------------------------
// The pay rules of one machine, indexed for the search.

class WinTable {
public:
    WinTable() = default;
    explicit WinTable(WinSearchSettings settings);

    const WinSearchSettings& settings() const { return settings_; }
    const std::vector<PayLine>& payTable() const { return settings_.payTable; }

    // The row a line wins with, given what it shows on each reel (leftmost first, -1 where it
    // shows no symbol); -1 when no row matches. Of the matching rows, in table order, a later one
    // replaces the current win when it pays more coins or more free spins.
    int FindLineRow(std::span<const int> ids) const;
    // The same choice by walking every row: what FindLineRow's index must agree with.
    static int FindLineRowIn(const std::vector<PayLine>& rows, std::span<const int> ids);

    // Exact per reel; a negative entry matches anything (also no symbol). A row with fewer entries
    // than the line has reels never matches; entries past the last reel are ignored.
    static bool RowMatches(const PayLine& row, std::span<const int> ids);
    // Whether a matching candidate takes over from the current win.
    static bool Replaces(const PayLine& candidate, const PayLine& current) {
        return candidate.pay > current.pay || candidate.freeSpins > current.freeSpins;
    }
    // How many of the row's first `reels` entries name a symbol (the tiles that took part).
    static int MatchedPositions(const PayLine& row, int reels);

    // The scatter row for exactly this many scatters (the last of several), or -1; always -1
    // without useScatter.
    int FindScatterRow(int scattersCount) const;

    // Whether any of the three jackpots exists on this machine.
    bool UsesJackPots() const;
    // The jackpot a window shows (ids in scan order: reel by reel, top row first; -1 cells are
    // empty). `chosenId` gets the symbol counted: jp_symbol_id, or the most frequent id (ties go to
    // the one seen first); -1 when nothing was counted.
    JackPotType FindJackPot(std::span<const int> ids, int* chosenId = nullptr) const;

private:
    struct Row {
        int start = 0; // into entries_
        int length = 0;
        int pay = 0;
        int freeSpins = 0;
    };
    bool Matches(const Row& row, std::span<const int> ids) const;

    WinSearchSettings settings_;
    std::vector<Row> rows_;
    std::vector<int> entries_;
    // Per leading symbol id: the rows that may match a line starting with it (rows leading with
    // that id and rows leading with "any"), in table order. Ids past the end see anyLead_.
    std::vector<std::vector<int>> byLead_;
    std::vector<int> anyLead_;
};

// ---------------------------------------------------------------------------------------------
// Totals over a spin's wins, in 64 bits.

struct WinTotals {
    int64_t coins = 0;
    int64_t spins = 0;
    int64_t payMult = 1;
    int64_t freeSpinsMult = 1;
    int lines = 0;

    // The game's rules: a pay multiplier below 2 counts as 1; a line's free-spins multiplier of 0
    // counts as 1 (others as they are), the scatter's below 2 counts as 1.
    void AddLine(int pay, int freeSpins, int lineMult, int freeSpinsMultiplier);
    void AddScatter(int pay, int freeSpins, int scatterMult, int freeSpinsMultiplier);
};

// ---------------------------------------------------------------------------------------------
// The calculation runs: a machine's lines evaluated on windows of ids, no scene needed.

class SearchWinCalc {
public:
    SearchWinCalc() = default;
    // rowsPerReel: the window's rows on each reel. lineRows: per line, the row it crosses on each
    // reel (0 = top); a missing or out-of-range row means the line shows no symbol there.
    SearchWinCalc(WinTable table, std::vector<int> rowsPerReel, const std::vector<std::vector<int>>& lineRows);

    // Row choices across reels with counts[i] rows, as an odometer whose last reel turns fastest:
    // each combination holds a 1-based row per reel (0 for a reel without rows). The first takes
    // row 1 everywhere; there are as many as the product of the non-zero counts.
    static std::vector<std::vector<int>> CreateRCCombos(const std::vector<int>& counts);
    // Every way across the reels as line rows (0 = top), in line-number order.
    static std::vector<std::vector<int>> AllPossibleLines(const std::vector<int>& rowsPerReel);

    // Evaluates a window: reel by reel, top row first, one id per row of every reel.
    void Search(std::span<const int> window);

    int GetLineWinCoinsCalc() const { return SaturateToInt(lineCoins_); }
    int GetLineWinSpinsCalc() const { return SaturateToInt(lineSpins_); }
    // Product of the winning lines' multipliers; 0 counts as 1.
    int GetLinePayMultiplierCalc() const { return SaturateToInt(lineMult_); }
    int GetWinLinesCountCalc() const { return winLines_; }
    int GetScatterWinCoinsCalc() const;
    int GetScatterWinSpinsCalc() const;
    int GetScatterPayMultiplierCalc() const;

    int64_t GetLineWinCoinsCalc64() const { return lineCoins_; }
    int64_t GetLineWinSpinsCalc64() const { return lineSpins_; }
    int64_t GetLinePayMultiplierCalc64() const { return lineMult_; }

    const WinTable& table() const { return table_; }
    int LinesCount() const { return static_cast<int>(lineCells_.size()); }
    int WindowSize() const { return windowSize_; }
    // Per line, its result of the last search.
    const std::vector<std::optional<WinDataCalc>>& lineWins() const { return lineWins_; }
    const std::optional<WinDataCalc>& scatterWinCalc() const { return scatterWinCalc_; }

private:
    WinTable table_;
    int reels_ = 0;
    int windowSize_ = 0;
    std::vector<std::vector<int>> lineCells_; // per line and reel: index into the window, -1 none
    std::vector<int> ids_;                    // scratch: one line's ids

    std::vector<std::optional<WinDataCalc>> lineWins_;
    std::optional<WinDataCalc> scatterWinCalc_;
    int64_t lineCoins_ = 0;
    int64_t lineSpins_ = 0;
    int64_t lineMult_ = 1;
    int winLines_ = 0;
};

} // namespace Vexo
