#include "wins/SpinEvaluator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

namespace Vexo {

namespace {

// Lines are compiled into one table while it stays this small (entries of two bytes).
constexpr uint64_t kMaxTable = uint64_t{1} << 24;

// xoshiro256** seeded through splitmix64: fast, and every block gets an independent stream.
class BlockRandom {
public:
    BlockRandom(uint64_t seed, uint64_t block) {
        uint64_t x = seed ^ (block * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);
        for (uint64_t& s : s_) {
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, n) without bias (multiply and reject the short tail).
    uint32_t Below(uint32_t n) {
        uint64_t m = (Next() >> 32) * n;
        auto low = static_cast<uint32_t>(m);
        if (low < n) {
            const uint32_t threshold = static_cast<uint32_t>(-n) % n;
            while (low < threshold) {
                m = (Next() >> 32) * n;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<uint32_t>(m >> 32);
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

int Threads(int requested) {
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

RtpTally SimulationResult::Total() const {
    RtpTally t;
    for (const RtpTally& s : segments) t.Merge(s);
    return t;
}

SpinEvaluator::SpinEvaluator(RtpMachine machine)
    : machine_(std::move(machine)), table_(machine_.search), reels_(machine_.ReelsCount()),
      lines_(machine_.LinesCount()) {
    betUnits_ = machine_.BetUnits();
    spinsFactor_ = machine_.FreeSpinsFactor();
    const int S = machine_.SymbolsCount();

    // Distinct results a line can have; 0 stays "no row matched".
    classes_.push_back({});
    std::map<std::tuple<int, int, int, int>, int> classOf;
    const std::vector<PayLine>& rows = table_.payTable();
    rowClass_.resize(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        Class c;
        c.pay = rows[r].pay;
        c.spins = rows[r].freeSpins;
        c.payMult = rows[r].payMult < 2 ? 1 : rows[r].payMult;
        c.freeSpinsMult = rows[r].freeSpinsMult == 0 ? 1 : rows[r].freeSpinsMult;
        auto [it, added] = classOf.try_emplace({c.pay, c.spins, c.payMult, c.freeSpinsMult}, static_cast<int>(classes_.size()));
        if (added) classes_.push_back(c);
        rowClass_[r] = it->second;
    }

    // Key of a line's symbols: the first reel is the most significant digit.
    uint64_t size = 1;
    std::vector<uint64_t> weight(static_cast<size_t>(reels_), 1);
    for (int i = reels_ - 1; i >= 0; --i) {
        weight[static_cast<size_t>(i)] = size;
        size = std::min<uint64_t>(size * static_cast<uint64_t>(S), kMaxTable + 1);
    }
    if (size <= kMaxTable && classes_.size() <= 0xFFFF) {
        // Each row claims the keys it matches; the game's rule decides between claims, in table order.
        std::vector<int> best(size, -1);
        std::vector<int> digits(static_cast<size_t>(reels_));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const PayLine& row = rows[static_cast<size_t>(r)];
            if (static_cast<int>(row.line.size()) < reels_) continue;
            bool possible = true;
            for (int i = 0; i < reels_; ++i)
                if (row.line[static_cast<size_t>(i)] >= S) possible = false;
            if (!possible) continue;
            std::fill(digits.begin(), digits.end(), 0);
            for (;;) {
                uint64_t key = 0;
                for (int i = 0; i < reels_; ++i) {
                    const int e = row.line[static_cast<size_t>(i)];
                    key += static_cast<uint64_t>(e >= 0 ? e : digits[static_cast<size_t>(i)]) * weight[static_cast<size_t>(i)];
                }
                int& b = best[key];
                if (b < 0 || WinTable::Replaces(row, rows[static_cast<size_t>(b)])) b = r;
                int i = reels_ - 1;
                for (; i >= 0; --i) {
                    if (row.line[static_cast<size_t>(i)] >= 0) continue;
                    if (++digits[static_cast<size_t>(i)] < S) break;
                    digits[static_cast<size_t>(i)] = 0;
                }
                if (i < 0) break;
            }
        }
        lut_.resize(size);
        for (uint64_t k = 0; k < size; ++k) lut_[k] = best[k] < 0 ? 0 : static_cast<uint16_t>(rowClass_[static_cast<size_t>(best[k])]);

        prefix_ = std::min(reels_, 3);
        suffixSpan_ = static_cast<int>(weight[static_cast<size_t>(prefix_ - 1)]);
        alive_.assign(size / static_cast<uint64_t>(suffixSpan_), 0);
        for (uint64_t k = 0; k < size; ++k)
            if (lut_[k]) alive_[k / static_cast<uint64_t>(suffixSpan_)] = 1;
        // Prefix digits weigh as in a key of prefix_ reels.
        for (int i = 0; i < prefix_; ++i) weight[static_cast<size_t>(i)] /= static_cast<uint64_t>(suffixSpan_);
    }
    for (int b = 0; b < RtpTally::kBins; ++b)
        binFloor_.push_back(static_cast<int64_t>(std::ceil(RtpTally::kBinEdges[static_cast<size_t>(b)] * betUnits_)));

    const WinSearchSettings& s = machine_.search;
    lineKey_.resize(static_cast<size_t>(reels_));
    scatterCount_.resize(static_cast<size_t>(reels_));
    jpCount_.resize(static_cast<size_t>(reels_));
    usesJackPots_ = table_.UsesJackPots();
    jackpotFromWindow_ = usesJackPots_ && s.jackpots.jp_symbol_id == -1;
    for (int i = 0; i < reels_; ++i) {
        const int n = static_cast<int>(machine_.strips[static_cast<size_t>(i)].size());
        const int rowsHere = machine_.rows[static_cast<size_t>(i)];
        auto& keys = lineKey_[static_cast<size_t>(i)];
        if (Compiled()) keys.resize(static_cast<size_t>(n) * static_cast<size_t>(lines_));
        for (int stop = 0; stop < n; ++stop) {
            for (int l = 0; Compiled() && l < lines_; ++l)
                keys[static_cast<size_t>(stop) * lines_ + l] =
                    machine_.WindowId(i, stop, machine_.lines[static_cast<size_t>(l)][static_cast<size_t>(i)]) *
                    static_cast<int>(weight[static_cast<size_t>(i)]);
            int scat = 0, jp = 0;
            for (int r = 0; r < rowsHere; ++r) {
                const int id = machine_.WindowId(i, stop, r);
                if (id == s.scatter.scatter_id) ++scat;
                if (id == s.jackpots.jp_symbol_id) ++jp;
            }
            scatterCount_[static_cast<size_t>(i)].push_back(static_cast<uint8_t>(std::min(scat, 255)));
            jpCount_[static_cast<size_t>(i)].push_back(static_cast<uint8_t>(std::min(jp, 255)));
        }
    }
    int window = 0;
    for (const int r : machine_.rows) window += r;
    for (int c = 0; c <= window; ++c) scatterRow_.push_back(table_.FindScatterRow(c));
}

SpinOutcome SpinEvaluator::FinishRows(const int* const* keyRows, const int* stops, int scatters, int jpCount) const {
    // The three prefix reels' parts summed in place: no key is stored between reels.
    SpinOutcome o;
    const int* __restrict k0 = keyRows[0];
    const int* __restrict k1 = keyRows[1];
    const int* __restrict k2 = keyRows[2];
    const uint8_t* alive = alive_.data();
    for (int l = 0; l < lines_; ++l) {
        const int pk = k0[l] + k1[l] + k2[l];
        if (!alive[pk]) continue; // most lines are settled by their first three reels
        int key = pk * suffixSpan_;
        for (int i = 3; i < reels_; ++i) key += keyRows[i][l];
        if (const uint16_t c = lut_[static_cast<size_t>(key)]) AddClass(o, c);
    }
    FinishRest(o, stops, scatters, jpCount);
    return o;
}

void SpinEvaluator::AddClass(SpinOutcome& o, int c) const {
    const Class& k = classes_[static_cast<size_t>(c)];
    o.lineCoins = SaturatingAdd(o.lineCoins, k.pay);
    o.spins = SaturatingAdd(o.spins, k.spins);
    if (k.payMult != 1) o.payMult = SaturatingMul(o.payMult, k.payMult);
    if (k.freeSpinsMult != 1) o.freeSpinsMult = SaturatingMul(o.freeSpinsMult, k.freeSpinsMult);
    ++o.winLines;
}

SpinOutcome SpinEvaluator::Finish(const int* prefixKeys, const int* stops, int scatters, int jpCount) const {
    SpinOutcome o;
    auto addClass = [&o, this](int c) { AddClass(o, c); };
    if (prefixKeys) {
        const uint8_t* alive = alive_.data();
        for (int l = 0; l < lines_; ++l) {
            const int pk = prefixKeys[l];
            if (!alive[pk]) continue;
            int key = pk * suffixSpan_;
            for (int i = prefix_; i < reels_; ++i) key += lineKey_[static_cast<size_t>(i)][static_cast<size_t>(stops[i]) * lines_ + l];
            if (const uint16_t c = lut_[static_cast<size_t>(key)]) addClass(c);
        }
    } else {
        std::vector<int> ids(static_cast<size_t>(reels_));
        for (int l = 0; l < lines_; ++l) {
            for (int i = 0; i < reels_; ++i)
                ids[static_cast<size_t>(i)] = machine_.WindowId(i, stops[i], machine_.lines[static_cast<size_t>(l)][static_cast<size_t>(i)]);
            const int r = table_.FindLineRow(ids);
            if (r >= 0) addClass(rowClass_[static_cast<size_t>(r)]);
        }
    }

    FinishRest(o, stops, scatters, jpCount);
    return o;
}

void SpinEvaluator::FinishRest(SpinOutcome& o, const int* stops, int scatters, int jpCount) const {
    o.scatters = scatters;
    const int row = scatters < static_cast<int>(scatterRow_.size()) ? scatterRow_[static_cast<size_t>(scatters)] : -1;
    if (row >= 0) {
        const ScatterPay& sp = machine_.search.scatterPayTable[static_cast<size_t>(row)];
        o.scatterCoins = sp.pay;
        o.spins = SaturatingAdd(o.spins, sp.freeSpins);
        if (sp.payMult >= 2) o.payMult = SaturatingMul(o.payMult, sp.payMult);
        if (sp.freeSpinsMult >= 2) o.freeSpinsMult = SaturatingMul(o.freeSpinsMult, sp.freeSpinsMult);
    }

    if (usesJackPots_) {
        if (jackpotFromWindow_) {
            o.jackpot = table_.FindJackPot(machine_.Window(std::vector<int>(stops, stops + reels_)));
        } else if (jpCount > 0) {
            o.jackpot = machine_.search.jackpots.Won(jpCount);
        }
    }
}

SpinOutcome SpinEvaluator::Evaluate(const std::vector<int>& stops) const {
    int scat = 0, jp = 0;
    for (int i = 0; i < reels_; ++i) {
        scat += scatterCount_[static_cast<size_t>(i)][static_cast<size_t>(stops[static_cast<size_t>(i)])];
        jp += jpCount_[static_cast<size_t>(i)][static_cast<size_t>(stops[static_cast<size_t>(i)])];
    }
    if (!Compiled()) return Finish(nullptr, stops.data(), scat, jp);
    std::vector<int> keys(static_cast<size_t>(lines_), 0);
    for (int i = 0; i < prefix_; ++i) {
        const int* k = lineKey_[static_cast<size_t>(i)].data() + static_cast<size_t>(stops[static_cast<size_t>(i)]) * lines_;
        for (int l = 0; l < lines_; ++l) keys[static_cast<size_t>(l)] += k[l];
    }
    return Finish(keys.data(), stops.data(), scat, jp);
}

// ---------------------------------------------------------------------------------------------
// Tallies

void SpinEvaluator::AddSpin(const SpinOutcome& o, int64_t paid, RtpTally& t) const {
    t.totalWin += paid;
    if (paid > 0) {
        t.maxWin = std::max(t.maxWin, paid);
        int bin = 1;
        while (bin + 1 < RtpTally::kBins && paid >= binFloor_[static_cast<size_t>(bin + 1)]) ++bin;
        ++t.bins[static_cast<size_t>(bin)];
    } else {
        ++t.bins[0];
    }
    ++t.jackpots[static_cast<size_t>(o.jackpot)];
}

void SpinEvaluator::Record(const SpinOutcome& o, RtpTally& t) const {
    const int64_t paid = o.Paid();
    const int64_t won = o.WonSpins(spinsFactor_);
    ++t.spins;
    t.baseWin += paid;
    const RtpTally::Wide square = static_cast<RtpTally::Wide>(paid) * paid;
    t.baseWinSq += square;
    t.chainWinSq += square;
    t.maxChainWin = std::max(t.maxChainWin, paid);
    if (paid > 0 || won > 0) ++t.hits;
    // The pay multiplier scales both parts of the win alike.
    t.lineWin += static_cast<RtpTally::Wide>(o.lineCoins) * o.payMult;
    t.scatterWin += static_cast<RtpTally::Wide>(o.scatterCoins) * o.payMult;
    if (won > 0) {
        ++t.triggers;
        t.spinsWon += won;
    }
    AddSpin(o, paid, t);
}

// ---------------------------------------------------------------------------------------------
// Every combination

void SpinEvaluator::EnumerateFrom(int reel, std::vector<int>& stops, const std::vector<int>& keys, int scatters, int jp,
                                  RtpTally& t) const {
    const int n = static_cast<int>(machine_.strips[static_cast<size_t>(reel)].size());
    const bool compiled = Compiled();
    const bool addsKey = compiled && reel < prefix_;
    const int* partKeys = lineKey_[static_cast<size_t>(reel)].data();
    const uint8_t* scat = scatterCount_[static_cast<size_t>(reel)].data();
    const uint8_t* jps = jpCount_[static_cast<size_t>(reel)].data();
    std::vector<int> next(keys);
    for (int s = 0; s < n; ++s) {
        stops[static_cast<size_t>(reel)] = s;
        if (addsKey) {
            const int* k = partKeys + static_cast<size_t>(s) * lines_;
            for (int l = 0; l < lines_; ++l) next[static_cast<size_t>(l)] = keys[static_cast<size_t>(l)] + k[l];
        }
        if (reel + 1 == reels_)
            Record(Finish(compiled ? next.data() : nullptr, stops.data(), scatters + scat[s], jp + jps[s]), t);
        else
            EnumerateFrom(reel + 1, stops, next, scatters + scat[s], jp + jps[s], t);
    }
}

RtpTally SpinEvaluator::Exhaustive(int threads) const {
    // Tasks: the stops of the first reel.
    const int tasks = static_cast<int>(machine_.strips[0].size());
    std::atomic<int> nextTask{0};
    std::mutex mutex;
    RtpTally total;
    auto work = [&] {
        RtpTally local;
        std::vector<int> stops(static_cast<size_t>(reels_), 0);
        std::vector<int> first(static_cast<size_t>(lines_), 0);
        for (int task; (task = nextTask.fetch_add(1)) < tasks;) {
            stops[0] = task;
            const int scat = scatterCount_[0][static_cast<size_t>(task)], jp = jpCount_[0][static_cast<size_t>(task)];
            for (int l = 0; Compiled() && l < lines_; ++l) first[static_cast<size_t>(l)] = lineKey_[0][static_cast<size_t>(task) * lines_ + l];
            if (reels_ == 1)
                Record(Finish(Compiled() ? first.data() : nullptr, stops.data(), scat, jp), local);
            else
                EnumerateFrom(1, stops, first, scat, jp, local);
        }
        std::lock_guard lock(mutex);
        total.Merge(local);
    };
    const int count = std::min(Threads(threads), tasks);
    std::vector<std::thread> pool;
    for (int i = 1; i < count; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return total;
}

// ---------------------------------------------------------------------------------------------
// Simulation

std::vector<uint64_t> SpinEvaluator::SegmentEnds(uint64_t paidSpins) {
    // Block boundaries growing by about a quarter: fine steps early, where the return moves most.
    std::vector<uint64_t> ends;
    const uint64_t blocks = (paidSpins + kBlock - 1) / kBlock;
    uint64_t b = 1;
    while (b < blocks) {
        ends.push_back(b * kBlock);
        b = std::max(b + 1, b + b / 4);
    }
    ends.push_back(paidSpins);
    return ends;
}

SimulationResult SpinEvaluator::Simulate(uint64_t paidSpins, uint64_t seed, int threads, int rank, int ranks) const {
    SimulationResult result;
    result.segmentEnds = SegmentEnds(paidSpins);
    result.segments.resize(result.segmentEnds.size());
    if (paidSpins == 0) return result;
    const uint64_t blocks = (paidSpins + kBlock - 1) / kBlock;
    ranks = std::max(ranks, 1);
    std::atomic<uint64_t> nextBlock{static_cast<uint64_t>(rank)};
    std::mutex mutex;

    auto work = [&] {
        std::vector<RtpTally> local(result.segments.size());
        std::vector<int> stops(static_cast<size_t>(reels_), 0);
        std::vector<int> keys(static_cast<size_t>(lines_), 0);
        const bool compiled = Compiled();
        std::vector<uint32_t> lengths;
        for (const auto& strip : machine_.strips) lengths.push_back(static_cast<uint32_t>(strip.size()));
        for (uint64_t block; (block = nextBlock.fetch_add(static_cast<uint64_t>(ranks))) < blocks;) {
            const uint64_t begin = block * kBlock;
            const uint64_t count = std::min(kBlock, paidSpins - begin);
            const size_t segment = static_cast<size_t>(
                std::upper_bound(result.segmentEnds.begin(), result.segmentEnds.end(), begin) - result.segmentEnds.begin());
            RtpTally& t = local[segment];
            BlockRandom random(seed, block);
            int* __restrict keyOut = keys.data();
            int* __restrict stopOut = stops.data();
            std::vector<const int*> keyRows(static_cast<size_t>(reels_));
            auto spin = [&]() -> SpinOutcome {
                int scat = 0, jp = 0;
                for (int i = 0; i < reels_; ++i) {
                    const int s = static_cast<int>(random.Below(lengths[static_cast<size_t>(i)]));
                    stopOut[i] = s;
                    scat += scatterCount_[static_cast<size_t>(i)][static_cast<size_t>(s)];
                    jp += jpCount_[static_cast<size_t>(i)][static_cast<size_t>(s)];
                    if (compiled) keyRows[static_cast<size_t>(i)] = lineKey_[static_cast<size_t>(i)].data() + static_cast<size_t>(s) * lines_;
                }
                if (!compiled) return Finish(nullptr, stopOut, scat, jp);
                if (prefix_ == 3) return FinishRows(keyRows.data(), stopOut, scat, jp);
                const int* __restrict k0 = keyRows[0];
                for (int l = 0; l < lines_; ++l) keyOut[l] = k0[l];
                for (int i = 1; i < prefix_; ++i) {
                    const int* __restrict k = keyRows[static_cast<size_t>(i)];
                    for (int l = 0; l < lines_; ++l) keyOut[l] += k[l];
                }
                return Finish(keyOut, stopOut, scat, jp);
            };
            for (uint64_t p = 0; p < count; ++p) {
                const SpinOutcome o = spin();
                Record(o, t);
                int64_t pending = o.WonSpins(spinsFactor_);
                if (pending <= 0) continue;
                const int64_t first = o.Paid();
                RtpTally::Wide chain = first;
                uint64_t played = 0;
                while (pending > 0) {
                    if (played == kFreeSpinCap) {
                        ++t.cappedChains;
                        break;
                    }
                    --pending;
                    ++played;
                    const SpinOutcome f = spin();
                    const int64_t paid = f.Paid();
                    AddSpin(f, paid, t);
                    chain += paid;
                    t.featureWin += paid;
                    pending = SaturatingAdd(pending, f.WonSpins(spinsFactor_));
                }
                t.freeSpinsPlayed += played;
                // Replace the paid spin's own square by its chain's.
                t.chainWinSq += chain * chain - static_cast<RtpTally::Wide>(first) * first;
                t.maxChainWin = std::max<int64_t>(t.maxChainWin, static_cast<int64_t>(std::min<RtpTally::Wide>(chain, INT64_MAX)));
            }
        }
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < local.size(); ++i) result.segments[i].Merge(local[i]);
    };
    const uint64_t mine = blocks > static_cast<uint64_t>(rank) ? (blocks - static_cast<uint64_t>(rank) + ranks - 1) / ranks : 0;
    const int count = static_cast<int>(std::max<uint64_t>(1, std::min<uint64_t>(static_cast<uint64_t>(Threads(threads)), mine)));
    std::vector<std::thread> pool;
    for (int i = 1; i < count; ++i) pool.emplace_back(work);
    work();
    for (std::thread& th : pool) th.join();
    return result;
}

} // namespace Vexo
