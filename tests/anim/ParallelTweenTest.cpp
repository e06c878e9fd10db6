/*
 * Checks when a ParallelTween reports completion. Start runs the steps in the order they were
 * added and hands each a callback; the group completes once when the steps have called back,
 * whether they do so later, at once or after the handle is gone.
 */
#include "anim/ParallelTween.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Vexo {
namespace {

TEST(ParallelTweenTest, CompletesOnceAfterTheLastStep) {
    // Keeping the callbacks lets the test finish the steps in another order than they started: 1,
    // 0, 2.
    std::vector<std::function<void()>> parked;
    std::vector<int> started;
    int done = 0;
    ParallelTween group;
    for (int i = 0; i < 3; ++i)
        group.Add([&, i](std::function<void()> next) {
            started.push_back(i);
            parked.push_back(std::move(next));
        });
    group.Start([&] { ++done; });
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    parked[1]();
    parked[0]();
    EXPECT_EQ(done, 0);
    parked[2]();
    EXPECT_EQ(done, 1);
    parked[2](); // one call too many does not complete again
    EXPECT_EQ(done, 1);
    EXPECT_EQ(group.count(), 3);
}

TEST(ParallelTweenTest, ImmediateStepsCompleteWithinStart) {
    int done = 0, ran = 0;
    ParallelTween group;
    for (int i = 0; i < 3; ++i)
        group.Add([&](std::function<void()> next) {
            ++ran;
            next();
        });
    group.Start([&] {
        // A group that completed on the first callback would see ran at 1 here.
        EXPECT_EQ(ran, 3);
        ++done;
    });
    EXPECT_EQ(done, 1);
}

TEST(ParallelTweenTest, EmptyGroupCompletesAtOnce) {
    int done = 0;
    ParallelTween group;
    group.Start([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST(ParallelTweenTest, ADroppedHandleStillCompletes) {
    std::function<void()> parked;
    int done = 0;
    {
        ParallelTween local;
        local.Add([&](std::function<void()> next) { parked = std::move(next); });
        local.Start([&] { ++done; });
    }
    // The handle is already destroyed, so the parked callback itself must keep alive what the
    // completion needs.
    parked();
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace Vexo
