/*
 * Runs integer counters towards a target over engine frames and checks the time they take, the
 * values they report and where they land. A counter is tied to a game object and reports through a
 * callback, which in most tests appends to the fixture's `shown` list. Tween sets the target and a
 * speed in units per second; the resulting time is held between the counter's minimum and maximum.
 * Counting goes on only while the engine is stepped, but a value that needs no counting is
 * reported inside Tween itself.
 */
#include "player/TweenIntValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TextRenderer.h"
#include "platform/ui/UiText.h"

namespace Vexo {
namespace {

class TweenIntValueTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine because members are built in that order, and Create is not told
    // which engine to use.
    GameObject& label = GameObject::Create("label");
    std::vector<int> shown;

    TweenIntValue::UpdateCallback Record() {
        return [this](int v) { shown.push_back(v); };
    }

    // Steps frames of 0.05 s until the count stops; returns the seconds it ran.
    float RunOut(TweenIntValue& counter) {
        float t = 0;
        // The 10 s limit keeps a count that never ends from hanging the run; the time returned
        // then fails the comparison with the expected seconds.
        while (counter.IsTweening() && t < 10) {
            engine.Step(0.05f);
            t += 0.05f;
        }
        return t;
    }
};

TEST_F(TweenIntValueTest, CountsUpWithinItsTimeBoundsAndLandsOnTheTarget) {
    struct Case {
        int from, to;
        float seconds;
    };
    // 50 at 100/s would take 0.5 s; 150 takes 1.5 s; 1000 is cut to 2 s.
    for (const Case c : {Case{0, 50, 0.5f}, Case{100, 250, 1.5f}, Case{0, 1000, 2.0f}, Case{0, 20, 0.5f}}) {
        shown.clear();
        TweenIntValue counter(label, c.from, 0.5f, 2.0f, true, Record());
        counter.Tween(c.to, 100);
        EXPECT_TRUE(counter.IsTweening());
        // The tolerance is one frame of 0.05 s plus a little for rounding, as the end is only
        // noticed on a frame.
        EXPECT_NEAR(RunOut(counter), c.seconds, 0.051f) << c.from << " → " << c.to;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_EQ(counter.value(), c.to);
        for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
        EXPECT_GT(shown.size(), 5u); // it counted, it did not jump
    }
}

TEST_F(TweenIntValueTest, ValuesThatDoNotRiseShowAtOnceWhenOnlyRisesCount) {
    TweenIntValue counter(label, 500, 0.5f, 2.0f, true, Record());
    counter.Tween(200, 100);
    EXPECT_FALSE(counter.IsTweening());
    EXPECT_EQ(counter.value(), 200);
    EXPECT_EQ(shown, (std::vector<int>{200}));
    // Setting the value already shown is reported again, so a callback must cope with repeats.
    counter.Tween(200, 100);
    EXPECT_FALSE(counter.IsTweening());
    EXPECT_EQ(shown, (std::vector<int>{200, 200}));
    // No count was started, so a further frame adds no report.
    engine.Step(0.05f);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(TweenIntValueTest, WithoutOnlyPositiveItCountsDownToo) {
    TweenIntValue counter(label, 300, 0.5f, 2.0f, false, Record());
    // A fall of 400 at 100/s would take 4 s and is cut to 2 s, about 40 frames.
    counter.Tween(-100, 100);
    RunOut(counter);
    EXPECT_EQ(counter.value(), -100);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i - 1], shown[i]);
    EXPECT_GT(shown.size(), 10u);
}

TEST_F(TweenIntValueTest, AmountsBeyondFloatPrecisionLandExactly) {
    // 16777217 is 2^24 + 1, the first whole number a float can't hold. Passed through a float, the
    // start would become 16777216 and fail the lower bound checked below.
    TweenIntValue counter(label, 16777217, 0.5f, 2.0f, true, Record());
    counter.Tween(INT_MAX, 100);
    RunOut(counter);
    EXPECT_EQ(counter.value(), INT_MAX);
    EXPECT_EQ(shown.back(), INT_MAX);
    for (int v : shown) EXPECT_GE(v, 16777217);

    shown.clear();
    TweenIntValue down(label, INT_MAX, 0, 1, false, Record());
    // The distance is 2^32 - 1, more than an int can hold, so a plain int subtraction would
    // overflow.
    down.Tween(INT_MIN, INT_MAX);
    RunOut(down);
    EXPECT_EQ(down.value(), INT_MIN);
}

TEST_F(TweenIntValueTest, ANewTweenTakesOverFromTheValueShown) {
    TweenIntValue counter(label, 0, 1.0f, 1.0f, true, Record());
    counter.Tween(1000, 100);
    // Half of the fixed 1 s, so the count is caught between its ends.
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    const int midway = counter.value();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    // Only reports made after the takeover are left to check; one from the replaced count, or a
    // restart from 0, would be below `midway`.
    shown.clear();
    counter.Tween(2000, 100);
    RunOut(counter);
    EXPECT_GE(shown.front(), midway);
    EXPECT_EQ(counter.value(), 2000);
    // The replaced count never reports again.
    for (int v : shown) EXPECT_GE(v, midway);
}

TEST_F(TweenIntValueTest, ConstructionKeepsTheTimesInOrder) {
    // A minimum above the maximum is lowered to it: 3 and 1 become 1 and 1. Negative times, as for
    // `b`, become 0.
    TweenIntValue a(label, 7, 3.0f, 1.0f, true, nullptr);
    EXPECT_EQ(a.value(), 7);
    EXPECT_FLOAT_EQ(a.minTweenTime(), 1.0f);
    EXPECT_FLOAT_EQ(a.maxTweenTime(), 1.0f);
    TweenIntValue b(label, 0, -1.0f, -2.0f, true, nullptr);
    EXPECT_FLOAT_EQ(b.minTweenTime(), 0.0f);
    EXPECT_FLOAT_EQ(b.maxTweenTime(), 0.0f);
    b.Tween(10, 0); // no callback, no time: still lands
    engine.Step(0.05f);
    EXPECT_EQ(b.value(), 10);
    EXPECT_FALSE(b.IsTweening());
}

TEST_F(TweenIntValueTest, ADestroyedObjectOnlyUpdatesTheValue) {
    GameObject& gone = GameObject::Create("gone");
    TweenIntValue counter(gone, 0, 0.5f, 2.0f, true, Record());
    // Gone before Tween is called, so there is nothing left to count on: the value is set and the
    // callback is not used.
    DestroyImmediate(gone);
    counter.Tween(100, 100);
    engine.Step(0.05f);
    EXPECT_EQ(counter.value(), 100);
    EXPECT_TRUE(shown.empty());
}

TEST_F(TweenIntValueTest, ACounterThatGoesAwayStopsReporting) {
    // Shared with the callback, so the number can still be read after the counter and its callback
    // are gone.
    auto shownAlive = std::make_shared<int>(0);
    {
        TweenIntValue counter(label, 0, 1.0f, 1.0f, true, [shownAlive](int) { ++*shownAlive; });
        counter.Tween(100, 100);
        engine.Step(0.05f);
        engine.Step(0.05f);
        // Moved after 0.1 s of a 1 s count, while it is still reporting.
        TweenIntValue moved = std::move(counter); // the count goes on in its new home
        engine.Step(0.05f);
        EXPECT_GT(moved.value(), 0);
        EXPECT_TRUE(moved.IsTweening());
    }
    const int before = *shownAlive;
    // 1.5 s, longer than the whole count, so any update still pending would have shown up.
    for (int i = 0; i < 30; ++i) engine.Step(0.05f);
    EXPECT_EQ(*shownAlive, before);
}

// A label handle that writes itself, as the panels' text handles do.
struct LabelHandle {
    // Shared, so a copy of the handle writes to the same string and the test can read it through
    // its own.
    std::shared_ptr<std::string> text = std::make_shared<std::string>();
    void SetText(std::string s) const { *text = std::move(s); }
};

TEST_F(TweenIntValueTest, WriteToShowsTheCountInALabel) {
    auto& world = label.AddComponent<TextRenderer>();
    TweenIntValue a(label, 0, 0.5f, 0.5f, true, TweenIntValue::WriteTo(Ref<TextRenderer>(world)));
    a.Tween(1234, 100);
    RunOut(a);
    EXPECT_EQ(world.text, "1234");

    auto& ui = GameObject::Create("balance").AddComponent<UiText>();
    TweenIntValue b(label, 0, 0.5f, 0.5f, true,
                    TweenIntValue::WriteTo(Ref<UiText>(ui), [](int v) { return v > 0 ? "$" + std::to_string(v) : "0"; }));
    // Not a rise, so it shows without a step, and the formatter turns -5 into "0". The count to 40
    // then starts from -5.
    b.Tween(-5, 100);
    EXPECT_EQ(ui.text, "0");
    b.Tween(40, 100);
    RunOut(b);
    EXPECT_EQ(ui.text, "$40");

    LabelHandle handle;
    TweenIntValue c(label, 5, 0.5f, 0.5f, true, TweenIntValue::WriteTo(handle));
    c.Tween(0, 100);
    EXPECT_EQ(*handle.text, "0");

    DestroyImmediate(world); // a label that went away is skipped
    a.Tween(2000, 100);
    // The counter's own object still exists, so the count runs to its end; only the writing is
    // left out.
    RunOut(a);
    EXPECT_EQ(a.value(), 2000);
}

} // namespace
} // namespace Vexo
