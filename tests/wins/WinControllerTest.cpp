/*
 * Builds a slot machine scene from a set of options, shows a chosen window of symbols, runs the
 * win search and checks which lines, scatters and jackpots win and what they pay. The order of
 * calls matters: Build makes the machine, Show puts the symbols under the probes, and
 * SearchWinSymbols fills the results that the getters then read. A random test holds the scene
 * search, the calculation run and the scene-free calculator against each other. The last tests
 * plug recording components into the controller to see which events and presentation calls it
 * sends out.
 */
#include "wins/WinController.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/TextRenderer.h"
#include "wins/WinMachine.h"
#include "wins/LineButtonBehavior.h"

namespace Vexo::Testing {
namespace {

// Symbol ids. W and S act as wild and scatter only because the options name them so; D has no pay
// row in WildMachine and serves as filler that cannot win on a line.
constexpr int A = 0, B = 1, C = 2, D = 3, W = 4, S = 5;
// Middle, top and bottom rows.
const std::vector<std::vector<int>> kStraight{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};

// Later tests change rows by index (payTable[0] is A A A, [2] is B B B, [3] is C C C,
// scatterPayTable[0] is three scatters), so keep this order when adding rows.
MachineOptions WildMachine(bool wildFirst = false) {
    MachineOptions o;
    o.payTable = {PayLine({A, A, A}, 10, 0), PayLine({A, A, A, A}, 30, 0), PayLine({B, B, B}, 20, 0),
                  PayLine({C, C, C}, 0, 5)};
    o.useWild = true;
    o.wild_id = W;
    o.useWildInFirstPosition = wildFirst;
    o.useScatter = true;
    o.scatter_id = S;
    // The leading numbers are scatter count, coins and free spins: three scatters pay 2 coins and
    // 10 spins. There is no row for six or more.
    o.scatterPayTable = {{3, 2, 10, 1, 1, {}}, {4, 5, 0, 1, 1, {}}, {5, 50, 0, 1, 1, {}}};
    o.lines = kStraight;
    return o;
}

class WinControllerTest : public WinMachineTest {};

TEST_F(WinControllerTest, SelectedLinesWinTheirBestRowThroughTheFullTable) {
    Build(WildMachine());
    // The controller must search the expanded table, with its wild variants, and not just the four
    // configured rows.
    ASSERT_EQ(slot->payTableFull.size(), win->table().payTable().size());
    Show(Window5x3({A, W, A, A, D},   // top: wild inside, four of A
                   {B, W, B, C, D},   // middle: B with a wild
                   {W, A, A, D, D})); // bottom: a leading wild does not count here
    win->SearchWinSymbols();

    ASSERT_TRUE(Line(1).IsWinningLine());
    EXPECT_EQ(Line(1).WonCoins(), 20);
    ASSERT_TRUE(Line(2).IsWinningLine());
    // A W A A fits both the three-A row (10) and the four-A row (30); the richer one is taken.
    EXPECT_EQ(Line(2).WonCoins(), 30);
    EXPECT_FALSE(Line(3).IsWinningLine());

    // The win names the tiles on the row's positions, in reel order.
    const auto& symbols = Line(2).win->Symbols();
    ASSERT_EQ(symbols.size(), 4u);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(symbols[r].Get(), Probe(r, 0).GetSymbol());

    // The flags start at the opposite of the expected values, so the checks below fail if
    // HasAnyWinn leaves one of them unwritten.
    bool lineWin = false, scatterWin = true;
    JackPotType jp = JackPotType::Mega;
    EXPECT_TRUE(win->HasAnyWinn(lineWin, scatterWin, jp));
    EXPECT_TRUE(lineWin);
    EXPECT_FALSE(scatterWin);
    EXPECT_EQ(jp, JackPotType::None);
    EXPECT_EQ(win->GetWinCoins(), 50);
    EXPECT_EQ(win->GetWinLinesCount(), 2);

    win->ResetLineWinning();
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Line(n).IsWinningLine());
    EXPECT_FALSE(win->HasAnyWinn(lineWin, scatterWin, jp));
}

// A fixture of its own, because TEST_P needs the parameter interface that the plain TEST_F tests
// do without.
class WildFirstTest : public WinMachineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WildFirstTest, WildMayLeadOnlyWhenTheMachineAllowsIt) {
    const bool wildFirst = GetParam();
    Build(WildMachine(wildFirst));
    Show(Window5x3({D, D, D, D, D}, {W, A, A, D, D}, {W, W, B, D, D}));
    win->SearchWinSymbols();
    EXPECT_EQ(Line(1).WonCoins(), wildFirst ? 10 : 0);
    EXPECT_EQ(Line(3).WonCoins(), wildFirst ? 20 : 0);
}

INSTANTIATE_TEST_SUITE_P(WinControllerTest, WildFirstTest, ::testing::Bool());

TEST_F(WinControllerTest, SearchFollowsARebuiltFullTable) {
    Build(WildMachine());
    Show(Window5x3({D, D, D, D, D}, {D, D, D, D, D}, {D, D, D, D, D}));
    win->SearchWinSymbols();
    EXPECT_FALSE(Line(1).IsWinningLine());

    slot->payTable.push_back(PayLine({D, D, D}, 7, 0));
    slot->CreateFullPaytable();
    win->SearchWinSymbols();
    EXPECT_EQ(Line(1).WonCoins(), 7);
}

TEST_F(WinControllerTest, OnlySelectedLinesAreEvaluated) {
    Build(WildMachine());
    EXPECT_EQ(controls->SelectedLinesCount(), 3);
    controls->SetSelectedLinesCount(1, false);
    EXPECT_TRUE(Line(1).IsSelected());
    EXPECT_FALSE(Line(2).IsSelected());

    // All three lines hold a paying row. Evaluating every line would give 10 + 20 + 10 = 40 coins,
    // while the selected middle line alone gives 20.
    Show(Window5x3({A, A, A, D, D}, {B, B, B, D, D}, {A, A, A, D, D}));
    win->SearchWinSymbols();
    EXPECT_TRUE(Line(1).IsWinningLine());
    EXPECT_FALSE(Line(2).IsWinningLine());
    EXPECT_FALSE(Line(3).IsWinningLine());
    EXPECT_EQ(win->GetWinCoins(), 20);
}

TEST_F(WinControllerTest, ScattersCountAnywhereAndNeedAnExactRow) {
    Build(WildMachine());
    // One scatter in each of three different rows, so no straight line holds more than one and the
    // win can come only from counting the whole window.
    Show(Window5x3({S, D, D, D, D}, {D, C, S, D, D}, {D, D, D, D, S}));
    win->SearchWinSymbols();
    ASSERT_NE(win->scatterWin(), nullptr);
    EXPECT_EQ(win->scatterWin()->Pay(), 2);
    EXPECT_EQ(win->scatterWin()->FreeSpins(), 10);
    // The winning tiles are listed from left to right: reel 0 top, reel 2 middle, reel 4 bottom.
    ASSERT_EQ(win->scatterWinSymbols().size(), 3u);
    EXPECT_EQ(win->scatterWinSymbols()[0].Get(), Probe(0, 0).GetSymbol());
    EXPECT_EQ(win->scatterWinSymbols()[1].Get(), Probe(2, 1).GetSymbol());
    EXPECT_EQ(win->scatterWinSymbols()[2].Get(), Probe(4, 2).GetSymbol());
    bool lineWin = false, scatterWin = false;
    JackPotType jp = JackPotType::None;
    EXPECT_TRUE(win->HasAnyWinn(lineWin, scatterWin, jp));
    EXPECT_FALSE(lineWin);
    EXPECT_TRUE(scatterWin);
    EXPECT_EQ(win->GetWinCoins(), 2);
    EXPECT_EQ(win->GetWinSpins(), 10);

    // Six scatters: no row for six.
    Show(Window5x3({S, S, D, D, D}, {D, C, S, S, D}, {D, D, D, S, S}));
    // The search before this one left a scatter win, so this also proves that a new search drops
    // the old result and its symbols.
    win->SearchWinSymbols();
    EXPECT_EQ(win->scatterWin(), nullptr);
    EXPECT_TRUE(win->scatterWinSymbols().empty());
}

TEST_F(WinControllerTest, ScattersPayNothingWithoutUseScatter) {
    MachineOptions o = WildMachine();
    // The scatter pay table stays filled in; the switch alone must suppress both the win and the
    // list of symbols.
    o.useScatter = false;
    Build(o);
    Show(Window5x3({S, D, D, D, D}, {D, C, S, D, D}, {D, D, D, D, S}));
    win->SearchWinSymbols();
    EXPECT_EQ(win->scatterWin(), nullptr);
    EXPECT_TRUE(win->scatterWinSymbols().empty());
}

TEST_F(WinControllerTest, JackPotIsTheMostFrequentSymbolSeenFirst) {
    MachineOptions o = WildMachine();
    o.useMini = o.useMaxi = o.useMega = true;
    Build(o);
    // Seven of D (seen first) and seven of B.
    Show(Window5x3({D, B, D, B, D}, {B, D, B, D, B}, {D, B, D, B, C}));
    // D and B tie at seven, and D sits in the top left cell, so it is met first. Neither forms
    // three in a row from the left, which keeps the lines out of the result.
    win->SearchWinSymbols();
    bool lineWin = false, scatterWin = false;
    JackPotType jp = JackPotType::None;
    EXPECT_TRUE(win->HasAnyWinn(lineWin, scatterWin, jp));
    EXPECT_EQ(jp, JackPotType::Mini);
    ASSERT_TRUE(win->jackPotWinSymbols());
    ASSERT_EQ(win->jackPotWinSymbols()->size(), 7u);
    for (const Ref<SlotSymbol>& s : *win->jackPotWinSymbols()) EXPECT_EQ(s->IconID(), D);
    EXPECT_FALSE(lineWin || scatterWin);

    win->ResetLineWinning();
    EXPECT_FALSE(win->jackPotWinSymbols());
}

TEST_F(WinControllerTest, FixedJackPotSymbolMustBeOnTheWindow) {
    MachineOptions o = WildMachine();
    o.useMini = o.useMaxi = o.useMega = true;
    // With a fixed symbol only that one is counted, so ten of D are ignored and C counts zero. The
    // bottom line still wins with B B B, hence the checks look at the jackpot alone.
    o.jp_symbol_id = C;
    Build(o);
    Show(Window5x3({D, D, D, D, D}, {D, D, D, D, D}, {B, B, B, B, B})); // ten of D, no C
    win->SearchWinSymbols();
    EXPECT_EQ(win->GetJackPotWin(), JackPotType::None);
    EXPECT_FALSE(win->jackPotWinSymbols());
}

TEST_F(WinControllerTest, MultipliersAndPaidAmounts) {
    MachineOptions o = WildMachine();
    o.payTable[2].payMult = 3;      // B B B
    o.payTable[3].freeSpinsMult = 0; // C C C: counts as 1
    o.scatterPayTable[0].payMult = 0; // counts as 1
    o.scatterPayTable[0].freeSpinsMult = 2;
    Build(o);
    Show(Window5x3({C, C, C, D, S}, {B, B, B, D, S}, {D, D, D, D, S}));
    win->SearchWinSymbols();
    EXPECT_EQ(win->GetWinLinesCount(), 2);
    // Coins add up over lines and scatter: 20 from B B B, 0 from C C C and 2 from the three
    // scatters on the last reel.
    EXPECT_EQ(win->GetWinCoins(), 20 + 0 + 2);
    // Multipliers are multiplied together, with 0 taken as 1: 3 * 1 * 1 here, so a row with a zero
    // multiplier cannot wipe out the win.
    EXPECT_EQ(win->GetPayMultiplier(), 3);
    EXPECT_EQ(win->GetWinSpins(), 5 + 10);
    EXPECT_EQ(win->GetFreeSpinsMultiplier(), 2);
    // The flag decides whether the first argument multiplies the payout: 22 * 3 * 5 = 330 with it,
    // 66 without it.
    EXPECT_EQ(win->GetPaidCoins64(5, true), 22 * 3 * 5);
    EXPECT_EQ(win->GetPaidCoins64(5, false), 22 * 3);
    EXPECT_EQ(win->GetPaidSpins64(5, true), 15 * 2 * 5);
}

TEST_F(WinControllerTest, TotalsOfAllWaysPastTheIntRangeSaturate) {
    MachineOptions o;
    PayLine big({A, A, A}, 1 << 24, 0);
    big.payMult = 2;
    o.payTable = {big};
    Build(o); // 243 ways
    // A in every cell makes each of the 243 ways win the same row.
    Show(std::vector<int>(15, A));
    win->SearchWinSymbols();
    EXPECT_EQ(win->GetWinLinesCount(), 243);
    // 243 * 2^24 is 4,076,863,488, which fits 64 bits but not an int, so the int getter is clamped
    // to INT32_MAX instead of wrapping.
    EXPECT_EQ(win->GetWinCoins64(), 243LL << 24);
    EXPECT_EQ(win->GetWinCoins(), INT32_MAX);
    // The multipliers combine to 2^243, too large even for 64 bits. The clamped value must then
    // survive the multiplications in GetPaidCoins64 without overflowing.
    EXPECT_EQ(win->GetPayMultiplier64(), INT64_MAX);
    EXPECT_EQ(win->GetPayMultiplier(), INT32_MAX);
    EXPECT_EQ(win->GetPaidCoins64(1000, true), INT64_MAX);
}

TEST_F(WinControllerTest, AllPossibleLinesAre243NamedInOdometerOrder) {
    MachineOptions o;
    o.payTable = {PayLine({A, A, A}, 1, 0)};
    Build(o);
    ASSERT_EQ(lines->LinesCount(), 243);
    EXPECT_EQ(Line(1).gameObject().name(), "Line 1");
    EXPECT_EQ(Line(243).gameObject().name(), "Line 243");
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Line(2).rayCasters[r], Line(1).rayCasters[r]);
    EXPECT_EQ(Line(1).rayCasters[4].Get(), &Probe(4, 0));
    EXPECT_EQ(Line(2).rayCasters[4].Get(), &Probe(4, 1));
    EXPECT_EQ(controls->SelectedLinesCount(), 243);
    for (int n = 1; n <= 243; ++n) ASSERT_TRUE(Line(n).IsSelected());
}

// The game's search (tiles under the probes), the calculation run (ids in the probes) and the
// scene-free calculator must agree on every window.
TEST_F(WinControllerTest, CalculationPathsAgreeWithTheProbesOnRandomWindows) {
    MachineOptions o;
    // Six symbols cover the ids 0 to 5, A through S, that the windows below draw from.
    o.symbols = 6;
    o.payTable = {PayLine({A, A, A}, 5, 0), PayLine({A, A, A, A}, 15, 0), PayLine({A, A, A, A, A}, 50, 0),
                  PayLine({B, B, B}, 8, 0),  PayLine({B, B, B, B, B}, 80, 2), PayLine({C, C}, 1, 0),
                  PayLine({C, C, C}, 0, 3),  PayLine({D, D, D}, 12, 0)};
    o.payTable[4].payMult = 2;
    o.useWild = true;
    o.wild_id = W;
    o.useScatter = true;
    o.scatter_id = S;
    o.scatterPayTable = {{3, 2, 5, 1, 1, {}}, {4, 10, 0, 3, 1, {}}};
    Build(o);

    // It shares the machine's table and lists the ways in the same order as the scene, so entry n
    // - 1 of its results belongs to Line(n).
    const SearchWinCalc pure(win->table(), {3, 3, 3, 3, 3}, SearchWinCalc::AllPossibleLines({3, 3, 3, 3, 3}));
    SearchWinCalc calc = pure;
    int winningLines = 0;
    // The fixed seed makes a run repeatable, though discrete_distribution may draw other windows
    // with another standard library. Nothing below relies on one particular window.
    std::mt19937 rng(11);
    std::discrete_distribution<int> symbol({5, 4, 4, 3, 2, 1}); // A .. S
    for (int round = 0; round < 60; ++round) {
        std::vector<int> window(15);
        for (int& id : window) id = symbol(rng);
        Show(window);
        // The two runs store their results apart, in line.win and line.winCalc, so both can be
        // compared after the same Show.
        win->SearchWinSymbols();
        win->SearchWinCalc();
        calc.Search(window);

        ASSERT_EQ(calc.LinesCount(), lines->LinesCount());
        for (int n = 1; n <= lines->LinesCount(); ++n) {
            const LineBehavior& line = Line(n);
            const auto& expected = calc.lineWins()[static_cast<size_t>(n - 1)];
            ASSERT_EQ(line.IsWinningLine(), expected.has_value()) << "line " << n;
            ASSERT_EQ(line.winCalc, expected) << "line " << n;
            // Losing lines stop here, since the checks below read through both the win and the
            // expected result.
            if (!expected) continue;
            ++winningLines;
            EXPECT_EQ(line.win->Pay(), expected->Pay());
            EXPECT_EQ(line.win->FreeSpins(), expected->FreeSpins());
            EXPECT_EQ(line.win->PayMult(), expected->PayMult());
            EXPECT_EQ(static_cast<int>(line.win->Symbols().size()), expected->Symbols());
        }
        EXPECT_EQ(win->GetLineWinCoinsCalc(), calc.GetLineWinCoinsCalc());
        EXPECT_EQ(win->GetLineWinSpinsCalc(), calc.GetLineWinSpinsCalc());
        EXPECT_EQ(win->GetLinePayMultiplierCalc(), calc.GetLinePayMultiplierCalc());
        EXPECT_EQ(win->GetWinLinesCountCalc(), win->GetWinLinesCount());
        EXPECT_EQ(win->GetScatterWinCoinsCalc(), calc.GetScatterWinCoinsCalc());
        EXPECT_EQ(win->GetScatterWinSpinsCalc(), calc.GetScatterWinSpinsCalc());
        EXPECT_EQ(win->GetScatterPayMultiplierCalc(), calc.GetScatterPayMultiplierCalc());
        EXPECT_EQ(win->scatterWin() != nullptr, calc.scatterWinCalc().has_value());
        // The sum stays far below the int limit (at most 243 * 80 line coins plus 10 for
        // scatters), so clamping cannot hide a difference.
        EXPECT_EQ(win->GetWinCoins(), calc.GetLineWinCoinsCalc() + calc.GetScatterWinCoinsCalc());
    }
    // Guards against a hollow pass: if hardly any of the 60 * 243 = 14,580 line checks were wins,
    // agreement would prove little.
    EXPECT_GT(winningLines, 500); // the windows did exercise the table
}

// ---------------------------------------------------------------------------------------------
// Line events and presentation seams

class RecordingEvents final : public WinEventTarget {
public:
    bool popupOpen = false;
    // One entry per InvokeEvent call, in call order, so the size counts the events and the index
    // shows their sequence.
    std::vector<std::vector<std::string>> fired;
    bool HasNoPopUp() const override { return !popupOpen; }
    void InvokeEvent(const std::vector<std::string>& operations) override { fired.push_back(operations); }
};

TEST_F(WinControllerTest, LineEventsFireOncePerWinningLineAfterThePopupCloses) {
    MachineOptions o = WildMachine();
    o.payTable[0].LineEvent = {"mod_line_event_FreeSpin_x4"}; // A A A
    o.payTable[2].LineEvent = {"mod_line_event_FreeSpin_x5"}; // B B B
    Build(o);
    auto& events = GameObject::Create("Events").AddComponent<RecordingEvents>();
    win->eventTarget = Ref<WinEventTarget>(events);
    auto& label = GameObject::Create("WinLines").AddComponent<TextRenderer>();
    win->NumOfWinLinesObject = Ref<TextRenderer>(label);

    Show(Window5x3({A, A, A, D, D}, {B, B, B, D, D}, {C, C, C, D, D}));
    win->SearchWinSymbols();
    // Opened before StartLineEvents, so the events have to wait while the count and the label are
    // already set.
    events.popupOpen = true;
    win->StartLineEvents();
    EXPECT_EQ(win->total_win_lines, 3);
    EXPECT_EQ(label.text, "3 Win Lines!!!!!!!!");

    // Ten frames pass with the popup open and nothing may fire; after it closes, ten more are
    // enough for both events.
    for (int i = 0; i < 10; ++i) engine.Step(1 / 60.f);
    EXPECT_TRUE(events.fired.empty());
    events.popupOpen = false;
    for (int i = 0; i < 10; ++i) engine.Step(1 / 60.f);
    ASSERT_EQ(events.fired.size(), 2u); // the C row has no event
    EXPECT_EQ(events.fired[0], std::vector<std::string>{"mod_line_event_FreeSpin_x5"}); // line 1: middle
    EXPECT_EQ(events.fired[1], std::vector<std::string>{"mod_line_event_FreeSpin_x4"});

    // A spin without winning lines leaves the label empty.
    Show(Window5x3({D, C, D, C, D}, {C, D, C, D, C}, {D, C, D, C, D}));
    // No line starts with three equal symbols, so the count is zero and the label must lose its
    // earlier text.
    win->SearchWinSymbols();
    win->StartLineEvents();
    EXPECT_EQ(label.text, "");
}

TEST_F(WinControllerTest, ScatterEventGoesThroughTheEventTarget) {
    MachineOptions o = WildMachine();
    o.scatterPayTable[0].WinEvent = {"mod_count_event_Scatter"};
    Build(o);
    auto& events = GameObject::Create("Events").AddComponent<RecordingEvents>();
    win->eventTarget = Ref<WinEventTarget>(events);
    Show(Window5x3({S, D, D, D, D}, {D, C, S, D, D}, {D, D, D, D, S}));
    win->SearchWinSymbols();
    win->StartScatterEvent();
    // No engine step comes in between: with no popup open, the scatter event is sent within the
    // call itself.
    ASSERT_EQ(events.fired.size(), 1u);
    EXPECT_EQ(events.fired[0], std::vector<std::string>{"mod_count_event_Scatter"});
}

class RecordingPresentation final : public WinPresentation {
public:
    std::vector<std::string> calls;
    // Holds the completion callback instead of running it, so the test decides when the show ends.
    std::function<void()> complete;
    void WinEffectsShow(bool flashing, bool particles) override {
        // The two digits are flashing and particles: "effects 10" means flashing on, particles
        // off.
        calls.push_back(std::string("effects ") + (flashing ? "1" : "0") + (particles ? "1" : "0"));
    }
    void WinSymbolShow(bool flashLine, LineWinCallBack, std::function<void()>, std::function<void()>,
                       std::function<void()> completeCallBack) override {
        calls.push_back(std::string("show ") + (flashLine ? "1" : "0"));
        complete = std::move(completeCallBack);
    }
    void WinShowCancel() override { calls.push_back("cancel"); }
};

TEST_F(WinControllerTest, PresentationIsCalledWhenPresentAndTheShowEndsAtOnceWithoutOne) {
    Build(WildMachine());
    int completions = 0;
    win->WinSymbolShow(true, nullptr, nullptr, nullptr, [&] { ++completions; });
    // Without a presentation the controller calls the completion itself, so a caller waiting for
    // the show to end is not left hanging.
    EXPECT_EQ(completions, 1);
    win->WinEffectsShow(true, true); // nothing to show with; harmless
    win->WinShowCancel();

    auto& show = slot->gameObject().AddComponent<RecordingPresentation>();
    win->presentation = Ref<WinPresentation>(show);
    win->WinEffectsShow(true, false);
    win->WinSymbolShow(false, nullptr, nullptr, nullptr, [&] { ++completions; });
    win->WinShowCancel();
    EXPECT_EQ(show.calls, (std::vector<std::string>{"effects 10", "show 0", "cancel"}));
    // Still 1: once a presentation is set, finishing is its job, and the count moves only when the
    // stored callback is run.
    EXPECT_EQ(completions, 1);
    show.complete();
    EXPECT_EQ(completions, 2);
}

} // namespace
} // namespace Vexo::Testing
