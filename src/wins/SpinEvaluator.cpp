/*
 * Works out what a slot machine pays back, by visiting every combination of stops (Exhaustive) or
 * by playing seeded random spins with their free-spin chains (Simulate). The constructor turns the
 * pay table into lookup tables if the possible line keys are few enough; otherwise SearchRows
 * looks up each line in the WinTable. Either way line wins come first, FinishRest adds scatters
 * and jackpots, and Record or AddSpin puts the outcome into a tally. Worker threads only read the
 * shared tables and fill tallies of their own, merged under a mutex at the end.
 */
#include "wins/SpinEvaluator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <tuple>
#include <utility>

namespace Vexo {

namespace {

// Lines are compiled into one table while it stays this small (entries of two bytes).
constexpr uint64_t kMaxTable = uint64_t{1} << 24;

// xoshiro256** seeded through splitmix64: fast, and every block gets an independent stream.
class BlockRandom {
public:
    // The block number is spread over all 64 bits before it meets the seed, so neighbouring blocks
    // start from very different states. The same seed and block give the same stream again.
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
    // A stop on each reel: every draw gives two reels 32 bits each.
    void Stops(const uint32_t* lengths, int reels, int* out) {
        // Five reels take three draws: two are split into high and low halves, and the last reel
        // uses the high half of a third. Changing this order changes the result of every seed.
        int i = 0;
        for (; i + 1 < reels; i += 2) {
            const uint64_t x = Next();
            out[i] = static_cast<int>(Below(static_cast<uint32_t>(x >> 32), lengths[i]));
            out[i + 1] = static_cast<int>(Below(static_cast<uint32_t>(x), lengths[i + 1]));
        }
        if (i < reels) out[i] = static_cast<int>(Below(static_cast<uint32_t>(Next() >> 32), lengths[i]));
    }

private:
    // Uniform in [0, n) from 32 random bits, without bias (multiply and reject the short tail).
    uint32_t Below(uint32_t bits, uint32_t n) {
        // The high half of bits * n is the result: for n = 3, bits of 0x80000000 give 1.
        uint64_t m = uint64_t{bits} * n;
        auto low = static_cast<uint32_t>(m);
        if (low < n) {
            // This is 2^32 mod n, computed in 32 bits; for n = 10 it is 6, so products whose low
            // half is below 6 are drawn again. The division is reached only when low < n, which is
            // rare for short strips.
            const uint32_t threshold = static_cast<uint32_t>(-n) % n;
            while (low < threshold) {
                m = (Next() >> 32) * n;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<uint32_t>(m >> 32);
    }
    // k must lie between 1 and 63, since a shift by 64 is undefined; the calls here use 7 and 45.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

int Threads(int requested) {
    if (requested > 0) return requested;
    // hardware_concurrency may return 0 when the count is unknown, and one worker is used then.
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
    // Maps each distinct result to its index in classes_, so rows that pay the same share one
    // class and the tables hold small numbers instead of row data.
    std::map<std::tuple<int, int, int, int>, int> classOf;
    const std::vector<PayLine>& rows = table_.payTable();
    rowClass_.resize(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        Class c;
        c.pay = rows[r].pay;
        c.spins = rows[r].freeSpins;
        // Multipliers that change nothing are brought to 1 before the lookup, so a row written
        // with 0 and one written with 1 do not end up in different classes.
        c.payMult = rows[r].payMult < 2 ? 1 : rows[r].payMult;
        c.freeSpinsMult = rows[r].freeSpinsMult == 0 ? 1 : rows[r].freeSpinsMult;
        auto [it, added] = classOf.try_emplace({c.pay, c.spins, c.payMult, c.freeSpinsMult}, static_cast<int>(classes_.size()));
        if (added) classes_.push_back(c);
        rowClass_[r] = it->second;
    }

    // Key of a line's symbols: the first reel is the most significant digit.
    uint64_t size = 1;
    // With 10 symbols and 5 reels the weights are 10000, 1000, 100, 10 and 1, and size ends at
    // 100000.
    std::vector<uint64_t> weight(static_cast<size_t>(reels_), 1);
    for (int i = reels_ - 1; i >= 0; --i) {
        weight[static_cast<size_t>(i)] = size;
        // Capped just past the limit, so that many reels cannot overflow the product while the
        // size test below still turns the machine down.
        size = std::min<uint64_t>(size * static_cast<uint64_t>(S), kMaxTable + 1);
    }
    // Class indices are stored in 16 bits, hence the second limit. If either fails the tables stay
    // empty and spins go through SearchRows.
    if (size <= kMaxTable && classes_.size() <= 0xFFFF) {
        // Each row claims the keys it matches; the game's rule decides between claims, in table order.
        std::vector<int> best(size, -1);
        // One counter digit per reel; only the reels where a row accepts any symbol are counted
        // through.
        std::vector<int> digits(static_cast<size_t>(reels_));
        prefix_ = std::min(reels_, 3);
        // Per row that can match: its prefix as one symbol set per reel.
        std::vector<std::vector<std::vector<char>>> prefixes;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const PayLine& row = rows[static_cast<size_t>(r)];
            // A row shorter than the reels, or one asking for a symbol id outside the machine's
            // range, is left out because it has no key to claim.
            if (static_cast<int>(row.line.size()) < reels_) continue;
            bool possible = true;
            for (int i = 0; i < reels_; ++i)
                if (row.line[static_cast<size_t>(i)] >= S) possible = false;
            if (!possible) continue;
            std::vector<std::vector<char>> box(static_cast<size_t>(prefix_));
            for (int i = 0; i < prefix_; ++i) {
                const int e = row.line[static_cast<size_t>(i)];
                // A negative entry stands for any symbol, so its set starts full; otherwise the
                // set starts empty and receives the one symbol.
                box[static_cast<size_t>(i)].assign(static_cast<size_t>(S), e < 0);
                if (e >= 0) box[static_cast<size_t>(i)][static_cast<size_t>(e)] = 1;
            }
            prefixes.push_back(std::move(box));
            std::fill(digits.begin(), digits.end(), 0);
            // Visits every key the row matches. On 3 reels with 10 symbols, the row {2, -1, -1}
            // claims the 100 keys 200 to 299.
            for (;;) {
                uint64_t key = 0;
                for (int i = 0; i < reels_; ++i) {
                    const int e = row.line[static_cast<size_t>(i)];
                    key += static_cast<uint64_t>(e >= 0 ? e : digits[static_cast<size_t>(i)]) * weight[static_cast<size_t>(i)];
                }
                int& b = best[key];
                // A key already claimed changes hands only if Replaces says so, which is why the
                // rows must be visited in table order.
                if (b < 0 || WinTable::Replaces(row, rows[static_cast<size_t>(b)])) b = r;
                // Counts up like an odometer from the last reel, stepping over fixed reels. When
                // the carry runs off the first reel all matches are done; a row without open reels
                // ends after one key.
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

        // The number of keys that share one prefix. With 10 symbols and 5 reels it is 100, which
        // leaves 1000 prefixes.
        suffixSpan_ = static_cast<int>(weight[static_cast<size_t>(prefix_ - 1)]);
        // Marks the prefixes from which at least one ending still wins. BuildOpenMasks tests its
        // boxes against these flags, so they must be complete before it is called.
        alive_.assign(size / static_cast<uint64_t>(suffixSpan_), 0);
        for (uint64_t k = 0; k < size; ++k)
            if (lut_[k]) alive_[k / static_cast<uint64_t>(suffixSpan_)] = 1;
        // Endings found by their hash, then compared in full.
        std::unordered_multimap<uint64_t, int> cellsOf;
        const auto span = static_cast<size_t>(suffixSpan_);
        // Many prefixes have the same run of endings, above all the losing ones, so each distinct
        // run is stored once and the prefixes point to it.
        for (size_t p = 0; p < alive_.size(); ++p) {
            const uint16_t* ending = lut_.data() + p * span;
            uint64_t hash = 0xcbf29ce484222325ull;
            for (size_t k = 0; k < span; ++k) hash = (hash ^ ending[k]) * 0x100000001b3ull;
            int cell = -1;
            for (auto [it, end] = cellsOf.equal_range(hash); it != end && cell < 0; ++it)
                if (std::equal(ending, ending + span, suffixClass_.begin() + it->second)) cell = it->second;
            if (cell < 0) {
                // The cell is the position where the run starts in suffixClass_, not a running
                // number, so adding the key of the remaining reels leads straight to the class.
                cell = static_cast<int>(suffixClass_.size());
                suffixClass_.insert(suffixClass_.end(), ending, ending + span);
                cellsOf.emplace(hash, cell);
            }
            prefixCell_.push_back(cell);
        }
        BuildOpenMasks(prefixes);
        // Prefix digits weigh as in a key of prefix_ reels.
        for (int i = 0; i < prefix_; ++i) weight[static_cast<size_t>(i)] /= static_cast<uint64_t>(suffixSpan_);
    }
    // The floor is the smallest whole win that reaches the edge: an edge of 0.5 at 25 bet units
    // would give 13.
    for (int b = 0; b < RtpTally::kBins; ++b)
        binFloor_.push_back(static_cast<int64_t>(std::ceil(RtpTally::kBinEdges[static_cast<size_t>(b)] * betUnits_)));
    // Most wins are small: their class is one read.
    const int64_t binTable = std::clamp<int64_t>(binFloor_.back() + 1, 1, 4096);
    // Entry 0 is the spin without a win. Winning bins are searched from 1, so even a win below the
    // next floor is kept apart from it.
    binOfPaid_.push_back(0);
    for (int64_t paid = 1; paid < binTable; ++paid) {
        int bin = 1;
        while (bin + 1 < RtpTally::kBins && paid >= binFloor_[static_cast<size_t>(bin + 1)]) ++bin;
        binOfPaid_.push_back(static_cast<uint8_t>(bin));
    }

    const WinSearchSettings& s = machine_.search;
    lineKey_.resize(static_cast<size_t>(reels_));
    scatterCount_.resize(static_cast<size_t>(reels_));
    jpCount_.resize(static_cast<size_t>(reels_));
    stopCounts_.resize(static_cast<size_t>(reels_));
    usesJackPots_ = table_.UsesJackPots();
    // An id of -1 means that no single symbol can be counted, so the jackpot is looked up from the
    // whole window.
    jackpotFromWindow_ = usesJackPots_ && s.jackpots.jp_symbol_id == -1;
    for (int i = 0; i < reels_; ++i) {
        const int n = static_cast<int>(machine_.strips[static_cast<size_t>(i)].size());
        const int rowsHere = machine_.rows[static_cast<size_t>(i)];
        auto& keys = lineKey_[static_cast<size_t>(i)];
        if (Compiled()) keys.resize(static_cast<size_t>(n) * static_cast<size_t>(lines_));
        for (int stop = 0; stop < n; ++stop) {
            // Symbol times weight is stored for every stop and line, so a key is a plain sum. With
            // 10 symbols and 5 reels, the symbols 4, 2, 7, 0, 3 add up to prefix key 427 and
            // ending 3.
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
            // Limited to 255 so that the count fits its byte instead of wrapping to a small
            // number.
            scatterCount_[static_cast<size_t>(i)].push_back(static_cast<uint8_t>(std::min(scat, 255)));
            jpCount_[static_cast<size_t>(i)].push_back(static_cast<uint8_t>(std::min(jp, 255)));
            // Scatters sit in the low 32 bits and jackpot symbols in the high 32, so one addition
            // per reel sums both without a carry between them.
            stopCounts_[static_cast<size_t>(i)].push_back(scatterCount_[static_cast<size_t>(i)].back() |
                                                          uint64_t{jpCount_[static_cast<size_t>(i)].back()} << 32);
        }
    }
    int window = 0;
    for (const int r : machine_.rows) window += r;
    // Covers every count from 0 to a window full of the symbol, so a spin needs one read instead
    // of a search.
    for (int c = 0; c <= window; ++c) {
        scatterRow_.push_back(table_.FindScatterRow(c));
        // A count of 0 is None without asking the settings, as is every count when jackpots are
        // off or read from the window.
        jackpotOf_.push_back(c > 0 && usesJackPots_ && !jackpotFromWindow_ ? s.jackpots.Won(c) : JackPotType::None);
    }
}

void SpinEvaluator::BuildOpenMasks(const std::vector<std::vector<std::vector<char>>>& prefixes) {
    // Each row prefix not yet covered grows, one symbol at a time, while every prefix in it can
    // still win: a row's wild variants and the rows of one symbol end up as one box, and the
    // boxes it swallows are dropped. The union stays exactly the prefixes that can win.
    const int S = machine_.SymbolsCount();
    // True when each reel's symbols in small also occur in big, so that every prefix of small is
    // one of big too.
    auto inside = [this](const std::vector<std::vector<char>>& small, const std::vector<std::vector<char>>& big) {
        for (int i = 0; i < prefix_; ++i)
            for (size_t k = 0; k < small[static_cast<size_t>(i)].size(); ++k)
                if (small[static_cast<size_t>(i)][k] && !big[static_cast<size_t>(i)][k]) return false;
        return true;
    };
    // Whether every prefix of the box with reel `reel` showing `id` can win.
    auto sliceAlive = [&](const std::vector<std::vector<char>>& box, int reel, int id) {
        // Only the slice with the new symbol is tried, because the box already holds nothing but
        // winning prefixes. A row's own prefix meets that from the start: every key the row
        // matches has a winner.
        std::vector<std::vector<int>> members(static_cast<size_t>(prefix_));
        for (int i = 0; i < prefix_; ++i)
            for (int d = 0; d < S; ++d)
                if (i == reel ? d == id : box[static_cast<size_t>(i)][static_cast<size_t>(d)] != 0)
                    members[static_cast<size_t>(i)].push_back(d);
        std::vector<size_t> at(static_cast<size_t>(prefix_), 0);
        for (;;) {
            int pk = 0;
            // Builds the prefix key with the first reel most significant, the same numbering that
            // indexes alive_.
            for (int i = 0; i < prefix_; ++i) pk = pk * S + members[static_cast<size_t>(i)][at[static_cast<size_t>(i)]];
            if (!alive_[static_cast<size_t>(pk)]) return false;
            int i = prefix_ - 1;
            for (; i >= 0; --i) {
                if (++at[static_cast<size_t>(i)] < members[static_cast<size_t>(i)].size()) break;
                at[static_cast<size_t>(i)] = 0;
            }
            if (i < 0) return true;
        }
    };
    std::vector<std::vector<std::vector<char>>> boxes;
    for (const auto& p : prefixes) {
        if (std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) { return inside(p, b); })) continue;
        std::vector<std::vector<char>> box = p;
        // Passes repeat until one adds no symbol. Which box comes out depends on the order of
        // growth, but all its prefixes can win, and that is all the masks need.
        for (bool grown = true; grown;) {
            grown = false;
            for (int i = 0; i < prefix_; ++i)
                for (int id = 0; id < S; ++id)
                    if (!box[static_cast<size_t>(i)][static_cast<size_t>(id)] && sliceAlive(box, i, id)) {
                        box[static_cast<size_t>(i)][static_cast<size_t>(id)] = 1;
                        grown = true;
                    }
        }
        std::erase_if(boxes, [&](const auto& b) { return inside(b, box); });
        boxes.push_back(std::move(box));
    }
    const int count = static_cast<int>(boxes.size());
    // Several boxes share a word when the lines fit more than once: 20 lines make 3 lanes of 20
    // bits, so 7 boxes need 3 words. Above 32 lines the lane settings keep their starting values.
    if (lines_ <= 32) {
        lanes_ = 64 / lines_;
        width_ = lines_;
    }
    chunks_ = (lines_ + width_ - 1) / width_;
    words_ = (count + lanes_ - 1) / lanes_;
    // Past a word per line, reading each line's prefix costs less.
    if (words_ > std::max(lines_, 8)) {
        // Zero words is the signal for ScanLines to test alive_ line by line instead of using
        // masks.
        words_ = 0;
        return;
    }
    for (int i = 0; i < prefix_; ++i) {
        const int n = static_cast<int>(machine_.strips[static_cast<size_t>(i)].size());
        // The reel's offset is noted before the array grows, and the pointer is taken after, since
        // growing can move the storage.
        maskAt_.push_back(openMask_.size());
        openMask_.resize(openMask_.size() + static_cast<size_t>(n) * static_cast<size_t>(chunks_) * static_cast<size_t>(words_));
        uint64_t* masks = openMask_.data() + maskAt_.back();
        for (int stop = 0; stop < n; ++stop)
            for (int l = 0; l < lines_; ++l) {
                const int id = machine_.WindowId(i, stop, machine_.lines[static_cast<size_t>(l)][static_cast<size_t>(i)]);
                for (int b = 0; b < count; ++b)
                    if (boxes[static_cast<size_t>(b)][static_cast<size_t>(i)][static_cast<size_t>(id)]) {
                        const size_t word = (static_cast<size_t>(stop) * chunks_ + static_cast<size_t>(l / width_)) * words_ +
                                            static_cast<size_t>(b / lanes_);
                        masks[word] |= uint64_t{1} << ((b % lanes_) * width_ + l % width_);
                    }
            }
    }
}

// A positive R fixes the number of reels at compile time so the loops over reels can be unrolled;
// 0 reads reels_ at run time. Both give the same outcome. The caller passes a fresh outcome,
// because the multipliers are multiplied into what is there and the sums overwrite it.
template <int R>
void SpinEvaluator::ScanLines(const int* stops, SpinOutcome& o) const {
    // Members in locals: the compiler cannot tell that the stores below leave them alone.
    const int reels = R > 0 ? R : reels_, prefix = R > 0 ? std::min(R, 3) : prefix_;
    const int lines = lines_, words = words_, chunks = chunks_;
    const int lanes = lanes_, width = width_;
    // Each reel's line keys at its stop: gathered up front when the reels are known, else read
    // where needed (no allocation per spin).
    const int* keys[R > 0 ? R : 1] = {};
    if constexpr (R > 0)
        for (int i = 0; i < R; ++i) keys[i] = lineKey_[static_cast<size_t>(i)].data() + static_cast<size_t>(stops[i]) * lines;
    auto key = [&](int i, int l) {
        if constexpr (R > 0) return keys[i][l];
        return lineKey_[static_cast<size_t>(i)][static_cast<size_t>(stops[i]) * lines + l];
    };
    const int* prefixCell = prefixCell_.data();
    const uint16_t* classOf = suffixClass_.data();
    const Class* classes = classes_.data();
    int64_t coins = 0, spins = 0;
    int wins = 0;
    // One line that may still win: its key, its class, and what that adds (nothing unless `real`).
    auto addLine = [&](int l, bool real) {
        // The prefix keys add up to an index into prefixCell, which gives the start of the stored
        // run. The keys of the other reels then step to the line's class inside that run.
        int pk = 0;
        for (int i = 0; i < prefix; ++i) pk += key(i, l);
        int cell = prefixCell[pk];
        for (int i = prefix; i < reels; ++i) cell += key(i, l);
        // An open line may still lose: class 0 adds nothing.
        const unsigned c = classOf[cell] & (0u - static_cast<unsigned>(real));
        // If real is false the mask above is 0, so this is the class for no win and the additions
        // below change nothing.
        const Class& k = classes[c];
        coins += k.pay;
        spins += k.spins;
        wins += c != 0;
        if (k.payMult != 1) o.payMult = SaturatingMul(o.payMult, k.payMult);
        if (k.freeSpinsMult != 1) o.freeSpinsMult = SaturatingMul(o.freeSpinsMult, k.freeSpinsMult);
    };
    // Most lines are settled by their prefix; the others are picked from a bit mask, without a
    // branch per line that would be mispredicted about as often as lines stay open.
    if (words > 0) {
        // Reels past the prefix reuse the first reel's masks (and-ing a mask with itself keeps it).
        const size_t stride = static_cast<size_t>(chunks) * static_cast<size_t>(words);
        // Each pointer is set to the masks of the stop its reel shows.
        const uint64_t* m = openMask_.data();
        const uint64_t* m0 = m + maskAt_[0] + static_cast<size_t>(stops[0]) * stride;
        const uint64_t* m1 = prefix > 1 ? m + maskAt_[1] + static_cast<size_t>(stops[1]) * stride : m0;
        const uint64_t* m2 = prefix > 2 ? m + maskAt_[2] + static_cast<size_t>(stops[2]) * stride : m0;
        const uint64_t laneMask = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
        auto scan = [&](int base, const uint64_t* __restrict a, const uint64_t* __restrict b, const uint64_t* __restrict c) {
            // A box is one symbol set per reel, so a line lies in it exactly when its bit is set
            // for all the prefix reels.
            uint64_t any = 0;
            for (int w = 0; w < words; ++w) any |= a[w] & b[w] & c[w];
            // Fold the lanes onto the first; a machine has few lanes, mostly two or three.
            uint64_t open = any;
            // The lanes are different boxes over the same lines, and being in one of them is
            // enough for a line to stay open.
            if (lanes > 1) open |= any >> width;
            if (lanes > 2) open |= any >> (2 * width);
            for (int lane = 3; lane < lanes; ++lane) open |= any >> (lane * width);
            // Clears the bits of the higher lanes that the shifts left above the first.
            open &= laneMask;
            // The first open line is read whether or not there is one (line 0 adding nothing
            // then): most spins open none or one, and a branch on which would often be wrong.
            // (The builtin on a word known not to be 0: the standard one branches on 0.)
            addLine(base + __builtin_ctzll(open | uint64_t{open == 0}), open != 0);
            // open & (open - 1) drops the lowest set bit: first the line just added, then each
            // further one. With no open line it stays 0 and the loop does not run.
            for (open &= open - 1; open; open &= open - 1) addLine(base + __builtin_ctzll(open), true);
        };
        if (chunks == 1) {
            scan(0, m0, m1, m2);
        } else {
            // One stop's chunks lie next to each other, so moving on by words reaches the next
            // group of lines, whose numbers begin at chunk * width.
            for (int chunk = 0; chunk < chunks; ++chunk, m0 += words, m1 += words, m2 += words) scan(chunk * width, m0, m1, m2);
        }
    } else {
        // Without masks every line's prefix is added up and checked, and only those that can still
        // win go on to addLine.
        const uint8_t* alive = alive_.data();
        for (int l = 0; l < lines; ++l) {
            int pk = 0;
            for (int i = 0; i < prefix; ++i) pk += key(i, l);
            if (alive[pk]) addLine(l, true);
        }
    }
    // A line's pays are ints: their sum over the lines cannot overflow.
    o.lineCoins = coins;
    o.spins = spins;
    o.winLines = wins;
}

// The usual machines get a scan unrolled for their reels.
void SpinEvaluator::ScanAnyLines(const int* stops, SpinOutcome& o) const {
    // Other reel counts take the general version, which gives the same results through run-time
    // loops.
    switch (reels_) {
    case 3: return ScanLines<3>(stops, o);
    case 4: return ScanLines<4>(stops, o);
    case 5: return ScanLines<5>(stops, o);
    default: return ScanLines<0>(stops, o);
    }
}

void SpinEvaluator::AddClass(SpinOutcome& o, int c) const {
    const Class& k = classes_[static_cast<size_t>(c)];
    // Serves the row-by-row search, with sums that stop at the limit instead of wrapping round.
    o.lineCoins = SaturatingAdd(o.lineCoins, k.pay);
    o.spins = SaturatingAdd(o.spins, k.spins);
    if (k.payMult != 1) o.payMult = SaturatingMul(o.payMult, k.payMult);
    if (k.freeSpinsMult != 1) o.freeSpinsMult = SaturatingMul(o.freeSpinsMult, k.freeSpinsMult);
    ++o.winLines;
}

SpinOutcome SpinEvaluator::SearchRows(const int* stops, int scatters, int jpCount) const {
    SpinOutcome o;
    // Collects the symbols along each line for FindLineRow. This path allocates on each call,
    // unlike the compiled scan.
    std::vector<int> ids(static_cast<size_t>(reels_));
    for (int l = 0; l < lines_; ++l) {
        for (int i = 0; i < reels_; ++i)
            ids[static_cast<size_t>(i)] = machine_.WindowId(i, stops[i], machine_.lines[static_cast<size_t>(l)][static_cast<size_t>(i)]);
        const int r = table_.FindLineRow(ids);
        if (r >= 0) AddClass(o, rowClass_[static_cast<size_t>(r)]);
    }
    FinishRest(o, stops, scatters, jpCount);
    return o;
}

void SpinEvaluator::FinishRest(SpinOutcome& o, const int* stops, int scatters, int jpCount) const {
    o.scatters = scatters;
    // A count beyond the prepared table is treated as having no scatter row.
    const int row = scatters < static_cast<int>(scatterRow_.size()) ? scatterRow_[static_cast<size_t>(scatters)] : -1;
    if (row >= 0) {
        const ScatterPay& sp = machine_.search.scatterPayTable[static_cast<size_t>(row)];
        o.scatterCoins = sp.pay;
        o.spins = SaturatingAdd(o.spins, sp.freeSpins);
        // Scatter multipliers join those gathered from the lines, so a line's 2 and a scatter's 3
        // make 6. The lines therefore have to be scanned before this runs.
        if (sp.payMult >= 2) o.payMult = SaturatingMul(o.payMult, sp.payMult);
        if (sp.freeSpinsMult >= 2) o.freeSpinsMult = SaturatingMul(o.freeSpinsMult, sp.freeSpinsMult);
    }

    if (usesJackPots_) {
        if (jackpotFromWindow_) {
            o.jackpot = table_.FindJackPot(machine_.Window(std::vector<int>(stops, stops + reels_)));
        } else {
            // Counts above the table use its last entry, and a count of 0 reads the None stored
            // first.
            o.jackpot = jackpotOf_[static_cast<size_t>(std::min<int>(jpCount, static_cast<int>(jackpotOf_.size()) - 1))];
        }
    }
}

SpinOutcome SpinEvaluator::Evaluate(const std::vector<int>& stops) const {
    // Needs one stop per reel, each within its strip, as the stops index the count tables
    // unchecked.
    int scat = 0, jp = 0;
    for (int i = 0; i < reels_; ++i) {
        scat += scatterCount_[static_cast<size_t>(i)][static_cast<size_t>(stops[static_cast<size_t>(i)])];
        jp += jpCount_[static_cast<size_t>(i)][static_cast<size_t>(stops[static_cast<size_t>(i)])];
    }
    SpinOutcome o;
    EvaluateAt(stops.data(), scat, jp, o);
    return o;
}

void SpinEvaluator::EvaluateAt(const int* stops, int scatters, int jpCount, SpinOutcome& o) const {
    if (!Compiled()) {
        o = SearchRows(stops, scatters, jpCount);
        return;
    }
    // The simulation's own scan, so that comparing single windows checks the simulation too.
    o = SpinOutcome{};
    ScanAnyLines(stops, o);
    FinishRest(o, stops, scatters, jpCount);
}

// ---------------------------------------------------------------------------------------------
// Tallies

void SpinEvaluator::AddSpin(const SpinOutcome& o, int64_t paid, RtpTally& t) const {
    // Holds just what paid and free spins have in common. Record calls it for a paid spin, while
    // Simulate calls it directly for free ones so that they do not count as spins bought.
    t.totalWin += paid;
    t.maxWin = std::max(t.maxWin, paid);
    ++t.bins[static_cast<size_t>(WinBin(paid))];
    ++t.jackpots[static_cast<size_t>(o.jackpot)];
}

int SpinEvaluator::WinBin(int64_t paid) const {
    // No win reads entry 0, without a branch on whether the spin won.
    if (paid < static_cast<int64_t>(binOfPaid_.size())) return binOfPaid_[static_cast<size_t>(std::max<int64_t>(paid, 0))];
    // Wins past the small table are searched with the same rule that filled it, so both ways agree
    // at every floor.
    int bin = 1;
    while (bin + 1 < RtpTally::kBins && paid >= binFloor_[static_cast<size_t>(bin + 1)]) ++bin;
    return bin;
}

void SpinEvaluator::Record(const SpinOutcome& o, RtpTally& t) const {
    const int64_t paid = o.Paid();
    const int64_t won = o.WonSpins(spinsFactor_);
    ++t.spins;
    t.baseWin += paid;
    // Widened before multiplying, because the square of a large 64-bit win would overflow.
    const RtpTally::Wide square = static_cast<RtpTally::Wide>(paid) * paid;
    t.baseWinSq += square;
    // For now the paid spin counts as a whole chain; Simulate swaps this square for the full one
    // when free spins follow.
    t.chainWinSq += square;
    t.maxChainWin = std::max(t.maxChainWin, paid);
    // One hit at most per spin, even if it wins both coins and free spins; the bitwise or avoids a
    // branch.
    t.hits += (paid > 0) | (won > 0);
    // The pay multiplier scales both parts of the win alike; it is mostly 1.
    if (o.payMult == 1) {
        t.lineWin += o.lineCoins;
        t.scatterWin += o.scatterCoins;
    } else {
        t.lineWin += static_cast<RtpTally::Wide>(o.lineCoins) * o.payMult;
        t.scatterWin += static_cast<RtpTally::Wide>(o.scatterCoins) * o.payMult;
    }
    if (won > 0) {
        ++t.triggers;
        t.spinsWon += won;
    }
    AddSpin(o, paid, t);
}

// ---------------------------------------------------------------------------------------------
// Every combination

void SpinEvaluator::EnumerateFrom(int reel, std::vector<int>& stops, int scatters, int jp, SpinOutcome& o,
                                  RtpTally& t) const {
    const int n = static_cast<int>(machine_.strips[static_cast<size_t>(reel)].size());
    const uint8_t* scat = scatterCount_[static_cast<size_t>(reel)].data();
    const uint8_t* jps = jpCount_[static_cast<size_t>(reel)].data();
    // The counts of the reels already set come in as arguments, so each level adds only its own
    // stop's, and the outcome is evaluated once all reels are set.
    for (int s = 0; s < n; ++s) {
        stops[static_cast<size_t>(reel)] = s;
        if (reel + 1 < reels_) {
            EnumerateFrom(reel + 1, stops, scatters + scat[s], jp + jps[s], o, t);
        } else {
            EvaluateAt(stops.data(), scatters + scat[s], jp + jps[s], o);
            Record(o, t);
        }
    }
}

RtpTally SpinEvaluator::Exhaustive(int threads) const {
    // Tasks: the stops of the first reel.
    const int tasks = static_cast<int>(machine_.strips[0].size());
    // Workers fetch the next first-reel stop from this counter, so each stop is handled once and a
    // slow one does not hold up the rest. Free spins won are recorded here but not played.
    std::atomic<int> nextTask{0};
    std::mutex mutex;
    RtpTally total;
    auto work = [&] {
        RtpTally local;
        SpinOutcome o;
        std::vector<int> stops(static_cast<size_t>(reels_), 0);
        for (int task; (task = nextTask.fetch_add(1)) < tasks;) {
            stops[0] = task;
            const int scat = scatterCount_[0][static_cast<size_t>(task)], jp = jpCount_[0][static_cast<size_t>(task)];
            if (reels_ == 1) {
                EvaluateAt(stops.data(), scat, jp, o);
                Record(o, local);
            } else {
                EnumerateFrom(1, stops, scat, jp, o, local);
            }
        }
        // Taken once per worker, after all its combinations, so the threads do not wait for each
        // other while counting.
        std::lock_guard lock(mutex);
        total.Merge(local);
    };
    const int count = std::min(Threads(threads), tasks);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work itself.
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
    // The step stays at one block up to 8 and then widens: 8, 10, 12, 15, 18. Ten blocks thus give
    // nine segments, ending after blocks 1 to 8 and at the last spin.
    uint64_t b = 1;
    while (b < blocks) {
        ends.push_back(b * kBlock);
        b = std::max(b + 1, b + b / 4);
    }
    ends.push_back(paidSpins);
    return ends;
}

// Splits the spins into blocks with a random stream each, so the outcome of a block does not
// depend on the thread that plays it. Several processes can share a run: with 4 ranks, rank 1
// plays blocks 1, 5, 9 and so on, and the segments of all ranks together make up the full run.
SimulationResult SpinEvaluator::Simulate(uint64_t paidSpins, uint64_t seed, int threads, int rank, int ranks) const {
    SimulationResult result;
    result.segmentEnds = SegmentEnds(paidSpins);
    result.segments.resize(result.segmentEnds.size());
    // No spins still gives one segment, ending at 0 and with an empty tally.
    if (paidSpins == 0) return result;
    const uint64_t blocks = (paidSpins + kBlock - 1) / kBlock;
    ranks = std::max(ranks, 1);
    std::atomic<uint64_t> nextBlock{static_cast<uint64_t>(rank)};
    std::mutex mutex;

    auto work = [&] {
        // One tally per segment for each worker, so nothing shared is written while spins are
        // played.
        std::vector<RtpTally> local(result.segments.size());
        std::vector<int> stops(static_cast<size_t>(reels_), 0);
        const bool compiled = Compiled();
        std::vector<uint32_t> lengths;
        for (const auto& strip : machine_.strips) lengths.push_back(static_cast<uint32_t>(strip.size()));
        // Each reel's counts, looked up once per worker rather than once per spin.
        std::vector<const uint64_t*> countRows;
        for (const auto& c : stopCounts_) countRows.push_back(c.data());
        // A block's spins; R as in ScanLines.
        auto play = [&]<int R>(uint64_t count, BlockRandom& random, RtpTally& t) {
            const int reels = R > 0 ? R : reels_;
            int* __restrict stopOut = stops.data();
            // Fills `o` in place: copying the outcome out right after its fields were written
            // would stall on the stores.
            auto spin = [&](SpinOutcome& o) {
                random.Stops(lengths.data(), reels, stopOut);
                uint64_t counts = 0;
                // Adds the packed scatter and jackpot counts of all reels together; the next line
                // separates them.
                for (int i = 0; i < reels; ++i) counts += countRows[static_cast<size_t>(i)][stopOut[i]];
                const int scat = static_cast<int>(counts & 0xFFFFFFFFu), jp = static_cast<int>(counts >> 32);
                if (!compiled) {
                    o = SearchRows(stopOut, scat, jp);
                    return;
                }
                o = SpinOutcome{};
                ScanLines<R>(stopOut, o);
                FinishRest(o, stopOut, scat, jp);
            };
            SpinOutcome o, f;
            for (uint64_t p = 0; p < count; ++p) {
                spin(o);
                Record(o, t);
                int64_t pending = o.WonSpins(spinsFactor_);
                if (pending <= 0) continue;
                const int64_t first = o.Paid();
                // Starts with the paid spin's win, whose square Record has already added. If that
                // win is 10 and the free spins bring 20, the chain is 30 and chainWinSq grows by
                // 900 - 100.
                RtpTally::Wide chain = first;
                uint64_t played = 0;
                while (pending > 0) {
                    // A chain that keeps winning spins is cut off here and counted, so the loop
                    // ends even if each free spin wins more than it uses.
                    if (played == kFreeSpinCap) {
                        ++t.cappedChains;
                        break;
                    }
                    --pending;
                    ++played;
                    spin(f);
                    const int64_t paid = f.Paid();
                    AddSpin(f, paid, t);
                    chain += paid;
                    t.featureWin += paid;
                    // Free spins won during the feature extend the same chain, and the sum stops
                    // at the limit instead of overflowing.
                    pending = SaturatingAdd(pending, f.WonSpins(spinsFactor_));
                }
                t.freeSpinsPlayed += played;
                // Replace the paid spin's own square by its chain's.
                t.chainWinSq += chain * chain - static_cast<RtpTally::Wide>(first) * first;
                // Cut to the 64-bit maximum before narrowing, since the wide sum may be larger.
                t.maxChainWin = std::max<int64_t>(t.maxChainWin, static_cast<int64_t>(std::min<RtpTally::Wide>(chain, INT64_MAX)));
            }
        };
        // Stepping by ranks keeps this process to its own blocks, however its threads take turns.
        for (uint64_t block; (block = nextBlock.fetch_add(static_cast<uint64_t>(ranks))) < blocks;) {
            const uint64_t begin = block * kBlock;
            // The last block is shorter when the spins do not divide evenly.
            const uint64_t count = std::min(kBlock, paidSpins - begin);
            // Finds the first end beyond the block's start, so a block beginning exactly on a
            // boundary belongs to the next segment. Inner boundaries are whole blocks, so a block
            // never straddles two.
            const size_t segment = static_cast<size_t>(
                std::upper_bound(result.segmentEnds.begin(), result.segmentEnds.end(), begin) - result.segmentEnds.begin());
            RtpTally& t = local[segment];
            BlockRandom random(seed, block);
            // The usual machines get spins unrolled for their reels.
            switch (compiled ? reels_ : 0) {
            case 3: play.template operator()<3>(count, random, t); break;
            case 4: play.template operator()<4>(count, random, t); break;
            case 5: play.template operator()<5>(count, random, t); break;
            // Also taken by machines without tables, whose spins go to SearchRows before any line
            // scan.
            default: play.template operator()<0>(count, random, t); break;
            }
        }
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < local.size(); ++i) result.segments[i].Merge(local[i]);
    };
    // The number of blocks this rank will play, rounded up: 10 blocks over 4 ranks leave rank 1
    // with (9 + 3) / 4 = 3. It keeps threads without a block from being started.
    const uint64_t mine = blocks > static_cast<uint64_t>(rank) ? (blocks - static_cast<uint64_t>(rank) + ranks - 1) / ranks : 0;
    const int count = static_cast<int>(std::max<uint64_t>(1, std::min<uint64_t>(static_cast<uint64_t>(Threads(threads)), mine)));
    std::vector<std::thread> pool;
    for (int i = 1; i < count; ++i) pool.emplace_back(work);
    work();
    for (std::thread& th : pool) th.join();
    return result;
}

} // namespace Vexo
