#include "wins/RtpCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/PayTableBuilder.h"
#include "wins/RtpBruteForce.h"
#include "wins/SpinEvaluator.h"

namespace Vexo {
namespace {

using Testing::BruteForce;
using Testing::BruteSpin;

constexpr int A = 0, B = 1, C = 2, W = 3, S = 4, X = -1;

// Three reels of one row, one line: every figure follows from the strips by hand.
//   reel 1: A B      reel 2: A A B      reel 3: A B B B
//   AAA pays 10 (p = 1/2 * 2/3 * 1/4 = 1/12), BBB wins 2 free spins (p = 1/2 * 1/3 * 3/4 = 1/8).
RtpMachine HandMachine() {
    RtpMachine m;
    m.symbolNames = {"A", "B"};
    m.strips = {{A, B}, {A, A, B}, {A, B, B, B}};
    m.rows = {1, 1, 1};
    m.lines = {{0, 0, 0}};
    m.payTable = {PayLine({A, A, A}, 10, 0), PayLine({B, B, B}, 0, 2)};
    m.search.payTable = m.payTable;
    m.lineBet = 1;
    return m;
}

// Three reels of three rows and five lines, with a wild for A, B and C, a scatter that pays
// coins and free spins, and strips of different lengths. `multipliers` adds a pay multiplier
// to a line row and a free-spin multiplier to a scatter row; `symbols` pads the symbol list so
// the evaluator has to search rows instead of its compiled table.
RtpMachine SmallMachine(bool multipliers, int symbols = 5, bool allWays = false) {
    RtpMachine m;
    for (int i = 0; i < symbols; ++i) m.symbolNames.push_back("s" + std::to_string(i));
    m.strips = {{A, B, C, W, A, S, B},
                {C, A, W, B, S, A, C, B},
                {A, C, B, S, W, A, B, C, C}};
    m.rows = {3, 3, 3};
    m.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    if (allWays) m.lines = SearchWinCalc::AllPossibleLines(m.rows);
    m.payTable = {PayLine({A, A, A}, 20, 0), PayLine({B, B, B}, 10, 0), PayLine({C, C, X}, 2, 0),
                  PayLine({A, A, X}, 3, 1)};
    if (multipliers) m.payTable[1].payMult = 2;
    if (allWays) m.payTable[3].freeSpins = 0; // 27 ways would win more free spins than they play
    WildRules rules;
    rules.useWild = true;
    rules.wild_id = W;
    rules.reelsCount = 3;
    rules.useWildSubstitute = {true, true, true, false, false};
    m.search.payTable = PayTableBuilder::CreateFullPaytable(m.payTable, rules);
    m.search.scatter.useScatter = true;
    m.search.scatter.scatter_id = S;
    ScatterPay two;
    two.scattersCount = 2;
    two.pay = 1;
    ScatterPay three;
    three.scattersCount = 3;
    three.pay = 5;
    three.freeSpins = 2;
    if (multipliers) three.freeSpinsMult = 2;
    m.search.scatterPayTable = {two, three};
    m.lineBet = 1;
    return m;
}

// Every stop combination through the brute force: return (free spins as their series), hit
// frequency and the deviation of one paid spin, in total bets.
struct BruteFigures {
    double rtp = 0, rtpBase = 0, hits = 0, sd = 0, triggers = 0;
};
BruteFigures BruteForceAll(const RtpMachine& m, const SpinEvaluator* compare = nullptr) {
    const WinTable table(m.search);
    std::vector<int> stops(static_cast<size_t>(m.ReelsCount()), 0);
    long double paid = 0, paidSq = 0, spins = 0, hits = 0, triggers = 0, n = 0;
    for (;;) {
        const BruteSpin b = BruteForce(m, table, stops);
        if (compare) {
            const SpinOutcome o = compare->Evaluate(stops);
            EXPECT_EQ(o.Paid(), b.paid) << "stops " << stops[0] << " " << stops[1] << " " << stops[2];
            EXPECT_EQ(o.WonSpins(1), b.spins);
        }
        paid += b.paid;
        paidSq += static_cast<long double>(b.paid) * b.paid;
        spins += b.spins;
        hits += b.paid > 0 || b.spins > 0;
        triggers += b.spins > 0;
        n += 1;
        int i = m.ReelsCount() - 1;
        for (; i >= 0; --i) {
            if (++stops[static_cast<size_t>(i)] < static_cast<int>(m.strips[static_cast<size_t>(i)].size())) break;
            stops[static_cast<size_t>(i)] = 0;
        }
        if (i < 0) break;
    }
    const long double bet = m.LinesCount();
    BruteFigures f;
    f.rtpBase = static_cast<double>(100 * paid / n / bet);
    f.rtp = static_cast<double>(f.rtpBase / (1 - spins / n));
    f.hits = static_cast<double>(hits / n);
    f.triggers = static_cast<double>(triggers / n);
    f.sd = static_cast<double>(std::sqrt(paidSq / n - (paid / n) * (paid / n)) / bet);
    return f;
}

TEST(RtpCalculatorTest, HandComputedMachineFromFirstPrinciples) {
    const RtpCalculator calc(HandMachine());
    // Symbol shares per reel.
    const auto p = calc.SymbolProbabilities();
    EXPECT_DOUBLE_EQ(p[1][A], 2.0 / 3);
    EXPECT_DOUBLE_EQ(p[2][B], 0.75);

    const double base = 1000.0 / 12;            // 10 coins at 1/12
    const double rtp = base / (1 - 2.0 / 8);    // every spin wins 1/4 free spin on average
    const double sd = std::sqrt(100.0 / 12 - (10.0 / 12) * (10.0 / 12));
    for (const RtpFigures& f : {calc.Exact(), calc.Exhaustive(2)}) {
        SCOPED_TRACE(f.mode);
        ASSERT_TRUE(f.available);
        EXPECT_NEAR(f.rtpBase, base, 1e-9);
        EXPECT_NEAR(f.rtp, rtp, 1e-9);
        EXPECT_NEAR(f.freeSpinsShare, rtp - base, 1e-9);
        EXPECT_NEAR(f.hitFrequency, 1.0 / 12 + 1.0 / 8, 1e-12);
        EXPECT_NEAR(f.triggerRate, 1.0 / 8, 1e-12);
        EXPECT_NEAR(f.freeSpinsPerSpin, 0.25, 1e-12);
        EXPECT_NEAR(f.sd, sd, 1e-9);
        // A trigger's 2 free spins retrigger: 2 / (1 - 1/4) spins of 10/12 each.
        EXPECT_NEAR(f.avgFeatureWin, 2.0 / 0.75 * 10.0 / 12, 1e-9);
    }
    // The designer's estimate counts one average spin per free spin: it undercounts retriggers.
    const RtpEstimate e = calc.Estimate();
    EXPECT_NEAR(e.sumPayOut, base, 1e-9);
    EXPECT_NEAR(e.sumPayoutFreeSpins, base + base * (1.0 / 8) * 2, 1e-9);
    EXPECT_LT(e.sumPayoutFreeSpins, rtp);
}

TEST(RtpCalculatorTest, ExactAndExhaustiveAgreeWithTheBruteForceWinSearch) {
    struct Case {
        const char* name;
        bool multipliers;
        int symbols;
        bool allWays;
    };
    for (const Case& c : {Case{"compiled table", false, 5, false}, Case{"multipliers", true, 5, false},
                          Case{"rows searched", false, 300, false}, Case{"every way across", false, 5, true}}) {
        SCOPED_TRACE(c.name);
        const RtpMachine m = SmallMachine(c.multipliers, c.symbols, c.allWays);
        const RtpCalculator calc(m);
        EXPECT_EQ(calc.evaluator().Compiled(), c.symbols == 5);
        const BruteFigures brute = BruteForceAll(m, &calc.evaluator()); // also every window one by one
        for (const RtpFigures& f : {calc.Exact(), calc.Exhaustive(3)}) {
            SCOPED_TRACE(f.mode);
            ASSERT_TRUE(f.available) << f.note;
            EXPECT_NEAR(f.rtpBase, brute.rtpBase, 1e-9);
            EXPECT_NEAR(f.rtp, brute.rtp, 1e-9);
            EXPECT_NEAR(f.lineShare + f.scatterShare, f.rtpBase, 1e-9);
            EXPECT_NEAR(f.hitFrequency, brute.hits, 1e-12);
            EXPECT_NEAR(f.triggerRate, brute.triggers, 1e-12);
            EXPECT_NEAR(f.sd, brute.sd, 1e-9);
        }
        // The parts of the return add up to it: pay rows, scatter rows and the free spins.
        const RtpFigures exact = calc.Exact();
        const RtpShares shares = calc.Shares(exact);
        double sum = 0;
        for (const RtpShare& s : shares.parts) sum += s.percent;
        EXPECT_EQ(shares.exact, c.symbols == 5);
        EXPECT_EQ(shares.beforeMultipliers, c.multipliers);
        if (shares.exact && !c.multipliers) {
            EXPECT_NEAR(sum, exact.rtp, 1e-9);
        }
    }
}

// Random machines of every shape the line scan handles differently: one to five reels, few and
// many lines (past 32 and 64 a word), and pay tables whose row prefixes are few or too many to
// mask. Every window they show pays what the game's own search says.
TEST(RtpCalculatorTest, EveryMachineShapePaysAsTheWinSearchOnRandomWindows) {
    struct Case {
        int reels, lines, rows;
        bool checkered = false; // prefixes no box can join: one a prefix
    };
    for (const Case& c : {Case{1, 3, 0}, Case{2, 4, 3}, Case{3, 40, 6}, Case{4, 7, 200}, Case{5, 100, 8},
                          Case{5, 20, 250}, Case{5, 3, 900}, Case{4, 33, 0, true}}) {
        SCOPED_TRACE("reels " + std::to_string(c.reels) + ", lines " + std::to_string(c.lines) + ", rows " +
                     std::to_string(c.rows));
        std::mt19937 rng(static_cast<unsigned>(c.reels * 1000 + c.lines));
        auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        constexpr int kSymbols = 6;
        RtpMachine m;
        for (int i = 0; i < kSymbols; ++i) m.symbolNames.push_back("s" + std::to_string(i));
        for (int i = 0; i < c.reels; ++i) {
            m.strips.emplace_back();
            for (int n = 7 + below(6); n > 0; --n) m.strips.back().push_back(below(kSymbols));
            m.rows.push_back(3);
        }
        for (int l = 0; l < c.lines; ++l) {
            m.lines.emplace_back();
            for (int i = 0; i < c.reels; ++i) m.lines.back().push_back(below(3));
        }
        // Rows of one symbol (any cells after it) and rows of random symbols and gaps.
        for (int id = 0; id < kSymbols; ++id) {
            std::vector<int> line(static_cast<size_t>(c.reels), X);
            for (int i = 0; i < std::min(c.reels, 3); ++i) line[static_cast<size_t>(i)] = id;
            m.payTable.push_back(PayLine(line, 1 + id, id == 2 ? 1 : 0));
        }
        for (int r = 0; r < c.rows; ++r) {
            std::vector<int> line;
            // Gaps mostly after the first three reels: boxes of prefixes stay selective.
            for (int i = 0; i < c.reels; ++i) line.push_back(below(i < 3 ? 16 : 3) == 0 ? X : below(kSymbols));
            PayLine row(line, below(50), below(8) == 0 ? 1 : 0);
            if (r < 2) row.payMult = 2;
            m.payTable.push_back(row);
        }
        for (int a = 0; c.checkered && a < kSymbols; ++a)
            for (int b = 0; b < kSymbols; ++b) {
                std::vector<int> line(static_cast<size_t>(c.reels), X);
                line[0] = a;
                line[1] = b;
                line[2] = (2 * kSymbols - a - b) % kSymbols;
                m.payTable.push_back(PayLine(line, 5 + a, 0));
            }
        m.search.payTable = m.payTable;
        m.lineBet = 1;
        ASSERT_TRUE(m.Problem().empty()) << m.Problem();
        const SpinEvaluator ev(m);
        ASSERT_TRUE(ev.Compiled());
        const WinTable table(m.search);
        std::vector<int> stops(static_cast<size_t>(c.reels));
        int mismatches = 0;
        for (int n = 0; n < 3000; ++n) {
            for (int i = 0; i < c.reels; ++i) stops[static_cast<size_t>(i)] = below(static_cast<int>(m.strips[static_cast<size_t>(i)].size()));
            const BruteSpin b = BruteForce(m, table, stops);
            const SpinOutcome o = ev.Evaluate(stops);
            if ((o.Paid() != b.paid || o.WonSpins(1) != b.spins) && mismatches++ == 0)
                ADD_FAILURE() << "paid " << o.Paid() << " vs " << b.paid << ", spins " << o.WonSpins(1) << " vs " << b.spins;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(RtpCalculatorTest, SimulationIsTheSameOnAnyThreadCountAndCoversTheExactReturn) {
    const RtpCalculator calc(SmallMachine(true));
    const RtpFigures exact = calc.Exact();
    const uint64_t spins = 3 * SpinEvaluator::kBlock + 123;
    const RtpTally one = calc.evaluator().Simulate(spins, 42, 1).Total();
    const RtpTally four = calc.evaluator().Simulate(spins, 42, 4).Total();
    EXPECT_EQ(one.Serialize(), four.Serialize());
    EXPECT_EQ(one.spins, spins);
    EXPECT_NE(calc.evaluator().Simulate(spins, 43, 4).Total().Serialize(), one.Serialize());

    const RtpFigures f = calc.Simulate(spins, 42, 4);
    EXPECT_LE(f.ciLow, exact.rtp);
    EXPECT_GE(f.ciHigh, exact.rtp);
    EXPECT_GT(f.freeSpinsPlayed, 0u);
    ASSERT_FALSE(f.convergence.empty());
    EXPECT_EQ(f.convergence.back().spins, spins);
    EXPECT_DOUBLE_EQ(f.convergence.back().rtp, f.rtp);
}

TEST(RtpCalculatorTest, SharedWorkOfSeveralProcessesAddsUpToOneRun) {
    const SpinEvaluator ev(SmallMachine(false));
    const uint64_t spins = 5 * SpinEvaluator::kBlock + 7;
    const SimulationResult whole = ev.Simulate(spins, 9, 2);
    SimulationResult sum = ev.Simulate(spins, 9, 2, 0, 3);
    for (int rank = 1; rank < 3; ++rank) {
        const SimulationResult part = ev.Simulate(spins, 9, 1, rank, 3);
        for (size_t s = 0; s < sum.segments.size(); ++s)
            sum.segments[s].Merge(RtpTally::Deserialize(part.segments[s].Serialize().data()));
    }
    ASSERT_EQ(sum.segments.size(), whole.segments.size());
    for (size_t s = 0; s < sum.segments.size(); ++s) EXPECT_EQ(sum.segments[s].Serialize(), whole.segments[s].Serialize());
}

// The mini jackpot on three A (the AAA window, 1 in 12 spins, free ones too): paid at its start
// amount, and in the long run with every coin it grows per spin.
TEST(RtpCalculatorTest, JackpotsArePricedAtStartAndWithTheirGrowth) {
    RtpMachine m = HandMachine();
    m.search.jackpots.useMiniJacPot = true;
    m.search.jackpots.miniJackPotCount = 3;
    m.search.jackpots.jp_symbol_id = A;
    m.miniStart = 50;
    m.miniGrowth = 2;
    const RtpCalculator calc(m);
    const double spinsPerPaidSpin = 1 / 0.75;
    for (const RtpFigures& f : {calc.Exact(), calc.Exhaustive(1)}) {
        SCOPED_TRACE(f.mode);
        EXPECT_NEAR(f.jackpotRate[1], 1.0 / 12, 1e-12);
        EXPECT_NEAR(f.jackpotShare, 100 * 50.0 / 12 * spinsPerPaidSpin, 1e-9);
        EXPECT_NEAR(f.jackpotLongRunShare, 100 * (50.0 / 12 + 2) * spinsPerPaidSpin, 1e-9);
        EXPECT_NEAR(f.rtp, 1000.0 / 12 / 0.75, 1e-9); // jackpots stay out of the return
    }
}

TEST(RtpCalculatorTest, FreeSpinsThatNeverEndAreReportedAsSuch) {
    RtpMachine m = HandMachine();
    m.payTable[1].freeSpins = 8; // BBB: 8 free spins at p = 1/8, one per spin on average
    m.search.payTable = m.payTable;
    const RtpFigures f = RtpCalculator(m).Exact();
    EXPECT_TRUE(std::isinf(f.rtp));
    EXPECT_NE(f.note.find("never end"), std::string::npos);
}

} // namespace
} // namespace Vexo
