// A whole machine scene, built from a machine file and played through its panel: the spin button
// is tapped through the touch pad, frames pass at a fixed step, and the balance, the counters and
// the reels are checked to the coin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/AutoPlayer.h"
#include "content/ChestArt.h"
#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/RayCaster.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "core/SlotSymbol.h"
#include "core/SpinRecord.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/LevelGUIController.h"
#include "player/SceneButton.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "player/SlotSoundController.h"
#include "rewards/ChestMiniGamePU.h"
#include "scene/MachineRun.h"
#include "scene/ScenePlayer.h"
#include "shell/BigWinPopUp.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"
#include "wins/WinController.h"
#include "wins/SlotEvents.h"
#include "wins/WinShow.h"

using namespace Vexo;

namespace {

// ---------------------------------------------------------------------------------------------
// The test machine: 3 reels of 3 rows, 5 lines, fast reels.
//
// Symbol ids: A 0, B 1, C 2, W 3 (wild), S 4 (scatter), X 5, Y 6. A reel stopped at p shows
// strip entries p (bottom row), p + 1 (middle) and p + 2 (top). Stops used below:
//   lose    (9, 0, 9)  middle B A B, nothing anywhere
//   A line  (0, 0, 0)  middle A A A                    pays 7
//   wild    (0, 3, 0)  middle A W A                    pays 7 (W stands in for A)
//   C line  (3, 9, 3)  middle C C C                    pays 13, pay multiplier 3
//   scatter (6, 6, 6)  one S on every reel, no line    pays 2, 3 free spins
const char* const kTestMachine = R"json({
  "id": "test_machine",
  "name": "Test Machine",
  "sceneName": "TestMachine",
  "symbols": [
    { "name": "A", "glyph": "A", "color": "#D32F2F" },
    { "name": "B", "glyph": "B", "color": "#1976D2" },
    { "name": "C", "glyph": "C", "color": "#388E3C" },
    { "name": "W", "glyph": "W", "color": "#F9A825", "useWildSubstitute": false },
    { "name": "S", "glyph": "S", "color": "#7B1FA2", "useWildSubstitute": false },
    { "name": "X", "glyph": "X", "color": "#616161" },
    { "name": "Y", "glyph": "Y", "color": "#9E9E9E" }
  ],
  "winSymbolBehaviors": [ { "winTag": "spritescale", "type": "scale", "count": 2 } ],
  "reels": [
    { "strip": ["X", "A", "Y", "X", "C", "Y", "S", "X", "Y", "X", "B", "Y"] },
    { "strip": ["Y", "A", "X", "Y", "W", "X", "Y", "S", "X", "Y", "C", "X"] },
    { "strip": ["X", "A", "Y", "X", "C", "Y", "Y", "X", "S", "X", "B", "Y"] }
  ],
  "lines": [[1, 1, 1], [0, 0, 0], [2, 2, 2], [0, 1, 2], [2, 1, 0]],
  "payTable": [
    { "line": ["A", "A", "A"], "pay": 7 },
    { "line": ["B", "B", "B"], "pay": 11 },
    { "line": ["C", "C", "C"], "pay": 13, "payMult": 3 }
  ],
  "scatterPayTable": [ { "scattersCount": 3, "pay": 2, "freeSpins": 3 } ],
  "wild": { "symbol": "W" },
  "scatter": { "symbol": "S" },
  "jackpots": {
    "symbol": "C",
    "jackPotIncValue": 7,
    "mini": { "count": 8, "start": 1000 },
    "maxi": { "count": 9, "start": 5000 }
  },
  "controller": {
    "useLineBetFreeSpinMultiplier": false,
    "useLineBetProgressMultiplier": false
  },
  "reelMotion": {
    "slotTilesCount": 12,
    "inRotTime": 0.05, "inRotAngle": 5,
    "mainRotateTime": 0.3, "mainRotateTimeRandomize": 0,
    "outRotTime": 0.05, "outRotAngle": 5
  },
  "controls": {
    "maxLineBet": 5000, "defLineBet": 1000,
    "autoPlayFreeSpins": false,
    "defAutoSpins": 3, "maxAutoSpins": 3
  },
  "winController": { "lineWinShowTime": 2 }
  EXTRA
})json";

// The same machine with one hold button per reel.
const char* const kHoldSection = R"json(,
  "hold": { "maxHold": 2, "betMultiplier_1": 2, "betMultiplier_2": 4 })json";

const std::vector<int> kLose{9, 0, 9};
const std::vector<int> kLineA{0, 0, 0};
const std::vector<int> kWildA{0, 3, 0};
const std::vector<int> kLineC{3, 9, 3};
const std::vector<int> kScatter{6, 6, 6};

constexpr int kA = 0, kB = 1, kC = 2, kW = 3, kS = 4, kX = 5;
constexpr int kStartCoins = 5000000;
constexpr int kLineBet = 1000;
constexpr int kTotalBet = kLineBet * 5;
constexpr float kDt = 1.0f / 30.0f;

MachineDef TestMachine(const std::string& extra = "") {
    std::string text = kTestMachine;
    text.replace(text.find("EXTRA"), 5, extra);
    LoadResult loaded = MachineLoader::LoadFromString(text, "test_machine.json");
    if (!loaded.Ok()) {
        ADD_FAILURE() << loaded.Error();
        return {};
    }
    for (const std::string& warning : loaded.warnings) ADD_FAILURE() << warning;
    return *loaded.machine;
}

std::string TempStorePath(const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() / ("vexo-machine-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "settings.db").string();
}

using Testing::MachineRun;

} // namespace

// ---------------------------------------------------------------------------------------------
// Pay

TEST(MachineScene, EachSpinPaysExactlyWhatItsWindowWins) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    EXPECT_EQ(run.wallet().Coins(), kStartCoins);
    EXPECT_EQ(run.controls().LineBet(), kLineBet);
    EXPECT_EQ(run.controls().SelectedLinesCount(), 5);

    const struct {
        const char* name;
        std::vector<int> stops;
        std::vector<int> middleRow;
        int64_t coins; // credited: pay × pay multiplier × line bet
        int freeSpins;
        float progress; // 0.5 for a losing spin, 2 per winning line
    } cases[] = {
        {"a losing spin", kLose, {kB, kA, kB}, 0, 0, 0.5f},
        {"three A on the middle line", kLineA, {kA, kA, kA}, 7 * kLineBet, 0, 2.0f},
        {"a wild standing in for the middle A", kWildA, {kA, kW, kA}, 7 * kLineBet, 0, 2.0f},
        {"three C, pay multiplier 3", kLineC, {kC, kC, kC}, 13 * 3 * kLineBet, 0, 2.0f},
        {"three scatters off the lines", kScatter, {kX, kS, kX}, 2 * kLineBet, 3, 0.0f},
    };
    uint32_t spins = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run.ForceStops(c.stops);
        const int64_t coins = run.wallet().Coins();
        const float progress = run.wallet().LevelProgress();
        const int freeSpins = run.controls().FreeSpins();

        run.TapSpin();
        EXPECT_EQ(run.slot().spinCount, ++spins);
        EXPECT_EQ(run.wallet().Coins(), coins - kTotalBet) << "the bet is taken as the reels start";
        ASSERT_TRUE(run.RunUntilIdle());

        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(run.reel(i).CurrOrderPosition(), c.stops[i]) << "reel " << i;
        EXPECT_EQ(run.MiddleRow(), c.middleRow);
        EXPECT_EQ(run.wallet().Coins(), coins - kTotalBet + c.coins);
        EXPECT_EQ(run.wallet().WinCoins(), c.coins);
        if (c.coins > 0) {
            EXPECT_EQ(int64_t{run.wins().GetWinCoins()} * run.wins().GetPayMultiplier() * run.controls().LineBet(),
                      c.coins);
        }
        EXPECT_EQ(run.controls().FreeSpins(), freeSpins + c.freeSpins);
        EXPECT_FLOAT_EQ(run.wallet().LevelProgress(), progress + c.progress);
    }
}

// A spin's coins move through the wallet with their reasons: the bet as the reels start, then
// each kind of win on its own.
TEST(MachineScene, ASpinChargesItsBetAndCreditsEachWinByItsReason) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    std::vector<std::string> moves;
    run.wallet().CoinsMovedEvent.Add([&](const CoinMovement& m) {
        moves.push_back(std::string(CoinReasonName(m.reason)) + " " + std::to_string(m.amount));
    });
    const struct {
        const char* name;
        std::vector<int> stops;
        std::vector<std::string> moves;
    } cases[] = {
        {"a losing spin", kLose, {"bet -5000"}},
        {"a line win", kLineC, {"bet -5000", "line win 39000"}},
        {"a scatter win", kScatter, {"bet -5000", "scatter win 2000"}},
        {"a free spin charges nothing", kLose, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        run.ForceStops(c.stops);
        run.TapSpin();
        ASSERT_TRUE(run.RunUntilIdle());
        EXPECT_EQ(moves, c.moves);
    }
}

// Every outcome and feature is heard as its own clip, and only its own.
TEST(MachineScene, EachOutcomeAndFeatureSoundsItsOwnClip) {
    MachineDef def = TestMachine();
    def.jackpots.miniJackPotCount = 3; // the C line's three Cs win the mini jackpot too
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());
    auto* device = dynamic_cast<HeadlessAudioDevice*>(run.engine.audio());
    ASSERT_NE(device, nullptr);
    const std::set<std::string> outcomes{"slotLoose", "winCoins", "scatter", "winFreeSpin", "jackpot"};
    const struct {
        const char* name;
        std::vector<int> stops;
        std::set<std::string> heard;
    } cases[] = {
        {"a losing spin", kLose, {"slotLoose"}},
        {"a line win", kLineA, {"winCoins"}},
        {"a line win with the jackpot", kLineC, {"winCoins", "jackpot"}},
        {"a scatter win with free spins", kScatter, {"winCoins", "scatter", "winFreeSpin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run.ForceStops(c.stops);
        device->ClearHistory();
        run.TapSpin();
        if (c.heard.count("jackpot")) {
            // Its message waits for the player to collect.
            ASSERT_TRUE(run.RunUntil([&] { return run.controls().jackPotMessage(JackPotType::Mini) != nullptr; }, 10));
            run.player.Seconds(1); // opened
            auto* message = dynamic_cast<WarningMessController*>(run.controls().jackPotMessage(JackPotType::Mini));
            ASSERT_NE(message, nullptr);
            run.TapButton(*message->yesButton.Get());
        }
        ASSERT_TRUE(run.RunUntilIdle());
        std::set<std::string> heard;
        for (const PlayRecord& play : device->History())
            if (outcomes.count(play.clipName)) heard.insert(play.clipName);
        EXPECT_EQ(heard, c.heard);
    }
}

// A pay past the int range (here 2e9 × 1000 × 1000) fills the balance to INT_MAX instead of
// wrapping it negative, and the balance goes on from there.
TEST(MachineScene, AWinPastTheIntRangeSaturatesTheBalance) {
    MachineDef def = TestMachine();
    ASSERT_FALSE(def.payTable.empty());
    def.payTable[0].pay = 2000000000; // the A row
    def.payTable[0].payMult = 1000;
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());

    run.ForceStops(kLineA);
    run.TapSpin();
    ASSERT_TRUE(run.RunUntilIdle(40)); // the big-win popup closes by itself
    EXPECT_EQ(run.wallet().Coins(), INT_MAX);
    EXPECT_EQ(run.wallet().WinCoins(), INT_MAX);

    run.ForceStops(kLose);
    run.TapSpin();
    ASSERT_TRUE(run.RunUntilIdle());
    EXPECT_EQ(run.wallet().Coins(), INT_MAX - kTotalBet);
}

// ---------------------------------------------------------------------------------------------
// Win celebrations

namespace {

BigWinPopUp* Celebration(MachineRun& run) {
    const std::vector<BigWinPopUp*> windows = run.gui().gameObject().GetComponentsInChildren<BigWinPopUp>();
    return windows.empty() ? nullptr : windows.front();
}

// Spins to the stops and plays the spin out, pressing COLLECT on every celebration as soon as it
// shows; the celebrations' titles in order.
std::vector<std::string> CelebrationsOfSpin(MachineRun& run, const std::vector<int>& stops) {
    std::vector<std::string> titles;
    run.ForceStops(stops);
    run.TapSpin();
    const BigWinPopUp* seen = nullptr;
    run.RunUntil(
        [&] {
            BigWinPopUp* window = Celebration(run);
            if (window && window != seen && window->IsVisible()) {
                seen = window;
                titles.push_back(window->Caption());
                if (Button* collect = window->yesButton.Get()) run.TapButton(*collect);
            }
            return run.slot().IsIdle() && !Celebration(run);
        },
        40);
    return titles;
}

} // namespace

// The tier is the win against the whole stake, so the same window wins alike at every bet, and
// fewer lines make it a bigger win; each tier starts at its threshold exactly.
TEST(MachineScene, WinsCelebrateByTheirTierAgainstTheTotalBetAtEveryBet) {
    MachineDef def = TestMachine();
    def.controller.bigWinBets = 5;
    def.controller.hugeWinBets = 7.8f;
    def.controller.megaWinBets = 13;
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());

    const struct {
        const char* name;
        int lines;
        std::vector<int> stops;
        std::vector<std::string> titles;
    } cases[] = {
        {"7 line bets on 5 lines: 1.4 bets", 5, kLineA, {}},
        {"39 line bets on 5 lines: 7.8 bets", 5, kLineC, {"HUGE WIN"}},
        {"39 line bets on 4 lines: 9.75 bets", 4, kLineC, {"HUGE WIN"}},
        {"39 line bets on 3 lines: 13 bets", 3, kLineC, {"MEGA WIN"}},
        {"7 line bets on 1 line: 7 bets", 1, kLineA, {"BIG WIN"}},
    };
    const struct {
        const char* name;
        const char* button;
        int lineBet;
    } bets[] = {{"the default bet", nullptr, kLineBet}, {"the smallest bet", MachineScene::kBetMinus, 500},
                {"the largest bet", MachineScene::kMaxBet, 5000}};
    for (const auto& bet : bets) {
        SCOPED_TRACE(bet.name);
        if (bet.button) run.Tap(bet.button);
        ASSERT_EQ(run.controls().LineBet(), bet.lineBet);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            while (run.controls().SelectedLinesCount() > c.lines) run.Tap(MachineScene::kLinesMinus);
            while (run.controls().SelectedLinesCount() < c.lines) run.Tap(MachineScene::kLinesPlus);
            ASSERT_EQ(run.controls().SelectedLinesCount(), c.lines);
            EXPECT_EQ(CelebrationsOfSpin(run, c.stops), c.titles);
        }
    }
}

// With the shipped thresholds, 7.8 bets is no big win even at the largest bet, where a fixed
// amount of coins would have called it one; and less than the stake never celebrates, whatever
// the machine's threshold says.
TEST(MachineScene, SmallWinsAgainstTheBetAreNotCelebrated) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    run.Tap(MachineScene::kMaxBet);
    ASSERT_EQ(run.controls().LineBet(), 5000);
    EXPECT_EQ(CelebrationsOfSpin(run, kLineC), std::vector<std::string>{});
    EXPECT_EQ(run.wallet().WinCoins(), 39 * 5000);

    run.slot().settings.bigWinBets = 0.1f;
    EXPECT_EQ(CelebrationsOfSpin(run, kScatter), std::vector<std::string>{}) << "2 line bets on 5 lines";
    EXPECT_EQ(run.wallet().WinCoins(), 2 * 5000);
}

// COLLECT while the amount still counts shows the whole win at once, then closes; the win is paid
// once, whole, by the spin, whatever the window shows.
TEST(MachineScene, CollectDuringTheCountUpShowsTheWholeWinAndItIsPaidOnce) {
    MachineDef def = TestMachine();
    def.controller.bigWinBets = 5;
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());
    std::vector<std::string> moves;
    run.wallet().CoinsMovedEvent.Add([&](const CoinMovement& m) {
        moves.push_back(std::string(CoinReasonName(m.reason)) + " " + std::to_string(m.amount));
    });

    run.ForceStops(kLineC);
    run.TapSpin();
    ASSERT_TRUE(run.RunUntil([&] { return Celebration(run) && Celebration(run)->IsVisible(); }, 20));
    BigWinPopUp& window = *Celebration(run);
    EXPECT_EQ(window.Caption(), "BIG WIN");
    run.player.Seconds(0.3f);
    ASSERT_TRUE(window.Counting());
    const int64_t shown = BigWinPopUp::ParseCoins(window.Message());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 39000);
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet + 39000) << "paid before the window shows it";

    const Ref<BigWinPopUp> open(window);
    run.TapButton(*window.yesButton.Get());
    run.player.Frames(1);
    EXPECT_EQ(window.Message(), "39,000");
    EXPECT_FALSE(window.close()) << "the whole amount stays for a moment";
    run.TapButton(*window.yesButton.Get()); // a second press changes nothing
    ASSERT_TRUE(run.RunUntil([&] { return !open; }, 3));
    ASSERT_TRUE(run.RunUntilIdle());

    EXPECT_EQ(moves, (std::vector<std::string>{"bet -5000", "line win 39000"}));
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet + 39000);
    EXPECT_EQ(run.wallet().WinCoins(), 39000);
}

// ---------------------------------------------------------------------------------------------
// Refused spins

TEST(MachineScene, ARefusedSpinSaysWhyTakesNothingAndEndsAutoMode) {
    const struct {
        const char* name;
        std::function<void(MachineDef&)> edit;
        int coins;
        const char* message;
    } cases[] = {
        {"no line to select", [](MachineDef& def) { def.lines.clear(); }, kStartCoins, "Please select a any line."},
        {"a bet the balance does not cover", [](MachineDef&) {}, kTotalBet - 1, "You have no money."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MachineDef def = TestMachine();
        c.edit(def);
        MachineRun run(def);
        ASSERT_TRUE(run.Ready());
        run.wallet().SetCoinsCount(c.coins);

        run.Tap(MachineScene::kAutoButton); // auto mode starts with a spin that is refused
        run.Tap("AutoStart");
        run.player.Seconds(0.5f);
        EXPECT_TRUE(run.Shows(c.message));
        EXPECT_FALSE(run.controls().Auto());
        EXPECT_FALSE(run.button(MachineScene::kAutoButton).Pressed()) << "the auto toggle pops out again";
        EXPECT_EQ(run.wallet().Coins(), c.coins);
        EXPECT_EQ(run.slot().spinCount, 0u);
        EXPECT_EQ(run.controls().FreeSpins(), 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Free spins

TEST(MachineScene, WonFreeSpinsPlayOnByThemselvesAndChargeNothing) {
    MachineDef def = TestMachine();
    def.controls.autoPlayFreeSpins = true;
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());

    std::vector<int> freeSpinCounts;
    std::vector<bool> startsFree;
    int freeGames = 0;
    run.controls().ChangeFreeSpinsEvent.Add([&](int n) { freeSpinCounts.push_back(n); });
    run.slot().StartSpinEvent.Add([&] { startsFree.push_back(run.slot().isFreeSpin); });
    run.slot().StartFreeGamesEvent.Add([&] { ++freeGames; });

    run.ForceStops(kScatter);
    run.TapSpin();
    run.ForceStops(kLose); // the spin has taken its stops; the free spins lose
    ASSERT_TRUE(run.RunUntil([&] { return run.controls().FreeSpins() == 3; }, 10));
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet + 2 * kLineBet);
    // Free spins need no coins at all.
    run.wallet().SetCoinsCount(0);

    ASSERT_TRUE(run.RunUntil([&] { return run.slot().IsIdle() && run.controls().FreeSpins() == 0; }, 30));
    EXPECT_EQ(run.slot().spinCount, 4u);
    EXPECT_EQ(freeSpinCounts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(startsFree, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(freeGames, 1);
    EXPECT_EQ(run.wallet().Coins(), 0);
    EXPECT_TRUE(run.button(MachineScene::kSpinButton).interactable);

    // With the free spins gone the next spin is a paid one again.
    run.TapSpin();
    run.player.Seconds(0.5f);
    EXPECT_TRUE(run.Shows("You have no money."));
    EXPECT_EQ(run.slot().spinCount, 4u);
}

// ---------------------------------------------------------------------------------------------
// Auto mode

TEST(MachineScene, AutoModePlaysItsCountThenStops) {
    const struct {
        const char* name;
        std::function<void(MachineRun&)> start;
    } cases[] = {
        {"the spin button held over two seconds",
         [](MachineRun& run) {
             const Vector2 at = run.ScreenOf(MachineScene::kSpinButton);
             run.engine.input().QueuePointer({0, PointerPhase::Down, at});
             run.player.Seconds(1.9f);
             EXPECT_EQ(run.slot().spinCount, 0u) << "no spin before the hold is long enough";
             run.player.Seconds(0.3f);
             EXPECT_TRUE(run.controls().Auto());
             run.engine.input().QueuePointer({0, PointerPhase::Up, at});
             run.player.Frames(1);
         }},
        {"the auto button and the chooser's START",
         [](MachineRun& run) {
             run.Tap(MachineScene::kAutoButton);
             EXPECT_EQ(run.slot().spinCount, 0u) << "AUTO asks first";
             run.Tap("AutoStart");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MachineRun run(TestMachine());
        ASSERT_TRUE(run.Ready());
        ASSERT_EQ(run.controls().AutoSpinCount(), 3);
        std::vector<bool> autoStates;
        run.controls().ChangeAutoStateEvent.Add([&](bool on) { autoStates.push_back(on); });
        run.ForceStops(kLose);

        c.start(run);
        EXPECT_EQ(run.slot().spinCount, 1u);
        ASSERT_TRUE(run.RunUntil([&] { return run.slot().IsIdle() && !run.controls().Auto(); }, 30));
        run.player.Seconds(2.0f);
        EXPECT_EQ(run.slot().spinCount, 3u) << "exactly the auto-spin count, the release of the hold no extra spin";
        EXPECT_EQ(run.controls().AutoSpinsCounter(), 3);
        EXPECT_EQ(run.wallet().Coins(), kStartCoins - 3 * kTotalBet);
        EXPECT_EQ(autoStates, (std::vector<bool>{true, false}));
        EXPECT_FALSE(run.button(MachineScene::kAutoButton).Pressed());
    }
}

// Auto play chosen through the chooser runs until one of the player's stop conditions is met,
// and never past it; AUTO and the spin button's STOP face stop it mid-spin.
TEST(MachineScene, AutoPlayStopsWhereThePlayerAskedIt) {
    enum class Tap { None, Auto, Stop };
    const struct {
        const char* name;
        const char* toggle;       // the chooser's stop condition, none when the player stops it
        std::vector<int> stopper; // the stops of the spin that meets it, after two losing spins
        Tap tap;                  // what the player taps during that spin
        int spins;                // spins auto play ran in all
        bool jackpotOnCLine;      // three Cs win the mini jackpot
    } cases[] = {
        {"a win above the amount", "AutoStopWin", kLineA, Tap::None, 3, false},
        {"the balance fallen by the amount", "AutoStopFall", kLose, Tap::None, 4, false},
        {"free spins", "AutoStopFeature", kScatter, Tap::None, 3, false},
        {"a jackpot", "AutoStopFeature", kLineC, Tap::None, 3, true},
        {"AUTO tapped during a spin", nullptr, kLose, Tap::Auto, 3, false},
        {"STOP tapped during a spin", nullptr, kLose, Tap::Stop, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MachineDef def = TestMachine();
        def.controls.maxAutoSpins = INT_MAX;
        if (c.jackpotOnCLine) def.jackpots.miniJackPotCount = 3;
        MachineRun run(def);
        ASSERT_TRUE(run.Ready());
        ControlsSettings& settings = run.controls().settings;
        settings.autoStopWinAbove = 6 * kLineBet;      // the A line pays 7 line bets
        settings.autoStopBalanceFall = 4 * kTotalBet; // the fourth bet reaches it
        run.ForceStops(kLose);

        run.Tap(MachineScene::kAutoButton);
        run.Tap("AutoSpinsUntilStopped");
        if (c.toggle) run.Tap(c.toggle);
        run.Tap("AutoStart");
        ASSERT_TRUE(run.controls().Auto());
        EXPECT_EQ(run.controls().AutoSpinCount(), SlotControls::kUntilStopped);
        ASSERT_NE(GameObject::Find("SpinsLeft"), nullptr) << "the spin button says STOP";
        EXPECT_EQ(GameObject::Find("SpinsLeft")->GetComponent<TextRenderer>()->text, "∞");
        const auto info = [] { return GameObject::Find("Info")->GetComponent<TextRenderer>()->text; };
        EXPECT_EQ(info(), "Tap STOP to end auto play");
        // A spin's stops are drawn as it starts: once the second is under way the third's are set.
        // (Losing auto spins follow each other at once, with no idle frame between them.)
        ASSERT_TRUE(run.RunUntil([&] { return run.slot().spinCount == 2u; }, 30));
        EXPECT_TRUE(run.controls().Auto()) << "nothing met yet";
        run.ForceStops(c.stopper);
        if (c.tap != Tap::None) {
            ASSERT_TRUE(run.RunUntil([&] { return run.slot().spinCount == 3u; }, 10));
            run.Tap(c.tap == Tap::Auto ? MachineScene::kAutoButton : MachineScene::kSpinButton);
            EXPECT_FALSE(run.controls().Auto()) << "stopped at once";
            EXPECT_TRUE(run.slot().IsSpinning()) << "the spin under way plays out";
        }
        ASSERT_TRUE(run.RunUntil([&] { return !run.controls().Auto(); }, 60));
        run.player.Seconds(8.0f);
        EXPECT_EQ(run.slot().spinCount, static_cast<unsigned>(c.spins));
        EXPECT_FALSE(run.controls().Auto());
        EXPECT_EQ(GameObject::Find("SpinStop"), nullptr) << "the spin button is itself again";
        EXPECT_EQ(GameObject::Find("AutoChooser"), nullptr) << "a tap while auto runs never opens the chooser";
        if (c.tap != Tap::None) {
            EXPECT_EQ(info(), "Tap to SPIN to start!");
        }
    }
}

// The message line wishes luck while the reels turn, then says the win or asks for the next spin.
TEST(MachineScene, TheMessageLineWishesLuckDuringASpinThenSaysHowItWent) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    const auto info = [] { return GameObject::Find("Info")->GetComponent<TextRenderer>()->text; };
    EXPECT_EQ(info(), "Tap to SPIN to start!");
    const struct {
        const char* name;
        std::vector<int> stops;
        const char* after;
    } cases[] = {
        {"a losing spin", kLose, "Tap to SPIN to start!"},
        {"a line win", kLineA, "WIN 7,000"},
        {"a losing spin after a win", kLose, "Tap to SPIN to start!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run.ForceStops(c.stops);
        run.TapSpin();
        run.player.Frames(3);
        ASSERT_TRUE(run.slot().IsSpinning());
        EXPECT_EQ(info(), "Good luck!");
        ASSERT_TRUE(run.RunUntilIdle());
        run.player.Seconds(2.5f); // the win has counted up
        EXPECT_EQ(info(), c.after);
    }
}

// A counted auto play shows on STOP how many spins are still to come, and ends after the last.
TEST(MachineScene, AutoPlayCountsItsSpinsDownOnTheStopButton) {
    MachineDef def = TestMachine();
    def.controls.maxAutoSpins = INT_MAX;
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());
    run.ForceStops(kLineA); // each spin wins, so its win show stands between it and the next
    run.Tap(MachineScene::kAutoButton);
    run.Tap("AutoSpins10");
    run.Tap("AutoStart");

    std::vector<std::string> shown;
    unsigned seen = 0;
    bool betLocked = true;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            // Between its spins too the bet stays as auto play began with it.
            if (run.controls().Auto()) betLocked = betLocked && !run.button(MachineScene::kBetPlus).interactable;
            if (run.slot().spinCount != seen) {
                seen = run.slot().spinCount;
                const GameObject* left = GameObject::Find("SpinsLeft");
                shown.push_back(left ? left->GetComponent<TextRenderer>()->text : "(no STOP)");
            }
            return !run.controls().Auto();
        },
        120));
    const std::vector<std::string> expected{"9 LEFT", "8 LEFT", "7 LEFT", "6 LEFT", "5 LEFT",
                                            "4 LEFT", "3 LEFT", "2 LEFT", "1 LEFT", "LAST SPIN"};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(betLocked);
    run.player.Seconds(5.0f);
    EXPECT_EQ(run.slot().spinCount, 10u);
    EXPECT_TRUE(run.button(MachineScene::kBetPlus).interactable) << "the bet is the player's again";
    EXPECT_FALSE(run.button(MachineScene::kAutoButton).Pressed());
}

// The chooser offers no more spins than the machine allows, and says its cap.
TEST(MachineScene, TheAutoChooserOffersNoMoreThanTheMachineAllows) {
    const struct {
        int cap;
        std::vector<std::string> offered; // captions, left to right
        std::string chosen;               // the caption lit at first: the machine's default count
    } cases[] = {
        {3, {"MAX 3"}, "MAX 3"},
        {250, {"10", "25", "50", "100", "MAX 250"}, "50"},
        {INT_MAX, {"10", "25", "50", "100", "∞"}, "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        MachineDef def = TestMachine();
        def.controls.maxAutoSpins = c.cap;
        def.controls.defAutoSpins = std::min(50, c.cap);
        MachineRun run(def);
        ASSERT_TRUE(run.Ready());
        run.Tap(MachineScene::kAutoButton);
        GameObject* chooser = GameObject::Find("AutoChooser");
        ASSERT_NE(chooser, nullptr);
        std::vector<std::pair<float, std::string>> counts;
        std::string chosen;
        for (SceneButton* b : chooser->GetComponentsInChildren<SceneButton>()) {
            if (b->gameObject().name().rfind("AutoSpins", 0) != 0) continue;
            const std::string caption = b->gameObject().GetComponentInChildren<TextRenderer>()->text;
            counts.emplace_back(b->transform().position().x, caption);
            if (b->Pressed()) chosen += caption;
        }
        std::sort(counts.begin(), counts.end());
        std::vector<std::string> offered;
        for (const auto& [x, caption] : counts) offered.push_back(caption);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(chosen, c.chosen) << "one count lit";
    }
}

// The chooser's choices are the player's: kept for the machine, and back on the next visit.
TEST(MachineScene, AutoChoicesAreKeptForTheMachine) {
    const std::string store = TempStorePath("auto-choices");
    MachineDef def = TestMachine();
    def.controls.maxAutoSpins = INT_MAX;
    {
        MachineRun run(def, store);
        ASSERT_TRUE(run.Ready());
        EXPECT_FALSE(run.controls().AutoStopOn(SlotControls::AutoStop::Feature)) << "the machine's default";
        run.Tap(MachineScene::kAutoButton);
        run.TapSpin();
        run.Tap(MachineScene::kBetPlus);
        EXPECT_EQ(run.slot().spinCount, 0u) << "the panel waits while the player chooses";
        EXPECT_EQ(run.controls().LineBet(), kLineBet);
        run.Tap("AutoSpins25");
        run.Tap("AutoStopFeature");
        run.Tap("AutoClose");
        EXPECT_EQ(GameObject::Find("AutoChooser"), nullptr);
        EXPECT_EQ(run.controls().AutoSpinCount(), 25);
        EXPECT_EQ(run.slot().spinCount, 0u) << "closing the chooser plays nothing";
    }
    MachineRun again(def, store);
    ASSERT_TRUE(again.Ready());
    EXPECT_EQ(again.controls().AutoSpinCount(), 25);
    EXPECT_TRUE(again.controls().AutoStopOn(SlotControls::AutoStop::Feature));
    EXPECT_FALSE(again.controls().AutoStopOn(SlotControls::AutoStop::Win));
    again.Tap(MachineScene::kAutoButton);
    EXPECT_TRUE(again.button("AutoSpins25").Pressed()) << "the chooser shows the kept choices";
    EXPECT_FALSE(again.button("AutoSpins10").Pressed());
    EXPECT_TRUE(again.button("AutoStopFeature").Pressed());
    EXPECT_FALSE(again.button("AutoStopWin").Pressed());
    again.Tap("AutoStart");
    ASSERT_TRUE(again.RunUntil([&] { return again.slot().spinCount == 1u; }, 5));
    EXPECT_EQ(GameObject::Find("SpinsLeft")->GetComponent<TextRenderer>()->text, "24 LEFT");
}

// ---------------------------------------------------------------------------------------------
// Hold

TEST(MachineScene, HeldReelsKeepStillAndTheBetIsMultiplied) {
    MachineRun run(TestMachine(kHoldSection));
    ASSERT_TRUE(run.Ready());
    run.ForceStops(kLineA);
    run.TapSpin();
    ASSERT_TRUE(run.RunUntilIdle());
    int64_t coins = kStartCoins - kTotalBet + 7 * kLineBet;
    ASSERT_EQ(run.wallet().Coins(), coins);

    run.Tap("Hold1");
    EXPECT_EQ(run.controls().TotalBet(), 2 * kTotalBet);
    run.Tap("Hold2");
    EXPECT_EQ(run.controls().TotalBet(), 4 * kTotalBet);

    // Reels 1 and 2 would go to a losing stop if they turned; only reel 3 may.
    run.ForceStops({9, 9, 0});
    const Vector3 drum1 = run.reel(0).TilesGroup()->transform().localEulerAngles();
    const Vector3 drum2 = run.reel(1).TilesGroup()->transform().localEulerAngles();
    run.TapSpin();
    EXPECT_EQ(run.wallet().Coins(), coins - 4 * kTotalBet);
    run.player.Frames(3);
    EXPECT_FALSE(run.reel(0).IsSpinning());
    EXPECT_FALSE(run.reel(1).IsSpinning());
    EXPECT_TRUE(run.reel(2).IsSpinning());
    ASSERT_TRUE(run.RunUntilIdle());

    EXPECT_EQ(run.reel(0).CurrOrderPosition(), 0);
    EXPECT_EQ(run.reel(1).CurrOrderPosition(), 0);
    EXPECT_EQ(run.reel(2).CurrOrderPosition(), 0);
    EXPECT_EQ(run.reel(0).TilesGroup()->transform().localEulerAngles(), drum1);
    EXPECT_EQ(run.reel(1).TilesGroup()->transform().localEulerAngles(), drum2);
    EXPECT_EQ(run.MiddleRow(), (std::vector<int>{kA, kA, kA}));
    EXPECT_EQ(run.wallet().Coins(), coins - 4 * kTotalBet + 7 * kLineBet) << "the win is paid on the line bet";
}

// ---------------------------------------------------------------------------------------------
// The cycle's pauses and interruptions

TEST(MachineScene, TheCycleWaitsWhileAPopupIsOpen) {
    MachineDef def = TestMachine();
    for (ReelDef& reel : def.reels) reel.settings.addRotateTime = 1.0f; // the message is open before they stop
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());
    bool stopped = false, popupOpenAtStop = false;
    run.slot().EndSpinEvent.Add([&] {
        stopped = true;
        popupOpenAtStop = !run.gui().HasNoPopUp();
    });

    run.ForceStops(kLineA);
    run.TapSpin();
    bool closed = false;
    run.gui().ShowMessageWithCloseButton("", "Look at this", [&] { closed = true; });
    ASSERT_TRUE(run.RunUntil([&] { return stopped; }, 5));
    EXPECT_TRUE(popupOpenAtStop);
    run.player.Seconds(5.0f);
    EXPECT_TRUE(run.slot().slotsRunned) << "the cycle waits at its popup test";
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet) << "no win is paid while the popup is open";
    EXPECT_EQ(run.wallet().WinCoins(), 0);

    ASSERT_TRUE(run.gui().CloseTopPopUp());
    ASSERT_TRUE(run.RunUntilIdle());
    EXPECT_TRUE(closed);
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet + 7 * kLineBet);
}

TEST(MachineScene, SpinDuringThePresentationStartsAtOnceAndEndsTheShow) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    run.ForceStops(kLineA);
    run.TapSpin();
    ASSERT_TRUE(run.RunUntil([&] { return run.show().IsShowing() && !run.slot().slotsRunned; }, 10));
    ASSERT_FALSE(run.slot().IsIdle()) << "still in the presentation's first pass";

    run.ForceStops(kLose);
    run.TapSpin();
    EXPECT_EQ(run.slot().spinCount, 2u);
    EXPECT_TRUE(run.slot().slotsRunned);
    EXPECT_FALSE(run.show().IsShowing());
    EXPECT_EQ(run.wallet().WinCoins(), 0);
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - 2 * kTotalBet + 7 * kLineBet);

    ASSERT_TRUE(run.RunUntilIdle());
    run.player.Seconds(3.0f);
    EXPECT_EQ(run.slot().spinCount, 2u);
    EXPECT_FALSE(run.show().IsShowing());
    EXPECT_EQ(run.wallet().Coins(), kStartCoins - 2 * kTotalBet + 7 * kLineBet);
}

TEST(MachineScene, ThePanelIsOffWhileTheReelsTurn) {
    MachineDef def = TestMachine();
    for (ReelDef& reel : def.reels) reel.settings.addRotateTime = 1.0f;
    MachineRun run(def);
    ASSERT_TRUE(run.Ready());
    // A stepper is drawn as it acts: its plate and its glyph dim together.
    const auto drawnOff = [](const char* name) {
        GameObject* stepper = GameObject::Find(name);
        const Color plate = stepper->GetComponent<SpriteRenderer>()->color;
        const Color glyph = stepper->FindChild("Caption")->GetComponent<TextRenderer>()->color;
        EXPECT_EQ(plate.r < 0.9f, glyph.a < 0.9f) << name << ": the plate and the glyph disagree";
        return plate.r < 0.9f;
    };
    const char* steppers[] = {MachineScene::kLinesMinus, MachineScene::kLinesPlus, MachineScene::kBetMinus,
                              MachineScene::kBetPlus};
    run.ForceStops(kLose);
    run.TapSpin();
    run.Tap(MachineScene::kBetPlus);
    run.Tap(MachineScene::kLinesMinus);
    EXPECT_TRUE(run.reel(0).IsSpinning());
    EXPECT_EQ(run.controls().LineBet(), kLineBet) << "a bet change during the spin would change its pay";
    EXPECT_EQ(run.controls().SelectedLinesCount(), 5);
    for (const char* name : steppers) EXPECT_TRUE(drawnOff(name)) << name << " looks as if it could act mid-spin";

    ASSERT_TRUE(run.RunUntilIdle());
    EXPECT_FALSE(drawnOff(MachineScene::kLinesMinus));
    EXPECT_FALSE(drawnOff(MachineScene::kBetPlus));
    run.Tap(MachineScene::kBetPlus);
    EXPECT_EQ(run.controls().LineBet(), kLineBet + SlotControls::kLineBetStep);
    // At a limit only the step that cannot act dims.
    for (int i = 0; i < 40 && run.controls().SelectedLinesCount() > 1; ++i) run.Tap(MachineScene::kLinesMinus);
    ASSERT_EQ(run.controls().SelectedLinesCount(), 1);
    EXPECT_TRUE(drawnOff(MachineScene::kLinesMinus));
    EXPECT_FALSE(drawnOff(MachineScene::kLinesPlus));
}

// The sound player follows the cycle: the whirr while the reels turn, then each outcome's clip.
TEST(MachineScene, TheSoundFollowsTheSpinCycle) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    auto& audio = static_cast<HeadlessAudioDevice&>(*run.engine.audio());
    const std::vector<std::string> cycleClips{"slotRotation", "slotLoose", "winCoins", "winFreeSpin"};
    const struct {
        const char* name;
        std::vector<int> stops;
        std::vector<std::string> clips;
    } cases[] = {
        {"a losing spin", kLose, {"slotRotation", "slotLoose"}},
        {"a line win", kLineC, {"slotRotation", "winCoins"}},
        {"coins and free spins", kScatter, {"slotRotation", "winCoins", "winFreeSpin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run.ForceStops(c.stops);
        audio.ClearHistory();
        run.TapSpin();
        const AudioSource* whirr = SlotSoundController::Instance()->aSloop();
        ASSERT_NE(whirr, nullptr);
        EXPECT_TRUE(whirr->isPlaying()) << "the reels turn";
        ASSERT_TRUE(run.RunUntil([&] { return !run.reel(0).IsSpinning() && !run.reel(2).IsSpinning(); }, 5.0f));
        run.player.Frames(1);
        EXPECT_FALSE(whirr->isPlaying()) << "every reel is at rest";
        ASSERT_TRUE(run.RunUntilIdle());
        std::vector<std::string> clips;
        for (const PlayRecord& r : audio.History())
            if (std::find(cycleClips.begin(), cycleClips.end(), r.clipName) != cycleClips.end()) clips.push_back(r.clipName);
        EXPECT_EQ(clips, c.clips);
    }
}

// ---------------------------------------------------------------------------------------------
// Line events

namespace {

// The window of that name among the open popups, or null.
PopUpsController* OpenWindow(MachineRun& run, const std::string& name) {
    for (PopUpsController* p : run.gui().PopupsList())
        if (p->gameObject().name() == name && p->IsVisible() && !p->close()) return p;
    return nullptr;
}

// Plays the opened chest game as a player: a chest, then COLLECT once it has opened.
int PlayChestGame(MachineRun& run) {
    auto* game = dynamic_cast<ChestMiniGamePU*>(OpenWindow(run, ChestArt::kWindowName));
    if (!game) {
        ADD_FAILURE() << "no chest game open";
        return 0;
    }
    EXPECT_TRUE(run.RunUntil([&] { return game->Choosing(); }, 5));
    run.player.TapUi("Chest_2");
    run.player.TapUi("Chest_1"); // a second pick pays nothing
    EXPECT_TRUE(run.RunUntil([&] { return game->CanClose(); }, 5));
    const int paid = game->PaidCoins();
    run.player.TapUi(ChestArt::kCollect);
    return paid;
}

} // namespace

// Every operation a machine file may name does something in the running game: a name the loader
// takes and nothing performs would leave that row's feature silently missing.
TEST(MachineScene, EveryEventNameAMachineFileMayUseIsBound) {
    MachineRun run(TestMachine());
    ASSERT_TRUE(run.Ready());
    ASSERT_NE(SlotEvents::Instance(), nullptr);
    for (const std::string& name : MachineLoader::EventNames()) EXPECT_TRUE(SlotEvents::Instance()->IsBound(name)) << name;
}

// Each operation a row can name, bound on the A row (or the scatter row): what it opens, whether
// the cycle gives it time, and what it pays.
TEST(MachineScene, EachLineEventOpensItsWindowAndTheCycleWaitsForIt) {
    const struct {
        const char* operation;
        bool scatterRow;
        const char* window; // opened, or null for none
        int chests;
        float progress; // beyond the winning line's own
    } cases[] = {
        {"mod_line_event_FreeSpin_x3", false, nullptr, 0, 0},
        {"mod_line_event_FreeSpin_x4", false, "FreeSpinsWindow", 0, 0},
        {"mod_line_event_FreeSpin_x5", false, "FreeSpinsWindow", 0, 0},
        {"mod_count_event_Scatter", true, "ScatterWindow", 0, 0},
        {"mod_line_event_Bonus_x3", false, nullptr, 0, 0},
        {"mod_line_event_Bonus_x4", false, ChestArt::kWindowName, 4, 0},
        {"mod_line_event_Bonus_x5", false, ChestArt::kWindowName, 5, 0},
        {"ShowChestMiniGame", false, ChestArt::kWindowName, 5, 0},
        {"AddLevelProgress_50", false, nullptr, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        MachineDef def = TestMachine();
        def.controller.winSpinLevelProgress = 0.25f;
        if (c.scatterRow)
            def.scatterPayTable[0].WinEvent = {c.operation};
        else
            def.payTable[0].LineEvent = {c.operation};
        const bool freeSpinsWindow = c.window && std::string(c.window) == "FreeSpinsWindow";
        if (freeSpinsWindow) def.payTable[0].freeSpins = 3;
        MachineRun run(def);
        ASSERT_TRUE(run.Ready());
        run.ForceStops(c.scatterRow ? kScatter : kLineA);
        const float progress = run.wallet().LevelProgress();
        const int64_t coins = run.wallet().Coins();
        const int64_t won = c.scatterRow ? 2 * kLineBet : 7 * kLineBet;
        run.TapSpin();

        if (!c.window) {
            ASSERT_TRUE(run.RunUntilIdle());
            EXPECT_EQ(SlotEvents::Instance()->total_popups, 0);
            EXPECT_FALSE(SlotEvents::Instance()->win_event_state);
            EXPECT_FLOAT_EQ(run.wallet().LevelProgress(), progress + (c.scatterRow ? 0 : 0.25f) + c.progress);
            EXPECT_EQ(run.wallet().Coins(), coins - kTotalBet + won);
            continue;
        }
        ASSERT_TRUE(run.RunUntil([&] { return OpenWindow(run, c.window) != nullptr; }, 10));
        // Announcements are asked for and given time; the direct chest game opens at once.
        EXPECT_EQ(SlotEvents::Instance()->win_event_state, std::string(c.operation) != "ShowChestMiniGame");
        EXPECT_FALSE(run.slot().IsIdle()) << "the cycle waits for the window";
        EXPECT_FALSE(run.show().IsShowing() && run.slot().IsIdle());
        int64_t paid = 0;
        if (c.chests > 0) {
            auto* game = dynamic_cast<ChestMiniGamePU*>(OpenWindow(run, c.window));
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(static_cast<int>(game->chests.size()), c.chests);
            paid = PlayChestGame(run);
            EXPECT_GT(paid, 0);
        } else {
            auto* box = dynamic_cast<WarningMessController*>(OpenWindow(run, c.window));
            ASSERT_NE(box, nullptr);
            if (freeSpinsWindow) {
                // It tells the spins owed, this win's among them.
                EXPECT_GE(run.controls().FreeSpins(), 3);
                EXPECT_EQ(box->message.Get()->text,
                          std::to_string(run.controls().FreeSpins()) + " free spins to play at this bet.");
            }
            run.TapButton(*box->yesButton.Get());
        }
        ASSERT_TRUE(run.RunUntil([&] { return run.slot().IsIdle() && run.gui().HasNoPopUp(); }, 30));
        EXPECT_EQ(run.wallet().Coins(), coins - kTotalBet + won + paid) << "the chest is paid once";
        EXPECT_FALSE(run.engine.settings().HasKey(SpinRecord::Key("TestMachine"))) << "the spin is settled";
    }
}

// In auto play the free-spins and scatter announcements close by themselves once they have been
// read, and auto play goes on; a player spinning by hand answers them with OK.
TEST(MachineScene, AnnouncementsAnswerThemselvesOnlyWhileAutoPlays) {
    const struct {
        const char* window;
        bool scatterRow;
    } announcements[] = {{"FreeSpinsWindow", false}, {"ScatterWindow", true}};
    for (const auto& a : announcements)
        for (const bool autoPlay : {true, false}) {
            SCOPED_TRACE(std::string(a.window) + (autoPlay ? " in auto play" : " by hand"));
            MachineDef def = TestMachine();
            def.controls.maxAutoSpins = INT_MAX;
            if (a.scatterRow) {
                def.scatterPayTable[0].WinEvent = {"mod_count_event_Scatter"};
            } else {
                def.payTable[0].LineEvent = {"mod_line_event_FreeSpin_x5"};
                def.payTable[0].freeSpins = 3;
            }
            MachineRun run(def);
            ASSERT_TRUE(run.Ready());
            run.ForceStops(a.scatterRow ? kScatter : kLineA);
            if (autoPlay) {
                run.Tap(MachineScene::kAutoButton);
                run.Tap("AutoSpins10");
                run.Tap("AutoStart");
                ASSERT_TRUE(run.controls().Auto());
            } else {
                run.TapSpin();
            }
            ASSERT_TRUE(run.RunUntil([&] { return OpenWindow(run, a.window) != nullptr; }, 15));
            const Ref<PopUpsController> window(*OpenWindow(run, a.window));
            const unsigned spins = run.slot().spinCount;
            if (!autoPlay) {
                run.player.Seconds(10);
                ASSERT_TRUE(window) << "it waits for the player";
                EXPECT_FALSE(window->close());
                EXPECT_FALSE(run.slot().IsIdle());
                run.TapButton(*dynamic_cast<WarningMessController*>(window.Get())->yesButton.Get());
                ASSERT_TRUE(run.RunUntil([&] { return !window; }, 3));
                ASSERT_TRUE(run.RunUntilIdle());
                EXPECT_EQ(run.slot().spinCount, spins) << "no spin follows by itself";
                continue;
            }
            run.player.Seconds(1.5f);
            ASSERT_TRUE(window);
            EXPECT_FALSE(window->close()) << "on screen long enough to read";
            ASSERT_TRUE(run.RunUntil([&] { return !window; }, 4)) << "then it closes by itself";
            EXPECT_TRUE(run.RunUntil([&] { return run.slot().spinCount > spins; }, 10)) << "and auto play goes on";
            EXPECT_TRUE(run.controls().Auto());
        }
}

// A game ended while the bonus chest game is open, or after its pick: the next start opens an
// unpaid game again and pays what the spin won once; a paid one is not offered again.
TEST(MachineScene, AGameEndedDuringTheChestGameNeitherLosesNorRepaysIt) {
    MachineDef def = TestMachine();
    def.payTable[0].LineEvent = {"mod_line_event_Bonus_x5", "AddLevelProgress_50"};
    for (bool pickedFirst : {false, true}) {
        SCOPED_TRACE(pickedFirst ? "ended after the pick" : "ended before the pick");
        const std::string store = TempStorePath(pickedFirst ? "chest-picked" : "chest-open");
        int64_t coins = 0;
        float progress = 0;
        int paid = 0;
        {
            MachineRun run(def, store);
            ASSERT_TRUE(run.Ready());
            run.ForceStops(kLineA);
            run.TapSpin();
            ASSERT_TRUE(run.RunUntil([&] { return OpenWindow(run, ChestArt::kWindowName) != nullptr; }, 10));
            auto* game = dynamic_cast<ChestMiniGamePU*>(OpenWindow(run, ChestArt::kWindowName));
            ASSERT_TRUE(run.RunUntil([&] { return game->Choosing(); }, 5));
            if (pickedFirst) {
                run.player.TapUi("Chest_3");
                paid = game->PaidCoins();
                EXPECT_GT(paid, 0);
            }
            coins = run.wallet().Coins();
            progress = run.wallet().LevelProgress();
            EXPECT_EQ(coins, kStartCoins - kTotalBet + 7 * kLineBet + paid);
        }
        {
            MachineRun again(def, store);
            ASSERT_TRUE(again.Ready());
            if (!pickedFirst) {
                ASSERT_TRUE(again.RunUntil([&] { return OpenWindow(again, ChestArt::kWindowName) != nullptr; }, 10))
                    << "the unpaid chest game opens again";
                paid = PlayChestGame(again);
                EXPECT_GT(paid, 0);
            }
            ASSERT_TRUE(again.RunUntil([&] { return again.slot().IsIdle() && again.gui().HasNoPopUp(); }, 30));
            EXPECT_EQ(OpenWindow(again, ChestArt::kWindowName), nullptr);
            EXPECT_EQ(again.wallet().Coins(), kStartCoins - kTotalBet + 7 * kLineBet + paid);
            EXPECT_FLOAT_EQ(again.wallet().LevelProgress(), progress) << "the events' progress is added once";
            EXPECT_FALSE(again.engine.settings().HasKey(SpinRecord::Key("TestMachine")));
        }
        {
            MachineRun third(def, store);
            ASSERT_TRUE(third.Ready());
            third.player.Seconds(3);
            EXPECT_EQ(OpenWindow(third, ChestArt::kWindowName), nullptr);
            EXPECT_EQ(third.wallet().Coins(), kStartCoins - kTotalBet + 7 * kLineBet + paid);
        }
        std::filesystem::remove_all(std::filesystem::path(store).parent_path());
    }
}

// ---------------------------------------------------------------------------------------------
// Persistence

TEST(MachineScene, CoinsLevelAndJackpotsSurviveARestart) {
    MachineDef def = TestMachine();
    def.controller.winSpinLevelProgress = 150; // one winning line is a level
    def.controls.saveData = true;            // the jackpots are kept between sessions
    const std::string store = TempStorePath("persist");

    int64_t coins = 0;
    int level = 0;
    float progress = 0;
    {
        MachineRun run(def, store);
        ASSERT_TRUE(run.Ready());
        EXPECT_EQ(run.controls().MiniJackPot(), 1000);
        EXPECT_EQ(run.controls().MaxiJackPot(), 5000);
        LevelGUIController* levels = GameObject::Find("TopBar")->GetComponent<LevelGUIController>();
        ASSERT_NE(levels, nullptr);
        ASSERT_TRUE(run.RunUntil([&] { return levels->ListensToLevel(); }, 5));

        run.ForceStops(kLineA);
        run.TapSpin();
        // The congratulation offers the level's reward; take it.
        WarningMessController* offer = nullptr;
        ASSERT_TRUE(run.RunUntil(
            [&] {
                for (PopUpsController* p : run.gui().PopupsList())
                    if (auto* m = dynamic_cast<WarningMessController*>(p); m && m->yesButton.Get()) offer = m;
                return offer != nullptr;
            },
            15));
        run.TapButton(*offer->yesButton.Get());
        ASSERT_TRUE(run.RunUntil([&] { return run.slot().IsIdle() && run.gui().HasNoPopUp(); }, 15));
        EXPECT_EQ(run.wallet().Level(), 2); // a new player's level 1, and one more
        EXPECT_EQ(run.wallet().Coins(), kStartCoins - kTotalBet + 7 * kLineBet + run.wallet().levelUpReward);

        run.ForceStops(kLose);
        run.TapSpin();
        ASSERT_TRUE(run.RunUntilIdle());
        EXPECT_EQ(run.controls().MiniJackPot(), 1000 + 2 * 7);
        EXPECT_EQ(run.controls().MaxiJackPot(), 5000 + 2 * 7);
        coins = run.wallet().Coins();
        level = run.wallet().Level();
        progress = run.wallet().LevelProgress();
        EXPECT_EQ(coins, kStartCoins - 2 * kTotalBet + 7 * kLineBet + run.wallet().levelUpReward);
        EXPECT_FLOAT_EQ(progress, 0.5f);
    }

    {
        MachineRun again(def, store); // a new engine on the same file
        ASSERT_TRUE(again.Ready());
        EXPECT_EQ(again.wallet().Coins(), coins);
        EXPECT_EQ(again.wallet().Level(), level);
        EXPECT_FLOAT_EQ(again.wallet().LevelProgress(), progress);
        EXPECT_EQ(again.controls().MiniJackPot(), 1000 + 2 * 7);
        EXPECT_EQ(again.controls().MaxiJackPot(), 5000 + 2 * 7);
        EXPECT_EQ(again.engine.settings().GetInt("TestMachine_vx_slot_minijackpot"), 1000 + 2 * 7);
        EXPECT_EQ(again.engine.settings().GetInt("vx_slot_coins"), coins);
    }
    std::filesystem::remove_all(std::filesystem::path(store).parent_path());
}

// ---------------------------------------------------------------------------------------------
// The shipped machines, played by the autoplayer

TEST(MachineScene, AutoplayOnEveryShippedMachineBalancesItsTally) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEXO_DATA_DIR) + "/machines"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        LoadResult loaded = MachineLoader::Load(file);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        MachineRun run(
            *loaded.machine, "",
            [] {
                AutoPlayer& autoPlayer = GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
                autoPlayer.spins = 30;
                autoPlayer.quitWhenDone = false;
            },
            1.0f / 20.0f); // a slow phone's frame rate; these machines spin for seconds
        ASSERT_TRUE(run.Ready());
        AutoPlayer& autoPlayer = *GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
        ASSERT_TRUE(run.RunUntil([&] { return autoPlayer.done(); }, 3000)) << autoPlayer.TallyJson();

        const AutoPlayer::Tally& t = autoPlayer.tally();
        EXPECT_EQ(t.spins, 30) << t.stopReason;
        EXPECT_EQ(t.coinsStart, kStartCoins);
        EXPECT_GT(t.totalBet, 0);
        EXPECT_EQ(t.coinsEnd, run.wallet().Coins());
        EXPECT_EQ(t.coinsEnd, t.coinsStart - t.totalBet + t.totalWon + t.totalRewards) << autoPlayer.TallyJson();
    }
}

// A run of free spins far longer than the stuck limit is busy, not stuck: each spin is timed on its own.
TEST(MachineScene, AutoplayTimesEachSpinOnItsOwnThroughALongFreeSpinRun) {
    MachineDef def = TestMachine();
    def.controls.autoPlayFreeSpins = true;
    MachineRun run(def, "", [] {
        AutoPlayer& autoPlayer = GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
        autoPlayer.spins = 2;
        autoPlayer.quitWhenDone = false;
        autoPlayer.stuckSeconds = 8;
    });
    ASSERT_TRUE(run.Ready());
    AutoPlayer& autoPlayer = *GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
    run.ForceStops(kScatter); // every spin wins three more free spins ...
    int freeSpins = 0;
    double firstStart = -1, lastStart = 0;
    run.slot().StartSpinEvent.Add([&] {
        lastStart = Time::timeAsDouble();
        if (firstStart < 0) firstStart = lastStart;
        if (run.slot().isFreeSpin && ++freeSpins == 8) run.ForceStops(kLose); // ... until the eighth
    });
    ASSERT_TRUE(run.RunUntil([&] { return autoPlayer.done(); }, 300)) << autoPlayer.TallyJson();

    const AutoPlayer::Tally& t = autoPlayer.tally();
    EXPECT_GT(lastStart - firstStart, 3 * autoPlayer.stuckSeconds) << "the run outlasts the limit by far";
    EXPECT_TRUE(t.complete) << t.stopReason;
    EXPECT_EQ(t.spins, 2);
    EXPECT_GE(t.freeSpinsPlayed, 8);
    EXPECT_NE(autoPlayer.TallyJson().find("\"complete\": true"), std::string::npos) << autoPlayer.TallyJson();
}

// The tally is the wallet's books: coins from any other source in the middle of the run count as
// rewards, so the sums still meet the end balance.
TEST(MachineScene, AutoplayTalliesEveryCoinMovementOfTheRun) {
    MachineRun run(TestMachine(), "", [] {
        AutoPlayer& autoPlayer = GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
        autoPlayer.spins = 2;
        autoPlayer.quitWhenDone = false;
    });
    ASSERT_TRUE(run.Ready());
    run.ForceStops(kLineA);
    bool bought = false;
    run.slot().EndWinCalcEvent.Add([&] {
        if (!std::exchange(bought, true)) run.wallet().Credit(777, CoinReason::Purchase);
    });
    AutoPlayer& autoPlayer = *GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
    ASSERT_TRUE(run.RunUntil([&] { return autoPlayer.done(); }, 300)) << autoPlayer.TallyJson();

    const AutoPlayer::Tally& t = autoPlayer.tally();
    EXPECT_TRUE(t.complete) << t.stopReason;
    EXPECT_EQ(t.totalBet, 2 * kTotalBet);
    EXPECT_EQ(t.totalWon, 2 * 7 * kLineBet);
    EXPECT_EQ(t.totalRewards, 777);
    EXPECT_EQ(t.coinsEnd, t.coinsStart - t.totalBet + t.totalWon + t.totalRewards) << autoPlayer.TallyJson();
}

// A tap that lands on nothing (a popup opening in that frame takes it) is tapped again, as a
// player would, instead of ending the run.
TEST(MachineScene, AutoplayTapsAgainWhenATapIsLost) {
    MachineRun run(TestMachine(), "", [] {
        AutoPlayer& autoPlayer = GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
        autoPlayer.spins = 1;
        autoPlayer.quitWhenDone = false;
    });
    ASSERT_TRUE(run.Ready());
    run.ForceStops(kLose);
    GameObject* button = GameObject::Find(MachineScene::kSpinButton);
    ASSERT_NE(button, nullptr);
    button->SetActive(false); // the first tap finds no button
    AutoPlayer& autoPlayer = *GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
    const double started = Time::timeAsDouble();
    ASSERT_TRUE(run.RunUntil([&] { return Time::timeAsDouble() - started > 1.0; }, 60));
    button->SetActive(true);
    ASSERT_TRUE(run.RunUntil([&] { return autoPlayer.done(); }, 300)) << autoPlayer.TallyJson();

    const AutoPlayer::Tally& t = autoPlayer.tally();
    EXPECT_TRUE(t.complete) << t.stopReason;
    EXPECT_EQ(t.spins, 1);
    // The pace of play counts the lost tap's wait too.
    EXPECT_GT(t.playSeconds, 2.0);
    EXPECT_LE(t.playSeconds, Time::timeAsDouble() - started);
    EXPECT_NE(autoPlayer.TallyJson().find("\"play_seconds\": "), std::string::npos) << autoPlayer.TallyJson();
}

// Opens a message that never closes a second after the first spin is over.
struct LateMessage : Component {
    void Start() override { StartRoutine(Show()); }
    Routine Show() {
        co_await WaitUntil([] { return SlotController::CurrentSlot()->spinCount > 0 && SlotController::CurrentSlot()->IsIdle(); });
        co_await WaitSeconds(1);
        SlotGuiController::Instance()->ShowMessage("", "forever", 1e6f, nullptr);
    }
};

// Stopping early is a failed run: the summary says so and why, and the exit code is not 0.
TEST(MachineScene, AutoplayThatStopsEarlySaysSoAndFails) {
    const struct {
        const char* name;
        std::function<void(MachineRun&)> arrange;
        const char* reason;
        int spins;
    } cases[] = {
        {"the bet is not covered", [](MachineRun& run) { run.wallet().SetCoinsCount(kTotalBet - 1); },
         "the bet is not covered", 0},
        // A message nobody can answer opens under the last spin, or while the game settles after
        // it: neither end wait may hang on it.
        {"a message stays over the last spin",
         [](MachineRun& run) {
             run.slot().StartSpinEvent.Add([] { SlotGuiController::Instance()->ShowMessage("", "forever", 1e6f, nullptr); });
         },
         "the machine stayed busy", 1},
        {"a message opens after the last spin",
         [](MachineRun&) { GameObject::Create("LateMessage").AddComponent<LateMessage>(); }, "the machine stayed busy", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MachineRun run(TestMachine(), "", [] {
            AutoPlayer& autoPlayer = GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
            autoPlayer.spins = 1;
            autoPlayer.stuckSeconds = 5;
        });
        ASSERT_TRUE(run.Ready());
        run.ForceStops(kLose);
        c.arrange(run);
        AutoPlayer& autoPlayer = *GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
        testing::internal::CaptureStdout();
        const bool ended = run.RunUntil([&] { return autoPlayer.done(); }, 60);
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ended) << autoPlayer.TallyJson();

        const AutoPlayer::Tally& t = autoPlayer.tally();
        EXPECT_FALSE(t.complete);
        EXPECT_EQ(t.stopReason, c.reason);
        EXPECT_EQ(t.spins, c.spins);
        EXPECT_EQ(t.coinsEnd, t.coinsStart - t.totalBet + t.totalWon + t.totalRewards) << printed;
        EXPECT_NE(printed.find("\"complete\": false, \"stop_reason\": \"" + std::string(c.reason) + "\"}"),
                  std::string::npos)
            << printed;
        EXPECT_TRUE(run.engine.QuitRequested());
        EXPECT_NE(run.engine.ExitCode(), 0);
    }
}
