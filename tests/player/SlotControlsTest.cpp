/*
 * Builds a slot machine's control panel in code, plays it through simulated taps, holds and keys,
 * and checks the resulting bets, counters, labels and events. A shared builder creates the objects
 * and links them inside one build scope; a first engine step then runs their start code, and only
 * after that are the panel's values meaningful. Input is queued and takes effect in the next step,
 * so the frame length decides how long a press lasts. Later tests add a spin controller that
 * charges the player, and the last group reopens a settings file with fresh engines to check what
 * survives a restart.
 */
#include "player/SlotControls.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/PopupArt.h"
#include "core/SlotController.h"
#include "input/TouchPad.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/TextRenderer.h"
#include "player/HoldFeature.h"
#include "player/SceneButton.h"
#include "player/SlotPlayer.h"
#include "player/SpinButtonBehavior.h"
#include "player/TweenIntValue.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"
#include "player/PopupTestWindow.h"
#include "wins/LineBehavior.h"
#include "wins/LinesController.h"

namespace Vexo {
namespace {

// A machine's panel as a scene builds it: the player, a line set of `lines` pay lines, the panel
// with its world labels and sprite buttons (each wired to its handler), optionally the hold row
// and a spin controller without reels (every spin loses at once).
struct Machine {
    // Tests fill this with designated initializers, which must follow the order of declaration, so
    // moving a field breaks those calls. The defaults give five lines and far more coins than the
    // usual bet of 1,000.
    struct Options {
        int lines = 5;
        int coins = 5000000;
        int holdButtons = 0;
        bool withSlot = false;
        // Called last in Build, when the panel is fully linked but has not started, so limits set
        // here are in place when the start code applies them.
        std::function<void(SlotControls&)> configure = {};
    };

    Camera* camera = nullptr;
    SlotPlayer* player = nullptr;
    LinesController* lines = nullptr;
    SlotControls* controls = nullptr;
    SlotController* slot = nullptr;
    HoldFeature* hold = nullptr;
    std::vector<SceneButton*> holdButtons;
    // Filled by position from one brace list in Build. All members share a type, so a changed
    // order here would compile and silently swap labels.
    struct Labels {
        TextRenderer *lineBet, *totalBet, *lines, *freeSpin, *freeSpinCount, *autoSpins, *info, *win, *mini, *maxi,
            *mega, *counter, *spinAuto;
    } text{};
    SceneButton *linesPlus, *linesMinus, *betPlus, *betMinus, *autoPlus, *autoMinus, *maxBet, *autoSpin, *spin;
    SpinButtonBehavior* spinBehavior = nullptr;

    // Creates the objects and links them by hand, but runs no frame. The caller must step the
    // engine once before using the panel. The pointers kept in this struct do not own anything;
    // the objects belong to the engine's scene.
    void Build(const Options& o) {
        SpritePtr art = Sprite::FromImage(Image(100, 100, Color::White()), "button");
        // Stays open until Build returns, so the whole machine, including what configure adds, is
        // put together within one scope.
        Engine::BuildScope scope;
        camera = &GameObject::Create("camera").AddComponent<Camera>();
        GameObject::Create("touchpad").AddComponent<TouchPad>();
        player = &GameObject::Create("player").AddComponent<SlotPlayer>();
        player->defCoinsCount = o.coins;

        GameObject& linesObject = GameObject::Create("lines");
        lines = &linesObject.AddComponent<LinesController>();
        for (int n = o.lines; n >= 1; --n) // out of order: the set sorts by number
            GameObject::Create("Line " + std::to_string(n), &linesObject).AddComponent<LineBehavior>().number = n;

        GameObject& panel = GameObject::Create("panel");
        controls = &panel.AddComponent<SlotControls>();
        controls->linesController = Ref<LinesController>(*lines);
        // The link is needed both ways: the panel changes and counts the lines, and the line set
        // knows its panel.
        lines->controls = Ref<Component>(*controls);

        auto label = [&](const char* name) {
            auto& t = GameObject::Create(name, &panel).AddComponent<TextRenderer>();
            // A marker no panel code would write. It makes an expected empty text meaningful: the
            // free spin labels read "" only if the panel really wrote them.
            t.text = "unset";
            return &t;
        };
        // The order must match the Labels declaration. The last one, spinAuto, goes to the spin
        // button's behaviour below; the others go to the panel.
        text = {label("lineBet"), label("totalBet"), label("lines"), label("free"), label("freeCount"),
                label("autoSpins"), label("info"), label("win"), label("mini"), label("maxi"),
                label("mega"), label("counter"), label("spinAuto")};
        SlotControls& c = *controls;
        c.LineBetSumText = text.lineBet;
        c.TotalBetSumText = text.totalBet;
        c.LinesCountText = text.lines;
        c.FreeSpinText = text.freeSpin;
        c.FreeSpinCountText = text.freeSpinCount;
        c.AutoSpinsCountText = text.autoSpins;
        c.InfoText = text.info;
        c.WinAmountText = text.win;
        c.MiniJackpotAmountText = text.mini;
        c.MaxiJackpotAmountText = text.maxi;
        c.MegaJackpotAmountText = text.mega;
        c.mod_autospincounter_Text = text.counter;

        // Buttons stand in a row 1.5 apart, from -7 to 5 for the nine of them, so a tap on one
        // centre does not land on a neighbour's.
        float x = -7;
        // Makes a sprite button under the panel at the next free place and ties its click to a
        // panel method. A fixable button stays down after a tap, as the auto button must to show
        // its mode.
        auto button = [&](const char* name, void (SlotControls::*handler)(), bool fixable = false) {
            GameObject& b = GameObject::Create(name, &panel);
            b.transform().SetPosition({x, -3, 0});
            x += 1.5f;
            b.AddComponent<SpriteRenderer>(art);
            auto& sb = b.AddComponent<SceneButton>();
            sb.normalSprite = art;
            sb.canFixed = fixable;
            // The inner function outlives Build. It copies the method pointer, and its reference
            // to c is bound to the panel object rather than to the local name, so it holds for as
            // long as the panel exists.
            if (handler) sb.clickEvent.Add([&c, handler] { (c.*handler)(); });
            return &sb;
        };
        linesPlus = button("linesPlus", &SlotControls::LinesPlus_Click);
        linesMinus = button("linesMinus", &SlotControls::LinesMinus_Click);
        betPlus = button("betPlus", &SlotControls::LineBetPlus_Click);
        betMinus = button("betMinus", &SlotControls::LineBetMinus_Click);
        autoPlus = button("autoPlus", &SlotControls::AutoSpinPlus_Click);
        autoMinus = button("autoMinus", &SlotControls::AutoSpinMinus_Click);
        maxBet = button("maxBet", &SlotControls::MaxBet_Click);
        autoSpin = button("autoSpin", &SlotControls::AutoSpin_Click, true);
        spin = button("spin", nullptr); // the spin button speaks through its behaviour
        spinBehavior = &spin->gameObject().AddComponent<SpinButtonBehavior>();
        spinBehavior->slotControls = Ref<SlotControls>(c);
        // The auto mode hint belongs to the spin button's behaviour, not to the panel, which is
        // why this label is not among those assigned above.
        spinBehavior->autoText = text.spinAuto;
        c.spinButton = Ref<SceneButton>(*spin);
        c.autoSpinButton = Ref<SceneButton>(*autoSpin);

        if (o.holdButtons > 0) {
            // The row is a child of the panel, so switching the panel's controls also reaches
            // these buttons. They get no click handler here; the hold feature receives them as a
            // list.
            hold = &GameObject::Create("hold", &panel).AddComponent<HoldFeature>();
            for (int i = 0; i < o.holdButtons; ++i) {
                GameObject& b = GameObject::Create("hold" + std::to_string(i), &hold->gameObject());
                // Placed at height 3, well away from the panel's row at -3, with x running -3, -1,
                // 1 for three buttons.
                b.transform().SetPosition({-3.0f + 2.0f * static_cast<float>(i), 3, 0});
                b.AddComponent<SpriteRenderer>(art);
                auto& sb = b.AddComponent<SceneButton>();
                sb.normalSprite = art;
                sb.canFixed = true;
                hold->holdButtons.emplace_back(sb);
                holdButtons.push_back(&sb);
            }
            c.hold = Ref<HoldFeature>(*hold);
        }
        if (o.withSlot) {
            // Linked both ways like the line set. Without this option a spin tap reaches only
            // listeners of the button's click event, and no coins are taken.
            slot = &GameObject::Create("slot").AddComponent<SlotController>();
            slot->controls = Ref<SlotControls>(c);
            c.slot = Ref<SlotController>(*slot);
        }
        if (o.configure) o.configure(c);
    }
};

// Runs one machine on one engine. A test calls Build first, since the machine's pointers are null
// until then, and works through the panel and simulated input afterwards.
class SlotControlsTest : public ::testing::Test {
protected:
    // Declared before the machine, so it exists when Build creates objects and is destroyed after
    // the struct that points at them.
    Engine engine;
    Machine m;

    void Build(Machine::Options o = {}) {
        m.Build(o);
        Frames(1); // Starts: the player loads, the lines select, the panel wires itself
        // A fatal assertion inside a helper leaves only the helper. The test body would carry on,
        // so a failure here is likely to be followed by others that stem from it.
        ASSERT_TRUE(m.controls->Started());
    }
    void Frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    // Goes through the camera, so taps are aimed at where the button is drawn and pass through the
    // ordinary hit test instead of calling the handler directly.
    Vector2 ScreenOf(const Component& c) const { return m.camera->WorldToScreenPoint(c.transform().position()).XY(); }
    // Queues one event and runs the frame that consumes it. The frame length matters for a press,
    // because holding the spin button is measured in engine time.
    void Pointer(PointerPhase phase, Vector2 screen, float dt = 1 / 60.f) {
        engine.input().QueuePointer({0, phase, screen});
        engine.Step(dt);
    }
    // Press and release fall in separate frames, about 1/30 s together, far below the two seconds
    // that turn a press on the spin button into a hold.
    void Tap(const Component& button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Pointer(PointerPhase::Down, ScreenOf(button));
            Pointer(PointerPhase::Up, ScreenOf(button));
        }
    }
    SlotControls& c() { return *m.controls; }
};

TEST_F(SlotControlsTest, StartAppliesTheDefaultsAndWritesEveryLabel) {
    Build();
    // The default line bet of 10 is lifted to the 500 floor and capped by maxLineBet 200.
    EXPECT_EQ(c().LineBet(), 200);
    EXPECT_EQ(c().SelectedLinesCount(), 5); // the line set selects all its lines
    // 200 a line on 5 lines. Most later tests start from this bet of 1,000.
    EXPECT_EQ(c().TotalBet(), 1000);
    EXPECT_EQ(c().FreeSpins(), 0);
    EXPECT_FALSE(c().Auto());
    EXPECT_EQ(c().AutoSpinCount(), 50); // the default of 1 is lifted to the step
    EXPECT_EQ(c().AutoSpinsCounter(), 0);
    EXPECT_EQ(c().MiniJackPot(), 10);
    EXPECT_EQ(c().MaxiJackPot(), 20);
    EXPECT_EQ(c().MegaJackPot(), 1000);
    // The panel's own buttons, with no hold row built.
    EXPECT_EQ(c().buttons().size(), 9u);

    EXPECT_EQ(m.text.lineBet->text, "200");
    EXPECT_EQ(m.text.totalBet->text, "1,000");
    EXPECT_EQ(m.text.lines->text, "5");
    EXPECT_EQ(m.text.autoSpins->text, "50");
    EXPECT_EQ(m.text.freeSpin->text, "");
    EXPECT_EQ(m.text.freeSpinCount->text, "");
    EXPECT_EQ(m.text.win->text, "0");
    EXPECT_EQ(m.text.info->text, "Tap to SPIN to start!");
    EXPECT_EQ(m.text.mini->text, "10");
    EXPECT_EQ(m.text.maxi->text, "20");
    EXPECT_EQ(m.text.mega->text, "1,000");
    EXPECT_EQ(m.text.spinAuto->text, "Hold to AutoSpin");
    for (const Ref<LineBehavior>& line : m.lines->Lines()) EXPECT_TRUE(line->IsSelected());
}

TEST_F(SlotControlsTest, TheStartWaitsForThePlayer) {
    {
        Engine::BuildScope scope;
        GameObject& panel = GameObject::Create("panel");
        auto& controls = panel.AddComponent<SlotControls>();
        controls.InfoText = &GameObject::Create("info", &panel).AddComponent<TextRenderer>();
    }
    // Looked up before any frame has run: the panel registers itself as the instance on creation,
    // while its start is still pending.
    SlotControls* controls = SlotControls::Instance();
    ASSERT_NE(controls, nullptr);
    Frames(3);
    EXPECT_FALSE(controls->Started());
    // No default is applied while the player is absent, so the bet stays at its zero value, not at
    // the 200 it takes once started.
    EXPECT_EQ(controls->LineBet(), 0);

    GameObject::Create("player").AddComponent<SlotPlayer>();
    Frames(2);
    EXPECT_TRUE(controls->Started());
    EXPECT_EQ(controls->LineBet(), 200);
    // No line set: nothing can be selected, and the info label says so.
    EXPECT_EQ(controls->SelectedLinesCount(), 0);
    // 200 times zero lines. The line count may be 0 here because there is no line set; with one,
    // it stays at one or more.
    EXPECT_EQ(controls->TotalBet(), 0);
    EXPECT_EQ(controls->InfoText.Text(), "Select any slot line!");
}

TEST_F(SlotControlsTest, ASecondPanelRemovesItselfAndConfigurationIsKeptInRange) {
    Build({.configure = [](SlotControls& c) {
        // Each value is out of range, and the panel corrects the settings themselves, not just the
        // results: the cap rises from 0 to 1, and the default bet of 50 is then cut to that cap.
        // The count of auto spins also ends at 1, although its step is 50.
        c.settings.maxLineBet = 0;
        c.settings.defLineBet = 50;
        c.settings.maxAutoSpins = -3;
        c.jackpotStarts.megaStart = -10;
    }});
    EXPECT_EQ(c().settings.maxLineBet, 1);
    EXPECT_EQ(c().settings.defLineBet, 1);
    EXPECT_EQ(c().LineBet(), 1); // a spin always costs something
    EXPECT_EQ(c().AutoSpinCount(), 1);
    EXPECT_EQ(c().MegaJackPotStart(), 0);

    GameObject& second = GameObject::Create("second panel");
    second.AddComponent<SlotControls>();
    // Gives the second panel the frame it needs to disappear; the first must remain the registered
    // instance.
    Frames(1);
    EXPECT_EQ(SlotControls::Instance(), m.controls);
    EXPECT_EQ(GameObject::Find("second panel"), nullptr);
}

TEST_F(SlotControlsTest, LineBetButtonsStepBy500WithinTheLimits) {
    Build({.configure = [](SlotControls& c) {
        c.settings.maxLineBet = 5000;
        c.settings.defLineBet = 500;
    }});
    std::vector<int> lineBets;
    std::vector<int64_t> totals;
    // Listeners are added after Build, so the changes made while starting are not recorded and the
    // list holds just what the taps cause.
    c().ChangeLineBetEvent.Add([&](int v) { lineBets.push_back(v); });
    c().ChangeTotalBetEvent.Add([&](int64_t v) { totals.push_back(v); });
    ASSERT_EQ(c().LineBet(), 500);

    Tap(*m.betMinus); // the floor is 500: nothing changes, nothing is raised
    EXPECT_EQ(c().LineBet(), 500);
    EXPECT_TRUE(lineBets.empty());

    Tap(*m.betPlus);
    EXPECT_EQ(c().LineBet(), 1000);
    EXPECT_EQ(m.text.lineBet->text, "1,000");
    EXPECT_EQ(m.text.totalBet->text, "5,000");
    // From 1,000 the eighth tap reaches 5,000 and the other four change nothing. That is why the
    // recorded list holds 5,000 once.
    Tap(*m.betPlus, 12); // capped, not wrapped
    EXPECT_EQ(c().LineBet(), 5000);
    Tap(*m.betMinus);
    EXPECT_EQ(c().LineBet(), 4500);
    EXPECT_EQ(lineBets, (std::vector<int>{1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 4500}));
    EXPECT_EQ(totals.back(), 4500 * 5);
    EXPECT_EQ(m.text.totalBet->text, "22,500");

    // The default cap of 200 wins over the floor: every change yields 200.
    c().settings.maxLineBet = 200;
    // The cap is read at each change, so lowering it on a running panel takes effect here. The
    // taps that follow ask for 700 and -300; the floor makes the latter 500, and the cap then
    // brings both to 200.
    c().SetLineBet(12345);
    EXPECT_EQ(c().LineBet(), 200);
    Tap(*m.betPlus);
    Tap(*m.betMinus);
    EXPECT_EQ(c().LineBet(), 200);
}

TEST_F(SlotControlsTest, LineButtonsStayWithinOneAndTheLineCount) {
    Build();
    std::vector<std::pair<int, bool>> changes;
    // The flag is true when a line was added and false when one was taken away, as the recorded
    // pairs below show.
    c().ChangeSelectedLinesEvent.Add([&](int n, bool burn) { changes.emplace_back(n, burn); });

    Tap(*m.linesPlus); // already all five: no wrap to one
    EXPECT_EQ(c().SelectedLinesCount(), 5);
    Tap(*m.linesMinus, 2);
    EXPECT_EQ(c().SelectedLinesCount(), 3);
    EXPECT_EQ(m.text.lines->text, "3");
    EXPECT_EQ(m.text.totalBet->text, "600");
    // From three lines the first two taps reach 1 and the last two are ignored, raising no event.
    Tap(*m.linesMinus, 4); // never below one
    EXPECT_EQ(c().SelectedLinesCount(), 1);
    Tap(*m.linesPlus);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{4, false}, {3, false}, {2, false}, {1, false}, {2, true}}));

    // The pay lines follow the count.
    const auto& lines = m.lines->Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0]->IsSelected());
    EXPECT_TRUE(lines[1]->IsSelected());
    EXPECT_FALSE(lines[2]->IsSelected());

    c().SetSelectedLinesCount(0, false);
    EXPECT_EQ(c().SelectedLinesCount(), 1);
    c().SetSelectedLinesCount(99, true);
    EXPECT_EQ(c().SelectedLinesCount(), 5);
    // 5 + INT_MIN is a huge negative count, which must end at one line like any other request
    // below the range.
    c().AddSelectedLinesCount(INT_MIN, false);
    EXPECT_EQ(c().SelectedLinesCount(), 1);
}

TEST_F(SlotControlsTest, MaxBetSelectsEveryLineAtTheHighestLineBet) {
    Build({.lines = 9, .configure = [](SlotControls& c) { c.settings.maxLineBet = 3000; }});
    // Lowers the count so that the button has to raise both factors: 2 lines at 500 become 9 lines
    // at 3,000.
    c().SetSelectedLinesCount(2, false);
    ASSERT_EQ(c().LineBet(), 500);
    Tap(*m.maxBet);
    EXPECT_EQ(c().SelectedLinesCount(), 9);
    EXPECT_EQ(c().LineBet(), 3000);
    EXPECT_EQ(c().TotalBet(), 27000);
    EXPECT_EQ(m.text.totalBet->text, "27,000");
    for (const Ref<LineBehavior>& line : m.lines->Lines()) EXPECT_TRUE(line->IsSelected());
}

TEST_F(SlotControlsTest, HeldReelsMultiplyTheTotalBetWhileTheHoldRowIsOn) {
    Build({.holdButtons = 3});
    ASSERT_EQ(c().TotalBet(), 1000);
    Tap(*m.holdButtons[0]);
    // One held reel gives a factor of 2, and two give 4, so the bet goes 1,000, 2,000, 4,000.
    EXPECT_EQ(c().HoldMultipler(), 2);
    EXPECT_EQ(c().TotalBet(), 2000);
    EXPECT_EQ(m.text.totalBet->text, "2,000"); // the multiplier's change rewrites the labels
    Tap(*m.holdButtons[1]);
    EXPECT_EQ(c().TotalBet(), 4000);
    EXPECT_EQ(m.text.totalBet->text, "4,000");

    // The row stops counting either when the component is disabled or when its object is inactive.
    // Its held buttons are kept through both, so the bet returns to 4,000 without another tap.
    m.hold->SetEnabled(false);
    EXPECT_FALSE(c().UseHold());
    EXPECT_EQ(c().TotalBet(), 1000);
    m.hold->SetEnabled(true);
    m.hold->gameObject().SetActive(false);
    EXPECT_EQ(c().TotalBet(), 1000);
    m.hold->gameObject().SetActive(true);
    EXPECT_EQ(c().TotalBet(), 4000);

    // Paying takes the multiplied bet.
    const int before = m.player->Coins();
    ASSERT_TRUE(c().ApplyBet());
    EXPECT_EQ(m.player->Coins(), before - 4000);
}

TEST_F(SlotControlsTest, ApplyBetChargesExactlyAndRefusesWithoutTakingAnything) {
    Build({.coins = 2500});
    int coinEvents = 0;
    // Counts the player's coin changes, to prove that a refused bet is not carried out as a charge
    // followed by a refund.
    m.player->ChangeCoinsEvent.Add([&](int) { ++coinEvents; });
    ASSERT_EQ(c().TotalBet(), 1000);
    EXPECT_TRUE(c().ApplyBet());
    EXPECT_TRUE(c().ApplyBet());
    EXPECT_EQ(m.player->Coins(), 500);
    EXPECT_EQ(coinEvents, 2);
    // 2,500 less two bets leaves 500, which does not cover 1,000. The balance and the event count
    // must both stay as they were.
    EXPECT_FALSE(c().ApplyBet());
    EXPECT_EQ(m.player->Coins(), 500);
    EXPECT_EQ(coinEvents, 2);

    c().SetSelectedLinesCount(2, false); // 400 is covered, leaving 100
    EXPECT_TRUE(c().ApplyBet());
    EXPECT_EQ(m.player->Coins(), 100);
}

TEST_F(SlotControlsTest, ATotalBetPastTheIntRangeIsExactAndNeverPaid) {
    Build({.lines = 20, .coins = INT_MAX, .holdButtons = 2, .configure = [](SlotControls& c) {
        c.settings.maxLineBet = INT_MAX;
    }});
    Tap(*m.betPlus);
    // Leaves room for 100 more, while the next tap adds 500. A plain int sum would pass the limit
    // by 400.
    c().SetLineBet(INT_MAX - 100);
    Tap(*m.betPlus); // saturates at the cap instead of wrapping negative
    EXPECT_EQ(c().LineBet(), INT_MAX);
    Tap(*m.holdButtons[0]);
    Tap(*m.holdButtons[1]);
    // The first factor is widened so the whole product is computed in 64 bits.
    const int64_t expected = int64_t{INT_MAX} * 20 * 4;
    EXPECT_EQ(c().TotalBet(), expected);
    EXPECT_EQ(m.text.totalBet->text, "171,798,691,760");
    // Even a full purse cannot cover this. The comparison has to be made in 64 bits: cut to 32
    // bits the bet would be -80, which any balance seems to cover.
    EXPECT_FALSE(c().ApplyBet());
    EXPECT_EQ(m.player->Coins(), INT_MAX);
}

TEST_F(SlotControlsTest, FreeSpinsCountDownAndShowOnlyWhileThereAreAny) {
    Build();
    std::vector<int> raised;
    c().ChangeFreeSpinsEvent.Add([&](int v) { raised.push_back(v); });
    // With no free spins the call reports false and changes nothing, so the recorded list starts
    // with the 3 added next.
    EXPECT_FALSE(c().ApllyFreeSpin());
    c().AddFreeSpins(3);
    EXPECT_TRUE(c().HasFreeSpin());
    EXPECT_EQ(m.text.freeSpin->text, "Free");
    EXPECT_EQ(m.text.freeSpinCount->text, "3");
    EXPECT_TRUE(c().ApllyFreeSpin());
    EXPECT_EQ(c().FreeSpins(), 2);
    c().SetFreeSpinsCount(2); // unchanged: not raised
    // A negative count is stored as 0, and 0 is also the value that listeners receive.
    c().SetFreeSpinsCount(-4);
    EXPECT_EQ(c().FreeSpins(), 0);
    EXPECT_EQ(m.text.freeSpin->text, "");
    EXPECT_EQ(m.text.freeSpinCount->text, "");
    EXPECT_EQ(raised, (std::vector<int>{3, 2, 0}));
    c().AddFreeSpins(INT_MAX);
    // The second addition would overflow an int; the count has to stay at the maximum instead.
    c().AddFreeSpins(INT_MAX);
    EXPECT_EQ(c().FreeSpins(), INT_MAX);
}

TEST_F(SlotControlsTest, AutoSpinCountStepsBy50AndTheCounterIsShown) {
    // The cap is deliberately not a multiple of 50: steps go 50, 100, then 120 in place of 150,
    // and a further tap at the cap raises nothing.
    Build({.configure = [](SlotControls& c) { c.settings.maxAutoSpins = 120; }});
    std::vector<int> counts;
    std::vector<std::pair<int, int>> counters;
    c().ChangeAutoSpinsEvent.Add([&](int v) { counts.push_back(v); });
    // Listeners get the spins done so far together with the length of the run, here 50 after the
    // count was reset to its minimum.
    c().ChangeAutoSpinsCounterEvent.Add([&](int v, int n) { counters.emplace_back(v, n); });

    Tap(*m.autoMinus);
    EXPECT_EQ(c().AutoSpinCount(), 50);
    Tap(*m.autoPlus);
    EXPECT_EQ(c().AutoSpinCount(), 100);
    EXPECT_EQ(m.text.autoSpins->text, "100");
    Tap(*m.autoPlus);
    Tap(*m.autoPlus);
    EXPECT_EQ(c().AutoSpinCount(), 120);
    c().SetAutoSpinsCount(1);
    EXPECT_EQ(c().AutoSpinCount(), 50);
    EXPECT_EQ(counts, (std::vector<int>{100, 120, 50}));

    c().IncAutoSpinsCounter();
    c().IncAutoSpinsCounter();
    EXPECT_EQ(c().AutoSpinsCounter(), 2);
    EXPECT_EQ(m.text.counter->text, "2");
    c().SetAutoSpinsCounter(2); // unchanged: not raised, still written
    // Wiping the label between two equal calls separates the two effects: the text comes back,
    // though the value did not change and no event was raised.
    m.text.counter->text = "";
    c().SetAutoSpinsCounter(2);
    EXPECT_EQ(m.text.counter->text, "2");
    c().SetAutoSpinsCounter(-7);
    EXPECT_EQ(c().AutoSpinsCounter(), 0);
    EXPECT_EQ(m.text.counter->text, "0");
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>>{{1, 50}, {2, 50}, {0, 50}}));
}

TEST_F(SlotControlsTest, TheAutoButtonSwitchesAutoModeOnAndOff) {
    Build();
    std::vector<bool> states;
    c().ChangeAutoStateEvent.Add([&](bool on) { states.push_back(on); });
    // A leftover count from an earlier run, so that the reset at the start of auto mode can be
    // seen.
    c().SetAutoSpinsCounter(7);

    Tap(*m.autoSpin);
    EXPECT_TRUE(c().Auto());
    EXPECT_TRUE(m.autoSpin->Pressed());
    EXPECT_EQ(c().AutoSpinsCounter(), 0); // a new run counts from zero
    EXPECT_EQ(m.text.spinAuto->text, "AUTO Mode");

    c().SetAutoSpinsCounter(4);
    Tap(*m.autoSpin);
    EXPECT_FALSE(c().Auto());
    EXPECT_FALSE(m.autoSpin->Pressed());
    // The label and the value part here: the label goes back to 0 when the mode ends, while the
    // counter itself still reads 4.
    EXPECT_EQ(m.text.counter->text, "0");
    EXPECT_EQ(c().AutoSpinsCounter(), 4); // ending keeps the count of the run
    EXPECT_EQ(m.text.spinAuto->text, "Hold to AutoSpin");

    // The spin button ends auto mode too, and the spin controller may end it.
    Tap(*m.autoSpin);
    // Called directly, as the spin button's behaviour would do, to check that the mode ends and
    // the auto button is released with it.
    c().Spin_Click();
    EXPECT_FALSE(c().Auto());
    EXPECT_FALSE(m.autoSpin->Pressed());
    Tap(*m.autoSpin);
    c().ResetAutoSpinsMode();
    EXPECT_FALSE(m.autoSpin->Pressed());
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(SlotControlsTest, HoldingTheSpinButtonOverTwoSecondsStartsAutoMode) {
    Build();
    int clicks = 0;
    m.spinBehavior->ClickEvent.Add([&] { ++clicks; });
    const float dt = 0.25f; // exact in binary: the two seconds are reached exactly
    const Vector2 at = ScreenOf(*m.spin);

    Pointer(PointerPhase::Down, at, dt);
    // The press frame adds nothing to the hold, so these eight frames make 2.0 s. The limit must
    // be exceeded, not met, and the ninth frame does that with 2.25 s.
    Frames(8, dt); // held exactly 2.0 s
    EXPECT_FALSE(c().Auto());
    Frames(1, dt);
    EXPECT_TRUE(c().Auto());
    EXPECT_EQ(m.text.spinAuto->text, "AUTO Mode");
    Pointer(PointerPhase::Up, at, dt); // the hold was no tap
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(c().Auto());

    // Pressing in auto mode ends it at once; that release does not spin.
    Pointer(PointerPhase::Down, at, dt);
    EXPECT_FALSE(c().Auto());
    EXPECT_EQ(m.text.spinAuto->text, "Hold to AutoSpin");
    Pointer(PointerPhase::Up, at, dt);
    EXPECT_EQ(clicks, 0);

    Tap(*m.spin);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(c().Auto());

    // Sliding off abandons the hold.
    Pointer(PointerPhase::Down, at, dt);
    Pointer(PointerPhase::Move, at + Vector2{0, 300}, dt);
    // Three seconds, long enough to start auto mode had the press still counted. The release away
    // from the button is not a click either.
    Frames(12, dt);
    Pointer(PointerPhase::Up, at + Vector2{0, 300}, dt);
    EXPECT_FALSE(c().Auto());
    EXPECT_EQ(clicks, 1);
}

TEST_F(SlotControlsTest, SwitchedOffControlsIgnoreThePlayer) {
    Build({.holdButtons = 1});
    int clicks = 0;
    m.spinBehavior->ClickEvent.Add([&] { ++clicks; });

    // The first argument governs the panel's buttons in general and the second the spin button
    // alone.
    c().SetControlActivity(false, false);
    for (const Ref<SceneButton>& b : c().buttons()) EXPECT_FALSE(b->interactable);
    Tap(*m.linesMinus);
    Tap(*m.betPlus);
    Tap(*m.spin);
    Pointer(PointerPhase::Down, ScreenOf(*m.spin));
    // 2.5 s, so the hold would pass its limit if the switched-off button still measured it.
    Frames(150);
    Pointer(PointerPhase::Up, ScreenOf(*m.spin));
    EXPECT_EQ(c().SelectedLinesCount(), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(c().Auto());

    // During an auto run only the spin button stays on, so the run can be stopped.
    c().SetControlActivity(false, true);
    EXPECT_FALSE(m.linesMinus->interactable);
    EXPECT_FALSE(m.holdButtons[0]->interactable); // the hold row sits under the panel
    EXPECT_TRUE(m.spin->interactable);
    Tap(*m.spin);
    EXPECT_EQ(clicks, 1);

    c().SetControlActivity(true, true);
    Tap(*m.linesMinus);
    EXPECT_EQ(c().SelectedLinesCount(), 4);
}

TEST_F(SlotControlsTest, JackpotsNeverFallBelowTheirStartAmounts) {
    // The pattern has room for thirteen digits, and the separators for missing digits are dropped:
    // 1234 shows as "1,234" and 15 as "15".
    Build({.configure = [](SlotControls& c) { c.settings.coinsFormat = "#,###,###,###,###"; }});
    std::vector<int> megaRaised;
    c().ChangeMegaJackPotEvent.Add([&](int v) { megaRaised.push_back(v); });

    c().AddMegaJackPot(234);
    c().AddMiniJackPot(5);
    c().SetMaxiJackPotCount(3); // below its start of 20
    EXPECT_EQ(c().MegaJackPot(), 1234);
    EXPECT_EQ(c().MiniJackPot(), 15);
    EXPECT_EQ(c().MaxiJackPot(), 20);
    EXPECT_EQ(m.text.mega->text, "1,234");
    EXPECT_EQ(m.text.mini->text, "15");
    EXPECT_EQ(c().GetJackPotCoins(JackPotType::Mega), 1234);
    EXPECT_EQ(c().GetJackPotCoins(JackPotType::None), 0);

    // None names no jackpot, so the call must leave the amounts alone and raise nothing.
    c().SetJackPotCount(0, JackPotType::None);
    EXPECT_EQ(c().MegaJackPot(), 1234);
    // Asking for 0 is how a won jackpot is restarted: the amount is lifted to its start of 1,000.
    c().SetJackPotCount(0, JackPotType::Mega);
    EXPECT_EQ(c().MegaJackPot(), 1000);
    EXPECT_EQ(c().MiniJackPot(), 15); // only the won one restarts
    EXPECT_EQ(m.text.mega->text, "1,000");
    c().SetJackPotCount(77, JackPotType::Mini);
    EXPECT_EQ(c().MiniJackPot(), 77);
    // 1,000 + INT_MAX does not fit an int, so the amount stops at the maximum.
    c().AddMegaJackPot(INT_MAX);
    EXPECT_EQ(c().MegaJackPot(), INT_MAX);
    EXPECT_EQ(megaRaised, (std::vector<int>{1234, 1000, INT_MAX}));
}

TEST_F(SlotControlsTest, AJackpotWinShowsItsEffectOnTheBoardAndItsMessage) {
    // Set inside configure, which Build runs before it returns, so both can be used in the checks
    // below. Capturing them by reference is fine because configure is not called again later.
    GameObject* board = nullptr;
    GameObject* miniBoard = nullptr;
    Build({.configure = [&board, &miniBoard](SlotControls& c) {
        board = &GameObject::Create("jackpot board");
        c.jackPotController = Ref<JackPotController>(board->AddComponent<JackPotController>());
        miniBoard = &GameObject::Create("mini board");
        c.miniJackPotController = Ref<JackPotController>(miniBoard->AddComponent<JackPotController>());
        // The effect's builder adds nothing; the test needs just an object whose parent and
        // lifetime can be checked.
        c.megaJackPotEffect = Prefab{"mega effect", [](GameObject&) {}};
        c.miniJackPotEffect = Prefab{"mini effect", [](GameObject&) {}};
        c.megaJackPotMessage = Testing::MessageWindowTemplate();
        GameObject::Create("gui").AddComponent<SlotGuiController>().defaultMessageTemplate =
            Testing::MessageWindowTemplate();
    }});
    c().JPWinShow(12345, JackPotType::Mega);
    // The effect exists as soon as the win is shown and hangs under the board, which is how it is
    // placed there.
    GameObject* effect = c().jackPotEffect(JackPotType::Mega);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &board->transform());
    auto* message = dynamic_cast<WarningMessController*>(c().jackPotMessage(JackPotType::Mega));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Caption(), "Mega Jackpot!!!");
    EXPECT_EQ(message->Message(), "12,345");
    // The window object is returned at once, but it counts as an open popup only after frames have
    // run.
    Frames(2);
    EXPECT_FALSE(SlotGuiController::Instance()->HasNoPopUp());
    EXPECT_TRUE(message->yesButton->gameObject().activeSelf()); // an OK box: yes only
    EXPECT_FALSE(message->cancelButton->gameObject().activeSelf());
    EXPECT_FALSE(message->noButton->gameObject().activeSelf());
    Testing::ClickUi(engine, *message->yesButton.Get());
    Frames(2);
    EXPECT_TRUE(SlotGuiController::Instance()->HasNoPopUp());

    // Mini has an effect on its own board but no message template; maxi has neither.
    c().JPWinShow(50, JackPotType::Mini);
    c().JPWinShow(60, JackPotType::Maxi);
    ASSERT_NE(c().jackPotEffect(JackPotType::Mini), nullptr);
    EXPECT_EQ(c().jackPotEffect(JackPotType::Mini)->transform().parent(), &miniBoard->transform());
    EXPECT_EQ(c().jackPotEffect(JackPotType::Maxi), nullptr);
    EXPECT_TRUE(SlotGuiController::Instance()->HasNoPopUp());

    c().JPWinCancel();
    // The effects leave their boards during the next frame, so the child lists are read after it.
    Frames(1);
    EXPECT_EQ(c().jackPotEffect(JackPotType::Mega), nullptr);
    EXPECT_EQ(c().jackPotEffect(JackPotType::Mini), nullptr);
    EXPECT_TRUE(board->transform().children().empty());
    EXPECT_TRUE(miniBoard->transform().children().empty());
}

TEST_F(SlotControlsTest, TheWinLabelsCountUpAndAFallShowsAtOnce) {
    Build();
    m.player->SetWinCoinsCount(50); // 50 at 100 a second: the 0.5 s minimum
    Frames(15);                     // 0.25 s
    // Below 1,000 the text has no separator, so it parses whole. A label still reading "unset"
    // would make the conversion throw.
    const int shown = std::stoi(m.text.win->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 50);
    EXPECT_EQ(m.text.info->text, "WIN " + m.text.win->text);
    // 31 frames in all, one more than the half second needs, so a rounding error in the summed
    // frame times cannot leave the count unfinished.
    Frames(16);
    EXPECT_EQ(m.text.win->text, "50");
    EXPECT_EQ(m.text.info->text, "WIN 50");

    m.player->SetWinCoinsCount(123456);
    // At 100 a second this climb would take over twenty minutes; the cap makes it 120 frames, with
    // two to spare.
    Frames(2 * 60 + 2); // capped at 2 s
    EXPECT_EQ(m.text.win->text, "123,456");

    m.player->SetWinCoinsCount(0); // the next spin clears the win at once
    // Read without a frame in between, since a fall to a lower amount is not animated.
    EXPECT_EQ(m.text.win->text, "0");
    EXPECT_EQ(m.text.info->text, "Tap to SPIN to start!") << "the prompt, not a bare 0";
}

TEST_F(SlotControlsTest, AGoneControlPanelLeavesThePlayerAndButtonsSafe) {
    Build({.holdButtons = 1});
    GameObject* panelObject = &c().gameObject();
    // Kept as a local name because the hold button is used after its panel is gone.
    SceneButton* holdButton = m.holdButtons[0];
    // The hold row and the spin button outlive the panel: take them out of it first.
    m.hold->gameObject().SetParent(nullptr, true);
    m.spin->gameObject().SetParent(nullptr, true);
    Destroy(*panelObject);
    // Once this frame has run, m.controls and the label pointers refer to destroyed objects.
    // Nothing after this line may use c() or m.text.
    Frames(1);
    EXPECT_EQ(SlotControls::Instance(), nullptr);
    // Raises the player's win event, which the panel listened to. The taps then do the same for
    // the hold and spin buttons, so a handler left behind would touch freed memory.
    m.player->SetWinCoinsCount(500);
    Tap(*holdButton);
    Tap(*m.spin);
    Frames(30);
    SUCCEED() << "no handler of the gone panel ran (the sanitizer would report it)";
}

// ---- With the spin controller (a machine without reels: every spin loses at once)

TEST_F(SlotControlsTest, ATapOnSpinPaysTheBetThroughTheSpinController) {
    // Covers three paid spins at 1,000 and leaves 500, so the refusal comes up within the test.
    Build({.coins = 3500, .withSlot = true});
    int presses = 0;
    m.slot->SpinPressEvent.Add([&] { ++presses; });
    Tap(*m.spin);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(m.player->Coins(), 2500);

    // Free spins are spent before coins, and played on by themselves.
    c().SetFreeSpinsCount(2);
    // One tap uses both free spins: the controller starts the second by itself, so presses grows
    // by just one and the balance stays at 2,500.
    Tap(*m.spin);
    Frames(5);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(c().FreeSpins(), 0);
    EXPECT_EQ(m.player->Coins(), 2500);
    EXPECT_EQ(c().AutoSpinsCounter(), 0); // free spins are not counted as auto spins

    Tap(*m.spin);
    Tap(*m.spin);
    EXPECT_EQ(m.player->Coins(), 500);
    Tap(*m.spin); // refused: nothing is taken
    // The refused tap is counted too. The press event reports that the button was used, not that a
    // spin was paid.
    EXPECT_EQ(presses, 5);
    EXPECT_EQ(m.player->Coins(), 500);
}

TEST_F(SlotControlsTest, SpaceWorksTheSpinButtonWhenThePlayerCouldTapIt) {
    Build({.coins = 10000, .withSlot = true, .configure = [](SlotControls&) {
        GameObject::Create("gui").AddComponent<SlotGuiController>().defaultMessageTemplate =
            Testing::MessageWindowTemplate();
    }});
    int presses = 0;
    m.slot->SpinPressEvent.Add([&] { ++presses; });
    auto space = [&] {
        // The key goes in through the input queue, and the frame that reads it runs right away, so
        // the result can be checked after each call.
        engine.input().QueueKey({Key::Space, true});
        Frames(1);
    };
    space();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(m.player->Coins(), 9000);

    // Space must follow the spin button's own state. The check comes after the popup case below,
    // so presses staying at 1 covers both.
    c().SetControlActivity(false, false); // as during a spin
    space();
    c().SetControlActivity(true, true);
    SlotGuiController::Instance()->ShowMessage("", "a popup", 10, nullptr);
    // Lets the popup open, so that it is what blocks the key; the controls were switched back on
    // above.
    Frames(1);
    space();
    EXPECT_EQ(presses, 1);
    SlotGuiController::Instance()->CloseTopPopUp();
    Frames(1);
    space();
    EXPECT_EQ(presses, 2);

    // The game's own message fades in; Space must not spin under it meanwhile.
    Frames(200); // the spin ends
    SlotGuiController::Instance()->ShowMessage(PopupArt::MessageWindow(), "", "fading in", 10, nullptr);
    // A precondition of the check, not its subject: the window must still be uncounted, or the
    // test would merely repeat the open popup case.
    ASSERT_TRUE(SlotGuiController::Instance()->HasNoPopUp()) << "not counted as open yet";
    space();
    EXPECT_EQ(presses, 2);
}

TEST_F(SlotControlsTest, AutoModeRunsItsCountOfPaidSpinsThenEnds) {
    // Enough for 100 spins, so the run can end only by its count of 50 and not for lack of coins.
    // The line bet of 100 is lifted to 500 and capped at 200, which keeps the total at 1,000.
    Build({.coins = 100000, .withSlot = true, .configure = [](SlotControls& c) { c.settings.defLineBet = 100; }});
    ASSERT_EQ(c().TotalBet(), 1000);
    std::vector<bool> states;
    c().ChangeAutoStateEvent.Add([&](bool on) { states.push_back(on); });
    int presses = 0;
    m.slot->SpinPressEvent.Add([&] { ++presses; });

    Pointer(PointerPhase::Down, ScreenOf(*m.spin), 0.5f);
    // 2.5 s at half a second a frame, past the two second limit, so auto mode begins while the
    // button is down.
    Frames(5, 0.5f);
    Pointer(PointerPhase::Up, ScreenOf(*m.spin), 0.5f);
    Frames(200, 0.5f);
    EXPECT_EQ(presses, 1); // the rest were started by the spin controller
    EXPECT_FALSE(c().Auto());
    // The counter keeps the length of the finished run, matching the 50 charges taken from the
    // balance.
    EXPECT_EQ(c().AutoSpinsCounter(), 50);
    EXPECT_EQ(m.player->Coins(), 100000 - 50 * 1000);
    ASSERT_FALSE(states.empty());
    EXPECT_FALSE(states.back());
}

TEST_F(SlotControlsTest, WithoutMoneyAutoModeEndsAndNothingIsTaken) {
    // One coin short of the bet, so the very first spin of the run is refused.
    Build({.coins = 999, .withSlot = true});
    std::vector<bool> states;
    c().ChangeAutoStateEvent.Add([&](bool on) { states.push_back(on); });
    Tap(*m.autoSpin);
    EXPECT_FALSE(c().Auto());
    EXPECT_FALSE(m.autoSpin->Pressed());
    EXPECT_EQ(m.player->Coins(), 999);
    // The refusal ended auto mode before it was announced: it is never shown as on.
    EXPECT_EQ(states, (std::vector<bool>{false}));
    EXPECT_EQ(m.text.spinAuto->text, "Hold to AutoSpin");
}

// ---- Persistence per machine, across a restart

class SlotControlsStoreTest : public ::testing::Test {
protected:
    // One folder for each test. The name carries the test's name, and SetUp empties it first, so a
    // file left by an aborted run cannot supply old amounts.
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vexo_controls_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Runs after the test body, when the runs declared there are gone and their engines no longer
    // hold the file.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One run of the game: a fresh engine on the store file, showing the named machine scene.
    struct Run {
        // Declared before the machine it hosts. The scene functions below keep a pointer to this
        // Run, so it has to stay where it was built and must not be copied or moved.
        Engine engine;
        Machine m;
        Run(const std::filesystem::path& file, const std::string& scene, const std::function<void(SettingsStore&)>& seed = {}) {
            // The store has to be in place before the scene loads, because the panel reads its
            // jackpots while starting. Seeding comes between the two for the same reason.
            engine.SetSettings(std::make_unique<SqliteSettingsStore>(file.string()));
            if (seed) seed(engine.settings());
            for (const char* name : {"lobby", "fruit_fiesta", "classic_sevens"})
                engine.scenes().AddScene(name, [this, name, scene](Scene&) {
                    if (scene == name)
                        m.Build({.configure = [](SlotControls& c) { c.settings.saveData = true; }});
                });
            SceneManager::LoadScene(scene);
            // A single step is enough for the scene to be loaded and the panel started; the tests
            // read the panel straight afterwards.
            engine.Step(1 / 60.f);
        }
    };
};

TEST_F(SlotControlsStoreTest, JackpotsAreKeptPerMachineAcrossARestart) {
    const std::filesystem::path file = dir / "settings.db";
    {
        Run run(file, "fruit_fiesta");
        SlotControls& c = *run.m.controls;
        ASSERT_TRUE(c.Started());
        EXPECT_EQ(c.SaveMegaJackPotKey(), "fruit_fiesta_vx_slot_megajackpot");
        EXPECT_EQ(run.engine.settings().GetInt("fruit_fiesta_vx_slot_megajackpot"), 1000); // written at load
        c.AddMegaJackPot(500);
        c.AddMiniJackPot(3);
        c.AddMaxiJackPot(40);
        c.AutoSpinPlus_Click();
        // Stored at the moment of the change, not when the game closes.
        EXPECT_EQ(run.engine.settings().GetInt("fruit_fiesta_vx_slot_megajackpot"), 1500);
        EXPECT_EQ(run.engine.settings().GetInt("fruit_fiesta_vx_slot_autospins"), 100);
    }
    {
        // The first run ended with its block, so this engine knows nothing but the file: 1000 +
        // 500, 10 + 3 and 20 + 40 must come from there.
        Run run(file, "fruit_fiesta");
        SlotControls& c = *run.m.controls;
        EXPECT_EQ(c.MegaJackPot(), 1500);
        EXPECT_EQ(c.MiniJackPot(), 13);
        EXPECT_EQ(c.MaxiJackPot(), 60);
        EXPECT_EQ(run.m.text.mega->text, "1,500");
        EXPECT_EQ(c.AutoSpinCount(), 50); // written, never read back
    }
    {
        // Another machine keeps its own amounts; a stored amount under its start loads as the start
        // and is written back.
        Run run(file, "classic_sevens", [](SettingsStore& s) { s.SetInt("classic_sevens_vx_slot_maxijackpot", 5); });
        SlotControls& c = *run.m.controls;
        EXPECT_EQ(c.MegaJackPot(), 1000);
        EXPECT_EQ(c.MaxiJackPot(), 20);
        EXPECT_EQ(run.engine.settings().GetInt("classic_sevens_vx_slot_maxijackpot"), 20);
        // The first machine's amount is still in the shared file, untouched by loading or
        // correcting the second one.
        EXPECT_EQ(run.engine.settings().GetInt("fruit_fiesta_vx_slot_megajackpot"), 1500);
    }
}

TEST_F(SlotControlsStoreTest, WithoutSaveDataNothingIsReadOrWritten) {
    // This fixture has no engine of its own, so the test makes one with the default store and
    // builds the machine directly, leaving saveData unset.
    Engine engine;
    engine.settings().SetInt("_vx_slot_megajackpot", 7777);
    // The amount is stored both under the bare key and under the active scene's name, so a panel
    // that read either would start at 7777 instead of 1000.
    engine.settings().SetInt(SceneManager::GetActiveScene().name() + "_vx_slot_megajackpot", 7777);
    Machine m;
    m.Build({});
    engine.Step(1 / 60.f);
    EXPECT_EQ(m.controls->MegaJackPot(), 1000);
    m.controls->AddMegaJackPot(1);
    m.controls->AutoSpinPlus_Click();
    // A write would have replaced this with 1001. The auto spin key must not even exist, although
    // the count was changed.
    EXPECT_EQ(engine.settings().GetInt(m.controls->SaveMegaJackPotKey()), 7777);
    EXPECT_FALSE(engine.settings().HasKey(m.controls->SaveAutoSpinsKey()));
}

} // namespace
} // namespace Vexo
