/*
 * Checks that both random sources draw one stop index per reel strip, within the strip's length,
 * and that callers can write into the array of drawn values.
 */
#include "core/RNG.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Engine.h"

namespace Vexo {
namespace {

TEST(RNGTest, DrawsEveryReelInsideItsStrip) {
    Engine engine;
    for (RNGType type : {RNGType::EngineRandom, RNGType::MersenneTwister}) {
        RNG rng(type, {ReelData({1, 2, 3, 4, 5}), ReelData(), ReelData(std::vector<int>(40, 0))});
        EXPECT_EQ(rng.rngType(), type);
        // Before the first Update every entry is 0.
        EXPECT_EQ(rng.GetRandSymbols(), (std::vector<int>{0, 0, 0}));
        std::set<int> seen0, seen2;
        for (int i = 0; i < 3000; ++i) {
            rng.Update();
            const std::vector<int>& r = rng.GetRandSymbols();
            ASSERT_EQ(r.size(), 3u);
            ASSERT_GE(r[0], 0);
            ASSERT_LT(r[0], 5);
            ASSERT_EQ(r[1], 0) << "an empty strip gives 0";
            ASSERT_GE(r[2], 0);
            ASSERT_LT(r[2], 40);
            seen0.insert(r[0]);
            seen2.insert(r[2]);
        }
        // With 3000 draws, missing even one of 40 positions by chance is practically impossible,
        // so a gap here means a position that is not being drawn.
        EXPECT_EQ(seen0.size(), 5u);
        EXPECT_EQ(seen2.size(), 40u);
        // The array itself: a held reel's entry stays overwritten until the next draw.
        rng.GetRandSymbols()[0] = 77;
        EXPECT_EQ(rng.GetRandSymbols()[0], 77);
    }
}

} // namespace
} // namespace Vexo
