/*
 * Finds what a window of symbol ids wins on lines, scatters and jackpots. WinTable holds the pay
 * rules and indexes rows by their first entry, so a line is compared only with rows that could
 * match it. SearchWinCalc translates each line into window cells once, on construction; Search
 * then reads the ids through those cells, asks the table for a row and stores results that the
 * getters return until the next Search. Search writes member state, including a scratch buffer, so
 * one object cannot serve two threads at once. Sums and multiplier products saturate instead of
 * wrapping.
 */
#include "wins/SearchWinCalc.h"

#include <algorithm>
#include <utility>

namespace Vexo {

// ---------------------------------------------------------------------------------------------
// WinTable

WinTable::WinTable(WinSearchSettings settings) : settings_(std::move(settings)) {
    // Stays -1 when no row leads with a symbol id, which leaves byLead_ empty and sends every
    // lookup to anyLead_.
    int maxLead = -1;
    rows_.reserve(settings_.payTable.size());
    for (const PayLine& line : settings_.payTable) {
        Row row;
        row.start = static_cast<int>(entries_.size());
        row.length = static_cast<int>(line.line.size());
        row.pay = line.pay;
        row.freeSpins = line.freeSpins;
        entries_.insert(entries_.end(), line.line.begin(), line.line.end());
        rows_.push_back(row);
        if (row.length > 0) maxLead = std::max(maxLead, line.line[0]);
    }
    // Buckets must all exist before the loop below, because a row with a negative lead is added to
    // each of them. Filling them in one pass by row index keeps every bucket in table order, which
    // the choice in FindLineRow depends on.
    byLead_.resize(static_cast<size_t>(maxLead + 1));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const Row& row = rows_[r];
        if (row.length == 0) continue; // matches only a line across no reels: FindLineRow walks those
        const int lead = entries_[row.start];
        if (lead < 0) {
            anyLead_.push_back(r);
            for (auto& bucket : byLead_) bucket.push_back(r);
        } else {
            byLead_[lead].push_back(r);
        }
    }
}

// Needs a row at least as long as `ids`; FindLineRow tests the length first, as nothing here stops
// a read running into the next row's entries.
bool WinTable::Matches(const Row& row, std::span<const int> ids) const {
    // The lead entry was settled by the bucket.
    const int* entries = entries_.data() + row.start;
    for (size_t i = 1; i < ids.size(); ++i) {
        const int e = entries[i];
        if (e >= 0 && e != ids[i]) return false;
    }
    return true;
}

int WinTable::FindLineRow(std::span<const int> ids) const {
    // With no ids there is no lead to pick a bucket by, so the full walk decides; there every row
    // matches, even an empty one.
    if (ids.empty()) return FindLineRowIn(settings_.payTable, ids);
    const int lead = ids[0];
    // A lead of -1 or an id above every row's lead can match only rows that start with a negative
    // entry.
    const std::vector<int>& candidates =
        lead >= 0 && lead < static_cast<int>(byLead_.size()) ? byLead_[lead] : anyLead_;
    const int reels = static_cast<int>(ids.size());
    int best = -1;
    for (const int r : candidates) {
        const Row& row = rows_[r];
        if (row.length < reels || !Matches(row, ids)) continue;
        // Must stay the same test as Replaces. More of either value is enough, so the result
        // depends on row order: after pay 10 with 0 free spins, a row with pay 5 and 3 free spins
        // takes over, and then one with pay 6 and 0 free spins replaces that.
        if (best < 0 || row.pay > rows_[best].pay || row.freeSpins > rows_[best].freeSpins) best = r;
    }
    return best;
}

int WinTable::FindLineRowIn(const std::vector<PayLine>& rows, std::span<const int> ids) {
    int best = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (!RowMatches(rows[r], ids)) continue;
        if (best < 0 || Replaces(rows[r], rows[best])) best = r;
    }
    return best;
}

bool WinTable::RowMatches(const PayLine& row, std::span<const int> ids) {
    if (row.line.size() < ids.size()) return false;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int e = row.line[i];
        if (e >= 0 && e != ids[i]) return false;
    }
    return true;
}

int WinTable::MatchedPositions(const PayLine& row, int reels) {
    const int n = std::min(reels, static_cast<int>(row.line.size()));
    int count = 0;
    // Counts entries of the row, not symbols on the line: a row 4, 4, 4, -1, -1 over five reels
    // gives 3.
    for (int i = 0; i < n; ++i)
        if (row.line[i] >= 0) ++count;
    return count;
}

int WinTable::FindScatterRow(int scattersCount) const {
    if (!settings_.scatter.useScatter) return -1;
    int found = -1;
    const auto& rows = settings_.scatterPayTable;
    // No early exit, so the last row with an equal count wins. Rows with a count of 0 are skipped,
    // so a window without scatters never pays.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        if (rows[r].scattersCount > 0 && rows[r].scattersCount == scattersCount) found = r;
    return found;
}

bool WinTable::UsesJackPots() const {
    const JackpotSettings& j = settings_.jackpots;
    return j.useMiniJacPot || j.useMaxiJacPot || j.useMegaJacPot;
}

// Counts each id in the window, picks one group and lets the jackpot settings judge its size.
// `chosenId` is set as soon as a group is picked, even when its count wins nothing.
JackPotType WinTable::FindJackPot(std::span<const int> ids, int* chosenId) const {
    if (chosenId) *chosenId = -1;
    if (!UsesJackPots()) return JackPotType::None;

    // Groups in the order their id was first seen.
    struct Group {
        int id;
        int count;
    };
    std::vector<Group> groups;
    groups.reserve(16);
    for (const int id : ids) {
        if (id < 0) continue; // no tile under the probe
        auto it = std::find_if(groups.begin(), groups.end(), [id](const Group& g) { return g.id == id; });
        if (it == groups.end())
            groups.push_back({id, 1});
        else
            ++it->count;
    }

    const Group* chosen = nullptr;
    for (const Group& g : groups) {
        // A configured symbol is the only candidate, and no jackpot shows if it is absent. With -1
        // the largest group is taken; the strict comparison keeps the earlier one on a tie, so 3,
        // 5, 5, 3 chooses 3.
        if (settings_.jackpots.jp_symbol_id != -1) {
            if (g.id == settings_.jackpots.jp_symbol_id) chosen = &g;
        } else if (!chosen || g.count > chosen->count) {
            chosen = &g;
        }
    }
    if (!chosen) return JackPotType::None;
    if (chosenId) *chosenId = chosen->id;
    const int count = chosen->count;

    return settings_.jackpots.Won(count);
}

// ---------------------------------------------------------------------------------------------
// WinTotals

void WinTotals::AddLine(int pay, int freeSpins, int lineMult, int freeSpinsMultiplier) {
    // Coins and spins add up unmultiplied while multipliers build a product: lines with
    // multipliers 2, 0 and 3 leave payMult at 6.
    coins = SaturatingAdd(coins, pay);
    spins = SaturatingAdd(spins, freeSpins);
    payMult = SaturatingMul(payMult, lineMult < 2 ? 1 : lineMult);
    freeSpinsMult = SaturatingMul(freeSpinsMult, freeSpinsMultiplier == 0 ? 1 : freeSpinsMultiplier);
    ++lines;
}

// Feeds the same totals as AddLine, so a line multiplier of 2 and a scatter multiplier of 3
// combine to 6. The line count is left alone.
void WinTotals::AddScatter(int pay, int freeSpins, int scatterMult, int freeSpinsMultiplier) {
    coins = SaturatingAdd(coins, pay);
    spins = SaturatingAdd(spins, freeSpins);
    payMult = SaturatingMul(payMult, scatterMult < 2 ? 1 : scatterMult);
    freeSpinsMult = SaturatingMul(freeSpinsMult, freeSpinsMultiplier < 2 ? 1 : freeSpinsMultiplier);
}

// ---------------------------------------------------------------------------------------------
// SearchWinCalc

SearchWinCalc::SearchWinCalc(WinTable table, std::vector<int> rowsPerReel,
                             const std::vector<std::vector<int>>& lineRows)
    : table_(std::move(table)), reels_(static_cast<int>(rowsPerReel.size())) {
    // First window cell of each reel. With three rows per reel, reel 1 starts at cell 3, so its
    // row 2 is cell 5.
    std::vector<int> reelStart(rowsPerReel.size(), 0);
    for (size_t i = 0; i < rowsPerReel.size(); ++i) {
        reelStart[i] = windowSize_;
        windowSize_ += std::max(0, rowsPerReel[i]);
    }
    lineCells_.reserve(lineRows.size());
    for (const std::vector<int>& rows : lineRows) {
        // Cells start at -1, so a line with too few rows, or with a row outside the window, shows
        // no symbol on that reel.
        std::vector<int> cells(static_cast<size_t>(reels_), -1);
        for (int i = 0; i < reels_ && i < static_cast<int>(rows.size()); ++i)
            if (rows[i] >= 0 && rows[i] < rowsPerReel[i]) cells[i] = reelStart[i] + rows[i];
        lineCells_.push_back(std::move(cells));
    }
    ids_.assign(static_cast<size_t>(reels_), -1);
    // Sized once per line here; Search assigns by index and never resizes it.
    lineWins_.assign(lineCells_.size(), std::nullopt);
}

// For counts 2, 0, 2 the result is 101, 102, 201, 202, one digit per reel. An empty list of counts
// gives one empty combination.
std::vector<std::vector<int>> SearchWinCalc::CreateRCCombos(const std::vector<int>& counts) {
    std::vector<std::vector<int>> combos;
    std::vector<int> combo(counts.size());
    for (size_t i = 0; i < counts.size(); ++i) combo[i] = counts[i] > 0 ? 1 : 0;
    combos.push_back(combo);
    for (;;) {
        // Finds the rightmost reel that can still move on. Reels without rows hold 0 and are
        // passed over; when none is left, the last combination has been stored.
        int pos = static_cast<int>(combo.size()) - 1;
        while (pos >= 0 && !(combo[pos] >= 1 && combo[pos] < counts[pos])) --pos;
        if (pos < 0) break;
        ++combo[pos];
        // Reels to the right of the one that moved start again at row 1, while a 0 stays 0.
        for (size_t j = static_cast<size_t>(pos) + 1; j < combo.size(); ++j)
            if (combo[j] >= 1) combo[j] = 1;
        combos.push_back(combo);
    }
    return combos;
}

std::vector<std::vector<int>> SearchWinCalc::AllPossibleLines(const std::vector<int>& rowsPerReel) {
    std::vector<std::vector<int>> lines = CreateRCCombos(rowsPerReel);
    for (auto& line : lines)
        for (int& row : line) row -= 1; // 1-based probe number to row; 0 (no probe) to -1
    return lines;
}

// Clears the line totals first, so results never carry over from the previous window.
void SearchWinCalc::Search(std::span<const int> window) {
    lineCoins_ = 0;
    lineSpins_ = 0;
    lineMult_ = 1;
    winLines_ = 0;
    const int available = static_cast<int>(window.size());
    const std::vector<PayLine>& rows = table_.payTable();
    for (size_t k = 0; k < lineCells_.size(); ++k) {
        const std::vector<int>& cells = lineCells_[k];
        // A cell beyond a window that is too short reads as -1, which only a negative row entry
        // matches.
        for (int i = 0; i < reels_; ++i) ids_[i] = cells[i] >= 0 && cells[i] < available ? window[cells[i]] : -1;
        const int r = table_.FindLineRow(ids_);
        if (r < 0) {
            // Drops this line's win from the previous search.
            lineWins_[k].reset();
            continue;
        }
        const PayLine& row = rows[r];
        lineWins_[k].emplace(WinTable::MatchedPositions(row, reels_), row.freeSpins, row.pay, row.payMult);
        lineCoins_ = SaturatingAdd(lineCoins_, row.pay);
        lineSpins_ = SaturatingAdd(lineSpins_, row.freeSpins);
        // A multiplier of 0 would wipe out the whole product, so it counts as 1.
        lineMult_ = SaturatingMul(lineMult_, row.payMult == 0 ? 1 : row.payMult);
        ++winLines_;
    }

    const int scatterId = table_.settings().scatter.scatter_id;
    // Scatters count anywhere in the window, whether or not a line crosses them; ids past the
    // machine's own window size are ignored.
    const int cells = std::min(available, windowSize_);
    int scatters = 0;
    for (int c = 0; c < cells; ++c)
        if (window[c] == scatterId) ++scatters;
    const int s = table_.FindScatterRow(scatters);
    if (s < 0) {
        scatterWinCalc_.reset();
    } else {
        const ScatterPay& row = table_.settings().scatterPayTable[s];
        scatterWinCalc_.emplace(scatters, row.freeSpins, row.pay, row.payMult);
    }
}

int SearchWinCalc::GetScatterWinCoinsCalc() const { return scatterWinCalc_ ? scatterWinCalc_->Pay() : 0; }

int SearchWinCalc::GetScatterWinSpinsCalc() const { return scatterWinCalc_ ? scatterWinCalc_->FreeSpins() : 0; }

// Gives 1 without a scatter win, so the result can be used as a factor either way.
int SearchWinCalc::GetScatterPayMultiplierCalc() const {
    if (!scatterWinCalc_) return 1;
    return scatterWinCalc_->PayMult() == 0 ? 1 : scatterWinCalc_->PayMult();
}

} // namespace Vexo
