#include "wins/SearchWinCalc.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/PayTableBuilder.h"

namespace Vexo {
namespace {

constexpr int A = 0, B = 1, C = 2, W = 3, S = 4, X = -1;

// Five reels of three rows; ids reel by reel, top row first.
using Window = std::vector<int>;
Window Rows(std::vector<int> top, std::vector<int> middle, std::vector<int> bottom) {
    Window w;
    for (size_t r = 0; r < top.size(); ++r) {
        w.push_back(top[r]);
        w.push_back(middle[r]);
        w.push_back(bottom[r]);
    }
    return w;
}

WinSearchSettings Settings(std::vector<PayLine> rows) {
    WinSearchSettings s;
    s.payTable = std::move(rows);
    s.scatter.scatter_id = S;
    return s;
}

// The three straight lines of a 5 x 3 machine: middle, top, bottom.
const std::vector<std::vector<int>> kStraight{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};

SearchWinCalc Calc(WinSearchSettings settings, std::vector<std::vector<int>> lines = kStraight) {
    return SearchWinCalc(WinTable(std::move(settings)), {3, 3, 3, 3, 3}, lines);
}

TEST(WinTableTest, LinesMatchRowsExactlyFromTheLeftWithAnyAfter) {
    SearchWinCalc calc = Calc(Settings({PayLine({A, A, A}, 10, 0), PayLine({B, B, B, B}, 40, 0)}));
    calc.Search(Rows({A, A, A, C, C},   // top: three A from the left
                     {B, B, B, B, A},   // middle: four B
                     {C, A, A, A, A})); // bottom: A not from the first reel
    const auto& wins = calc.lineWins();
    ASSERT_TRUE(wins[0] && wins[1]);
    EXPECT_EQ(*wins[0], WinDataCalc(4, 0, 40, 1)); // middle line: four matched positions
    EXPECT_EQ(*wins[1], WinDataCalc(3, 0, 10, 1));
    EXPECT_FALSE(wins[2]);
    EXPECT_EQ(calc.GetWinLinesCountCalc(), 2);
    EXPECT_EQ(calc.GetLineWinCoinsCalc(), 50);
}

TEST(WinTableTest, BestRowRuleIsOrderDependent) {
    const std::vector<int> line{A, A, A, B, C};
    // A later row with fewer coins but more free spins takes over...
    std::vector<PayLine> rows{PayLine({A, A, A}, 10, 0), PayLine({A, A}, 5, 3)};
    EXPECT_EQ(WinTable(Settings(rows)).FindLineRow(line), 1);
    // ...an equal one does not, and neither does a poorer one after a richer one.
    rows = {PayLine({A, A, A}, 10, 0), PayLine({A, X, A}, 10, 0), PayLine({A}, 1, 0)};
    EXPECT_EQ(WinTable(Settings(rows)).FindLineRow(line), 0);
    // A row of "any" matches everything and names no tile.
    rows = {PayLine({}, 1, 0)};
    EXPECT_EQ(WinTable(Settings(rows)).FindLineRow(std::vector<int>{X, X, X, X, X}), 0);
    EXPECT_EQ(WinTable::MatchedPositions(rows[0], 5), 0);
}

TEST(WinTableTest, RowShorterThanTheLineNeverMatches) {
    PayLine shortRow;
    shortRow.line = {A, A, A}; // bypasses the normalisation to five entries
    shortRow.pay = 10;
    const WinTable table(Settings({shortRow}));
    EXPECT_EQ(table.FindLineRow(std::vector<int>{A, A, A, A, A}), -1);
    EXPECT_EQ(table.FindLineRow(std::vector<int>{A, A, A}), 0);
}

TEST(WinTableTest, WildsPayThroughTheFullTableOnly) {
    WildRules rules;
    rules.useWild = true;
    rules.wild_id = W;
    rules.reelsCount = 5;
    rules.useWildSubstitute = {true, true, true, false, false};
    std::vector<PayLine> configured{PayLine({A, A, A}, 10, 0), PayLine({B, B, B}, 20, 0)};

    struct Case {
        std::vector<int> line;
        bool wildFirst;
        int pay; // 0: no win
    };
    const Case cases[] = {
        {{A, W, A, C, C}, false, 10},
        {{A, W, W, C, C}, false, 10},
        {{W, A, A, C, C}, false, 0},  // the leading symbol keeps its place...
        {{W, A, A, C, C}, true, 10},  // ...unless the machine lets a wild lead
        {{W, W, B, C, C}, true, 20},
        {{W, W, W, C, C}, true, 0},   // all wilds says no symbol
        {{B, W, A, C, C}, false, 0},  // a wild joins one symbol's row only
    };
    for (const Case& c : cases) {
        rules.useWildInFirstPosition = c.wildFirst;
        std::vector<PayLine> rows = configured;
        const WinTable table(Settings(PayTableBuilder::CreateFullPaytable(rows, rules)));
        const int r = table.FindLineRow(c.line);
        EXPECT_EQ(r < 0 ? 0 : table.payTable()[r].pay, c.pay) << "line " << c.line[0] << c.line[1] << c.line[2]
                                                                << " wildFirst " << c.wildFirst;
    }
}

TEST(WinTableTest, ScatterRowNeedsTheExactCountAndTheLastRowWins) {
    WinSearchSettings s = Settings({});
    s.scatter.useScatter = true;
    s.scatterPayTable = {{3, 2, 5, 1, 1, {}}, {4, 10, 0, 2, 1, {}}, {5, 50, 0, 1, 1, {}}, {3, 7, 0, 1, 1, {}},
                         {0, 99, 0, 1, 1, {}}};
    SearchWinCalc calc = Calc(s);

    calc.Search(Rows({S, A, A, A, S}, {A, B, S, A, A}, {B, B, B, B, B})); // three anywhere
    ASSERT_TRUE(calc.scatterWinCalc());
    EXPECT_EQ(*calc.scatterWinCalc(), WinDataCalc(3, 0, 7, 1));
    EXPECT_EQ(calc.GetScatterWinCoinsCalc(), 7);

    calc.Search(Rows({S, S, S, A, S}, {A, S, S, A, A}, {B, B, B, B, B})); // six: no row for six
    EXPECT_FALSE(calc.scatterWinCalc());
    EXPECT_EQ(calc.GetScatterWinCoinsCalc(), 0);
    EXPECT_EQ(calc.GetScatterPayMultiplierCalc(), 1);

    calc.Search(Rows({A, A, A, A, A}, {A, B, A, A, A}, {B, B, B, B, B})); // none: the count-0 row never pays
    EXPECT_FALSE(calc.scatterWinCalc());

    s.scatter.useScatter = false;
    EXPECT_EQ(WinTable(s).FindScatterRow(3), -1);
}

TEST(WinTableTest, JackPotCountsOneSymbolAnywhere) {
    WinSearchSettings s = Settings({});
    s.jackpots.useMiniJacPot = s.jackpots.useMaxiJacPot = s.jackpots.useMegaJacPot = true; // 7 / 9 / 10
    const WinTable table(s);
    int chosen = -1;

    // Seven of id 4 and seven of id 2 (4 seen first), one 0.
    const Window tie{4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 0};
    EXPECT_EQ(table.FindJackPot(tie, &chosen), JackPotType::Mini);
    EXPECT_EQ(chosen, 4);

    const Window ten{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, X, X, X};
    EXPECT_EQ(table.FindJackPot(ten, &chosen), JackPotType::Mega);
    EXPECT_EQ(chosen, 1);

    WinSearchSettings fixed = s;
    fixed.jackpots.jp_symbol_id = 3; // not on the window
    EXPECT_EQ(WinTable(fixed).FindJackPot(ten, &chosen), JackPotType::None);
    EXPECT_EQ(chosen, -1);
    fixed.jackpots.jp_symbol_id = 2; // on it twice
    EXPECT_EQ(WinTable(fixed).FindJackPot(ten), JackPotType::None);

    WinSearchSettings noMega = s;
    noMega.jackpots.megaJackPotCount = 0; // never awarded; maxi still is
    EXPECT_EQ(WinTable(noMega).FindJackPot(ten), JackPotType::Maxi);

    WinSearchSettings none = Settings({});
    EXPECT_EQ(WinTable(none).FindJackPot(ten, &chosen), JackPotType::None);
    EXPECT_EQ(chosen, -1);
}

TEST(WinTotalsTest, MultipliersFollowTheGameRules) {
    WinTotals t;
    t.AddLine(10, 0, 3, 0);  // freeSpinsMult 0 counts as 1
    t.AddLine(5, 2, 1, 2);
    t.AddScatter(4, 3, 0, 1); // payMult 0 and freeSpinsMult 1 count as 1
    EXPECT_EQ(t.coins, 19);
    EXPECT_EQ(t.spins, 5);
    EXPECT_EQ(t.payMult, 3);
    EXPECT_EQ(t.freeSpinsMult, 2);
    EXPECT_EQ(t.lines, 2);

    // Two lines with multiplier 2 each double the whole win twice.
    WinTotals two;
    two.AddLine(10, 0, 2, 1);
    two.AddLine(10, 0, 2, 1);
    EXPECT_EQ(two.payMult, 4);
}

TEST(WinTotalsTest, TotalsOfManyLinesSaturateInsteadOfWrapping) {
    WinTotals t;
    for (int i = 0; i < 243; ++i) t.AddLine(1 << 30, 0, 2, 1);
    EXPECT_EQ(t.coins, 243LL << 30);
    EXPECT_EQ(t.payMult, INT64_MAX); // 2^243
    EXPECT_EQ(SaturateToInt(t.coins), INT32_MAX);
    EXPECT_EQ(SaturatingMul(SaturatingMul(t.coins, t.payMult), 500), INT64_MAX);
    EXPECT_EQ(SaturatingMul(-3, INT64_MAX), INT64_MIN);
}

TEST(SearchWinCalcTest, AllPossibleLinesOfFiveByThreeAre243InOdometerOrder) {
    const auto lines = SearchWinCalc::AllPossibleLines({3, 3, 3, 3, 3});
    ASSERT_EQ(lines.size(), 243u);
    EXPECT_EQ(lines[0], (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(lines[1], (std::vector<int>{0, 0, 0, 0, 1})); // only the last reel differs
    EXPECT_EQ(lines[3], (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(lines[242], (std::vector<int>{2, 2, 2, 2, 2}));
    std::set<std::vector<int>> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), 243u);

    // Reels of unequal height, and a reel without rows.
    EXPECT_EQ(SearchWinCalc::CreateRCCombos({2, 0, 3}).size(), 6u);
    EXPECT_EQ(SearchWinCalc::CreateRCCombos({2, 0, 3})[1], (std::vector<int>{1, 0, 2}));
}

TEST(SearchWinCalcTest, CalcGettersSumTheWinningLines) {
    PayLine a({A, A, A}, 10, 1);
    a.payMult = 3;
    PayLine b({B, B, B}, 20, 0);
    b.payMult = 0; // counts as 1
    SearchWinCalc calc = Calc(Settings({a, b}));
    calc.Search(Rows({A, A, A, A, A}, {B, B, B, C, C}, {A, A, A, C, C}));
    EXPECT_EQ(calc.GetWinLinesCountCalc(), 3);
    EXPECT_EQ(calc.GetLineWinCoinsCalc(), 40);
    EXPECT_EQ(calc.GetLineWinSpinsCalc(), 2);
    EXPECT_EQ(calc.GetLinePayMultiplierCalc(), 9);

    calc.Search(Rows({C, C, C, C, C}, {C, C, C, C, C}, {C, C, C, C, C}));
    EXPECT_EQ(calc.GetWinLinesCountCalc(), 0);
    EXPECT_EQ(calc.GetLineWinCoinsCalc(), 0);
    EXPECT_EQ(calc.GetLinePayMultiplierCalc(), 1);
    for (const auto& w : calc.lineWins()) EXPECT_FALSE(w);
}

// The lead-symbol index must choose exactly what walking every row chooses.
TEST(WinTableTest, IndexedSearchAgreesWithTheFullWalkOnRandomTables) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> symbol(0, 5), entry(-2, 5), amount(0, 6);
    for (int round = 0; round < 20; ++round) {
        std::vector<PayLine> rows;
        for (int r = 0; r < 60; ++r) {
            std::vector<int> line;
            for (int i = 0; i < 5; ++i) line.push_back(entry(rng) < 0 ? X : symbol(rng));
            rows.emplace_back(line, amount(rng), amount(rng) / 3);
        }
        const WinTable table(Settings(rows));
        for (int n = 0; n < 500; ++n) {
            std::vector<int> ids;
            for (int i = 0; i < 5; ++i) ids.push_back(entry(rng) == -2 ? X : symbol(rng) + (n % 50 == 0 ? 10 : 0));
            ASSERT_EQ(table.FindLineRow(ids), WinTable::FindLineRowIn(rows, ids));
        }
    }
}

} // namespace
} // namespace Vexo
