#include "wins/PayoutStatistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "wins/RtpCalculator.h"
#include "platform/Log.h"
#include "wins/WinMachine.h"

namespace Vexo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::MachineOptions;

constexpr int A = 0, B = 1, C = 2, W = 3, S = 4, X = -1;

// The calculator on a built machine scene; the log is kept for the tests to read.
class PayoutStatisticsTest : public Testing::WinMachineTest {
protected:
    void SetUp() override {
        previous_ = Log::SetSink([this](LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { Log::SetSink(previous_); }

    // Builds the machine with these strips, one per reel.
    void BuildWithStrips(MachineOptions o, std::vector<std::vector<int>> strips) {
        o.reels = static_cast<int>(strips.size());
        onBuild = [this, strips] {
            for (size_t r = 0; r < strips.size(); ++r) reels[r]->symbOrder = strips[r];
        };
        Build(o);
    }

    std::string Logged(const std::string& start) const {
        for (const std::string& line : logged)
            if (line.rfind(start, 0) == 0) return line;
        return "(no line starting with \"" + start + "\")";
    }

    void CheckPayTable(std::vector<PayLine> rows, double sumFree);
    void CheckSimulation(int scatterFreeSpins, double sumBets);

    std::vector<std::string> logged;

private:
    Log::Sink previous_;
};

TEST_F(PayoutStatisticsTest, ProbabilityTableListsEachReelsSymbolShares) {
    MachineOptions o;
    o.symbols = 4;
    o.payTable = {PayLine({A, A, A}, 5, 0)};
    o.lines = {{1, 1, 1}};
    // Ten entries holding symbol 2 three times.
    BuildWithStrips(o, {{2, 0, 2, 1, 0, 2, 0, 1, 0, 3}, {0, 1}, {0, 1, 2, 3}});
    const PayoutStatistics stats(*slot);
    const PayoutStatistics::Table t = stats.CreatePropabilityTable();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_THAT(t[0], ElementsAre("reel / icon", "0", "1", "2", "3")); // symbols without sprites: their ids
    EXPECT_THAT(t[1], ElementsAre("reel #1", "0.4", "0.2", "0.3", "0.1"));
    EXPECT_THAT(t[2], ElementsAre("reel #2", "0.5", "0.5", "0", "0"));
    EXPECT_THAT(stats.GetIconNames(true), ElementsAre("any", "0", "1", "2", "3"));
}

TEST_F(PayoutStatisticsTest, RowProbabilityIsTheProductOverTheReelsItNames) {
    MachineOptions o;
    o.symbols = 3;
    o.lines = {{1, 1, 1, 1, 1}};
    BuildWithStrips(o, {{A, B}, {A, A, B, C}, {A, C, C, C, B}, {B}, {C, C}});
    const double p = 0.5 * 0.5 * 0.2;
    EXPECT_NEAR(PayLine({A, A, A, X, X}, 4, 0).GetProbability(slot), p, 1e-8); // shares are floats
    EXPECT_NEAR(PayLine({A, A, A, X, X}, 4, 0).GetPayOutProb(slot), p * 100 * 4, 1e-5);
    EXPECT_DOUBLE_EQ(PayLine({A, A, A, A, X}, 4, 0).GetProbability(slot), 0); // reel 4 holds no A
    EXPECT_EQ(PayLine({A, A, A}, 4, 0).GetProbability(nullptr), 0);
    PayLine shortRow;
    shortRow.line = {A, A, A};
    EXPECT_EQ(shortRow.GetProbability(slot), 0);
}

// (A, A, A) pays 8 at p = 1/16; (B, B, B) wins 3 free spins at p = 1/8.
void PayoutStatisticsTest::CheckPayTable(std::vector<PayLine> rows, double sumFree) {
    MachineOptions o;
    o.symbols = 3;
    o.lines = {{1, 1, 1}};
    o.payTable = rows;
    BuildWithStrips(o, {{A, B}, {A, B}, {A, B, B, C}});
    float sum = -1, withFree = -1;
    const PayoutStatistics::Table t = PayoutStatistics(*slot).CreatePayTable(sum, withFree);
    EXPECT_NEAR(sum, 50, 1e-4);
    EXPECT_NEAR(withFree, sumFree, 1e-4);
    ASSERT_EQ(t.size(), rows.size() + 1);
    EXPECT_THAT(t[0], ElementsAre("PayLine / reel", "reel #1", "reel #2", "reel #3", "Payout", "Payout, %"));
    // The test's symbols have no sprites: their names show as "failed".
    EXPECT_THAT(t[1], ElementsAre("Payline #1", "failed", "failed", "failed", "8", "50.000000"));
    EXPECT_EQ(Logged("sum (without free spins) % = "), "sum (without free spins) % = 50");
    EXPECT_THAT(Logged("sum (with free spins) % = "), HasSubstr(std::to_string(static_cast<int>(sumFree))));
}

TEST_F(PayoutStatisticsTest, PayTableSumsAreEqualWithoutFreeSpinRows) { CheckPayTable({PayLine({A, A, A}, 8, 0)}, 50); }

TEST_F(PayoutStatisticsTest, PayTableSumWithFreeSpinsCountsEachAsOneAverageSpin) {
    CheckPayTable({PayLine({A, A, A}, 8, 0), PayLine({B, B, B}, 0, 3)}, 50 * (1 + 0.125 * 3));
}

TEST(PayoutStatisticsTableTest, SetRowWritesOnlyWhatFits) {
    PayoutStatistics::Table t(2, std::vector<std::string>(3, "."));
    PayoutStatistics::SetRow(t, std::vector<std::string>{"a", "b", "c", "d"}, 1, 0);
    PayoutStatistics::SetRow(t, std::vector<float>{0.25f, 1.0f / 3}, 0, 1);
    PayoutStatistics::SetRow(t, std::vector<std::string>{"x"}, 0, 2);  // no such row
    PayoutStatistics::SetRow(t, std::vector<std::string>{}, 0, 0);     // nothing to write
    EXPECT_THAT(t[0], ElementsAre(".", "a", "b"));
    EXPECT_THAT(t[1], ElementsAre("0.25", "0.33333334", "."));
}

TEST(PayoutStatisticsTableTest, ElapsedTimeReadsHoursMinutesSecondsHundredths) {
    EXPECT_EQ(PayoutStatistics::ElapsedText(0), "00:00:00.00");
    EXPECT_EQ(PayoutStatistics::ElapsedText(3725.456), "01:02:05.45");
}

// Every combination streamed through the scene's win search must give the calculator's figure:
// a strip longer than a byte can count, a wild, a scatter paying coins and free spins, a pay
// multiplier, and lines on different rows.
TEST_F(PayoutStatisticsTest, EveryCombinationThroughTheWinSearchGivesTheExactReturn) {
    MachineOptions o;
    o.symbols = 5;
    o.useWild = true;
    o.wild_id = W;
    o.useScatter = true;
    o.scatter_id = S;
    o.payTable = {PayLine({A, A, A}, 20, 0), PayLine({B, B, B}, 10, 0), PayLine({C, C, X}, 2, 1)};
    o.payTable[1].payMult = 2;
    ScatterPay three;
    three.scattersCount = 3;
    three.pay = 5;
    three.payMult = 3;
    o.scatterPayTable = {three};
    o.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    std::vector<int> longStrip;
    for (int i = 0; i < 300; ++i) longStrip.push_back((i * 7 + i / 5) % 5);
    const std::vector<std::vector<int>> strips{longStrip, {C, A, W, B, S, A}, {A, C, B, S, W, C, C}};
    BuildWithStrips(o, strips);

    PayoutStatistics stats(*slot);
    stats.CreatTripleCombos();
    EXPECT_EQ(stats.TripleCombosCount(), 300u * 6 * 7);
    EXPECT_EQ(Logged("tripleCombos.Count "), "tripleCombos.Count 12600");
    EXPECT_THAT(Logged("CreatTripleCombos - elapsed time: "), testing::MatchesRegex(".*[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9]"));
    stats.CalcWin();

    RtpMachine m;
    m.symbolNames = {"a", "b", "c", "w", "s"};
    m.strips = strips;
    m.rows = {3, 3, 3};
    m.lines = o.lines;
    m.payTable = o.payTable;
    m.search.payTable = slot->payTableFull;
    m.search.scatterPayTable = o.scatterPayTable;
    m.search.scatter.useScatter = true;
    m.search.scatter.scatter_id = S;
    m.lineBet = 1;
    const RtpFigures exact = RtpCalculator(m).Exact();
    const PayoutStatistics::Result& r = stats.LastCalc();
    EXPECT_EQ(r.calcs, 12600u);
    EXPECT_NEAR(r.payoutPercent, exact.rtpBase, 1e-9);
    EXPECT_NEAR(r.payoutWithFreeSpinsPercent, exact.rtp, 1e-9);
    EXPECT_NEAR(static_cast<double>(r.wins) / r.calcs, exact.hitFrequency, 1e-12);
    EXPECT_EQ(Logged("lines count: "), "lines count: 5");
    EXPECT_THAT(Logged("calcs: "), HasSubstr("calcs: 12600 ; wins: " + std::to_string(r.wins) + " ;payout %: "));
}

// Every window shows nine scatters and three S on every line: each spin pays the same, so the
// simulation's figures are known. Line and scatter coins both pay x the line bet and x the
// scatter's multiplier; won free spins (line or scatter) are played without a stake.
void PayoutStatisticsTest::CheckSimulation(int scatterFreeSpins, double sumBets) {
    MachineOptions o;
    o.symbols = 5;
    o.useScatter = true;
    o.scatter_id = S;
    o.payTable = {PayLine({S, S, S}, 2, 0)};
    ScatterPay nine;
    nine.scattersCount = 9;
    nine.pay = 4;
    nine.payMult = 3;
    nine.freeSpins = scatterFreeSpins;
    o.scatterPayTable = {nine};
    o.lines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    BuildWithStrips(o, {{S}, {S, S}, {S}});
    PayoutStatistics stats(*slot);
    stats.CreatTripleCombos();
    stats.TestWin();
    const PayoutStatistics::Result& r = stats.LastTest();
    const double perSpin = 0.004 * (5 * 2 + 4) * 3;
    EXPECT_EQ(r.calcs, 10000u);
    EXPECT_EQ(r.wins, 10000u);
    EXPECT_NEAR(r.payout, 10000 * perSpin, 1e-6);
    EXPECT_NEAR(r.sumBets, sumBets, 1e-9);
    EXPECT_EQ(Logged("totalBet: "), "totalBet: 0.02");
    EXPECT_THAT(Logged("calcs: 10000"), HasSubstr(" ; sumBets: "));
    EXPECT_THAT(logged, Contains(HasSubstr("TestWin - elapsed time: ")));

    stats.CalcWin();
    EXPECT_NEAR(stats.LastCalc().payoutPercent, 100.0 * (5 * 2 + 4) * 3 / 5, 1e-9);
    EXPECT_EQ(std::isinf(stats.LastCalc().payoutWithFreeSpinsPercent), scatterFreeSpins > 0);
}

// Every window shows nine scatters and three S on every line: each spin pays the same, so the
// simulation's figures are known. Line and scatter coins both pay x the line bet and x the
// scatter's multiplier.
TEST_F(PayoutStatisticsTest, SimulationPaysLineAndScatterCoinsAsTheGameDoes) { CheckSimulation(0, 10000 * 0.004 * 5); }

// A scatter free spin on every spin: only the first spin is staked.
TEST_F(PayoutStatisticsTest, SimulationPlaysScatterFreeSpinsWithoutAStake) { CheckSimulation(1, 0.004 * 5); }

} // namespace
} // namespace Vexo
