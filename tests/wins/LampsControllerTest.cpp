/*
 * Runs rows of lamps in steps of a hundredth of a second and checks which lamps are lit, how they
 * fade and what happens when the mode changes or the row goes away. MakeRow builds the dark lamps
 * and puts a controller on their parent; the controller then hangs a lit overlay under each lamp,
 * and the tests read those overlays through lampsOn, LitCount and enabledCount. The mode is a
 * plain field that the running controller picks up by itself, so a test sets it and then lets time
 * pass.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "wins/LampsController.h"

namespace Vexo {
namespace {

constexpr float kDt = 1.0f / 100.0f; // fine steps, so 0.02 s and 0.05 s waits land on frames

SpritePtr Picture(const char* name) { return Sprite::FromImage(Image(8, 8, Color::White()), name); }

class LampsControllerTest : public ::testing::Test {
protected:
    // The lamps are made before the controller is added, and the picture and mode are set before
    // the first step, so the controller finds a complete row when it starts running.
    LampsController& MakeRow(int lamps, LampsFlash mode) {
        GameObject& row = GameObject::Create("Row");
        for (int i = 0; i < lamps; ++i) {
            GameObject& lamp = GameObject::Create("Lamp" + std::to_string(i), &row);
            lamp.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
            SpriteRenderer& dark = lamp.AddComponent<SpriteRenderer>(Picture("lamp"));
            dark.sortingLayer = SortingLayer::Foreground;
            dark.sortingOrder = 7;
        }
        LampsController& controller = row.AddComponent<LampsController>();
        controller.lampOn = Picture("lit");
        controller.lampFlash = mode;
        return controller;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Rounds to the nearest frame, because a float quotient such as 0.2 / 0.01 may come out just
    // under 20 and would be cut to 19.
    void Seconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }
    // A lamp counts as lit only if its overlay exists, is active and has some alpha, so an active
    // overlay faded to nothing is dark.
    static std::vector<bool> Lit(const LampsController& c) {
        std::vector<bool> lit;
        for (const auto& ref : c.lampsOn) lit.push_back(ref && ref->gameObject().activeSelf() && ref->color.a > 0);
        return lit;
    }

    Engine engine;
};

TEST_F(LampsControllerTest, EveryLampGetsADarkOverlayOneOrderAboveIt) {
    LampsController& row = MakeRow(4, LampsFlash::NoneDisabled);
    Step();
    ASSERT_EQ(row.lampsOn.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const SpriteRenderer* lit = row.lampsOn[static_cast<size_t>(i)].Get();
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->gameObject().name(), "RowOn");
        EXPECT_EQ(lit->gameObject().parent()->name(), "Lamp" + std::to_string(i));
        EXPECT_EQ(lit->sortingLayer, SortingLayer::Foreground);
        EXPECT_EQ(lit->sortingOrder, 8);
        EXPECT_FALSE(lit->gameObject().activeSelf());
    }
    Seconds(1);
    EXPECT_EQ(row.LitCount(), 0);
}

// Fifteen seconds of random flashing, so the lower bounds are loose: 8 of the 11 lamps that may
// light have to turn up. The two-lamp row is the edge case, where lamp 0 is the only one left to
// choose.
TEST_F(LampsControllerTest, RandomModeLightsAFewLampsButNeverTheLast) {
    LampsController& two = MakeRow(2, LampsFlash::Random);
    LampsController& many = MakeRow(12, LampsFlash::Random);
    std::set<int> seen;
    int mostLit = 0;
    bool firstOfTwoLit = false;
    for (int f = 0; f < 1500; ++f) {
        Step();
        ASSERT_FALSE(Lit(two)[1]) << "frame " << f;
        firstOfTwoLit = firstOfTwoLit || Lit(two)[0];
        EXPECT_LE(many.enabledCount, 5);
        mostLit = std::max(mostLit, many.LitCount());
        for (int i = 0; i < 12; ++i)
            if (Lit(many)[static_cast<size_t>(i)]) seen.insert(i);
    }
    EXPECT_TRUE(firstOfTwoLit);
    EXPECT_GE(mostLit, 3) << "a lively twinkle";
    EXPECT_EQ(seen.count(11), 0u);
    EXPECT_GE(seen.size(), 8u);
}

TEST_F(LampsControllerTest, SequenceLightsLampAfterLampAndALampFadesInAndOut) {
    LampsController& row = MakeRow(6, LampsFlash::Sequence);
    std::vector<int> firstLit(6, -1);
    std::vector<float> alphas;
    for (int f = 0; f < 60; ++f) {
        Step();
        const std::vector<bool> lit = Lit(row);
        for (int i = 0; i < 6; ++i)
            if (lit[static_cast<size_t>(i)] && firstLit[static_cast<size_t>(i)] < 0) firstLit[static_cast<size_t>(i)] = f;
        // An inactive overlay is recorded as 0, whatever alpha its colour still holds.
        alphas.push_back(row.lampsOn[0]->gameObject().activeSelf() ? row.lampsOn[0]->color.a : 0.0f);
    }
    for (int i = 1; i < 6; ++i) {
        EXPECT_GT(firstLit[static_cast<size_t>(i)], firstLit[static_cast<size_t>(i - 1)]);
        EXPECT_NEAR(firstLit[static_cast<size_t>(i)] - firstLit[static_cast<size_t>(i - 1)], 5, 1) << "0.05 s apart";
    }
    // Lit for 1.2 × 0.3 s: in over the first tenth, full, out over the last tenth.
    EXPECT_LT(alphas[static_cast<size_t>(firstLit[0])], 0.5f);
    // The flash lasts 36 frames and each fade about 4, so frame 15 falls in the steady part and
    // frame 40 after the end.
    EXPECT_FLOAT_EQ(alphas[static_cast<size_t>(firstLit[0]) + 15], 1.0f);
    EXPECT_EQ(alphas[static_cast<size_t>(firstLit[0]) + 40], 0.0f);
}

TEST_F(LampsControllerTest, AModeChangePutsEveryLampOutThenStartsTheNewMode) {
    LampsController& row = MakeRow(5, LampsFlash::Sequence);
    Seconds(0.2f);
    ASSERT_GT(row.LitCount(), 0);
    row.lampFlash = LampsFlash::NoneEnabled;
    // Picked up within a step (0.05 s): dark for 0.02 s, then all lit, steady.
    int darkFrames = 0;
    // Nine frames cover the longest wait: up to 5 until the change is noticed, then 2 dark ones.
    // The loop stops as soon as all five are lit.
    for (int f = 0; f < 9 && row.LitCount() < 5; ++f) {
        Step();
        if (row.LitCount() == 0) ++darkFrames;
    }
    EXPECT_GE(darkFrames, 2);
    EXPECT_EQ(row.LitCount(), 5);
    Seconds(3);
    EXPECT_EQ(row.LitCount(), 5);
    for (const auto& lit : row.lampsOn) EXPECT_FLOAT_EQ(lit->color.a, 1.0f);

    row.lampFlash = LampsFlash::NoneDisabled;
    Seconds(0.1f);
    EXPECT_EQ(row.LitCount(), 0);
    Seconds(2);
    EXPECT_EQ(row.LitCount(), 0);

    row.lampFlash = LampsFlash::All;
    Seconds(0.1f);
    EXPECT_EQ(row.LitCount(), 5) << "every lamp together";
    Seconds(1.3f);
    EXPECT_EQ(row.LitCount(), 0) << "out before the next flash";
}

TEST_F(LampsControllerTest, EnablingALitOrMissingLampOnlyCallsBack) {
    LampsController& row = MakeRow(3, LampsFlash::NoneDisabled);
    Step();
    int calls = 0;
    row.EnableLamp(1, 1.0f, [&] { ++calls; });
    EXPECT_EQ(row.enabledCount, 1);
    row.EnableLamp(1, 1.0f, [&] { ++calls; });
    row.EnableLamp(7, 1.0f, [&] { ++calls; });
    row.EnableLamp(-1, 1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(row.enabledCount, 1);
    Seconds(1.3f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(row.enabledCount, 0);
    EXPECT_EQ(row.LitCount(), 0);
}

TEST_F(LampsControllerTest, DestroyingARowMidFlashEndsItsTweensWithTheirCompletions) {
    LampsController& row = MakeRow(4, LampsFlash::All);
    Seconds(0.3f);
    int calls = 0;
    // The All flash is still on, and enabling a lit lamp calls back at once. Putting the lamps out
    // first makes sure the single call counted below comes from the destruction, long before the 5
    // s are over.
    row.DisableAll();
    row.EnableLamp(2, 5.0f, [&] { ++calls; });
    Destroy(row.gameObject());
    Step(3);
    EXPECT_EQ(calls, 1);
    Seconds(2);
}

} // namespace
} // namespace Vexo
