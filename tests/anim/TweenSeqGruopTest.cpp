/*
 * Exercises groups that play several TweenSeq sequences one after another, using a step that
 * stores its continuation so the test decides when the first sequence ends. The group starts the
 * second sequence only once the first has finished, and calls its completion callback after the
 * last one.
 */
#include "anim/TweenSeqGruop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vexo {
namespace {

TEST(TweenSeqGruopTest, RunsSequencesInOrderThenCompletes) {
    std::vector<std::string> log;
    std::function<void()> parked;
    TweenSeq first, second;
    first.Add([&](std::function<void()> next) {
        log.push_back("first");
        parked = std::move(next);
    });
    second.Add([&](std::function<void()> next) {
        log.push_back("second");
        next();
    });
    TweenSeqGruop group;
    group.Add(first);
    group.Add(second);
    group.OnComplete([&] { log.push_back("done"); });
    group.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    // Resuming the parked step ends the first sequence, and the second sequence and the group's
    // callback both run inside this one call.
    parked();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "done"}));
    EXPECT_TRUE(first.IsComplete());
    EXPECT_TRUE(second.IsComplete());
}

TEST(TweenSeqGruopTest, ABrokenSequenceStopsTheGroup) {
    std::vector<std::string> log;
    std::function<void()> parked;
    TweenSeq first, second;
    first.Add([&](std::function<void()> next) { parked = std::move(next); });
    second.Add([&](std::function<void()> next) {
        log.push_back("second");
        next();
    });
    TweenSeqGruop group;
    group.Add(first);
    group.Add(second);
    group.OnComplete([&] { log.push_back("done"); });
    group.Start();
    // Broken while its step is still waiting, so the late continuation below must neither start
    // the second sequence nor report the group as done.
    first.Break();
    parked();
    EXPECT_TRUE(log.empty());
}

TEST(TweenSeqGruopTest, EmptyGroupCompletesAtOnce) {
    int done = 0;
    TweenSeqGruop group;
    group.OnComplete([&] { ++done; });
    group.Start();
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace Vexo
