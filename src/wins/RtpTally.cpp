/*
 * Sorts wins into size classes, adds tallies together and turns them into a flat list of 64-bit
 * words and back. Serialize and Deserialize share one fixed word order with no tags or length, so
 * a field added, moved or dropped in one must change in the other and in kWords. Merge has to
 * cover the same fields, or a total split over several tallies would lose part of its count.
 */
#include "wins/RtpTally.h"

#include <algorithm>

namespace Vexo {

// Lower edges are inclusive: 0.3 gives class 1, 0.5 gives class 2, 3 gives class 4 (from 2 up to
// 5), and 1000 or more stays in the last class, 12.
int RtpTally::BinOf(double ratio) {
    if (ratio <= 0) return 0;
    int bin = 1;
    while (bin + 1 < kBins && ratio >= kBinEdges[static_cast<size_t>(bin + 1)]) ++bin;
    return bin;
}

void RtpTally::Merge(const RtpTally& o) {
    spins += o.spins;
    freeSpinsPlayed += o.freeSpinsPlayed;
    hits += o.hits;
    triggers += o.triggers;
    baseWin += o.baseWin;
    baseWinSq += o.baseWinSq;
    totalWin += o.totalWin;
    chainWinSq += o.chainWinSq;
    featureWin += o.featureWin;
    spinsWon += o.spinsWon;
    lineWin += o.lineWin;
    scatterWin += o.scatterWin;
    for (size_t i = 0; i < jackpots.size(); ++i) jackpots[i] += o.jackpots[i];
    for (size_t i = 0; i < bins.size(); ++i) bins[i] += o.bins[i];
    // Maxima are the only fields that are not sums; the larger side wins, so merge order still
    // does not matter.
    maxWin = std::max(maxWin, o.maxWin);
    maxChainWin = std::max(maxChainWin, o.maxChainWin);
    cappedChains += o.cappedChains;
}

namespace {
// Low word first. Going through the unsigned type keeps the bit pattern, so GetWide restores
// negative values too.
void PutWide(std::vector<uint64_t>& w, RtpTally::Wide v) {
    const auto u = static_cast<unsigned __int128>(v);
    w.push_back(static_cast<uint64_t>(u));
    w.push_back(static_cast<uint64_t>(u >> 64));
}
RtpTally::Wide GetWide(const uint64_t*& p) {
    const unsigned __int128 u = static_cast<unsigned __int128>(p[0]) | (static_cast<unsigned __int128>(p[1]) << 64);
    p += 2;
    return static_cast<RtpTally::Wide>(u);
}
} // namespace

std::vector<uint64_t> RtpTally::Serialize() const {
    std::vector<uint64_t> w;
    w.reserve(kWords);
    w.insert(w.end(), {spins, freeSpinsPlayed, hits, triggers, cappedChains});
    // The two zero values at the end hold four words of the layout, which Deserialize reads past
    // with two unused GetWide calls.
    for (const Wide v : {baseWin, baseWinSq, totalWin, chainWinSq, featureWin, spinsWon, lineWin, scatterWin, Wide{0}, Wide{0}})
        PutWide(w, v);
    w.insert(w.end(), jackpots.begin(), jackpots.end());
    w.insert(w.end(), bins.begin(), bins.end());
    w.push_back(static_cast<uint64_t>(maxWin));
    w.push_back(static_cast<uint64_t>(maxChainWin));
    w.push_back(0);
    return w;
}

// `p` must point to a full record of kWords words as Serialize lays it out; the last word, written
// as 0, is not read.
RtpTally RtpTally::Deserialize(const uint64_t* p) {
    RtpTally t;
    t.spins = *p++;
    t.freeSpinsPlayed = *p++;
    t.hits = *p++;
    t.triggers = *p++;
    t.cappedChains = *p++;
    t.baseWin = GetWide(p);
    t.baseWinSq = GetWide(p);
    t.totalWin = GetWide(p);
    t.chainWinSq = GetWide(p);
    t.featureWin = GetWide(p);
    t.spinsWon = GetWide(p);
    t.lineWin = GetWide(p);
    t.scatterWin = GetWide(p);
    GetWide(p);
    GetWide(p);
    for (uint64_t& v : t.jackpots) v = *p++;
    for (uint64_t& v : t.bins) v = *p++;
    t.maxWin = static_cast<int64_t>(*p++);
    t.maxChainWin = static_cast<int64_t>(*p++);
    return t;
}

} // namespace Vexo
