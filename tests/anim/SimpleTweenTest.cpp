/*
 * Checks the tween service through the whole life of a tween: created by Value or Move, advanced
 * by Tick or by engine frames, reported through callbacks, then completed or cancelled, after
 * which its record is free for reuse. Many tests call Tick themselves with steps such as 0.25 s,
 * which floats hold exactly, so the reported values can be compared for equality. The records sit
 * in one shared pool that is emptied when the engine ends, which lets a test count them from zero.
 * The last test joins tweens with TweenSeq and ParallelTween.
 */
#include "anim/SimpleTween.h"

#include "anim/ParallelTween.h"
#include "anim/TweenSeq.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace Vexo {
namespace {

class SimpleTweenTest : public ::testing::Test {
protected:
    // Must stay above target: members are built in this order, and creating an object needs the
    // engine.
    Engine engine{Engine::Options{}};
    GameObject& target = GameObject::Create("target");

    // A float tween that records what it reports and how often it completed.
    struct Probe {
        std::vector<float> values;
        int completed = 0;
    };
    // The callbacks refer to the probe, so it must live for as long as the tween can still report.
    // The tween is returned so that calls such as SetDelay or SetEase can follow.
    SimpleTweenObject& Watch(SimpleTweenObject& tween, Probe& probe) {
        return tween.SetOnUpdate([&probe](float v) { probe.values.push_back(v); })
            .AddCompleteCallBack([&probe] { ++probe.completed; });
    }
};

TEST_F(SimpleTweenTest, LinearTweenReportsEveryStepThenCompletesAndFrees) {
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 1), p);
    for (int i = 0; i < 3; ++i) SimpleTween::Tick(0.25f);
    EXPECT_EQ(p.completed, 0);
    EXPECT_FALSE(tween.IsFree());
    SimpleTween::Tick(0.25f);
    // At 10 units a second each tick adds 2.5. The fourth lands on the end value, which is
    // reported before the tween completes in the same tick.
    EXPECT_EQ(p.values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(p.completed, 1);
    // The reference stays readable because a finished record remains in the pool, marked free.
    EXPECT_TRUE(tween.IsFree());
    SimpleTween::Tick(0.25f);
    EXPECT_EQ(p.values.size(), 4u);
    EXPECT_EQ(p.completed, 1);
}

TEST_F(SimpleTweenTest, ServiceIsCreatedOnFirstUseAndDrivenByFrames) {
    Probe p;
    Watch(SimpleTween::Value(target, 0, 10, 1), p);
    SimpleTween* service = SimpleTween::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject().name(), "SimpleTween");
    EXPECT_EQ(&service->gameObject().scene(), &engine.persistentScene());
    EXPECT_TRUE(p.values.empty()); // nothing before the next update
    // Here the frames drive the service without a direct Tick, with the same values as a Tick of
    // 0.25 s.
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(p.values, (std::vector<float>{2.5f, 5.0f}));
    SimpleTween::Value(target, 0, 1, 1);
    EXPECT_EQ(SimpleTween::Instance(), service); // one service only
}

// Does without the fixture, because the engine has to end inside the test. The tween is left
// running, so shutdown must clear active records too.
TEST(SimpleTweenEngineTest, EngineShutdownClearsTheServiceAndPool) {
    {
        Engine engine{Engine::Options{}};
        SimpleTween::Value(nullptr, 0, 1, 1).AddCompleteCallBack([] {});
        ASSERT_NE(SimpleTween::Instance(), nullptr);
        ASSERT_FALSE(SimpleTween::tweenObjects().empty());
    }
    EXPECT_EQ(SimpleTween::Instance(), nullptr);
    EXPECT_TRUE(SimpleTween::tweenObjects().empty());
}

// Three ticks of 0.2 s reach 0.6 s and use up the delay of 0.5 s, but the tick that crosses it
// does not move the tween. The extra 0.1 s is dropped: the fourth tick starts from 0 and gives 10
// * 0.2 = 2.
TEST_F(SimpleTweenTest, DelayedTweenStartsInTheFourthFrame) {
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 1), p).SetDelay(0.5f);
    for (int i = 0; i < 3; ++i) SimpleTween::Tick(0.2f);
    EXPECT_TRUE(p.values.empty());
    EXPECT_EQ(tween.currTime(), 0.0f);
    SimpleTween::Tick(0.2f);
    EXPECT_FLOAT_EQ(tween.currTime(), 0.2f);
    ASSERT_EQ(p.values.size(), 1u);
    EXPECT_FLOAT_EQ(p.values[0], 2.0f);
}

// Each cycle takes two ticks and completes once. The record is not freed in between and keeps its
// ID, so the ID can still be used to cancel it.
TEST_F(SimpleTweenTest, CycledTweenEndsCompletesAndRestarts) {
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 0.5f), p).SetCycled();
    const int id = tween.ID();
    SimpleTween::Tick(0.25f);
    SimpleTween::Tick(0.25f);
    EXPECT_EQ(p.values, (std::vector<float>{5.0f, 10.0f}));
    EXPECT_EQ(p.completed, 1);
    EXPECT_EQ(tween.currValue(), 0.0f); // back at the start, not reported until the next update
    SimpleTween::Tick(0.25f);
    SimpleTween::Tick(0.25f);
    EXPECT_EQ(p.values, (std::vector<float>{5.0f, 10.0f, 5.0f, 10.0f}));
    EXPECT_EQ(p.completed, 2);
    EXPECT_FALSE(tween.IsFree());
    EXPECT_EQ(tween.ID(), id);
}

TEST_F(SimpleTweenTest, ZeroDurationEndsOnItsFirstUpdate) {
    Probe p;
    Watch(SimpleTween::Value(target, 3, 7, 0), p).SetEase(EaseAnim::EaseInOutElastic);
    // Even a tick of 0 s ends it. Time over duration would be 0 / 0 here, so the end value has to
    // be reported without evaluating the curve.
    SimpleTween::Tick(0.0f);
    EXPECT_EQ(p.values, (std::vector<float>{7.0f}));
    EXPECT_EQ(p.completed, 1);
}

TEST_F(SimpleTweenTest, EaseShapesTheValue) {
    Probe p;
    Watch(SimpleTween::Value(target, 2, 12, 1), p).SetEase(EaseAnim::EaseOutQuad);
    SimpleTween::Tick(0.5f);
    ASSERT_EQ(p.values.size(), 1u);
    EXPECT_FLOAT_EQ(p.values[0], 2 + 10 * (1 - 0.25f)); // 1 - (1 - u)^2 at u = 0.5
}

TEST_F(SimpleTweenTest, CancelWithEndValueReportsOnceAndCompletesOnce) {
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 1), p);
    SimpleTween::Tick(0.25f);
    // Completion is requested together with the end value, so the tween jumps from 2.5 to 10 and
    // then completes.
    SimpleTween::Cancel(tween.ID(), true, CancelCondition::SetEndValue);
    EXPECT_EQ(p.values, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_EQ(p.completed, 1);
    EXPECT_TRUE(tween.IsFree());
    SimpleTween::Tick(0.25f);
    // The record is free by now, so neither the tick nor a second cancel reports or completes
    // again.
    SimpleTween::Cancel(tween.ID(), true, CancelCondition::SetEndValue);
    EXPECT_EQ(p.values.size(), 2u);
    EXPECT_EQ(p.completed, 1);
}

TEST_F(SimpleTweenTest, CancellingAFinishedTweenDoesNothing) {
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 0.25f), p);
    const int id = tween.ID();
    SimpleTween::Tick(0.25f);
    ASSERT_EQ(p.completed, 1);
    // The three ways to cancel are tried in turn: by ID, by target and on the record itself. A
    // free record must ignore each, or the probe would show 0 or 4 after the 10.
    SimpleTween::Cancel(id, true, CancelCondition::SetStartValue);
    SimpleTween::Cancel(target, true, CancelCondition::SetStartValue);
    tween.Cancel(true, 4.0f);
    EXPECT_EQ(p.values, (std::vector<float>{10.0f}));
    EXPECT_EQ(p.completed, 1);
}

TEST_F(SimpleTweenTest, CancelConditionsChooseTheFinalValue) {
    struct Case {
        CancelCondition condition;
        float expected;
    };
    for (const Case c : {Case{CancelCondition::SetStartValue, 0.0f}, Case{CancelCondition::SetEndValue, 10.0f},
                         Case{CancelCondition::AsIs, 5.0f}}) {
        Probe p;
        SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 1), p);
        // Brings each tween to 5, so the three conditions can be told apart by the value reported
        // last: 0, 10 or 5 once more.
        SimpleTween::Tick(0.5f);
        tween.Cancel(false, c.condition);
        EXPECT_EQ(p.values, (std::vector<float>{5.0f, c.expected})) << static_cast<int>(c.condition);
        EXPECT_EQ(p.completed, 0);
    }
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(target, 0, 10, 1), p);
    // An explicit value takes the place of a condition. No tick has run, so 4 is the first value
    // reported.
    tween.Cancel(true, 4.0f);
    EXPECT_EQ(p.values, (std::vector<float>{4.0f}));
    EXPECT_EQ(p.completed, 1);
}

TEST_F(SimpleTweenTest, FirstFreeRecordIsReusedUnderANewID) {
    // With a duration of 0 this one ends in the first tick, while the second keeps running.
    SimpleTweenObject& first = SimpleTween::Value(target, 0, 1, 0);
    SimpleTweenObject& second = SimpleTween::Value(target, 0, 1, 1);
    const int oldId = first.ID();
    EXPECT_EQ(second.ID(), oldId + 1);
    SimpleTween::Tick(0.1f); // first ends and is free
    const int before = SimpleTweenObject::lastID();
    Probe p;
    SimpleTweenObject& reused = Watch(SimpleTween::Value(target, 0, 10, 1), p);
    // The same record serves again, so an old reference now shows the new tween. The ID tells the
    // two apart, which is why it comes from a counter and not from the place in the pool.
    EXPECT_EQ(&reused, &first);
    EXPECT_EQ(reused.ID(), before + 1);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 2u);

    SimpleTween::Cancel(oldId, true, CancelCondition::SetEndValue); // the old ID names nothing now
    SimpleTween::Tick(0.5f);
    EXPECT_FALSE(reused.IsFree());
    EXPECT_EQ(p.values, (std::vector<float>{5.0f}));
    EXPECT_EQ(p.completed, 0);
}

// Two tweens share a target and a third runs on another object, so the cancel has to stop more
// than the first match and still leave the third alone.
TEST_F(SimpleTweenTest, CancelByTargetStopsOnlyThatTargetsTweens) {
    GameObject& other = GameObject::Create("other");
    Probe a, b, c;
    SimpleTweenObject& ta = Watch(SimpleTween::Value(target, 0, 10, 1), a);
    SimpleTweenObject& tb = Watch(SimpleTween::Value(target, 0, 10, 1), b);
    SimpleTweenObject& tc = Watch(SimpleTween::Value(other, 0, 10, 1), c);
    SimpleTween::Tick(0.5f);
    SimpleTween::Cancel(target, true);
    EXPECT_TRUE(ta.IsFree());
    EXPECT_TRUE(tb.IsFree());
    EXPECT_FALSE(tc.IsFree());
    EXPECT_EQ(a.values, (std::vector<float>{5.0f, 5.0f})); // AsIs, applied once more
    EXPECT_EQ(a.completed, 1);
    EXPECT_EQ(b.completed, 1);
    EXPECT_EQ(c.completed, 0);
}

TEST_F(SimpleTweenTest, CancelByTargetWorksAfterTheTargetIsDestroyed) {
    GameObject& doomed = GameObject::Create("doomed");
    // Taken while the object is alive. The handle must still match the tween's target once the
    // object is gone, or the tween could no longer be stopped through it.
    Ref<GameObject> handle(doomed);
    Probe p;
    SimpleTweenObject& tween = Watch(SimpleTween::Value(handle, 0, 10, 1), p);
    DestroyImmediate(doomed);
    SimpleTween::Tick(0.5f);
    // Cancels without completing, as the count of 0 below shows.
    SimpleTween::ForceCancel(handle);
    EXPECT_TRUE(tween.IsFree());
    EXPECT_EQ(p.completed, 0);
}

// A completion that starts new tweens for the same target (a chained animation) must not see
// them swept up by the cancel that is still running, even when they reuse records it collected.
TEST_F(SimpleTweenTest, TweensStartedByACancelsCompletionSurviveIt) {
    Probe first, second;
    SimpleTweenObject* a = nullptr;
    SimpleTweenObject* b = nullptr;
    SimpleTween::Value(target, 0, 1, 1).AddCompleteCallBack([&] {
        a = &Watch(SimpleTween::Value(target, 0, 10, 1), first);  // reuses the cancelled record
        b = &Watch(SimpleTween::Value(target, 0, 20, 1), second); // reuses the finished one below
    });
    SimpleTween::Value(target, 0, 1, 0); // finishes in the first tick, stays in the pool as free
    SimpleTween::Tick(0.1f);
    // Cancelling the running tween calls its completion, which starts two tweens for the same
    // target while the cancel is still at work.
    SimpleTween::Cancel(target, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Still two records, so both new tweens took over old ones. This is the case in which a cancel
    // that went by record alone would stop them.
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 2u);
    EXPECT_FALSE(a->IsFree());
    EXPECT_FALSE(b->IsFree());
    SimpleTween::Tick(0.5f);
    // Half of the way to 10 and to 20 after 0.5 s: both tweens run on as if no cancel had been
    // under way.
    EXPECT_EQ(first.values, (std::vector<float>{5.0f}));
    EXPECT_EQ(second.values, (std::vector<float>{10.0f}));
}

TEST_F(SimpleTweenTest, ForceCancelAllSkipsCompletions) {
    Probe a, b;
    Watch(SimpleTween::Value(target, 0, 10, 1), a);
    // A tween without a target cannot be reached by a cancel for a target, but this call must stop
    // it as well.
    Watch(SimpleTween::Value(nullptr, 0, 10, 1), b);
    SimpleTween::ForceCancelAll();
    EXPECT_EQ(a.completed + b.completed, 0);
    for (const auto& r : SimpleTween::tweenObjects()) EXPECT_TRUE(r->IsFree());
}

TEST_F(SimpleTweenTest, PoolOfSixtyFreeRecordsShrinksByOnePerFrameToFifty) {
    // Each tween is still running when the next is created, so none can be reused and the pool
    // grows to 60.
    for (int i = 0; i < 60; ++i) SimpleTween::Value(target, 0, 1, 1);
    SimpleTween::ForceCancelAll();
    ASSERT_EQ(SimpleTween::tweenObjects().size(), 60u);
    for (int frame = 1; frame <= 12; ++frame) {
        SimpleTween::Tick(0.1f);
        // One free record goes each tick: 59 after the first, 50 after the tenth, and the last two
        // ticks leave it at 50.
        EXPECT_EQ(SimpleTween::tweenObjects().size(), static_cast<std::size_t>(std::max(50, 60 - frame))) << frame;
    }
}

TEST_F(SimpleTweenTest, RunningRecordsAreNeverTrimmed) {
    // A duration of 10 s keeps them all running through the tick, so none is free to trim although
    // the pool is above 50.
    for (int i = 0; i < 60; ++i) SimpleTween::Value(target, 0, 1, 10);
    SimpleTween::Tick(0.1f);
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 60u);
}

TEST_F(SimpleTweenTest, TweenCreatedInACallbackFirstAdvancesNextFrame) {
    Probe p;
    // The completion starts another tween on the same target. When a tween ends by itself its
    // record is still taken at this point, unlike the record of a cancelled tween, which its
    // completion can already reuse.
    SimpleTween::Value(target, 0, 1, 0.25f).AddCompleteCallBack([&] { Watch(SimpleTween::Value(target, 0, 10, 1), p); });
    SimpleTween::Value(target, 0, 1, 1); // keeps the finished record from being the only one
    SimpleTween::Tick(0.25f);
    // The finished first record was not free yet when the completion ran: the new tween was appended.
    EXPECT_EQ(SimpleTween::tweenObjects().size(), 3u);
    EXPECT_TRUE(p.values.empty());
    SimpleTween::Tick(0.25f);
    EXPECT_EQ(p.values, (std::vector<float>{2.5f}));
}

TEST_F(SimpleTweenTest, CallbacksMayCancelAndRemoveTheirOwnTween) {
    Probe p;
    // Declared ahead of the chain, because the callbacks capture it by reference and it is
    // assigned only when the chain ends. That is early enough, as the callbacks first run in a
    // tick.
    int id = 0;
    id = SimpleTween::Value(target, 0, 10, 1)
             .SetOnUpdate([&](float v) {
                 p.values.push_back(v);
                 // Cancels from inside the update callback. From outside, such a cancel reports
                 // the current value once more; here the list must hold a single 5.
                 if (v >= 5) SimpleTween::Cancel(id, true);
             })
             .AddCompleteCallBack([&] {
                 ++p.completed;
                 SimpleTween::Cancel(id, true); // already cancelling: no second completion
                 SimpleTween::Remove(id);
             })
             .ID();
    SimpleTween::Tick(0.25f);
    SimpleTween::Tick(0.25f);
    SimpleTween::Tick(0.25f);
    EXPECT_EQ(p.values, (std::vector<float>{2.5f, 5.0f}));
    EXPECT_EQ(p.completed, 1);
    // Remove was called from the tween's own completion, and the record must be gone once the tick
    // is over.
    EXPECT_TRUE(SimpleTween::tweenObjects().empty());

    int completions = 0;
    const int own = SimpleTween::Value(target, 0, 1, 0.25f)
                        .AddCompleteCallBack([&] {
                            ++completions;
                            // The tween has ended by itself and is completing, so this cancel must
                            // not start a second completion.
                            SimpleTween::Cancel(target, true);
                        })
                        .ID();
    SimpleTween::Tick(0.25f);
    EXPECT_EQ(completions, 1);
    SimpleTween::Remove(own);
    EXPECT_TRUE(SimpleTween::tweenObjects().empty());
}

// Removing a record mid-walk must not make the walk skip the record behind it, nor pull in one
// appended this frame.
TEST_F(SimpleTweenTest, RemoveFromACallbackKeepsTheOtherTweensOnTime) {
    using Seen = std::vector<float>;
    // The histories a tween can show after two ticks: it moved in both, in the first alone, or in
    // neither because it was removed before its turn.
    const Seen both{2.5f, 5.0f}, first{2.5f}, none{};
    struct Case {
        const char* name;
        int remover;              // which of the three tweens removes ...
        std::vector<int> removed; // ... which ones, from its first update
        std::vector<Seen> saw;
    };
    for (const Case& c : {Case{"itself", 0, {0}, {first, both, both}},
                          Case{"an earlier one", 1, {0}, {first, both, both}},
                          Case{"a later one", 0, {1}, {both, none, both}},
                          Case{"itself, then the next one", 0, {0, 1}, {first, none, both}}}) {
        // The pool is emptied before each case, so the three tweens become records 0 to 2 and are
        // visited in that order.
        SCOPED_TRACE(c.name);
        while (!SimpleTween::tweenObjects().empty()) SimpleTween::Remove(SimpleTween::tweenObjects().back()->ID());
        std::vector<Seen> seen(3);
        int ids[3] = {};
        bool removed = false;
        Probe appended;
        for (int t = 0; t < 3; ++t)
            ids[t] = SimpleTween::Value(target, 0, 10, 1)
                         .SetOnUpdate([&, t](float v) {
                             seen[static_cast<std::size_t>(t)].push_back(v);
                             // Acts once, in the remover's first update. Later updates must not
                             // remove again or append another tween.
                             if (t != c.remover || removed) return;
                             removed = true;
                             for (int r : c.removed) SimpleTween::Remove(ids[r]);
                             // Created after the removals. The remaining records are in use, so
                             // this one goes to the end of the list the walk is still going
                             // through.
                             Watch(SimpleTween::Value(target, 0, 10, 1), appended);
                         })
                         .ID();
        SimpleTween::Tick(0.25f);
        SimpleTween::Tick(0.25f);
        EXPECT_EQ(seen, c.saw);
        EXPECT_EQ(appended.values, first) << "a tween made this frame first moves next frame";
    }
}

TEST_F(SimpleTweenTest, MoveSetsTheLiveTargetsWorldPosition) {
    GameObject& parent = GameObject::Create("parent");
    // The parent's offset of 100 separates world from local: world x = 5 must become local x =
    // -95.
    parent.transform().SetPosition({100, 0, 0});
    GameObject& child = GameObject::Create("child", &parent);
    std::vector<Vector3> reported;
    SimpleTween::Move(child, {0, 0, 0}, {10, 20, 0}, 1).SetOnUpdate([&](Vector3 v) { reported.push_back(v); });
    SimpleTween::Tick(0.5f);
    EXPECT_EQ(child.transform().position(), Vector3(5, 10, 0));
    EXPECT_EQ(child.transform().localPosition(), Vector3(-95, 10, 0));
    SimpleTween::Tick(0.5f);
    EXPECT_EQ(child.transform().position(), Vector3(10, 20, 0));
    EXPECT_EQ(reported, (std::vector<Vector3>{{5, 10, 0}, {10, 20, 0}}));
}

TEST_F(SimpleTweenTest, MoveKeepsReportingAfterItsTargetIsDestroyed) {
    GameObject& doomed = GameObject::Create("doomed");
    std::vector<Vector3> reported;
    int completed = 0;
    SimpleTween::Move(doomed, {0, 0, 0}, {4, 0, 0}, 1)
        .SetOnUpdate([&](Vector3 v) { reported.push_back(v); })
        .AddCompleteCallBack([&] { ++completed; });
    SimpleTween::Tick(0.5f);
    // The second half of the move has no object to place, but the values and the completion must
    // still arrive.
    DestroyImmediate(doomed);
    SimpleTween::Tick(0.5f);
    EXPECT_EQ(reported, (std::vector<Vector3>{{2, 0, 0}, {4, 0, 0}}));
    EXPECT_EQ(completed, 1);
}

TEST_F(SimpleTweenTest, VectorValueLeavesTheTargetWhereItIs) {
    target.transform().SetPosition({1, 2, 3});
    std::vector<Vector3> reported;
    // The Vector3 form of Value reports without moving its target, unlike Move. The eased value at
    // half time is 8 * 0.5^2 = 2.
    SimpleTween::Value(target, Vector3{0, 0, 0}, Vector3{0, 8, 0}, 1)
        .SetEase(EaseAnim::EaseInQuad)
        .SetOnUpdate([&](Vector3 v) { reported.push_back(v); });
    SimpleTween::Tick(0.5f);
    EXPECT_EQ(reported, (std::vector<Vector3>{{0, 2, 0}}));
    EXPECT_EQ(target.transform().position(), Vector3(1, 2, 3));
}

// How the game animates: sequence steps that start tweens and continue from their completions.
TEST_F(SimpleTweenTest, SequenceOfTweensAdvancesWithTheFrames) {
    std::vector<float> values;
    // Makes a sequence step out of a tween: the start and end are copied, since the step runs
    // later, and the tween's completion calls `next` to go on.
    auto tweenStep = [&](float from, float to) {
        return [&, from, to](std::function<void()> next) {
            SimpleTween::Value(target, from, to, 0.5f)
                .SetOnUpdate([&](float v) { values.push_back(v); })
                .AddCompleteCallBack(next);
        };
    };
    int done = 0;
    TweenSeq seq;
    seq.Add(tweenStep(0, 1));
    seq.Add([&](std::function<void()> next) {
        // This group leaves scope as soon as its tweens are started, and `next` must still be
        // called when both have finished.
        ParallelTween both;
        both.Add(tweenStep(10, 20));
        both.Add(tweenStep(30, 40));
        both.Start(next);
    });
    seq.OnComplete([&] { ++done; });
    seq.Start();
    // Two frames for the first step and two for the pair. The pair starts in the completion of
    // frame 2 and first moves in frame 3; its tweens then report in the order they were added.
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 15, 35, 20, 40}));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(seq.IsComplete());

    // Stopping it as a reel does: cancel the target's tweens without completion, break the sequence.
    values.clear();
    // The completed sequence is filled and started again, so the same object serves for a second
    // run.
    seq.Add(tweenStep(0, 1));
    seq.Add(tweenStep(1, 2));
    seq.Start();
    engine.Step(0.25f);
    // Reports the current 0.5 once more but does not complete, so `next` is not called and the
    // second step does not start.
    SimpleTween::Cancel(target, false);
    seq.Break();
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    // The first 0.5 comes from the frame and the second from the cancel. The four frames after the
    // break add nothing, and the completion count stays at 1.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace Vexo
