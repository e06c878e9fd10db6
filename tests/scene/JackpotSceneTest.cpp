// The jackpots of a machine scene, won with forced stops and played through the spin button: each
// is paid once, only it goes back to its start amount, and its board lights up, flashes, chases
// its lamps and throws coins until the show is cancelled, after which the board is as before with
// its lamps dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/NumberFormat.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "scene/MachineRun.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"
#include "wins/CoinProcAnim.h"
#include "wins/JackPotController.h"
#include "wins/JackPotWin.h"
#include "wins/LampsController.h"

using namespace Vexo;

namespace {

// 3 reels of 3 rows; a reel stopped at p shows strip entries p (bottom), p + 1 and p + 2 (top).
// Stopped at 0 a reel shows three J, so (0, 0, 0) shows nine J (mega), (0, 0, 3) six (maxi) and
// (0, 3, 3) three (mini). (3, 4, 5) shows no J and no line.
const char* const kJackpotMachine = R"json({
  "id": "jackpot_machine",
  "name": "Jackpot Machine",
  "sceneName": "JackpotMachine",
  "symbols": [
    { "name": "J", "glyph": "J", "color": "#F9A825" },
    { "name": "A", "glyph": "A", "color": "#D32F2F" },
    { "name": "B", "glyph": "B", "color": "#1976D2" },
    { "name": "C", "glyph": "C", "color": "#388E3C" }
  ],
  "winSymbolBehaviors": [ { "winTag": "spritescale", "type": "scale", "count": 2 } ],
  "reels": [
    { "strip": ["J", "J", "J", "A", "B", "C", "A", "B", "C", "A", "B", "C"] },
    { "strip": ["J", "J", "J", "A", "B", "C", "A", "B", "C", "A", "B", "C"] },
    { "strip": ["J", "J", "J", "A", "B", "C", "A", "B", "C", "A", "B", "C"] }
  ],
  "lines": [[1, 1, 1], [0, 0, 0], [2, 2, 2]],
  "payTable": [ { "line": ["A", "A", "A"], "pay": 5 } ],
  "jackpots": {
    "symbol": "J",
    "jackPotIncValue": 5,
    "mini": { "count": 3, "start": 100 },
    "maxi": { "count": 6, "start": 1000 },
    "mega": { "count": 9, "start": 10000 }
  },
  "controller": { "useLineBetFreeSpinMultiplier": false, "useLineBetProgressMultiplier": false },
  "reelMotion": {
    "slotTilesCount": 12,
    "inRotTime": 0.05, "mainRotateTime": 0.3, "mainRotateTimeRandomize": 0, "outRotTime": 0.05
  },
  "controls": { "maxLineBet": 1000, "defLineBet": 1000, "defAutoSpins": 2, "maxAutoSpins": 2 },
  "winController": { "lineWinShowTime": 2 }
})json";

const std::vector<int> kNoJackpot{3, 4, 5};
constexpr int kBet = 1000 * 3;
constexpr int kGrowth = 5;

MachineDef JackpotMachine() {
    LoadResult loaded = MachineLoader::LoadFromString(kJackpotMachine, "jackpot_machine.json");
    if (!loaded.Ok()) {
        ADD_FAILURE() << loaded.Error();
        return {};
    }
    for (const std::string& warning : loaded.warnings) ADD_FAILURE() << warning;
    return *loaded.machine;
}

// A run of the jackpot machine, with its boards at hand.
class JackpotRun : public Testing::MachineRun {
public:
    using MachineRun::MachineRun;
    JackPotController& board(JackPotType type) { return *controls().jackPotBoard(type); }
};

struct Amounts {
    int mini, maxi, mega;
    bool operator==(const Amounts&) const = default;
};
Amounts AmountsOf(const SlotControls& c) { return {c.MiniJackPot(), c.MaxiJackPot(), c.MegaJackPot()}; }

int LitLamps(const JackPotController& board) {
    int lit = 0;
    for (const Ref<LampsController>& row : board.Lamps()) lit += row ? row->LitCount() : 0;
    return lit;
}
int CoinsInFlight(const JackPotController& board) {
    int coins = 0;
    for (const Ref<CoinProcAnim>& f : board.CoinsFoutains()) coins += f ? f->CoinsInFlight() : 0;
    return coins;
}
bool HaloOn(const JackPotController& board) {
    return std::all_of(board.WinRenderers().begin(), board.WinRenderers().end(),
                       [](const Ref<SpriteRenderer>& r) { return r && r->enabled(); });
}

} // namespace

TEST(JackpotScene, EachJackpotIsPaidOnceResetAloneAndShownOnItsBoardUntilTheNextSpin) {
    JackpotRun run(JackpotMachine());
    ASSERT_TRUE(SlotControls::Instance() && run.controls().Started());
    for (JackPotType type : {JackPotType::Mini, JackPotType::Maxi, JackPotType::Mega})
        ASSERT_NE(run.controls().jackPotBoard(type), nullptr);
    std::vector<int64_t> jackpotCredits;
    run.wallet().CoinsMovedEvent.Add([&](const CoinMovement& m) {
        if (m.reason == CoinReason::Jackpot) jackpotCredits.push_back(m.amount);
    });

    const struct {
        JackPotType type;
        std::vector<int> stops;
        const char* caption;
    } cases[] = {
        {JackPotType::Mega, {0, 0, 0}, "Mega Jackpot!!!"},
        {JackPotType::Maxi, {0, 0, 3}, "Maxi Jackpot!!"},
        {JackPotType::Mini, {0, 3, 3}, "Mini JackPot!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        JackPotController& board = run.board(c.type);
        const TextLabel amountLabel = board.JackPotAmount();
        const Color titleColor = board.JackPotTitle().color();
        const Amounts before = AmountsOf(run.controls());
        const int64_t coins = run.wallet().Coins();
        const int won = run.controls().GetJackPotCoins(c.type) + kGrowth; // grown first, then paid
        jackpotCredits.clear();

        run.ForceStops(c.stops);
        run.TapSpin();
        ASSERT_TRUE(run.RunUntil([&] { return run.controls().jackPotEffect(c.type) != nullptr; }, 10));
        GameObject& effect = *run.controls().jackPotEffect(c.type);
        EXPECT_EQ(effect.parent(), &board.gameObject());
        ASSERT_NE(effect.GetComponent<JackPotWin>(), nullptr);
        auto* message = dynamic_cast<WarningMessController*>(run.controls().jackPotMessage(c.type));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Caption(), c.caption);
        EXPECT_EQ(message->Message(), NumberFormat::Format(int64_t{won}, NumberFormat::Win));

        // The show: the halo on, the amount's copy flashing over the hidden label, the lamps
        // chasing, coins flying; the other boards stay dark.
        float faintest = 1;
        int mostLit = 0, mostCoins = 0;
        for (int frame = 0; frame < 45; ++frame) {
            run.player.Frames(1);
            faintest = std::min(faintest, board.JackPotTitle().color().a);
            mostLit = std::max(mostLit, LitLamps(board));
            mostCoins = std::max(mostCoins, CoinsInFlight(board));
        }
        const JackPotWin& show = *effect.GetComponent<JackPotWin>();
        EXPECT_TRUE(HaloOn(board));
        EXPECT_FALSE(amountLabel.Visible());
        ASSERT_TRUE(show.jackPotAmountTemp);
        EXPECT_TRUE(show.jackPotAmountTemp.Visible());
        EXPECT_EQ(show.jackPotAmountTemp.Text(), NumberFormat::Format(int64_t{won}, run.controls().settings.coinsFormat));
        EXPECT_LT(faintest, 0.5f) << "the title fades while it flashes";
        EXPECT_GT(mostLit, 0);
        EXPECT_LT(mostLit, static_cast<int>(board.Lamps()[0]->lampsOn.size())) << "a chase, not all at once";
        EXPECT_GT(mostCoins, 0);
        for (JackPotType other : {JackPotType::Mini, JackPotType::Maxi, JackPotType::Mega})
            if (other != c.type) {
                EXPECT_EQ(LitLamps(run.board(other)), 0);
                EXPECT_FALSE(HaloOn(run.board(other)));
            }

        // The player collects; the spin then comes to its end.
        run.TapButton(*message->yesButton.Get());
        ASSERT_TRUE(run.RunUntil([&] { return run.gui().HasNoPopUp(); }, 3));
        ASSERT_TRUE(run.RunUntilIdle());

        // Paid once; only the won jackpot starts again, the others keep their growth.
        EXPECT_EQ(jackpotCredits, std::vector<int64_t>{won});
        EXPECT_EQ(run.wallet().Coins(), coins - kBet + won);
        Amounts expected{before.mini + kGrowth, before.maxi + kGrowth, before.mega + kGrowth};
        if (c.type == JackPotType::Mini) expected.mini = 100;
        if (c.type == JackPotType::Maxi) expected.maxi = 1000;
        if (c.type == JackPotType::Mega) expected.mega = 10000;
        EXPECT_EQ(AmountsOf(run.controls()), expected);
        ASSERT_NE(run.controls().jackPotEffect(c.type), nullptr) << "the show stays up until the next spin";

        // The next spin ends the show and gives the board back, lamps dark.
        run.ForceStops(kNoJackpot);
        run.TapSpin();
        run.player.Frames(1);
        EXPECT_EQ(run.controls().jackPotEffect(c.type), nullptr);
        EXPECT_FALSE(HaloOn(board));
        EXPECT_TRUE(amountLabel.Visible());
        EXPECT_EQ(GameObject::Find(amountLabel.gameObject()->name() + "Flash"), nullptr);
        EXPECT_EQ(board.JackPotTitle().color(), titleColor);
        for (const Ref<LampsController>& row : board.Lamps()) EXPECT_EQ(row->lampFlash, LampsFlash::NoneDisabled);
        run.player.Frames(6);
        EXPECT_EQ(LitLamps(board), 0);
        ASSERT_TRUE(run.RunUntilIdle());
        EXPECT_EQ(jackpotCredits.size(), 1u) << "paid once, also after the show";
        EXPECT_EQ(run.wallet().Coins(), coins - 2 * kBet + won);
    }
}

// In auto mode (and during free spins) the show ends by itself before the machine spins on.
TEST(JackpotScene, InAutoModeTheShowEndsAfterFiveSeconds) {
    JackpotRun run(JackpotMachine());
    ASSERT_TRUE(SlotControls::Instance() && run.controls().Started());
    run.ForceStops({0, 0, 0});
    run.controls().AutoSpin_Click(); // the chooser opens; START begins auto play
    run.controls().StartAuto_Click();
    ASSERT_TRUE(run.RunUntil([&] { return run.controls().jackPotEffect(JackPotType::Mega) != nullptr; }, 10));
    run.player.Seconds(4.5f);
    EXPECT_NE(run.controls().jackPotEffect(JackPotType::Mega), nullptr);
    run.player.Seconds(1.0f);
    EXPECT_EQ(run.controls().jackPotEffect(JackPotType::Mega), nullptr);
    run.player.Seconds(0.3f);
    EXPECT_EQ(LitLamps(run.board(JackPotType::Mega)), 0);
    EXPECT_FALSE(HaloOn(run.board(JackPotType::Mega)));
}

// Growth per spin, won or not: a fixed number of coins, or a percentage of the start amount in
// whole coins (so a small start may not grow at all).
TEST(JackpotScene, JackpotsGrowEverySpinByCoinsOrByATruncatedPercentOfTheirStart) {
    const struct {
        const char* name;
        JackPotIncType type;
        int value;
        Amounts grown; // after one spin, from starts 10, 250 and 1000
    } cases[] = {
        {"coins", JackPotIncType::Const, 7, {17, 257, 1007}},
        {"one percent", JackPotIncType::Percent, 1, {10, 252, 1010}},
        {"thirty percent", JackPotIncType::Percent, 30, {13, 325, 1300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MachineDef def = JackpotMachine();
        def.jackpotStarts.miniStart = 10;
        def.jackpotStarts.maxiStart = 250;
        def.jackpotStarts.megaStart = 1000;
        def.jackpots.jackPotIncType = c.type;
        def.jackpots.jackPotIncValue = c.value;
        JackpotRun run(def);
        ASSERT_TRUE(SlotControls::Instance() && run.controls().Started());
        run.ForceStops(kNoJackpot);
        run.TapSpin();
        ASSERT_TRUE(run.RunUntilIdle());
        EXPECT_EQ(AmountsOf(run.controls()), c.grown);
        EXPECT_EQ(run.board(JackPotType::Mega).JackPotAmount().Text(),
                  NumberFormat::Format(int64_t{c.grown.mega}, run.controls().settings.coinsFormat));
    }
}

// An effect made outside any board has nothing to show and leaves every lamp alone.
TEST(JackpotScene, AnEffectOutsideAnyBoardShowsNothing) {
    JackpotRun run(JackpotMachine());
    ASSERT_TRUE(SlotControls::Instance() && run.controls().Started());
    JackPotController& board = run.board(JackPotType::Mega);
    GameObject& stray = Instantiate(run.controls().megaJackPotEffect, &run.slot().gameObject());
    run.player.Frames(20);
    EXPECT_EQ(stray.GetComponent<JackPotWin>()->jpController.Get(), nullptr);
    EXPECT_EQ(board.Lamps()[0]->lampFlash, LampsFlash::NoneDisabled);
    EXPECT_EQ(LitLamps(board), 0);
    EXPECT_FALSE(HaloOn(board));
    EXPECT_TRUE(board.JackPotAmount().Visible());
    Destroy(stray);
    run.player.Frames(2);
    EXPECT_TRUE(board.JackPotAmount().Visible());
}
