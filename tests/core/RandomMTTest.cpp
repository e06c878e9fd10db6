/*
 * Checks that a seed fixes the whole sequence and that range draws stay within inclusive bounds,
 * comparing sequences taken with Draw, which advances the generator it is given.
 */
#include "core/RandomMT.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace Vexo {
namespace {

std::vector<uint32_t> Draw(RandomMT& mt, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(mt.RandomInt());
    return out;
}

TEST(RandomMTTest, SameSeedSameSequenceAcrossManyReloads) {
    // Bit zero is set on each seed, so 12346 acts as 12347 and differs from 12345; 12344 would
    // repeat the sequence of 12345.
    RandomMT a(12345), b(12345), other(12346);
    const std::vector<uint32_t> first = Draw(a, 2000); // past three state reloads
    EXPECT_EQ(first, Draw(b, 2000));
    EXPECT_NE(first, Draw(other, 2000));
    EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end()).size(), first.size()) << "no short cycle";
    a.SeedMT(12345);
    EXPECT_EQ(Draw(a, 2000), first) << "reseeding restarts the sequence";

    RandomMT standard, explicitDefault(RandomMT::DEFAULT_SEED);
    // seedValue reports 0 for a generator built without a seed, though it runs the DEFAULT_SEED
    // sequence.
    EXPECT_EQ(standard.seedValue(), 0u);
    EXPECT_EQ(Draw(standard, 700), Draw(explicitDefault, 700));
}

TEST(RandomMTTest, OnlyTheLow32BitsWithBitZeroSetSeed) {
    // 4 | 1 is 5, and 2^40 + 5 keeps only 5 in its low 32 bits, so all three start alike.
    RandomMT even(4), odd(5), wide((uint64_t{1} << 40) | 5);
    const std::vector<uint32_t> seq = Draw(odd, 50);
    EXPECT_EQ(Draw(even, 50), seq);
    EXPECT_EQ(Draw(wide, 50), seq);
}

TEST(RandomMTTest, RangeIsInclusiveAtBothEndsAndCoversIt) {
    RandomMT mt(99);
    std::vector<int> hits(10, 0);
    for (int i = 0; i < 20000; ++i) {
        const int v = mt.RandomRange(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++hits[static_cast<size_t>(v)];
    }
    // Ten values share 20000 draws, 2000 each; the standard deviation is about 42, so 300 leaves
    // roughly seven of them.
    for (int h : hits) EXPECT_NEAR(h, 2000, 300);
    for (int i = 0; i < 1000; ++i) {
        const int v = mt.RandomRange(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
    }
    EXPECT_EQ(mt.RandomRange(5, 5), 5);
}

TEST(RandomMTTest, DegenerateAndWidestRangesStayInRange) {
    RandomMT mt(7);
    EXPECT_EQ(mt.RandomRange(0, -1), 0) << "an empty strip's range";
    EXPECT_EQ(mt.RandomRange(10, 2), 10);
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, one more than the largest 32-bit unsigned number.
        const int v = mt.RandomRange(INT_MIN, INT_MAX);
        (void)v; // any int is inside; the point is no overflow or division by zero
        const int w = mt.RandomRange(INT_MAX - 1, INT_MAX);
        ASSERT_GE(w, INT_MAX - 1);
    }
}

} // namespace
} // namespace Vexo
