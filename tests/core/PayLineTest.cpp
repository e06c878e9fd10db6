/*
 * Checks how a pay row is brought to five entries, how wild variants are derived from it, and how
 * rows are named and compared. The tests build rows by hand, give them a WildRules from Rules, and
 * read the result through Lines, which reduces rows to their symbol ids. The comparisons are
 * exact, so the order of the variants counts too.
 */
#include "core/PayLine.h"

#include <gtest/gtest.h>

namespace Vexo {
namespace {

// X fills the places a row leaves open; the other ids double as indices into useWildSubstitute.
constexpr int A = 0, B = 1, W = 2, X = -1;

// Three symbols: A and B take the wild, the wild itself does not.
WildRules Rules(bool wildFirst, int reels = 5) {
    WildRules rules;
    rules.useWild = true;
    rules.wild_id = W;
    rules.useWildInFirstPosition = wildFirst;
    rules.reelsCount = reels;
    rules.useWildSubstitute = {true, true, false};
    return rules;
}

std::vector<std::vector<int>> Lines(const std::vector<PayLine>& rows) {
    std::vector<std::vector<int>> lines;
    for (const PayLine& row : rows) lines.push_back(row.line);
    return lines;
}

TEST(PayLineTest, RowsAlwaysHoldFiveEntries) {
    EXPECT_EQ(PayLine().line, (std::vector<int>{X, X, X, X, X}));
    EXPECT_EQ(PayLine({A, B}, 5, 1).line, (std::vector<int>{A, B, X, X, X}));
    PayLine tooLong({A, A, A, A, A, B}, 0, 0);
    EXPECT_EQ(tooLong.line, (std::vector<int>{A, A, A, A, A}));

    // On a three-reel machine the entries past the last reel become "any".
    PayLine row({A, A, A, B, B}, 10, 0);
    row.ClampLine(3);
    EXPECT_EQ(row.line, (std::vector<int>{A, A, A, X, X}));
}

TEST(PayLineTest, WildVariantsFillTheSubstitutablePositionsInCountingOrder) {
    PayLine row({A, A, A}, 10, 0);
    // Positions 1 and 2 act as two binary digits, the last one lowest: 01 gives {A, A, W}, 10
    // gives {A, W, A}, 11 gives {A, W, W}. 00 would be the row itself and is not returned.
    EXPECT_EQ(Lines(row.GetWildLines(Rules(false))),
              (std::vector<std::vector<int>>{{A, A, W, X, X}, {A, W, A, X, X}, {A, W, W, X, X}}));

    // With a wild allowed in front, any mix except all wilds.
    PayLine front({A, A, A}, 10, 0);
    EXPECT_EQ(Lines(front.GetWildLines(Rules(true))),
              (std::vector<std::vector<int>>{{A, A, W, X, X}, {A, W, A, X, X}, {A, W, W, X, X},
                                             {W, A, A, X, X}, {W, A, W, X, X}, {W, W, A, X, X}}));
    EXPECT_TRUE(front.useWildInFirstPosition);
}

TEST(PayLineTest, WildAlreadyInFrontLeavesTheNextSymbolLeading) {
    PayLine row({W, A, A}, 10, 0);
    // The wild keeps position 0 and the A behind it leads, so with no wild allowed in front only
    // position 2 is left to vary.
    EXPECT_EQ(row.GetPositionsForWild(W, Rules(false)), (std::vector<int>{2}));
    EXPECT_EQ(Lines(row.GetWildLines(Rules(false))), (std::vector<std::vector<int>>{{W, A, W, X, X}}));
}

TEST(PayLineTest, NoVariantsWithoutWildOrSubstitutableSymbols) {
    PayLine row({A, A, A}, 10, 0);
    WildRules off = Rules(false);
    off.useWild = false;
    EXPECT_TRUE(row.GetWildLines(off).empty());

    WildRules none = Rules(true);
    none.useWildSubstitute = {false, false, false};
    EXPECT_TRUE(row.GetWildLines(none).empty());

    // Symbols beyond the machine's reels never take a wild.
    PayLine shortMachine({A, A, A, A, A}, 10, 0);
    // Two reels leave position 1 as the single candidate; the entries behind it stay A, as
    // GetWildLines does not cut the row.
    EXPECT_EQ(Lines(shortMachine.GetWildLines(Rules(false, 2))), (std::vector<std::vector<int>>{{A, W, A, A, A}}));
}

TEST(PayLineTest, VariantsPayExactlyAsTheirRow) {
    PayLine row({A, B, B}, 25, 3);
    row.payMult = 2;
    row.freeSpinsMult = 3;
    row.LineEvent = {"mod_line_event_FreeSpin_x3"};
    const std::vector<PayLine> variants = row.GetWildLines(Rules(false));
    ASSERT_EQ(variants.size(), 3u);
    for (const PayLine& v : variants) {
        EXPECT_EQ(v.pay, 25);
        EXPECT_EQ(v.freeSpins, 3);
        EXPECT_EQ(v.payMult, 2);
        EXPECT_EQ(v.freeSpinsMult, 3);
        EXPECT_EQ(v.LineEvent, row.LineEvent);
        EXPECT_FALSE(v.IsEqual(row, 3));
    }
}

TEST(PayLineTest, NamesShowAnyAndFailedEntries) {
    PayLine row({A, X, 7}, 0, 0);
    // Id 7 lies past the two names and reads "failed"; the fourth entry was padded by the
    // constructor and reads "any".
    EXPECT_EQ(row.Names({"cherry", "lemon"}, 4), (std::vector<std::string>{"cherry", "any", "failed", "any"}));
}

TEST(PayLineTest, PayTableRebuildNormalisesEveryRow) {
    PayTable table;
    table.reelsCount = 3;
    PayLine shortRow;
    // Assigning the field directly goes around the constructor's padding and leaves a one-entry
    // row for Rebuild to fill.
    shortRow.line = {A};
    table.payLines = {shortRow};
    table.Rebuild();
    EXPECT_EQ(table.payLines[0].line, (std::vector<int>{A, X, X, X, X}));
    EXPECT_TRUE(PayLine::ContainEqualLine(table.payLines, PayLine({A}, 0, 0), 3));
}

} // namespace
} // namespace Vexo
