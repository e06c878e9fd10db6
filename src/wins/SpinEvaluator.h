#pragma once
#include <cstdint>
#include <vector>

#include "core/JackPotType.h"
#include "wins/RtpMachine.h"
#include "wins/RtpTally.h"
#include "wins/SearchWinCalc.h"

namespace Vexo {

// What one spin wins, before the line bet: the game's totals over the winning lines and the
// scatter (multipliers by the game's rules), and the jackpot the window shows.
struct SpinOutcome {
    int64_t lineCoins = 0;
    int64_t scatterCoins = 0;
    int64_t payMult = 1;
    int64_t spins = 0;
    int64_t freeSpinsMult = 1;
    int winLines = 0;
    int scatters = 0;
    JackPotType jackpot = JackPotType::None;

    // Coins paid at a line bet of 1: (line + scatter coins) × the spin's pay multiplier.
    int64_t Paid() const { return SaturatingMul(SaturatingAdd(lineCoins, scatterCoins), payMult); }
    int64_t WonSpins(int64_t factor) const { return SaturatingMul(SaturatingMul(spins, freeSpinsMult), factor); }
};

// Results of a simulation: tallies per segment of blocks, so that the return can be followed as
// the spins add up. Segment k ends after segmentEnds[k] paid spins.
struct SimulationResult {
    std::vector<RtpTally> segments;
    std::vector<uint64_t> segmentEnds;
    RtpTally Total() const;
};

// The win search of one machine compiled into tables: every combination of symbols a line can
// show is looked up once, so a spin costs a few table reads per line. Agrees exactly with the
// game's search (WinTable) on every window.
class SpinEvaluator {
public:
    explicit SpinEvaluator(RtpMachine machine);

    const RtpMachine& machine() const { return machine_; }
    // Whether lines are read from the precomputed table (else each row is searched).
    bool Compiled() const { return !lut_.empty(); }

    SpinOutcome Evaluate(const std::vector<int>& stops) const;

    // Every stop combination once; threads 0 means every core.
    RtpTally Exhaustive(int threads) const;

    // Paid spins in blocks of kBlock, each block with its own generator from (seed, block), free
    // spins played on at the same bet: the figures depend on the seed and the spin count only.
    // Only blocks with index % ranks == rank are played (the others stay empty), so processes can
    // share the work and add their results.
    static constexpr uint64_t kBlock = 1u << 16;
    static constexpr uint64_t kFreeSpinCap = 10'000'000; // per paid spin
    SimulationResult Simulate(uint64_t paidSpins, uint64_t seed, int threads, int rank = 0, int ranks = 1) const;
    // The segment boundaries (in paid spins) a simulation of this many spins uses.
    static std::vector<uint64_t> SegmentEnds(uint64_t paidSpins);

    // Tallies one paid spin.
    void Record(const SpinOutcome& o, RtpTally& t) const;

    // What a line can win: class 0 is no row matched; each other class is one distinct result.
    struct Class {
        int pay = 0, spins = 0;
        int payMult = 1, freeSpinsMult = 1; // by the game's rules
    };
    const std::vector<Class>& classes() const { return classes_; }
    // Line key (first reel most significant, a digit per symbol id) -> class; empty when the
    // machine has too many symbols for a table.
    const std::vector<uint16_t>& lineTable() const { return lut_; }
    // The scatter row paying for exactly this many scatters, or -1.
    int ScatterRow(int count) const {
        return count >= 0 && count < static_cast<int>(scatterRow_.size()) ? scatterRow_[static_cast<size_t>(count)] : -1;
    }

private:
    // A machine without the compiled table: each line searched through the rows.
    SpinOutcome SearchRows(const int* stops, int scatters, int jpCount) const;
    void EvaluateAt(const int* stops, int scatters, int jpCount, SpinOutcome& o) const;
    // The lines of one spin. R is the number of reels when the compiler may count on it, else 0.
    template <int R> void ScanLines(const int* stops, SpinOutcome& o) const;
    void ScanAnyLines(const int* stops, SpinOutcome& o) const;
    void BuildOpenMasks(const std::vector<std::vector<std::vector<char>>>& prefixes);
    int WinBin(int64_t paid) const;
    void FinishRest(SpinOutcome& o, const int* stops, int scatters, int jpCount) const;
    void AddClass(SpinOutcome& o, int c) const;
    void AddSpin(const SpinOutcome& o, int64_t paid, RtpTally& t) const;
    void EnumerateFrom(int reel, std::vector<int>& stops, int scatters, int jp, SpinOutcome& o, RtpTally& t) const;

    RtpMachine machine_;
    WinTable table_;
    int reels_ = 0, lines_ = 0;
    std::vector<uint16_t> lut_;            // line key -> class; empty when too large
    std::vector<Class> classes_;           // 0: no win
    std::vector<int> rowClass_;            // full-table row -> class
    // Per reel: [stop * lines + line] -> the line's key part. The first prefix_ reels make a prefix
    // key (most lines are settled there: alive_ says whether any row can still match); the full
    // key is prefix × suffixSpan_ + the rest.
    std::vector<std::vector<int>> lineKey_;
    int prefix_ = 0;
    int suffixSpan_ = 1;
    std::vector<uint8_t> alive_;
    // Prefixes that end alike share a state: prefix key -> the state's first cell in suffixClass_,
    // where the suffix key picks the class. Both stay small enough for the first-level cache,
    // unlike lut_.
    std::vector<int> prefixCell_;
    std::vector<uint16_t> suffixClass_;
    // Which lines may still win after the prefix reels: the union of a few boxes of prefix
    // symbols (one set of symbols per reel) that covers every row's prefix. A word holds the
    // lines of lanes_ boxes side by side (width_ bits each), or 64 lines of one box when there
    // are many lines. Prefix reel i's words start at maskAt_[i]: [(stop * chunks_ + chunk) *
    // words_ + word] -> the lines whose symbol there is in the box's set. No words: too many
    // boxes to pay off, and alive_ is read line by line instead.
    std::vector<uint64_t> openMask_;
    std::vector<size_t> maskAt_;
    int words_ = 0, chunks_ = 1, lanes_ = 1, width_ = 64;
    std::vector<std::vector<uint64_t>> stopCounts_; // per reel and stop: scatters | jackpot symbols << 32
    std::vector<JackPotType> jackpotOf_; // jackpot symbols shown -> the jackpot won
    std::vector<int64_t> binFloor_; // lowest paid win of each win-size class
    std::vector<uint8_t> binOfPaid_; // win-size class of the smaller wins, by coins paid
    std::vector<std::vector<uint8_t>> scatterCount_; // per reel and stop
    std::vector<std::vector<uint8_t>> jpCount_;      // per reel and stop, for a fixed jackpot symbol
    std::vector<int> scatterRow_;          // scatter count -> row, -1 none (counts past the end: none)
    bool usesJackPots_ = false;
    bool jackpotFromWindow_ = false;       // the most frequent symbol: needs the whole window
    double betUnits_ = 1;
    int64_t spinsFactor_ = 1;
};

} // namespace Vexo
