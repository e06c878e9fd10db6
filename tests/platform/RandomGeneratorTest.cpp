/*
 * Checks that integer draws exclude their upper bound and are evenly spread, that float draws keep
 * within both bounds, and that equal seeds repeat.
 */
#include <gtest/gtest.h>

#include <array>
#include "platform/RandomGenerator.h"

using namespace Vexo;

TEST(RandomGenerator, RangesKeepTheirBoundsAndSeedsRepeat) {
    RandomGenerator a(7), b(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int v = a.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5) << "upper bound is exclusive";
        ++counts[static_cast<size_t>(v)];
        EXPECT_EQ(v, b.Range(0, 5));
        const float f = a.Range(-1.0f, 1.0f);
        // Keeps b in step with a, so the next integer comparison holds.
        b.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(5, 2), 5);
}
