/*
 * Checks when routines started on a component resume, and what ends them. The fixture holds an
 * engine and a component whose routines note frame numbers, counts or words; a test starts one,
 * steps the engine in frames of 0.1 s and compares the notes. StartRoutine runs the body at once
 * up to its first wait, so a note made before any wait carries the frame of the start, and later
 * steps resume the rest. The later tests cover routines stopped or destroyed while the engine is
 * running them, and waits that end through a callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace Vexo;

namespace {

struct Runner : Component {
    std::vector<long> marks; // frame numbers at which the routine went past a point

    Routine Seconds(float s) {
        marks.push_back(Time::frameCount());
        co_await WaitSeconds(s);
        marks.push_back(Time::frameCount());
    }
    Routine Frames() {
        co_await NextFrame();
        marks.push_back(Time::frameCount());
        co_await NextFrame();
        marks.push_back(Time::frameCount());
    }
    bool flag = false;
    Routine Until(float every) {
        co_await WaitUntil([this] { return flag; }, every);
        marks.push_back(Time::frameCount());
    }
    std::vector<std::string> order;
    Routine EndFrame() {
        co_await EndOfFrame();
        order.push_back("end");
    }
    void LateUpdate() override { order.push_back("late"); }
    Routine Child() {
        co_await WaitSeconds(0.2f);
        marks.push_back(Time::frameCount());
    }
    Routine Parent() {
        co_await Child();
        // The factor 100 tells the parent's mark from the child's: both fall in frame 2, as 2 and
        // 200.
        marks.push_back(Time::frameCount() * 100);
        co_await Child();
    }
    // Waits twice for a callback it hands to `pending`; `atOnce` calls it while arming instead.
    std::function<void()> pending;
    bool atOnce = false;
    Routine Callbacks() {
        for (int i = 0; i < 2; ++i) {
            co_await WaitCallback([this](WaitCallback::Resume resume) {
                // resume is moved into pending after this call, so with atOnce set pending ends up
                // holding a callback that has already been used.
                if (atOnce) resume();
                pending = std::move(resume);
            });
            marks.push_back(i);
        }
    }
    int ticks = 0;
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above runner: members are initialised in declaration order, and runner's
    // initialiser already creates a game object.
    Engine engine;
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1f);
    }
};

} // namespace

TEST_F(RoutineTest, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
    runner.StartRoutine(runner.Seconds(0.3f));
    Frames(5);
    // The routine marks frame 0 while starting. At 0.1 s a frame, 0.3 s are reached in frame 3,
    // and the two frames after that add nothing.
    EXPECT_EQ(runner.marks, (std::vector<long>{0, 3}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner.StartRoutine(runner.Frames());
    Frames(3);
    EXPECT_EQ(runner.marks, (std::vector<long>{1, 2}));
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenEveryInterval) {
    runner.flag = true;
    runner.StartRoutine(runner.Until(0.2f));
    EXPECT_EQ(runner.marks, (std::vector<long>{0})) << "true at once: no wait";
    runner.marks.clear();
    runner.flag = false;
    runner.StartRoutine(runner.Until(0.2f));
    Frames(1);
    runner.flag = true; // becomes true at frame 1; next test at frame 2 (0.2 s after the start)
    Frames(3);
    EXPECT_EQ(runner.marks, (std::vector<long>{2}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    Frames(1);
    // Frame 1 has left its own entry, which is dropped so that frame 2 alone is compared. Starter
    // starts the routine from Update in frame 2, ahead of LateUpdate in the same frame.
    runner.order.clear();
    struct Starter : Component {
        Ref<Runner> r;
        void Update() override {
            if (auto* p = r.Get(); p && Time::frameCount() == 2) p->StartRoutine(p->EndFrame());
        }
    };
    GameObject::Create("s").AddComponent<Starter>().r = Ref<Runner>(runner);
    Frames(1);
    EXPECT_EQ(runner.order, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheParentsWaits) {
    runner.StartRoutine(runner.Parent());
    Frames(5);
    // The first child ends in frame 2 and the parent goes on in that same frame. The second child
    // starts there too, so its 0.2 s end in frame 4.
    EXPECT_EQ(runner.marks, (std::vector<long>{2, 200, 4}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentAndOnDeactivation) {
    runner.StartRoutine(runner.Forever());
    Frames(2);
    // One tick on starting and one in each of two frames. Deactivation removes the routine from
    // the scheduler instead of pausing it, hence the count of 0 below.
    EXPECT_EQ(runner.ticks, 3);
    runner.gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(runner.ticks, 3);
    EXPECT_EQ(engine.routines().Count(), 0);

    GameObject& other = GameObject::Create("other");
    Runner& second = other.AddComponent<Runner>();
    second.StartRoutine(second.Forever());
    // Ten seconds outlast the test, so this routine leaves the list because its object is
    // destroyed and not because its wait ends.
    second.StartRoutine(second.Seconds(10));
    EXPECT_EQ(engine.routines().Count(), 2);
    Destroy(other);
    Frames(1);
    EXPECT_EQ(engine.routines().Count(), 0);
}

TEST_F(RoutineTest, StopRoutineByHandle) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    Frames(1);
    runner.StopRoutine(h);
    Frames(2);
    EXPECT_EQ(runner.ticks, 2);
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    struct SelfDestruct : Component {
        Routine Run() {
            co_await NextFrame();
            DestroyImmediate(gameObject());
        }
    };
    GameObject& o = GameObject::Create("o");
    Ref<GameObject> ref(o);
    SelfDestruct& s = o.AddComponent<SelfDestruct>();
    s.StartRoutine(s.Run());
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.routines().Count(), 0);
}

// Conditions are game code: they may start and stop routines, their own included, while the
// scheduler walks its list.
TEST_F(RoutineTest, AWaitUntilConditionMayStartAndStopRoutines) {
    struct Juggler : Component {
        RoutineHandle self, neighbour;
        int started = 0, resumed = 0, firstTicks = 0, lastTicks = 0;
        bool stopSelf = false;
        // Read when the component is made, so the second round of the loop below, which begins at
        // a later frame, counts from its own start.
        long startFrame = Time::frameCount();
        Routine Ticker(int& ticks) {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
        Routine Fresh() {
            ++started;
            co_await NextFrame();
        }
        Routine Waiter() {
            // Without stopSelf the condition is false at the start and in frame 1 and true in
            // frame 2, so started reaches 2 and resumed 1; neighbour is stopped twice, and an
            // ended handle must do no harm. With stopSelf the routine ends in frame 1, leaving
            // started at 1 and resumed at 0.
            co_await WaitUntil([this] {
                if (Time::frameCount() == startFrame) return false; // act only inside the scheduler's walk
                StopRoutine(neighbour);
                StartRoutine(Fresh());
                if (stopSelf) StopRoutine(self);
                return Time::frameCount() >= startFrame + 2;
            });
            ++resumed;
        }
    };
    for (bool stopSelf : {false, true}) {
        SCOPED_TRACE(stopSelf ? "condition stops its own routine" : "condition stops a neighbour");
        Juggler& j = GameObject::Create("juggler").AddComponent<Juggler>();
        j.stopSelf = stopSelf;
        j.neighbour = j.StartRoutine(j.Ticker(j.firstTicks)); // walked before the waiter
        j.self = j.StartRoutine(j.Waiter());
        j.StartRoutine(j.Ticker(j.lastTicks)); // walked after it: must not be skipped
        Frames(3);
        EXPECT_EQ(j.firstTicks, 2) << "ran until the condition stopped it";
        EXPECT_EQ(j.lastTicks, 4) << "once at start and once in each frame";
        EXPECT_EQ(j.resumed, stopSelf ? 0 : 1);
        EXPECT_EQ(j.started, stopSelf ? 1 : 2);
        Destroy(j.gameObject());
        Frames(1);
        EXPECT_EQ(engine.routines().Count(), 0);
    }
}

TEST_F(RoutineTest, ANestedRoutineThatDestroysItsObjectDoesNotResumeItsParent) {
    struct Nested : Component {
        // Points at a variable of the test, because the component is gone by the time the count is
        // read.
        int* afterChild = nullptr;
        Routine Child() {
            co_await NextFrame();
            DestroyImmediate(gameObject());
        }
        Routine Parent() {
            co_await Child();
            ++*afterChild; // would run on a freed component
        }
    };
    int afterChild = 0;
    GameObject& o = GameObject::Create("nested");
    Ref<GameObject> ref(o);
    Nested& n = o.AddComponent<Nested>();
    n.afterChild = &afterChild;
    n.StartRoutine(n.Parent());
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(afterChild, 0);
    EXPECT_EQ(engine.routines().Count(), 0);
}

// A callback wait goes on inside the call, at once when called while arming, and never for a
// spent callback or a stopped routine.
TEST_F(RoutineTest, ACallbackWaitGoesOnInsideTheCallOnlyOnce) {
    RoutineHandle h = runner.StartRoutine(runner.Callbacks());
    EXPECT_TRUE(runner.marks.empty());
    // A copy is needed: resuming runs on into the second wait, which assigns a new callback to
    // pending while the first is still being called.
    std::function<void()> first = runner.pending;
    first();
    EXPECT_EQ(runner.marks, (std::vector<long>{0})) << "inside the call, no frame later";
    first();
    EXPECT_EQ(runner.marks, (std::vector<long>{0})) << "a spent callback resumes nothing";
    runner.StopRoutine(h);
    runner.pending();
    EXPECT_EQ(runner.marks, (std::vector<long>{0})) << "a stopped routine stays stopped";

    runner.marks.clear();
    runner.atOnce = true;
    h = runner.StartRoutine(runner.Callbacks());
    EXPECT_EQ(runner.marks, (std::vector<long>{0, 1}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
    runner.pending();
    EXPECT_EQ(runner.marks, (std::vector<long>{0, 1}));
}
