/*
 * Works out the return and spread of a slot machine in three ways that all end in the same
 * RtpFigures. Exact computes them analytically from the strips, and hands over to Exhaustive or
 * gives up when multipliers tie the lines of a spin together. Exhaustive and Simulate let the
 * evaluator fill an RtpTally, which FromTally turns into figures. PriceJackpots is the last
 * pricing step on either path and needs the jackpot rates filled in first. Shares splits a result
 * by pay rows and takes finished figures for its free-spin part, while Estimate is a rougher
 * row-by-row sum. The methods are const and work from the machine and evaluator_.
 */
#include "wins/RtpCalculator.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

namespace Vexo {

namespace {

constexpr double kZ99 = 2.5758293035489; // two-sided 99 %
constexpr double kZ90 = 1.6448536269515; // the volatility index's 90 %

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long double Ld(RtpTally::Wide v) { return static_cast<long double>(v); }

// Every spin, free ones too, can win a jackpot and grows them all: a paid spin stands for itself
// and the free spins it leads to.
double SpinsPerPaidSpin(double freeSpinsPerSpin) {
    // This is the sum of the series 1 + f + f² + ..., so 0.2 free spins per spin make 1 / 0.8 =
    // 1.25 spins per paid spin. From 1 on the series has no finite sum, and kNone stands in for
    // it.
    return freeSpinsPerSpin < 1 ? 1.0 / (1.0 - freeSpinsPerSpin) : RtpFigures::kNone;
}

// The line results as an automaton over the reels: a state after k reels stands for every
// symbol prefix with the same possible futures, so enumerations walk states instead of windows.
struct PrefixAutomaton {
    int reels = 0, symbols = 0;
    std::vector<int> count;              // states after reel k (the last reel's are the line classes)
    std::vector<std::vector<int>> next;  // next[k][state * symbols + id]; state of the root is 0

    // Builds the states from the last reel back to the first. The table needs symbols^reels
    // entries with the last reel's id changing fastest, so that each run of `symbols` entries
    // holds the futures of one prefix. With 3 symbols, 2 reels and the table 0,0,0, 0,0,0, 0,0,1,
    // the runs give two states, {0,0,0} and {0,0,1}, and the root's row becomes 0,0,1.
    PrefixAutomaton(const std::vector<uint16_t>& table, int reels_, int symbols_) : reels(reels_), symbols(symbols_) {
        count.resize(static_cast<size_t>(reels));
        next.resize(static_cast<size_t>(reels));
        std::vector<int> cur(table.begin(), table.end());
        int classes = 0;
        for (const int c : cur) classes = std::max(classes, c + 1);
        count[static_cast<size_t>(reels - 1)] = classes;
        for (int k = reels - 1; k >= 1; --k) {
            const size_t prefixes = cur.size() / static_cast<size_t>(symbols);
            std::map<std::vector<int>, int> intern;
            std::vector<int> parent(prefixes);
            std::vector<int>& rows = next[static_cast<size_t>(k)];
            for (size_t p = 0; p < prefixes; ++p) {
                std::vector<int> children(cur.begin() + static_cast<long>(p * symbols), cur.begin() + static_cast<long>((p + 1) * symbols));
                // The map's size before the insertion is the new state's number, so states are
                // numbered 0, 1, 2 in order of first appearance. Rows are appended in that same
                // order, which lets Step find the row of a state at state * symbols.
                auto [it, added] = intern.try_emplace(children, static_cast<int>(intern.size()));
                if (added) rows.insert(rows.end(), children.begin(), children.end());
                parent[p] = it->second;
            }
            count[static_cast<size_t>(k - 1)] = static_cast<int>(intern.size());
            // The state numbers of the prefixes become the table for the next shorter prefixes, so
            // each pass divides its length by `symbols`.
            cur = std::move(parent);
        }
        // One entry per symbol of the first reel is left by now. With a single reel the loop above
        // does not run and the class table itself is this row.
        next[0] = cur; // the root's row
    }
    // `state` is a state after the previous reel and the result is one after `reel`. For reel 0
    // the state must be 0, as only the root has a row there.
    int Step(int reel, int state, int id) const { return next[static_cast<size_t>(reel)][static_cast<size_t>(state * symbols + id)]; }

    // For a per-class predicate: per reel and state, whether some / every future satisfies it.
    void Bounds(const std::vector<bool>& leaf, std::vector<std::vector<char>>& can, std::vector<std::vector<char>>& must) const {
        // After the last reel nothing is open any more, so both bounds start out as the predicate
        // itself. The loop below then carries them backwards, and needs reel k + 1 finished before
        // reel k.
        can.assign(static_cast<size_t>(reels), {});
        must.assign(static_cast<size_t>(reels), {});
        can[static_cast<size_t>(reels - 1)].assign(leaf.begin(), leaf.end());
        must[static_cast<size_t>(reels - 1)].assign(leaf.begin(), leaf.end());
        for (int k = reels - 2; k >= 0; --k) {
            auto& c = can[static_cast<size_t>(k)];
            auto& m = must[static_cast<size_t>(k)];
            // `can` starts false and one good successor sets it, while `must` starts true and one
            // doubtful successor clears it. All symbols count as successors, even those missing
            // from a strip, so the bounds may decide later than possible but never wrongly.
            c.assign(static_cast<size_t>(count[static_cast<size_t>(k)]), 0);
            m.assign(static_cast<size_t>(count[static_cast<size_t>(k)]), 1);
            for (int st = 0; st < count[static_cast<size_t>(k)]; ++st)
                for (int id = 0; id < symbols; ++id) {
                    const int n = Step(k + 1, st, id);
                    if (can[static_cast<size_t>(k + 1)][static_cast<size_t>(n)]) c[static_cast<size_t>(st)] = 1;
                    if (!must[static_cast<size_t>(k + 1)][static_cast<size_t>(n)]) m[static_cast<size_t>(st)] = 0;
                }
        }
    }
};

} // namespace

RtpCalculator::RtpCalculator(RtpMachine machine) : evaluator_(std::move(machine)) {}

// Counts each symbol on a strip and divides by the strip's length: 3 of 30 stops give 0.1. With
// all stops equally likely this is also the chance of the symbol in any one cell of that reel.
// Strips must not be empty, and their ids must lie in 0 to S - 1, as they index the row directly.
std::vector<std::vector<double>> RtpCalculator::SymbolProbabilities() const {
    const RtpMachine& m = machine();
    const int S = m.SymbolsCount();
    std::vector<std::vector<double>> p;
    for (const auto& strip : m.strips) {
        std::vector<double> reel(static_cast<size_t>(S), 0.0);
        for (const int id : strip) reel[static_cast<size_t>(id)] += 1.0;
        for (double& v : reel) v /= static_cast<double>(strip.size());
        p.push_back(std::move(reel));
    }
    return p;
}

// Prices each pay row on its own as the product of its symbols' chances, so a sequence that fits
// two rows counts in both. Shares uses the row search instead where it can, which picks a single
// row per sequence.
RtpEstimate RtpCalculator::Estimate() const {
    const RtpMachine& m = machine();
    const auto p = SymbolProbabilities();
    RtpEstimate e;
    std::vector<int> freeSpinRows;
    const auto& rows = m.search.payTable;
    for (size_t j = 0; j < rows.size(); ++j) {
        RtpEstimateRow r;
        r.row = static_cast<int>(j);
        // A row with fewer entries than there are reels skips the product and keeps the
        // probability it was created with.
        if (static_cast<int>(rows[j].line.size()) >= m.ReelsCount()) {
            r.probability = 1;
            for (int i = 0; i < m.ReelsCount(); ++i) {
                const int id = rows[j].line[static_cast<size_t>(i)];
                // A negative id accepts whatever the reel shows and so leaves the product as it
                // is. An id that no strip table knows makes the whole row impossible through the
                // 0.0 below.
                if (id < 0) continue;
                r.probability *= id < static_cast<int>(p[static_cast<size_t>(i)].size()) ? p[static_cast<size_t>(i)][static_cast<size_t>(id)] : 0.0;
            }
        }
        r.payoutPercent = r.probability * 100.0 * rows[j].pay;
        e.sumPayOut += r.payoutPercent;
        if (rows[j].freeSpins > 0) freeSpinRows.push_back(static_cast<int>(j));
        e.rows.push_back(r);
    }
    // This must wait until the loop has summed all rows, because each free-spin row adds a part of
    // the complete sum. With 80 percent in total, a row of probability 0.01 that gives 10 free
    // spins adds 80 * 0.01 * 10 = 8 percent. Free spins won during free spins are not followed
    // further here.
    e.sumPayoutFreeSpins = e.sumPayOut;
    for (const int j : freeSpinRows)
        e.sumPayoutFreeSpins += e.sumPayOut * e.rows[static_cast<size_t>(j)].probability * rows[static_cast<size_t>(j)].freeSpins;
    return e;
}

void RtpCalculator::PriceJackpots(RtpFigures& f, double spinsPerPaidSpin) const {
    const RtpMachine& m = machine();
    const double bet = static_cast<double>(m.lineBet) * m.LinesCount();
    // Without a bet there is nothing to take a percentage of, and a rate that is not a number
    // means the caller had no jackpot rates. The two shares then stay as they were.
    if (bet <= 0 || std::isnan(f.jackpotRate[1]) || !WinTable(m.search).UsesJackPots()) return;
    double seed = 0, growth = 0;
    const bool used[4] = {false, m.search.jackpots.useMiniJacPot, m.search.jackpots.useMaxiJacPot, m.search.jackpots.useMegaJacPot};
    const int64_t start[4] = {0, m.miniStart, m.maxiStart, m.megaStart};
    const int64_t grows[4] = {0, m.miniGrowth, m.maxiGrowth, m.megaGrowth};
    // Index 0 is the case of no jackpot and is passed over. A jackpot's start amount counts as
    // often as it is won, while its growth counts in full on every spin, since over the long run
    // what is added gets paid out. A rate of 0.0001, a start of 1000, a growth of 1 and a bet of
    // 20 give 0.5 percent, and 5.5 percent in the long run, at one spin per paid spin.
    for (int j = 1; j < 4; ++j) {
        if (!used[j]) continue;
        seed += f.jackpotRate[static_cast<size_t>(j)] * static_cast<double>(start[j]);
        growth += static_cast<double>(grows[j]);
    }
    f.jackpotShare = 100.0 * seed * spinsPerPaidSpin / bet;
    f.jackpotLongRunShare = 100.0 * (seed + growth) * spinsPerPaidSpin / bet;
}

RtpFigures RtpCalculator::Exact() const {
    const auto started = std::chrono::steady_clock::now();
    const RtpMachine& m = machine();
    const SpinEvaluator& ev = evaluator_;
    const auto& classes = ev.classes();
    // The analytic way adds up the means of lines and scatters, which holds only while no win
    // scales another. A scatter multiplier below 2 counts as none, so 0 and 1 both pass, whereas
    // the line classes must have exactly 1.
    bool additive = ev.Compiled();
    for (const auto& c : classes) additive = additive && c.payMult == 1 && c.freeSpinsMult == 1;
    for (const ScatterPay& sp : m.search.scatterPayTable) additive = additive && sp.payMult < 2 && sp.freeSpinsMult < 2;
    if (!additive) {
        RtpFigures f;
        if (m.Combinations() <= kMaxEnumerated) {
            f = Exhaustive(0);
            f.note = "multipliers make the lines of a spin depend on each other: every combination evaluated";
        } else {
            f.available = false;
            f.note = "multipliers make the lines of a spin depend on each other and there are too many combinations to "
                     "enumerate: use --mode simulate";
        }
        // The mode is set again because Exhaustive has written its own name there. The note still
        // tells that every combination was evaluated.
        f.mode = "exact";
        f.seconds = Seconds(started);
        return f;
    }

    const int R = m.ReelsCount(), S = m.SymbolsCount(), L = m.LinesCount();
    const double bu = m.BetUnits();
    const auto p = SymbolProbabilities();
    const PrefixAutomaton dfa(ev.lineTable(), R, S);
    const int leaves = dfa.count[static_cast<size_t>(R - 1)];
    auto payOf = [&](int c) { return static_cast<double>(classes[static_cast<size_t>(c)].pay); };
    auto spinsOf = [&](int c) { return static_cast<double>(classes[static_cast<size_t>(c)].spins); };

    // One line: every line crosses one cell per reel, and each cell shows the strip's shares.
    double linePay = 0, linePay2 = 0, lineSpins = 0;
    {
        // `dist` holds the chance of each automaton state after the reels walked so far, starting
        // with certainty at the root. One walk serves all lines, as their cells have the same
        // symbol chances whichever row they cross.
        std::vector<double> dist(1, 1.0);
        for (int k = 0; k < R; ++k) {
            std::vector<double> nd(static_cast<size_t>(dfa.count[static_cast<size_t>(k)]), 0.0);
            for (size_t st = 0; st < dist.size(); ++st) {
                if (dist[st] == 0) continue;
                for (int id = 0; id < S; ++id)
                    if (const double q = p[static_cast<size_t>(k)][static_cast<size_t>(id)]; q > 0)
                        nd[static_cast<size_t>(dfa.Step(k, static_cast<int>(st), id))] += dist[st] * q;
            }
            dist = std::move(nd);
        }
        for (int c = 0; c < leaves; ++c) {
            linePay += dist[static_cast<size_t>(c)] * payOf(c);
            linePay2 += dist[static_cast<size_t>(c)] * payOf(c) * payOf(c);
            lineSpins += dist[static_cast<size_t>(c)] * spinsOf(c);
        }
    }

    // Scatters and the fixed jackpot symbol: counts add up over the reels.
    int window = 0;
    for (const int r : m.rows) window += r;
    // Gives the chance of each count of `id` in the whole window. Per reel it counts the symbol at
    // every stop, since one window can show it more than once, and then folds the reel into the
    // total. Two reels that each show one with chance 0.1 give 0.81, 0.18 and 0.01 for counts of
    // 0, 1 and 2.
    auto countDistribution = [&](int id) {
        std::vector<double> d(1, 1.0);
        for (int k = 0; k < R; ++k) {
            const int n = static_cast<int>(m.strips[static_cast<size_t>(k)].size());
            std::vector<double> reel(static_cast<size_t>(m.rows[static_cast<size_t>(k)] + 1), 0.0);
            for (int s = 0; s < n; ++s) {
                int c = 0;
                for (int r = 0; r < m.rows[static_cast<size_t>(k)]; ++r) c += m.WindowId(k, s, r) == id;
                reel[static_cast<size_t>(c)] += 1.0 / n;
            }
            std::vector<double> nd(d.size() + reel.size() - 1, 0.0);
            for (size_t a = 0; a < d.size(); ++a)
                for (size_t b = 0; b < reel.size(); ++b) nd[a + b] += d[a] * reel[b];
            d = std::move(nd);
        }
        return d;
    };
    const std::vector<double> scatterDist = countDistribution(m.search.scatter.scatter_id);
    auto scatterPay = [&](int count) {
        // A negative row means the count has no pay row, so it must be tested before it is used as
        // an index.
        const int row = ev.ScatterRow(count);
        return row < 0 ? 0.0 : static_cast<double>(m.search.scatterPayTable[static_cast<size_t>(row)].pay);
    };
    auto scatterSpins = [&](int count) {
        const int row = ev.ScatterRow(count);
        return row < 0 ? 0.0 : static_cast<double>(m.search.scatterPayTable[static_cast<size_t>(row)].freeSpins);
    };
    double sPay = 0, sPay2 = 0, sSpins = 0;
    for (size_t c = 0; c < scatterDist.size(); ++c) {
        sPay += scatterDist[c] * scatterPay(static_cast<int>(c));
        sPay2 += scatterDist[c] * scatterPay(static_cast<int>(c)) * scatterPay(static_cast<int>(c));
        sSpins += scatterDist[c] * scatterSpins(static_cast<int>(c));
    }

    RtpFigures f;
    f.mode = "exact";
    f.spins = m.Combinations();
    // Means add up even though the lines share cells, so one line's mean times L is enough. A mean
    // line pay of 0.04 on 20 lines with 20 bet units gives 100 * 20 * 0.04 / 20 = 4 percent.
    f.lineShare = 100.0 * L * linePay / bu;
    f.scatterShare = 100.0 * sPay / bu;
    f.rtpBase = f.lineShare + f.scatterShare;
    f.freeSpinsPerSpin = (L * lineSpins + sSpins) * static_cast<double>(m.FreeSpinsFactor());
    // Free spins win like paid ones and can win more free spins, which makes a geometric series. A
    // base of 76 percent with 0.2 free spins per spin gives 76 / 0.8 = 95 percent, of which 19 are
    // the free-spin share.
    if (f.freeSpinsPerSpin < 1) {
        f.rtp = f.rtpBase / (1.0 - f.freeSpinsPerSpin);
    } else {
        f.rtp = std::numeric_limits<double>::infinity();
        f.note = "every spin wins a free spin or more on average: the free spins never end";
    }
    f.freeSpinsShare = f.rtp - f.rtpBase;

    // The window's stops, per reel: what a line in `row` shows, and how many scatters show.
    auto idAt = [&](int k, int s, int row) { return m.WindowId(k, s, row); };
    std::vector<std::vector<int>> scatters(static_cast<size_t>(R));
    for (int k = 0; k < R; ++k)
        for (int st = 0; st < static_cast<int>(m.strips[static_cast<size_t>(k)].size()); ++st) {
            int c = 0;
            for (int r = 0; r < m.rows[static_cast<size_t>(k)]; ++r) c += idAt(k, st, r) == m.search.scatter.scatter_id;
            scatters[static_cast<size_t>(k)].push_back(c);
        }
    auto scatterCount = [&](int k, int s) { return scatters[static_cast<size_t>(k)][static_cast<size_t>(s)]; };
    auto stopsOf = [&](int k) { return static_cast<int>(m.strips[static_cast<size_t>(k)].size()); };

    // Probability that some line or the scatter count satisfies a predicate: lines that can no
    // longer satisfy it leave the state, a line that must satisfy it settles the branch. Summed
    // directly (not as 1 - none), so a rare event keeps its digits.
    auto someSatisfies = [&](const std::vector<bool>& leaf, auto&& scatterSatisfies) {
        double some = 0;
        std::vector<std::vector<char>> can, must;
        dfa.Bounds(leaf, can, must);
        // State: each line's automaton state (-1: decided against), then the scatter count.
        std::unordered_map<std::string, double> states, nextStates;
        // The zero bytes put every line at the root state 0 and the scatter count at 0. Each state
        // is a row of 16-bit numbers kept as a string, so that equal situations reached by
        // different stops fall on one hash key and their chances merge.
        states.emplace(std::string(static_cast<size_t>(L + 1) * 2, '\0'), 1.0);
        std::vector<int16_t> key(static_cast<size_t>(L + 1));
        for (int k = 0; k < R; ++k) {
            nextStates.clear();
            const int n = stopsOf(k);
            for (const auto& [bytes, w] : states) {
                std::vector<int16_t> cur(static_cast<size_t>(L + 1));
                std::memcpy(cur.data(), bytes.data(), bytes.size());
                for (int s = 0; s < n; ++s) {
                    bool decided = false;
                    for (int l = 0; l < L && !decided; ++l) {
                        // A line decided against stays so for the remaining reels. Writing the
                        // same -1 for all such lines lets more states merge, which keeps their
                        // number down.
                        if (cur[static_cast<size_t>(l)] < 0) {
                            key[static_cast<size_t>(l)] = -1;
                            continue;
                        }
                        const int st = dfa.Step(k, cur[static_cast<size_t>(l)], idAt(k, s, m.lines[static_cast<size_t>(l)][static_cast<size_t>(k)]));
                        if (must[static_cast<size_t>(k)][static_cast<size_t>(st)]) decided = true;
                        key[static_cast<size_t>(l)] = can[static_cast<size_t>(k)][static_cast<size_t>(st)] ? static_cast<int16_t>(st) : int16_t{-1};
                    }
                    if (decided) {
                        // The branch's whole weight goes into the sum and it is not carried on.
                        // Each outcome is therefore counted once, even if several lines or the
                        // scatters would satisfy the predicate as well.
                        some += w / n;
                        continue;
                    }
                    int scat = cur[static_cast<size_t>(L)];
                    for (int r = 0; r < m.rows[static_cast<size_t>(k)]; ++r) scat += idAt(k, s, r) == m.search.scatter.scatter_id;
                    key[static_cast<size_t>(L)] = static_cast<int16_t>(scat);
                    nextStates[std::string(reinterpret_cast<const char*>(key.data()), key.size() * 2)] += w / n;
                }
            }
            std::swap(states, nextStates);
        }
        // After the last reel `must` equals the predicate, so a line that satisfies it has already
        // settled its branch. The states left over have only failed lines, and the scatter count
        // alone decides.
        for (const auto& [bytes, w] : states) {
            int16_t scat;
            std::memcpy(&scat, bytes.data() + static_cast<size_t>(L) * 2, 2);
            if (scatterSatisfies(scat)) some += w;
        }
        return some;
    };
    std::vector<bool> hitLeaf(static_cast<size_t>(leaves)), spinLeaf(static_cast<size_t>(leaves));
    for (int c = 0; c < leaves; ++c) {
        hitLeaf[static_cast<size_t>(c)] = payOf(c) > 0 || spinsOf(c) > 0;
        spinLeaf[static_cast<size_t>(c)] = spinsOf(c) > 0;
    }
    // With a factor of 0 no free spins are played, so neither lines nor scatters may count as
    // triggers. Clearing the leaves below brings the trigger rate to 0, and the average feature
    // win is then not computed.
    const bool spinsCount = m.FreeSpinsFactor() > 0;
    f.hitFrequency = someSatisfies(hitLeaf, [&](int c) { return scatterPay(c) > 0 || (spinsCount && scatterSpins(c) > 0); });
    if (!spinsCount) std::fill(spinLeaf.begin(), spinLeaf.end(), false);
    // The trigger rate is the divisor of the feature win that follows. With 0.2 free spins per
    // spin, a trigger rate of 0.01 and a base of 76 percent, a trigger leads to 20 / 0.8 = 25
    // spins worth 25 * 0.76 = 19 bets.
    f.triggerRate = someSatisfies(spinLeaf, [&](int c) { return spinsCount && scatterSpins(c) > 0; });
    // Each free spin plays on like a paid one, so a trigger leads to E[spins | trigger] / (1 - f) spins.
    if (f.triggerRate > 0 && f.freeSpinsPerSpin < 1)
        f.avgFeatureWin = f.freeSpinsPerSpin / f.triggerRate / (1.0 - f.freeSpinsPerSpin) * f.rtpBase / 100.0;

    // Variance: the lines of one spin share cells, so pairs are walked together.
    // A line that can no longer pay adds nothing to a product of pays: such branches are dropped.
    std::vector<bool> payLeaf(static_cast<size_t>(leaves));
    for (int c = 0; c < leaves; ++c) payLeaf[static_cast<size_t>(c)] = payOf(c) > 0;
    std::vector<std::vector<char>> canPay, mustPay;
    dfa.Bounds(payLeaf, canPay, mustPay);
    std::vector<double> dense, nextDense;
    std::vector<int> active, nextActive;
    // Returns the mean of the product of two wins in the same spin: lines a and b, or line a and
    // the scatters when b is negative. Both are moved on by the same stop of each reel, which is
    // how their shared strips enter the result.
    auto pairMean = [&](int a, int b) {
        // State: line a's automaton state × (line b's state, or the scatter count so far).
        int widthB = 1;
        dense.assign(1, 1.0);
        active.assign(1, 0);
        for (int k = 0; k < R; ++k) {
            const int n = stopsOf(k);
            // The second half of a cell is a line state or a count up to the whole window, so its
            // width changes from reel to reel. Cells are unpacked with the old width and packed
            // with the new one, and widthB may change only after the reel is done.
            const int nextWidthB = b >= 0 ? dfa.count[static_cast<size_t>(k)] : window + 1;
            nextDense.assign(static_cast<size_t>(dfa.count[static_cast<size_t>(k)]) * static_cast<size_t>(nextWidthB), 0.0);
            nextActive.clear();
            const int ra = m.lines[static_cast<size_t>(a)][static_cast<size_t>(k)];
            const int rb = b >= 0 ? m.lines[static_cast<size_t>(b)][static_cast<size_t>(k)] : 0;
            const auto& can = canPay[static_cast<size_t>(k)];
            for (const int cell : active) {
                const double w = dense[static_cast<size_t>(cell)] / n;
                const int sa = cell / widthB, sb = cell % widthB;
                for (int s = 0; s < n; ++s) {
                    const int na = dfa.Step(k, sa, idAt(k, s, ra));
                    if (!can[static_cast<size_t>(na)]) continue;
                    int nb;
                    if (b >= 0) {
                        nb = dfa.Step(k, sb, idAt(k, s, rb));
                        if (!can[static_cast<size_t>(nb)]) continue;
                    } else {
                        nb = sb + scatterCount(k, s);
                    }
                    const int next = na * nextWidthB + nb;
                    double& slot = nextDense[static_cast<size_t>(next)];
                    // Weights are positive, so a zero slot has not been reached on this reel yet.
                    // Noting it once keeps `nextActive` free of duplicates, which would count a
                    // cell's weight twice on the next reel.
                    if (slot == 0) nextActive.push_back(next);
                    slot += w;
                }
            }
            std::swap(dense, nextDense);
            std::swap(active, nextActive);
            widthB = nextWidthB;
        }
        double sum = 0;
        for (const int cell : active) {
            const int sa = cell / widthB, sb = cell % widthB;
            sum += dense[static_cast<size_t>(cell)] * payOf(sa) * (b >= 0 ? payOf(sb) : scatterPay(sb));
        }
        return sum;
    };
    // Two lines see each reel's strip at a fixed distance from each other whatever the stop, so a
    // pair's figure depends only on those distances (and not on which line is first).
    std::map<std::vector<int>, double> pairs;
    std::vector<int> apart(static_cast<size_t>(R)), mirrored(static_cast<size_t>(R));
    // The mean square of the spin's total win is the sum of the separate mean squares plus twice
    // the mean product of each pair. This starts with the squares, and the loops add the pairs.
    double ex2 = L * linePay2 + sPay2;
    for (int a = 0; a < L; ++a) {
        for (int b = a + 1; b < L; ++b) {
            for (int k = 0; k < R; ++k) {
                apart[static_cast<size_t>(k)] = m.lines[static_cast<size_t>(b)][static_cast<size_t>(k)] -
                                               m.lines[static_cast<size_t>(a)][static_cast<size_t>(k)];
                mirrored[static_cast<size_t>(k)] = -apart[static_cast<size_t>(k)];
            }
            // Taking the smaller of the two vectors gives both orders of a pair one key: distances
            // 1, 0, -1 and -1, 0, 1 are both stored as -1, 0, 1. The costly walk then runs once
            // per distinct distance pattern.
            const std::vector<int>& key = std::min(apart, mirrored);
            auto it = pairs.find(key);
            if (it == pairs.end()) it = pairs.emplace(key, pairMean(a, b)).first;
            ex2 += 2.0 * it->second;
        }
        // Scatters are counted over the whole window, so this figure depends on the rows line a
        // itself crosses. The distance cache does not fit here and each line gets its own walk.
        if (sPay2 > 0) ex2 += 2.0 * pairMean(a, -1);
    }
    const double ex = L * linePay + sPay;
    // Rounding can push a variance near zero slightly below it, and the bound at 0 keeps the
    // square root from returning NaN.
    f.sd = std::sqrt(std::max(0.0, ex2 - ex * ex)) / bu;
    f.volatility = kZ90 * f.sd;

    const JackpotSettings& jackpots = m.search.jackpots;
    if (jackpots.useMiniJacPot || jackpots.useMaxiJacPot || jackpots.useMegaJacPot) {
        // The counts of one fixed symbol add up over the reels, so its distribution is enough.
        // Which symbol is the most frequent depends on the counts of all symbols together, which
        // this method does not track.
        if (jackpots.jp_symbol_id >= 0) {
            const std::vector<double> d = countDistribution(jackpots.jp_symbol_id);
            // The rates must be set to zero before the loop adds to them. Several counts can lead
            // to the same jackpot, and Won has to return an index from 0 to 3.
            f.jackpotRate = {0, 0, 0, 0};
            for (size_t c = 0; c < d.size(); ++c)
                f.jackpotRate[static_cast<size_t>(jackpots.Won(static_cast<int>(c)))] += d[c];
            PriceJackpots(f, SpinsPerPaidSpin(f.freeSpinsPerSpin));
        } else {
            f.note += std::string(f.note.empty() ? "" : "; ") +
                      "jackpots on the most frequent symbol are reported by the exhaustive and simulate modes";
        }
    }
    if (f.note.empty()) f.note = "analytic: lines, scatter and free spins from the strips";
    f.seconds = Seconds(started);
    return f;
}

// Turns sums into figures for both counted modes. With `enumerated` each combination was seen
// once, so the free spins are added by formula. Otherwise the played free spins are already in the
// totals, and the result gets a confidence interval.
RtpFigures RtpCalculator::FromTally(const RtpTally& t, const std::string& mode, bool enumerated) const {
    const RtpMachine& m = machine();
    const double bu = m.BetUnits();
    RtpFigures f;
    f.mode = mode;
    f.spins = t.spins;
    f.freeSpinsPlayed = t.freeSpinsPlayed;
    if (t.spins == 0) {
        f.available = false;
        f.note = "no spins";
        return f;
    }
    // The sums are divided as long double because the variance subtracts two values that can be
    // close together, which would cost a double more of its digits.
    const long double n = static_cast<long double>(t.spins);
    const long double mean = Ld(t.baseWin) / n;
    f.rtpBase = static_cast<double>(100.0L * mean / bu);
    f.lineShare = static_cast<double>(100.0L * Ld(t.lineWin) / n / bu);
    f.scatterShare = static_cast<double>(100.0L * Ld(t.scatterWin) / n / bu);
    f.hitFrequency = static_cast<double>(static_cast<long double>(t.hits) / n);
    f.sd = static_cast<double>(std::sqrt(std::max(0.0L, Ld(t.baseWinSq) / n - mean * mean)) / bu);
    f.volatility = kZ90 * f.sd;
    f.triggerRate = static_cast<double>(static_cast<long double>(t.triggers) / n);
    f.freeSpinsPerSpin = static_cast<double>(Ld(t.spinsWon) / n);
    f.maxWin = static_cast<double>(t.maxWin) / bu;
    // Jackpots and the win distribution are counted over free spins as well, so they are divided
    // by all spins, whereas the figures above are per paid spin.
    const long double all = n + static_cast<long double>(t.freeSpinsPlayed);
    if (WinTable(m.search).UsesJackPots()) {
        for (size_t i = 0; i < t.jackpots.size(); ++i)
            f.jackpotRate[i] = static_cast<double>(static_cast<long double>(t.jackpots[i]) / all);
    }
    for (const uint64_t b : t.bins) f.distribution.push_back(static_cast<double>(static_cast<long double>(b) / all));
    if (enumerated) {
        if (f.freeSpinsPerSpin < 1) {
            f.rtp = f.rtpBase / (1.0 - f.freeSpinsPerSpin);
            if (f.triggerRate > 0)
                f.avgFeatureWin = f.freeSpinsPerSpin / f.triggerRate / (1.0 - f.freeSpinsPerSpin) * f.rtpBase / 100.0;
        } else {
            f.rtp = std::numeric_limits<double>::infinity();
            f.note = "every spin wins a free spin or more on average: the free spins never end";
        }
    } else {
        const long double total = Ld(t.totalWin) / n;
        f.rtp = static_cast<double>(100.0L * total / bu);
        // The sample is a paid spin together with the free spins it led to, because the wins
        // within such a chain belong together. With a deviation of 10 bets over 1,000,000 paid
        // spins, the half width is 100 * 2.5758 * 10 / 1000, about 2.58 percentage points.
        const long double var = std::max(0.0L, Ld(t.chainWinSq) / n - total * total);
        const double half = static_cast<double>(100.0L * kZ99 * std::sqrt(var / n) / bu);
        f.ciLow = f.rtp - half;
        f.ciHigh = f.rtp + half;
        if (t.triggers > 0) f.avgFeatureWin = static_cast<double>(Ld(t.featureWin) / static_cast<long double>(t.triggers) / bu);
        if (t.cappedChains > 0)
            f.note = std::to_string(t.cappedChains) + " free-spin runs stopped at " +
                     std::to_string(SpinEvaluator::kFreeSpinCap) + " spins";
    }
    f.freeSpinsShare = f.rtp - f.rtpBase;
    // A simulation has the real ratio at hand: 1,000,000 paid and 250,000 free spins make 1.25. An
    // enumeration has to take it from the series.
    PriceJackpots(f, enumerated ? SpinsPerPaidSpin(f.freeSpinsPerSpin) : static_cast<double>(all / n));
    return f;
}

RtpShares RtpCalculator::Shares(const RtpFigures& figures) const {
    const RtpMachine& m = machine();
    const SpinEvaluator& ev = evaluator_;
    const int R = m.ReelsCount(), S = m.SymbolsCount(), L = m.LinesCount();
    const double bu = m.BetUnits();
    const auto& rows = m.search.payTable;
    // Leads a row of the full pay table back to the row it came from, so that rows with the same
    // origin add up to one part. If the origin list does not match the table in length, each row
    // stands for itself.
    auto origin = [&](size_t fullRow) {
        return m.fullRowOrigin.size() == rows.size() ? m.fullRowOrigin[fullRow] : static_cast<int>(fullRow);
    };
    RtpShares out;
    std::map<int, double> lineShare;
    // The limit is 4,194,304 sequences. Five reels with 12 symbols have 248,832 and are walked one
    // by one, while 22 symbols make 5,153,632 and go to the estimate.
    constexpr uint64_t kMaxKeys = uint64_t{1} << 22;
    if (ev.Compiled() && ev.lineTable().size() <= kMaxKeys) {
        // Every symbol sequence a line can show, with its chance and the row the game picks for it.
        out.exact = true;
        const WinTable table(m.search);
        const auto p = SymbolProbabilities();
        std::vector<int> ids(static_cast<size_t>(R), 0);
        const auto& lut = ev.lineTable();
        for (size_t key = 0; key < lut.size(); ++key) {
            if (lut[key] == 0) continue;
            size_t rest = key;
            double chance = 1;
            // The key is a number in base S with the last reel as its lowest digit, so it is taken
            // apart from the right. With 10 symbols and 3 reels, key 427 gives the ids 4, 2, 7.
            for (int i = R - 1; i >= 0; --i) {
                ids[static_cast<size_t>(i)] = static_cast<int>(rest % static_cast<size_t>(S));
                rest /= static_cast<size_t>(S);
                chance *= p[static_cast<size_t>(i)][static_cast<size_t>(ids[static_cast<size_t>(i)])];
            }
            // A sequence with a symbol that is missing from its reel's strip cannot occur, so the
            // row search is spared.
            if (chance == 0) continue;
            const int row = table.FindLineRow(ids);
            if (row >= 0) lineShare[origin(static_cast<size_t>(row))] += 100.0 * L * chance * rows[static_cast<size_t>(row)].pay / bu;
        }
    } else {
        for (const RtpEstimateRow& r : Estimate().rows) lineShare[origin(static_cast<size_t>(r.row))] += r.payoutPercent;
    }
    for (const auto& [row, percent] : lineShare) out.parts.push_back({RtpShare::Kind::Line, row, percent});

    // Scatter rows: the chance of each scatter count.
    std::vector<double> count(1, 1.0);
    // Folds one reel after another into the chances of the scatter counts. Each reel can add at
    // most as many scatters as it has rows, so the vector grows by that number and the index a + c
    // stays inside it.
    for (int k = 0; k < R; ++k) {
        const int n = static_cast<int>(m.strips[static_cast<size_t>(k)].size());
        std::vector<double> next(count.size() + static_cast<size_t>(m.rows[static_cast<size_t>(k)]), 0.0);
        for (int s = 0; s < n; ++s) {
            int c = 0;
            for (int r = 0; r < m.rows[static_cast<size_t>(k)]; ++r) c += m.WindowId(k, s, r) == m.search.scatter.scatter_id;
            for (size_t a = 0; a < count.size(); ++a) next[a + static_cast<size_t>(c)] += count[a] / n;
        }
        count = std::move(next);
    }
    std::map<int, double> scatterShare;
    for (size_t c = 0; c < count.size(); ++c)
        if (const int row = ev.ScatterRow(static_cast<int>(c)); row >= 0)
            scatterShare[row] += 100.0 * count[c] * m.search.scatterPayTable[static_cast<size_t>(row)].pay / bu;
    for (const auto& [row, percent] : scatterShare) out.parts.push_back({RtpShare::Kind::Scatter, row, percent});

    // Figures that are not available or hold no number would spoil the list of parts, and a share
    // of zero is left out.
    if (figures.available && !std::isnan(figures.freeSpinsShare) && figures.freeSpinsShare != 0)
        out.parts.push_back({RtpShare::Kind::FreeSpins, 0, figures.freeSpinsShare});
    // The parts above are priced from the plain pays. This flag tells the reader that multipliers
    // exist, so the parts need not add up to the full return.
    for (const auto& c : ev.classes()) out.beforeMultipliers = out.beforeMultipliers || c.payMult != 1;
    for (const ScatterPay& sp : m.search.scatterPayTable) out.beforeMultipliers = out.beforeMultipliers || sp.payMult >= 2;
    return out;
}

RtpFigures RtpCalculator::Exhaustive(int threads) const {
    const auto started = std::chrono::steady_clock::now();
    RtpFigures f = FromTally(evaluator_.Exhaustive(threads), "exhaustive", true);
    if (f.note.empty()) f.note = "every stop combination once; free spins as the series they start";
    f.seconds = Seconds(started);
    return f;
}

// Merges the segments one after another and takes the figures after each, so every convergence
// point covers all spins so far and not just its own segment. The order of the segments therefore
// shapes the curve but not the final figures.
RtpFigures RtpCalculator::FromSimulation(const SimulationResult& r) const {
    RtpTally running;
    std::vector<RtpConvergencePoint> points;
    for (size_t i = 0; i < r.segments.size(); ++i) {
        running.Merge(r.segments[i]);
        // FromTally has no return to report without spins, so no point is drawn until the first
        // spin is in.
        if (running.spins == 0) continue;
        const RtpFigures step = FromTally(running, "simulate", false);
        points.push_back({running.spins, step.rtp, step.ciLow, step.ciHigh});
    }
    RtpFigures f = FromTally(running, "simulate", false);
    f.convergence = std::move(points);
    // A note about stopped free-spin runs or about no spins at all comes from FromTally and takes
    // precedence over this general text.
    if (f.note.empty()) f.note = "paid spins drawn at random, free spins played on at the same bet";
    return f;
}

RtpFigures RtpCalculator::Simulate(uint64_t spins, uint64_t seed, int threads) const {
    const auto started = std::chrono::steady_clock::now();
    RtpFigures f = FromSimulation(evaluator_.Simulate(spins, seed, threads));
    // The time is set last so that it covers the spins themselves as well as the figures for each
    // convergence point.
    f.seconds = Seconds(started);
    return f;
}

} // namespace Vexo
