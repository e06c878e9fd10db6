/*
 * Checks the expansion of a configured pay table into the full one. The tests hand
 * CreateFullPaytable a table and a WildRules, then compare the symbol ids of the returned rows in
 * exact order. The call has two effects: it cuts the caller's own rows to the reel count, and it
 * returns a list in which each row is followed by its wild variants.
 */
#include "core/PayTableBuilder.h"

#include <gtest/gtest.h>

namespace Vexo {
namespace {

constexpr int A = 0, B = 1, W = 2, S = 3, X = -1;

// A, B take the wild; the wild and the scatter do not.
WildRules Rules(bool useWild, int reels, bool wildFirst = false) {
    WildRules rules;
    rules.useWild = useWild;
    rules.wild_id = W;
    rules.useWildInFirstPosition = wildFirst;
    rules.reelsCount = reels;
    rules.useWildSubstitute = {true, true, false, false};
    return rules;
}

std::vector<std::vector<int>> Lines(const std::vector<PayLine>& rows) {
    std::vector<std::vector<int>> lines;
    for (const PayLine& row : rows) lines.push_back(row.line);
    return lines;
}

TEST(PayTableBuilderTest, ConfiguredRowsAreCutToTheReelsInPlace) {
    std::vector<PayLine> table{PayLine({A, A, A, B, B}, 10, 0)};
    // Three reels leave entries 3 and 4 without a reel, so both B's turn into X, in the caller's
    // table as well as in the result.
    const auto full = PayTableBuilder::CreateFullPaytable(table, Rules(false, 3));
    EXPECT_EQ(table[0].line, (std::vector<int>{A, A, A, X, X}));
    EXPECT_EQ(Lines(full), (std::vector<std::vector<int>>{{A, A, A, X, X}}));
}

TEST(PayTableBuilderTest, WithoutWildTheFullTableIsTheConfiguredOne) {
    std::vector<PayLine> table{PayLine({A, A, A}, 10, 0), PayLine({B, B, B}, 20, 0), PayLine({A, A}, 2, 0)};
    // Rules still marks A and B as substitutable, so useWild alone suppresses the variants; the
    // shorter {A, A} row also keeps its place.
    const auto full = PayTableBuilder::CreateFullPaytable(table, Rules(false, 5));
    EXPECT_EQ(Lines(full), Lines(table));
}

TEST(PayTableBuilderTest, EachRowIsFollowedByItsVariantsThatPayLikeIt) {
    PayLine a({A, A, A}, 10, 2);
    a.payMult = 3;
    a.freeSpinsMult = 4;
    a.LineEvent = {"mod_line_event_FreeSpin_x3"};
    std::vector<PayLine> table{a, PayLine({S, S, S}, 50, 0), PayLine({B, B}, 5, 0)};
    const auto full = PayTableBuilder::CreateFullPaytable(table, Rules(true, 3));

    // With the first position closed, n substitutable symbols give 2^(n-1) - 1 variants: three for
    // {A, A, A}, one for {B, B}.
    EXPECT_EQ(Lines(full), (std::vector<std::vector<int>>{{A, A, A, X, X},
                                                          {A, A, W, X, X},
                                                          {A, W, A, X, X},
                                                          {A, W, W, X, X},
                                                          {S, S, S, X, X}, // the scatter takes no wild
                                                          {B, B, X, X, X},
                                                          {B, W, X, X, X}}));
    // Indices 1 to 3 are the variants of row a, which itself sits at 0.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(full[i].pay, 10);
        EXPECT_EQ(full[i].freeSpins, 2);
        EXPECT_EQ(full[i].payMult, 3);
        EXPECT_EQ(full[i].freeSpinsMult, 4);
        EXPECT_EQ(full[i].LineEvent, a.LineEvent);
    }
}

TEST(PayTableBuilderTest, WildInFirstPositionAddsLeadingWildsButNeverAnAllWildRow) {
    std::vector<PayLine> table{PayLine({A, A, A}, 10, 0)};
    const auto full = PayTableBuilder::CreateFullPaytable(table, Rules(true, 5, true));
    // Three open positions give eight mixes; the plain row comes first and the all-wild one is
    // left out, so seven rows remain.
    EXPECT_EQ(Lines(full), (std::vector<std::vector<int>>{{A, A, A, X, X},
                                                          {A, A, W, X, X},
                                                          {A, W, A, X, X},
                                                          {A, W, W, X, X},
                                                          {W, A, A, X, X},
                                                          {W, A, W, X, X},
                                                          {W, W, A, X, X}}));
    EXPECT_TRUE(full[0].useWildInFirstPosition);
}

} // namespace
} // namespace Vexo
