// The payout calculator against the real game: a shipped machine is played spin after spin through
// its spin button with the game's own random stops, and every spin must pay exactly what the
// calculator's evaluator says its window pays; over the run the return must sit inside the
// simulation's confidence band around the exact figure.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ChestArt.h"
#include "content/MachineLoader.h"
#include "content/MachineRtp.h"
#include "content/MachineScene.h"
#include "wins/RtpCalculator.h"
#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"
#include "wins/SpinEvaluator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RandomGenerator.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "platform/ui/Button.h"
#include "rewards/ChestMiniGamePU.h"
#include "scene/ScenePlayer.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"

using namespace Vexo;

namespace {

constexpr float kDt = 1.0f / 30.0f;

// The shipped machine as the game plays it, with quick reels, no jackpots (they are not part of
// the return) and no level progress (a level-up would wait for the player's answer). Free spins
// are played one tap at a time so that every spin can be checked on its own.
MachineDef QuickMachine(const std::string& file) {
    LoadResult loaded = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/" + file);
    if (!loaded.Ok()) {
        ADD_FAILURE() << loaded.Error();
        return {};
    }
    MachineDef def = *loaded.machine;
    ReelMotionSettings& motion = def.reelMotion;
    motion.inRotTime = motion.outRotTime = 0.05f;
    motion.mainRotateTime = 0.2f;
    motion.mainRotateTimeRandomize = 0;
    for (ReelDef& r : def.reels) {
        r.settings.spinStartDelay = 0;
        r.settings.addRotateTime = 0;
    }
    def.jackpots.useMiniJacPot = def.jackpots.useMaxiJacPot = def.jackpots.useMegaJacPot = false;
    def.controller.loseSpinLevelProgress = def.controller.winSpinLevelProgress = 0;
    def.controls.autoPlayFreeSpins = false;
    def.winController.lineWinShowTime = 0.1f;
    return def;
}

TEST(RtpGame, EverySpinOfTheRealGamePaysWhatTheCalculatorSays) {
    const MachineDef def = QuickMachine("fruit_fiesta.json");
    ASSERT_FALSE(def.reels.empty());
    const RtpCalculator calc(MachineRtp::FromDef(def));
    const SpinEvaluator& ev = calc.evaluator();
    const RtpFigures exact = calc.Exact();

    Engine engine;
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    Random::InitState(20240611);
    Testing::ScenePlayer player(engine, kDt);
    engine.scenes().AddScene(def.sceneName, [def](Scene& scene) { MachineScene::Build(scene, def); });
    SceneManager::LoadScene(0);
    // The announcements and the chest game wait for the player: OK, a chest, then COLLECT.
    auto answerPopups = [&] {
        SlotGuiController* gui = SlotGuiController::Instance();
        if (!gui || gui->HasNoPopUp()) return;
        PopUpsController* top = gui->PopupsList().back();
        if (auto* game = dynamic_cast<ChestMiniGamePU*>(top)) {
            if (game->Choosing()) player.TapUi("Chest_1");
            else if (game->CanClose()) player.TapUi(ChestArt::kCollect);
        } else if (auto* message = dynamic_cast<WarningMessController*>(top)) {
            Button* ok = message->yesButton.Get();
            if (ok && ok->gameObject().activeInHierarchy() && ok->interactable())
                player.TapAt(RectTransform::Of(ok->gameObject()).screenRect().Center());
        }
    };
    auto runUntil = [&](const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) {
            player.Frames(1);
            answerPopups();
        }
        return done();
    };
    ASSERT_TRUE(runUntil([] { return SlotController::CurrentSlot() && SlotControls::Instance() &&
                                     SlotControls::Instance()->Started() && SlotPlayer::Instance(); },
                         2.0f));
    SlotController& slot = *SlotController::CurrentSlot();
    SlotControls& controls = *SlotControls::Instance();
    SlotPlayer& wallet = *SlotPlayer::Instance();
    // Chest coins are the bonus game's, outside what the reels pay.
    int64_t chestCoins = 0;
    wallet.CoinsMovedEvent.Add([&](const CoinMovement& m) {
        if (m.reason == CoinReason::Chest) chestCoins += m.amount;
    });
    const int64_t lineBet = controls.LineBet();
    const int64_t totalBet = lineBet * controls.SelectedLinesCount();
    ASSERT_EQ(controls.SelectedLinesCount(), ev.machine().LinesCount());
    GameObject* spinButton = GameObject::Find(MachineScene::kSpinButton);
    ASSERT_NE(spinButton, nullptr);

    constexpr int kSpins = 600;
    int64_t staked = 0, won = 0;
    int freeSpinsPlayed = 0, wins = 0;
    for (int n = 0; n < kSpins; ++n) {
        const int64_t coins = wallet.Coins();
        const int64_t chestBefore = chestCoins;
        const int freeBefore = controls.FreeSpins();
        player.TapAt(Camera::main()->WorldToScreenPoint(spinButton->transform().position()).XY());
        ASSERT_TRUE(runUntil([&] { return slot.IsIdle(); }, 20.0f)) << "spin " << n;
        std::vector<int> stops;
        for (const auto& reel : slot.slotGroupsBeh) stops.push_back(reel->CurrOrderPosition());
        const SpinOutcome o = ev.Evaluate(stops);
        const int64_t paid = o.Paid() * lineBet;
        const bool free = freeBefore > 0;
        ASSERT_EQ(wallet.Coins() - coins - (chestCoins - chestBefore), paid - (free ? 0 : totalBet)) << "spin " << n;
        ASSERT_EQ(controls.FreeSpins(), freeBefore - (free ? 1 : 0) + o.WonSpins(ev.machine().FreeSpinsFactor()))
            << "spin " << n;
        staked += free ? 0 : totalBet;
        won += paid;
        freeSpinsPlayed += free;
        wins += paid > 0;
    }
    // The 99 % band of this many paid spins (with the free spins they led to), from the spread a
    // long simulation measures: wide for a few hundred spins, but a wrong price of any common win
    // (a line, a scatter) falls out of it.
    const RtpFigures sim = calc.Simulate(1u << 20, 3, 0);
    const double paidSpins = static_cast<double>(staked / totalBet);
    const double half = (sim.ciHigh - sim.ciLow) / 2 * std::sqrt(static_cast<double>(sim.spins) / paidSpins);
    const double rtp = 100.0 * static_cast<double>(won) / static_cast<double>(staked);
    EXPECT_NEAR(rtp, exact.rtp, half) << freeSpinsPlayed << " free spins played";
    EXPECT_GT(wins, kSpins / 4); // about half the spins win something
}

} // namespace
