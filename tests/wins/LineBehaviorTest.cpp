#include "wins/LineBehavior.h"

#include <gtest/gtest.h>

#include "platform/TextRenderer.h"
#include "wins/LineCreator.h"
#include "wins/WinMachine.h"

namespace Vexo::Testing {
namespace {

constexpr int A = 0, C = 2, D = 3;

class LineBehaviorTest : public WinMachineTest {
protected:
    void SetUp() override {
        MachineOptions o;
        o.payTable = {PayLine({A, A, A}, 10, 0), PayLine({C, C, C}, 0, 5)};
        o.lines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};
        // The hook has to be set before Build is called, or these templates never reach the
        // machine. Empty prefabs will do for the effects, since the tests look at whether one is
        // there, not at what it shows.
        onBuild = [this] {
            slot->winSymbolBehaviors = {{"spritescale", Prefab{"effect", [](GameObject&) {}}}};
            slot->particlesStars = Prefab{"stars", [](GameObject&) {}};
            lines->winTextTemplate = Prefab{"label", [](GameObject& g) { g.AddComponent<TextRenderer>(); }};
            lines->settings.showWinText = true;
        };
        Build(o);
        Show(Window5x3({C, C, C, D, D}, {A, A, A, D, D}, {D, C, D, C, D}));
        // Comes after Show, as the search works on the symbols in the window; it gives the lines
        // the win that LineWinPlay reports.
        win->SearchWinSymbols();
    }

    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.f) engine.Step(1 / 60.f);
    }
    SlotSymbol& Tile(int reel, int row) { return *Probe(reel, row).GetSymbol(); }
};

TEST_F(LineBehaviorTest, WinPlayAnimatesTheWinningTilesThenReportsTheWin) {
    LineBehavior& line = Line(1);
    const WinData* reported = nullptr;
    int calls = 0;
    line.LineWinPlay("spritescale", 0.5f, [&](const WinData* w) {
        reported = w;
        ++calls;
    });
    EXPECT_FALSE(line.IsWinTweenComplete());
    for (int r = 0; r < 3; ++r) EXPECT_NE(Tile(r, 1).wsb(), nullptr);
    EXPECT_EQ(Tile(3, 1).wsb(), nullptr); // not part of the win

    Frames(0.3f);
    EXPECT_EQ(calls, 0);
    Frames(0.4f);
    ASSERT_EQ(calls, 1);
    // The callback gets the address of the win the line itself holds, not of a copy.
    EXPECT_EQ(reported, &*line.win);
    EXPECT_TRUE(line.IsWinTweenComplete());
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Tile(r, 1).wsb(), nullptr);
}

TEST_F(LineBehaviorTest, WinPlayWithoutAWinCompletesAtOnce) {
    int calls = 0;
    Line(3).LineWinPlay("spritescale", 3, [&](const WinData* w) {
        EXPECT_EQ(w, nullptr);
        ++calls;
    });
    EXPECT_EQ(calls, 1);
}

TEST_F(LineBehaviorTest, CancelledWinPlayNeverReports) {
    int calls = 0;
    Line(1).LineWinPlay("spritescale", 0.5f, [&](const WinData*) { ++calls; });
    Line(1).LineWinCancel();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Tile(r, 1).wsb(), nullptr);
    Frames(1);
    EXPECT_EQ(calls, 0);
}

// The label goes to the middle one of the five probes, reel 2, even though the winning tiles are
// on reels 0 to 2. Stopping only deactivates it, so the pointer stays usable.
TEST_F(LineBehaviorTest, FlashingShowsThePayLabelInTheMiddleOfTheLine) {
    Line(1).LineFlashing(true);
    GameObject* label = Line(1).winText();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->GetComponent<TextRenderer>()->text, "10");
    const Vector3 middle = Probe(2, 1).transform().position();
    EXPECT_NEAR(label->transform().position().x, middle.x, 1e-4);
    EXPECT_NEAR(label->transform().position().y, middle.y, 1e-4);
    Line(1).LineFlashing(false);
    EXPECT_FALSE(label->activeSelf());

    // Free spins only (pay 0): no label.
    ASSERT_TRUE(Line(2).IsWinningLine());
    Line(2).LineFlashing(true);
    EXPECT_EQ(Line(2).winText(), nullptr);
}

TEST_F(LineBehaviorTest, ParticlesOnTheWinningTiles) {
    Line(1).ShowWinSymbolsParticles(true);
    Line(1).ShowWinSymbolsParticles(true); // one effect per tile
    for (int r = 0; r < 3; ++r) ASSERT_NE(Tile(r, 1).particles(), nullptr);
    Line(1).ShowWinSymbolsParticles(false);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Tile(r, 1).particles(), nullptr);
}

TEST_F(LineBehaviorTest, SingleRowEvaluation) {
    // The row holds A A A D D. A pattern of two takes just two of the three tiles, while a pattern
    // of four fails on the D in fourth place.
    const auto hit = Line(1).GetPayLineWin(PayLine({A, A}, 3, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Symbols().size(), 2u);
    EXPECT_FALSE(Line(1).GetPayLineWin(PayLine({A, A, A, A}, 3, 0)));
    // The -1 place does not stop the pattern from matching, and the first number of the result is
    // 2, one less than the three places.
    EXPECT_EQ(Line(1).GetPayLineWinCalc(PayLine({A, -1, A}, 3, 1)), WinDataCalc(2, 1, 3, 1));
}

// The step lets the new component build its path: five probes plus one handle at each end make 7.
// AddPoint(1) puts a handle halfway between handles 1 and 2, at x = (0 + 4) / 2 = 2, and an index
// out of range removes nothing. SetInitial rebuilds at once, without a step.
TEST_F(LineBehaviorTest, LineCreatorStartsFromTheProbesAndExtendsBothEnds) {
    LineCreator& path = Line(1).gameObject().AddComponent<LineCreator>();
    path.extendLine = true;
    engine.Step(1 / 60.f);
    ASSERT_TRUE(path.curveCreated);
    ASSERT_EQ(path.HandlesCount(), 7);
    // Reels stand 4 apart: half a step beyond the first and the last probe.
    EXPECT_NEAR(path.handlesPositions[0].x, -2, 1e-4);
    EXPECT_NEAR(path.handlesPositions[1].x, 0, 1e-4);
    EXPECT_NEAR(path.handlesPositions[6].x, 18, 1e-4);
    EXPECT_EQ(path.GetLineColor(), Line(1).lineInfoColor);

    path.AddPoint(1);
    ASSERT_EQ(path.HandlesCount(), 8);
    EXPECT_NEAR(path.handlesPositions[2].x, 2, 1e-4);
    path.RemovePoint(2);
    path.RemovePoint(99); // nothing there
    EXPECT_EQ(path.HandlesCount(), 7);
    path.extendLine = false;
    path.SetInitial();
    EXPECT_EQ(path.HandlesCount(), 5);
}

} // namespace
} // namespace Vexo::Testing
