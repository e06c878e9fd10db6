/*
 * Checks how wins are presented over time: the winning lines, scatters or jackpot symbols take
 * turns as steps of one pass, callbacks come during the first pass, and later passes repeat
 * silently until the show is cancelled. BuildShow() attaches the show before the machine's first
 * frame, and Spin() sets a window and runs the win search whose results the show reads. The tests
 * then start the symbol show, the line and particle effects, or both, and step the engine to times
 * chosen between step ends. Cancelling must put scales, tints, colours and the object count back
 * as they were.
 */
#include "wins/WinShow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "wins/LineWinMarks.h"
#include "wins/SolidLineRenderer.h"
#include "wins/WinEffectTemplates.h"
#include "core/WinLineFlashing.h"
#include "wins/WinMachine.h"

namespace Vexo::Testing {
namespace {

constexpr float kDt = 1 / 60.f;
// The letters are symbol ids and so indexes into slotIcons; S = 5 is the last of the six default
// symbols.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, S = 5;
// Middle, top and bottom rows.
const std::vector<std::vector<int>> kStraight{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};

// Lines drawn by a solid renderer with an outline.
Prefab SolidTemplate() {
    // The outline sits on a child object, so the main line and its outline have separate line
    // renderers.
    return {"solid line", [](GameObject& root) {
                auto& renderer = root.AddComponent<SolidLineRenderer>();
                renderer.lineRenderer = Ref<LineRenderer>(root.AddComponent<LineRenderer>());
                renderer.addLineRenderer =
                    Ref<LineRenderer>(GameObject::Create("outline", &root).AddComponent<LineRenderer>());
            }};
}

MachineOptions Options() {
    MachineOptions o;
    o.payTable = {PayLine({A, A, A}, 10, 0), PayLine({B, B, B}, 20, 0)};
    // Only names the scatter symbol. useScatter stays false here, and a test that wants scatters
    // paid has to turn it on.
    o.scatter_id = S;
    o.scatterPayTable = {{3, 5, 0, 1, 1, {}}};
    o.lines = kStraight;
    return o;
}

// Line 1 (middle) pays 10 with four A, line 2 (top) pays 20 with three B, line 3 (bottom) loses.
const std::vector<int> kTwoLines = Window5x3({B, B, B, D, E}, {A, A, A, A, C}, {C, D, E, C, D});
// Seven D anywhere, no line win.
const std::vector<int> kSevenD = Window5x3({D, B, D, C, D}, {C, D, B, D, E}, {D, E, C, D, B});
// Three scatters, no line win.
const std::vector<int> kThreeScatters = Window5x3({S, B, C, S, E}, {C, D, B, D, E}, {D, E, S, C, B});

class WinShowTest : public WinMachineTest {
protected:
    void BuildShow(const MachineOptions& o) {
        // Build() calls this once the machine is wired and before its first step, so slot, win and
        // lines are valid in it. The lambda is stored in the fixture, and a later BuildShow()
        // replaces it.
        onBuild = [this] {
            show = &slot->gameObject().AddComponent<WinShow>();
            show->winController = Ref<WinController>(win);
            show->slot = Ref<SlotController>(slot);
            win->presentation = Ref<WinPresentation>(*show);
            slot->winSymbolBehaviors = {{"spritescale", WinEffectTemplates::Scale("spritescale")}};
            slot->particlesStars = WinEffectTemplates::ParticlesStars();
            lines->slotLineRendererTemplate = SolidTemplate();
            // The tests read line visibility as a result of the show, so the lines must not light
            // up by themselves first.
            lines->settings.burnLinesAtStart = false;
        };
        Build(o);
    }

    // Shows the window, searches it and asks for the jackpot, as the spin controller does.
    void Spin(const std::vector<int>& window) {
        Show(window);
        win->SearchWinSymbols();
        bool lineWin = false, scatterWin = false;
        JackPotType jackPot = JackPotType::None;
        // The three answers are dropped. The jackpot test reads its symbols from the controller
        // afterwards, through jackPotWinSymbols().
        win->HasAnyWinn(lineWin, scatterWin, jackPot);
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Without it a quotient just under 210 for
        // 3.5 s would be cut to 209.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
    }

    // The cast result is used unchecked, so the line must have been given a renderer from
    // SolidTemplate().
    SolidLineRenderer& Renderer(int number) const { return *dynamic_cast<SolidLineRenderer*>(Line(number).sLR()); }
    bool Visible(int number) const { return Renderer(number).lineRenderer->enabled(); }
    // True when each symbol has a win object. An empty list gives false, so a missing win cannot
    // pass as an animated one.
    static bool Animated(const std::vector<Ref<SlotSymbol>>& symbols) {
        for (const Ref<SlotSymbol>& s : symbols)
            if (!s || !s->wsb()) return false;
        return !symbols.empty();
    }
    // Looks for leftover win objects and particles. It is not the opposite of Animated(): a list
    // with one animated symbol out of three fails both, and an empty list is calm.
    static bool Calm(const std::vector<Ref<SlotSymbol>>& symbols) {
        for (const Ref<SlotSymbol>& s : symbols)
            if (s && (s->wsb() || s->particles())) return false;
        return true;
    }

    WinShow* show = nullptr;
};

TEST_F(WinShowTest, FirstPassCallsBackOnceThenTheShowRepeatsSilently) {
    BuildShow(Options());
    Spin(kTwoLines);
    std::vector<int> paid;
    int completed = 0;
    // The callbacks are, in order, for a line win, a scatter win, a jackpot and the end of the
    // first pass.
    show->WinSymbolShow(false, [&](const WinData& w) { paid.push_back(w.Pay()); }, nullptr, nullptr,
                        [&] { ++completed; });

    EXPECT_TRUE(Animated(Line(1).win->Symbols())); // line 1's step starts at once
    EXPECT_TRUE(Calm(Line(2).win->Symbols()));
    Run(3.5f); // a step lasts lineWinShowTime (3 s)
    EXPECT_EQ(paid, std::vector<int>{10});
    EXPECT_TRUE(Calm(Line(1).win->Symbols()));
    EXPECT_TRUE(Animated(Line(2).win->Symbols()));
    Run(2.0f);
    EXPECT_EQ(completed, 0);
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(paid, (std::vector<int>{10, 20}));
    EXPECT_TRUE(Animated(Line(1).win->Symbols())); // the second pass has begun

    Run(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(paid.size(), 2u);
    // About 36.5 s have gone by at 6 s a pass, which makes six passes; asking for five leaves room
    // for frames lost between steps.
    EXPECT_GE(show->passesCompleted(), 5);
    EXPECT_TRUE(show->IsShowing());
}

TEST_F(WinShowTest, CancelRemovesEveryWinObjectAndParticle) {
    BuildShow(Options());
    Spin(kTwoLines);
    Run(0.5f);
    // Objects and scales are recorded before any effect starts, as the state that cancelling has
    // to bring back.
    const size_t objects = engine.activeScene().objectCount();
    const std::vector<Vector3> scales = [&] {
        std::vector<Vector3> s;
        for (const Ref<SlotSymbol>& t : Line(1).win->Symbols()) s.push_back(t->transform().localScale());
        return s;
    }();

    show->WinEffectsShow(true, true);
    show->WinSymbolShow(false, nullptr, nullptr, nullptr, nullptr);
    Run(7.2f); // into the second pass, line 1 mid-pulse
    EXPECT_GT(engine.activeScene().objectCount(), objects);
    EXPECT_NE(Line(1).win->Symbols()[0]->particles(), nullptr);

    // What the next spin's gate does.
    show->WinEffectsShow(false, false);
    show->WinShowCancel();
    // The objects are counted after one more frame, so removal has until then to finish.
    engine.Step(kDt);
    EXPECT_EQ(engine.activeScene().objectCount(), objects);
    for (int n : {1, 2}) EXPECT_TRUE(Calm(Line(n).win->Symbols()));
    // Compared exactly: the recorded scale has to be put back, not one that the interrupted pulse
    // came close to.
    for (size_t i = 0; i < scales.size(); ++i) EXPECT_EQ(Line(1).win->Symbols()[i]->transform().localScale(), scales[i]);
    for (int n : {1, 2, 3}) EXPECT_FALSE(Visible(n));
    EXPECT_FALSE(show->IsShowing());

    Run(10); // nothing comes back
    EXPECT_EQ(engine.activeScene().objectCount(), objects);
    EXPECT_TRUE(Calm(Line(1).win->Symbols()));
}

TEST_F(WinShowTest, CancelWithoutAShowDoesNothing) {
    BuildShow(Options());
    const size_t objects = engine.activeScene().objectCount();
    // Called twice, so that neither a cancel before any show nor a repeated one changes the scene.
    show->WinShowCancel();
    show->WinShowCancel();
    engine.Step(kDt);
    EXPECT_EQ(engine.activeScene().objectCount(), objects);
}

TEST_F(WinShowTest, StepsNeverLastLessThanTwoSeconds) {
    BuildShow(Options());
    Spin(Window5x3({B, B, C, D, E}, {A, A, A, A, C}, {C, D, E, C, D})); // line 1 only
    show->settings.lineWinShowTime = 1;
    int completed = 0;
    show->WinSymbolShow(false, nullptr, nullptr, nullptr, [&] { ++completed; });
    // Starting the show raises the setting itself from 1 to 2, not just the time used for this
    // pass.
    EXPECT_FLOAT_EQ(show->settings.lineWinShowTime, 2.0f);
    // 1.5 s lies past the requested second but before the two-second minimum, so a step of the
    // requested length would already have ended. The next run goes on to 2.2 s.
    Run(1.5f);
    EXPECT_EQ(completed, 0);
    Run(0.7f);
    EXPECT_EQ(completed, 1);

    show->settings.lineWinShowTime = 0.5f;
    // Validating the component applies the same minimum without a show being started.
    ValidateComponent(*show);
    EXPECT_FLOAT_EQ(show->settings.lineWinShowTime, 2.0f);
}

TEST_F(WinShowTest, AJackPotOnlyWinHasOneStepForTheJackPotSymbols) {
    MachineOptions o = Options();
    o.useMini = true; // seven equal symbols
    BuildShow(o);
    Spin(kSevenD);
    ASSERT_TRUE(win->jackPotWinSymbols());
    // Copied, so the same symbols can still be checked after the show has been cancelled.
    const std::vector<Ref<SlotSymbol>> jackPot = *win->jackPotWinSymbols();
    // The D symbols number three in the top row, two in the middle and two at the bottom.
    ASSERT_EQ(jackPot.size(), 7u);

    int lineCalls = 0, jackPotCalls = 0, completed = 0;
    show->WinSymbolShow(true, [&](const WinData&) { ++lineCalls; }, nullptr, [&] { ++jackPotCalls; },
                        [&] { ++completed; });
    EXPECT_TRUE(Animated(jackPot));
    // Stops at 2.8 s, just before the 3 s step ends; the next 0.4 s crosses that end, and the
    // jackpot callback and the completion come together.
    Run(2.8f);
    EXPECT_EQ(jackPotCalls, 0);
    Run(0.4f);
    EXPECT_EQ(jackPotCalls, 1);
    EXPECT_EQ(completed, 1);
    // At 10.2 s in total the passes that began at 3, 6 and 9 s have run or are running, and none
    // of them may call back again.
    Run(7);
    EXPECT_EQ(jackPotCalls, 1);
    EXPECT_EQ(lineCalls, 0);
    EXPECT_TRUE(Animated(jackPot)); // the repeated passes show them again

    show->WinShowCancel();
    engine.Step(kDt);
    EXPECT_TRUE(Calm(jackPot));
}

TEST_F(WinShowTest, ScatterSymbolsAreShownOnlyOnMachinesThatPayScatters) {
    // The same window is played with and without scatter pay, so the difference in the outcome can
    // only come from useScatter.
    for (bool useScatter : {true, false}) {
        SCOPED_TRACE(useScatter);
        MachineOptions o = Options();
        o.useScatter = useScatter;
        BuildShow(o);
        Spin(kThreeScatters);
        std::vector<Ref<SlotSymbol>> scatters;
        // The scatters are collected from the window by icon id instead of from the win
        // controller, which gives the same three symbols whether or not they count as a win.
        for (const auto& reel : reels)
            for (const Ref<RayCaster>& probe : reel->RayCasters())
                if (SlotSymbol* t = probe->GetSymbol(); t && t->IconID() == S) scatters.emplace_back(t);
        ASSERT_EQ(scatters.size(), 3u);

        int scatterCalls = 0, completed = 0;
        show->WinEffectsShow(false, true);
        show->WinSymbolShow(false, nullptr, [&] { ++scatterCalls; }, nullptr, [&] { ++completed; });
        // One second is inside the scatter step. The later 2.5 s reach 3.5 s, past its end, while
        // without scatter pay the pass has no step and completes at once.
        Run(1);
        EXPECT_EQ(Animated(scatters), useScatter);
        EXPECT_EQ(scatters[0]->particles() != nullptr, useScatter);
        Run(2.5f);
        EXPECT_EQ(scatterCalls, useScatter ? 1 : 0);
        EXPECT_EQ(completed, 1);
        show->WinEffectsShow(false, false);
        show->WinShowCancel();
        engine.Step(kDt);
        EXPECT_TRUE(Calm(scatters));
        // The engine lives on through both rounds, so the old machine is destroyed and reels
        // emptied before the next Build() appends to it.
        DestroyImmediate(slot->gameObject());
        reels.clear();
    }
}

TEST_F(WinShowTest, APassWithNothingToShowCompletesAtOnceAndThenIdles) {
    BuildShow(Options());
    // A C on the second reel breaks both the B line and the A line after one symbol.
    Spin(Window5x3({B, C, B, D, E}, {A, C, A, A, C}, {C, D, E, C, D})); // nothing won
    int completed = 0;
    show->WinSymbolShow(false, nullptr, nullptr, nullptr, [&] { ++completed; });
    // Checked before any frame is stepped: the completion callback runs inside the WinSymbolShow()
    // call itself.
    EXPECT_EQ(completed, 1);
    Run(10); // the repeats wait a step's time each instead of spinning within the frame
    EXPECT_EQ(completed, 1);
    // With 3 s between them, passes fall at about 0, 3, 6 and 9 s, which makes four; the bounds
    // allow one either way. Repeats without a wait would go far beyond five.
    EXPECT_GE(show->passesCompleted(), 3);
    EXPECT_LE(show->passesCompleted(), 5);
}

TEST_F(WinShowTest, LinesFlashAsTheMachineAsks) {
    struct Case {
        WinLineFlashing mode;
        // Line 1, line 2 visible during line 1's step, then during line 2's step.
        bool firstStep[2], secondStep[2];
    };
    // All keeps both winning lines lit through both steps, Sequenced lights the line whose turn it
    // is, and None lights neither.
    const Case cases[] = {
        {WinLineFlashing::All, {true, true}, {true, true}},
        {WinLineFlashing::Sequenced, {true, false}, {false, true}},
        {WinLineFlashing::None, {false, false}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        BuildShow(Options());
        Spin(kTwoLines);
        // As the spin controller calls them.
        show->WinEffectsShow(c.mode == WinLineFlashing::All, true);
        // The two modes use different calls: All is the first argument of WinEffectsShow(),
        // Sequenced the first argument here. For None both are false.
        show->WinSymbolShow(c.mode == WinLineFlashing::Sequenced, nullptr, nullptr, nullptr, nullptr);
        for (const bool* expected : {c.firstStep, c.secondStep}) {
            // The lowest alpha over the second tells a throbbing line, which falls below 0.5, from
            // one that does not fade. Starting at 1, the highest alpha, lets the first frames
            // lower it.
            float lowest1 = 1, lowest2 = 1;
            for (int i = 0; i < 60; ++i) { // one second: a whole fade out and in
                engine.Step(kDt);
                lowest1 = std::min(lowest1, Renderer(1).lineRenderer->startColor.a);
                lowest2 = std::min(lowest2, Renderer(2).lineRenderer->startColor.a);
            }
            EXPECT_EQ(Visible(1), expected[0]);
            EXPECT_EQ(Visible(2), expected[1]);
            EXPECT_EQ(lowest1 < 0.5f, expected[0]); // visible lines throb
            EXPECT_EQ(lowest2 < 0.5f, expected[1]);
            EXPECT_FALSE(Visible(3));
            Run(2.0f);
        }
        show->WinEffectsShow(false, false);
        show->WinShowCancel();
        for (int n : {1, 2}) {
            EXPECT_FALSE(Visible(n));
            // The fade changes the alpha of this colour, so cancelling has to write the line's own
            // colour back whatever point the fade had reached.
            EXPECT_EQ(Renderer(n).lineRenderer->startColor, Line(n).lineInfoColor); // colours restored
        }
        DestroyImmediate(slot->gameObject());
        reels.clear();
    }
}

TEST_F(WinShowTest, EffectsPutStarsOnEveryWinningSymbolAndTakeThemOff) {
    BuildShow(Options());
    Spin(kTwoLines);
    // Without WinSymbolShow() there are no turns, so the symbols of both winning lines get their
    // stars together.
    show->WinEffectsShow(true, true);
    engine.Step(kDt);
    for (int n : {1, 2})
        for (const Ref<SlotSymbol>& s : Line(n).win->Symbols()) {
            ASSERT_NE(s->particles(), nullptr);
            // Having a particle object is not enough: the burst on it must be playing and have
            // live particles after a single frame.
            auto* stars = s->particles()->GetComponent<ParticleBurst>();
            ASSERT_NE(stars, nullptr);
            EXPECT_TRUE(stars->isPlaying());
            EXPECT_GT(stars->particleCount(), 0);
        }
    EXPECT_TRUE(Visible(1) && Visible(2));
    EXPECT_FALSE(Visible(3));
    show->WinEffectsShow(false, false);
    engine.Step(kDt);
    for (int n : {1, 2}) EXPECT_TRUE(Calm(Line(n).win->Symbols()));
}

// While one line's win is shown only its symbols are lit and sparkle; the other line's are shaded
// with everything else until their own turn.
TEST_F(WinShowTest, OnlyTheShownLinesSymbolsStayLitAndSparkle) {
    BuildShow(Options());
    const SpritePtr picture = Sprite::FromImage(Image(64, 64, Color::White()), "symbol", 20);
    // Set after the build but before Spin(), because Show() hands these icons to the tiles.
    for (SlotIcon& icon : slot->slotIcons) icon.iconSprite = picture; // frames hug the pictures
    Spin(kTwoLines);
    const SlotSymbol* other = Probe(4, 2).GetSymbol(); // bottom right: part of no win
    ASSERT_NE(other, nullptr);

    show->WinEffectsShow(false, true);
    show->WinSymbolShow(false, nullptr, nullptr, nullptr, nullptr);
    for (int shown : {1, 2}) {
        SCOPED_TRACE(shown);
        const std::vector<Ref<SlotSymbol>>& lit = Line(shown).win->Symbols();
        auto isLit = [&](const SlotSymbol* t) {
            return std::any_of(lit.begin(), lit.end(), [t](const Ref<SlotSymbol>& s) { return s.Get() == t; });
        };
        EXPECT_EQ(other->tint, show->othersTint);
        for (const int n : {1, 2})
            for (const Ref<SlotSymbol>& s : Line(n).win->Symbols()) {
                // An equality of two conditions checks both directions: a symbol of the shown line
                // is white, and one outside it is not. The particles are compared in the same way.
                EXPECT_EQ(s->tint == Color::White(), isLit(s.Get())) << "line " << n;
                EXPECT_EQ(s->particles() != nullptr, isLit(s.Get())) << "line " << n;
            }
        int shaded = 0;
        for (const SlotGroupBehavior* reel : reels)
            for (const Ref<SlotSymbol>& t : reel->slotSymbols()) shaded += t->tint == Color::White() ? 0 : 1;
        EXPECT_EQ(shaded, 5 * kTiles - static_cast<int>(lit.size()));
        // Framed, numbered at the edges and with its pay: the shown line only.
        const LineWinMarks& marks = *Line(shown).WinMarks();
        EXPECT_EQ(marks.FramesShown(), static_cast<int>(lit.size()));
        EXPECT_EQ(marks.BadgeText(), std::to_string(shown));
        EXPECT_EQ(marks.PayText(), shown == 1 ? "10" : "20"); // no line bet on this machine
        EXPECT_EQ(Line(3 - shown).WinMarks()->FramesShown(), 0);
        EXPECT_FALSE(Line(3 - shown).WinMarks()->BadgesShown());
        Run(show->settings.lineWinShowTime + 0.2f); // into the next line's turn
    }

    // No frame is stepped after this, so tints and frames have to be reset within the call.
    show->WinShowCancel();
    for (const SlotGroupBehavior* reel : reels)
        for (const Ref<SlotSymbol>& t : reel->slotSymbols()) EXPECT_EQ(t->tint, Color::White());
    for (int n : {1, 2}) EXPECT_EQ(Line(n).WinMarks()->FramesShown(), 0);
}

} // namespace
} // namespace Vexo::Testing
