/*
 * Exercises TweenSeq, which runs steps one at a time and hands each a continuation that it must
 * call to let the next step begin. The tests use steps that continue at once and steps that park
 * the continuation in a variable, so a test can stop between steps and inspect the log. The order
 * of log entries is the main evidence, covering completion, breaking, cycling, restarting and
 * removal. Only the cycle whose steps all end at once needs an Engine and SimpleTween ticks;
 * elsewhere progress comes from direct calls.
 */
#include "anim/TweenSeq.h"

#include "anim/SimpleTween.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Vexo {
namespace {

// A step that logs its name and calls its continuation at once.
TweenStep Immediate(std::vector<std::string>& log, std::string name) {
    // The log is captured by reference, so it must outlive the sequence's run, while the name is
    // copied because the parameter is gone once this function returns.
    return [&log, name](std::function<void()> next) {
        log.push_back(name);
        next();
    };
}

// A step that logs its name and parks its continuation until the test resumes it.
TweenStep Parked(std::vector<std::string>& log, std::string name, std::function<void()>& slot) {
    // The slot is also held by reference and is overwritten each time the step runs, so in a cycle
    // it holds the continuation of the latest pass.
    return [&log, &slot, name](std::function<void()> next) {
        log.push_back(name);
        slot = std::move(next);
    };
}

TEST(TweenSeqTest, ImmediateStepsAndCompletionRunWithinStart) {
    std::vector<std::string> log;
    TweenSeq seq;
    seq.Add(Immediate(log, "a"));
    seq.Add(Immediate(log, "b"));
    seq.Add(Immediate(log, "c"));
    seq.OnComplete([&] { log.push_back("done"); });
    seq.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST(TweenSeqTest, EmptySequenceCompletesAtOnce) {
    int done = 0;
    TweenSeq seq;
    seq.OnComplete([&] { ++done; });
    seq.Start();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(seq.IsComplete());
}

TEST(TweenSeqTest, LaterStepsWaitForTheContinuation) {
    std::vector<std::string> log;
    std::function<void()> first, second;
    TweenSeq seq;
    seq.Add(Parked(log, "a", first));
    seq.Add(Parked(log, "b", second));
    seq.OnComplete([&] { log.push_back("done"); });
    seq.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(seq.IsComplete());
    // Calling the continuation runs the second step before returning, which fills the other slot
    // and leaves the sequence waiting there.
    first();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    first(); // a continuation called twice does not run the next step again
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    second();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST(TweenSeqTest, BreakInSecondStepStopsTheRestAndSkipsCompletion) {
    std::vector<std::string> log;
    std::function<void()> second;
    TweenSeq seq;
    seq.Add(Immediate(log, "a"));
    seq.Add(Parked(log, "b", second));
    seq.Add(Immediate(log, "c"));
    seq.OnComplete([&] { log.push_back("done"); });
    seq.Start();
    // Break empties the sequence and marks it complete without calling the completion callback, so
    // IsComplete alone does not tell a finished run from a broken one.
    seq.Break();
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(seq.Count(), 0);
    second(); // the step finishes after the break: inert
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(TweenSeqTest, BreakFromInsideAStep) {
    std::vector<std::string> log;
    TweenSeq seq;
    seq.Add(Immediate(log, "a"));
    seq.Add([&](std::function<void()> next) {
        log.push_back("b");
        // The break happens while this step is still executing, and the step then calls its
        // continuation anyway. Neither the step after it nor the completion callback may follow.
        seq.Break();
        next();
    });
    seq.Add(Immediate(log, "c"));
    seq.OnComplete([&] { log.push_back("done"); });
    seq.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST(TweenSeqTest, CycleRestartsAndCompletesAfterEveryPass) {
    std::vector<std::string> log;
    std::function<void()> first, second;
    TweenSeq seq;
    seq.Add(Parked(log, "a", first));
    seq.Add(Parked(log, "b", second));
    seq.OnComplete([&] { log.push_back("pass"); });
    seq.StartCycle();
    first();
    second();
    // At the end of a pass the first step of the next pass starts before the callback is called,
    // so the second "a" comes ahead of "pass".
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "pass"}));
    EXPECT_FALSE(seq.IsComplete());
    first();
    second();
    // The second pass adds "b", then the "a" that opens the third pass, then "pass", giving seven
    // entries. The third pass is now parked in its first step.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "pass", "b", "a", "pass"}));
    seq.Break();
    first();
    EXPECT_EQ(log.size(), 7u);
    EXPECT_TRUE(seq.IsComplete());
}

// Such a cycle used to nest a call per step until the stack overflowed; it must instead repeat
// once per frame, so the game keeps running and Break still stops it.
TEST(TweenSeqTest, CycleOfStepsThatEndAtOnceRepeatsOncePerFrame) {
    Engine engine; // its tween pool defers each pass to the next frame
    std::vector<std::string> log;
    int passes = 0;
    TweenSeq seq;
    for (int i = 0; i < 1000; ++i) seq.Add(Immediate(log, "s"));
    seq.OnComplete([&] { ++passes; });
    seq.StartCycle();
    // The first pass runs entirely inside StartCycle, and the repeat is left to the next tick.
    // Each tick then adds one pass of 1000 steps, so two ticks bring the totals to 3 passes and
    // 3000 entries.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(log.size(), 1000u);
    EXPECT_FALSE(seq.IsComplete());
    SimpleTween::Tick(0.1f);
    SimpleTween::Tick(0.1f);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(log.size(), 3000u);
    // A repeat is already pending at this point, and the tick that follows must drop it, leaving
    // the count at 3.
    seq.Break();
    SimpleTween::Tick(0.1f);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(seq.IsComplete());
}

TEST(TweenSeqTest, ALongChainOfImmediateStepsRunsWithoutNesting) {
    int depth = 0, deepest = 0, done = 0;
    TweenSeq seq;
    for (int i = 0; i < 100000; ++i)
        seq.Add([&](std::function<void()> next) {
            // Depth rises on entry and falls only after the continuation returns. If the
            // continuation ran the next step directly, depth would climb towards 100000; a maximum
            // of 1 shows that each step returns before the next one begins.
            deepest = std::max(deepest, ++depth);
            next();
            --depth;
        });
    seq.OnComplete([&] { ++done; });
    seq.Start();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(deepest, 1);
}

TEST(TweenSeqTest, EmptyCycleEndsInsteadOfLooping) {
    int passes = 0;
    TweenSeq seq;
    seq.OnComplete([&] { ++passes; });
    // With no steps there is nothing to wait for between passes, so the cycle reports one pass and
    // then counts as complete.
    seq.StartCycle();
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(seq.IsComplete());
}

// Restarting abandons the earlier run: its late continuation must not drive the new one.
TEST(TweenSeqTest, RestartMakesOldContinuationsInert) {
    std::vector<std::string> log;
    std::vector<std::function<void()>> parked;
    TweenSeq seq;
    seq.Add([&](std::function<void()> next) {
        log.push_back("a");
        parked.push_back(std::move(next));
    });
    seq.Add(Immediate(log, "b"));
    seq.Start();
    seq.Break();
    // The break emptied the step list, so the second run consists only of the steps added from
    // here on, and "b" from the first run never appears.
    seq.Add([&](std::function<void()> next) {
        log.push_back("x");
        parked.push_back(std::move(next));
    });
    seq.Add(Immediate(log, "y"));
    seq.Start();
    // The new run is parked in "x" here. If the old continuation were still accepted, it would
    // advance that run and log "y" too early.
    parked[0](); // from the broken run
    EXPECT_EQ(log, (std::vector<std::string>{"a", "x"}));
    parked[1]();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "x", "y"}));
    EXPECT_TRUE(seq.IsComplete());
}

// The handle goes out of scope while its step is parked, yet the stored continuation still reaches
// the remaining step and the completion callback. The log and the slot are declared outside the
// block because the steps refer to them after it ends.
TEST(TweenSeqTest, ADroppedHandleKeepsARunningSequenceAlive) {
    std::vector<std::string> log;
    std::function<void()> parked;
    {
        TweenSeq local;
        local.Add(Parked(log, "a", parked));
        local.Add(Immediate(log, "b"));
        local.OnComplete([&] { log.push_back("done"); });
        local.Start();
    }
    parked();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
}

TEST(TweenSeqTest, RemoveAndClear) {
    std::vector<std::string> log;
    TweenSeq seq;
    seq.Add(Immediate(log, "a"));
    const int b = seq.Add(Immediate(log, "b"));
    seq.Add(Immediate(log, "c"));
    // Add returns an id that Remove accepts once. The second attempt returns false, and the steps
    // on either side keep their order.
    EXPECT_TRUE(seq.Remove(b));
    EXPECT_FALSE(seq.Remove(b));
    seq.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    seq.Clear();
    EXPECT_EQ(seq.Count(), 0);
}

} // namespace
} // namespace Vexo
