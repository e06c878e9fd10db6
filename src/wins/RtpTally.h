#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace Vexo {

// Integer tallies of evaluated spins. Everything is a count or a sum of whole coins, so merging
// tallies in any order (threads, processes) gives the same figures to the last digit.
struct RtpTally {
    using Wide = __int128;
    // Win-size classes, in multiples of the total bet: no win, then wins from each lower edge.
    static constexpr int kBins = 13;
    static constexpr std::array<double, kBins> kBinEdges = {0,  0,  0.5, 1,   2,   5,   10,
                                                            20, 50, 100, 200, 500, 1000};
    // The class of a win of `ratio` total bets (ratio 0 is class 0).
    static int BinOf(double ratio);

    uint64_t spins = 0;           // paid spins (all combinations, when enumerating)
    uint64_t freeSpinsPlayed = 0; // spins played from won free spins
    uint64_t hits = 0;            // paid spins that won coins or free spins
    uint64_t triggers = 0;        // paid spins that won free spins
    Wide baseWin = 0;             // coins won on paid spins
    Wide baseWinSq = 0;
    Wide totalWin = 0;            // coins won on every spin, free ones too
    Wide chainWinSq = 0;          // per paid spin with the free spins it led to, squared
    Wide featureWin = 0;          // coins won during free spins
    Wide spinsWon = 0;            // free spins won on paid spins
    Wide lineWin = 0;             // the part of baseWin that lines paid
    Wide scatterWin = 0;          // and the scatter
    std::array<uint64_t, 4> jackpots{}; // spins showing each jackpot (index: JackPotType)
    std::array<uint64_t, kBins> bins{}; // every spin by win size
    int64_t maxWin = 0;           // the largest single spin
    int64_t maxChainWin = 0;      // the largest paid spin with its free spins
    uint64_t cappedChains = 0;    // chains stopped at the free-spin cap (free spins never end)

    void Merge(const RtpTally& other);
    std::vector<uint64_t> Serialize() const;
    static RtpTally Deserialize(const uint64_t* words);
    static constexpr int kWords = 5 + 2 * 10 + 4 + kBins + 3;
};

} // namespace Vexo
