#include "content/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include "content/ChestArt.h"
#include "content/MachineScene.h"
#include "core/SlotController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/SlotControls.h"
#include "player/SlotPlayer.h"
#include "rewards/ChestBehavior.h"
#include "rewards/ChestMiniGamePU.h"
#include "shell/PopUpsController.h"
#include "shell/SlotGuiController.h"
#include "shell/WarningMessController.h"

namespace Vexo {

namespace {
// The level display looks at the popup gate every 2.1 s before it offers a reward.
constexpr float kLevelSettleSeconds = 5.0f;
// Presses of the spin button before autoplay decides the machine will not spin.
constexpr int kSpinAttempts = 3;
} // namespace

void AutoPlayer::Start() { StartRoutine(Play()); }

void AutoPlayer::OnDestroy() {
    if (SlotController* slot = SlotController::CurrentSlot()) {
        slot->StartSpinEvent.Remove(startHandler_);
    }
    if (SlotPlayer* player = SlotPlayer::Instance()) player->CoinsMovedEvent.Remove(coinsHandler_);
}

std::string AutoPlayer::TallyJson() const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"spins\": %d, \"coins_start\": %lld, \"coins_end\": %lld, \"total_bet\": %lld, \"total_won\": %lld, "
                  "\"total_rewards\": %lld, \"free_spins_played\": %d, "
                  "\"jackpots\": {\"mini\": %d, \"maxi\": %d, \"mega\": %d, \"coins\": %lld}, \"chest_coins\": %lld, "
                  "\"play_seconds\": %.1f, \"complete\": %s",
                  tally_.spins, static_cast<long long>(tally_.coinsStart), static_cast<long long>(tally_.coinsEnd),
                  static_cast<long long>(tally_.totalBet), static_cast<long long>(tally_.totalWon),
                  static_cast<long long>(tally_.totalRewards), tally_.freeSpinsPlayed, tally_.jackpots.mini,
                  tally_.jackpots.maxi, tally_.jackpots.mega, static_cast<long long>(tally_.jackpots.coins),
                  static_cast<long long>(tally_.chestCoins), tally_.playSeconds, tally_.complete ? "true" : "false");
    std::string json = line;
    // The reasons are the autoplayer's own fixed sentences: nothing in them needs escaping.
    if (!tally_.stopReason.empty()) json += ", \"stop_reason\": \"" + tally_.stopReason + "\"";
    return json + "}";
}

void AutoPlayer::StopEarly(const std::string& reason) {
    if (done_) return;
    StopAllRoutines();
    if (tally_.stopReason.empty()) tally_.stopReason = reason;
    Finish();
}

void AutoPlayer::Finish() {
    if (SlotPlayer* player = SlotPlayer::Instance()) tally_.coinsEnd = player->Coins();
    if (!startHandler_) tally_.coinsStart = tally_.coinsEnd; // stopped before it began counting
    tally_.playSeconds = startHandler_ ? Time::timeAsDouble() - playStart_ : 0.0;
    tally_.complete = tally_.stopReason.empty();
    done_ = true;
    if (!tally_.complete) Log::Warning("autoplay stopped after " + std::to_string(tally_.spins) + " spins: " + tally_.stopReason);
    std::printf("%s\n", TallyJson().c_str());
    std::fflush(stdout);
    if (quitWhenDone) Engine::Instance().RequestQuit(tally_.complete ? 0 : 1);
}

bool AutoPlayer::MachineIdle() const {
    const SlotController* slot = SlotController::CurrentSlot();
    const SlotControls* controls = SlotControls::Instance();
    const SlotGuiController* gui = SlotGuiController::Instance();
    if (!slot || !controls) return false;
    // Free spins play on by themselves from a spin's end; those still owed when the machine
    // opens wait for a tap, as they do for a player.
    const bool freeSpinsPlayingOn = controls->FreeSpins() > 0 && controls->AutoPlayFreeSpins() && !slot->IsIdle();
    // Past the hand-over to the win presentation the machine takes the next spin, as a player's tap would.
    return !slot->slotsRunned && !controls->Auto() && !freeSpinsPlayingOn && (!gui || gui->HasNoPopUp());
}

// Each spin gets its own time: a long run of free spins is busy, not stuck.
bool AutoPlayer::Stuck(double waitingSince) const {
    return Time::timeAsDouble() - std::max(waitingSince, lastSpinStart_) > static_cast<double>(stuckSeconds);
}

void AutoPlayer::PressSpin() {
    GameObject* button = GameObject::Find(MachineScene::kSpinButton);
    Camera* camera = Camera::main();
    if (!button || !camera) return;
    const Vector2 at = camera->WorldToScreenPoint(button->transform().position()).XY();
    Input& input = Engine::Instance().input();
    input.QueuePointer({0, PointerPhase::Down, at});
    input.QueuePointer({0, PointerPhase::Up, at});
}

Routine AutoPlayer::Tap(Button& button) { co_await TapObject(button.gameObject()); }

Routine AutoPlayer::TapObject(GameObject& object) {
    const Vector2 at = RectTransform::Of(object).screenRect().Center();
    Input& input = Engine::Instance().input();
    input.QueuePointer({0, PointerPhase::Down, at});
    co_await NextFrame();
    input.QueuePointer({0, PointerPhase::Up, at});
    co_await NextFrame();
}

// A player's answers: yes to a reward, collect or close on anything with a button; timed
// messages close by themselves.
Routine AutoPlayer::AnswerPopups() {
    for (;;) {
        co_await WaitSeconds(0.3f);
        SlotGuiController* gui = SlotGuiController::Instance();
        if (!gui || gui->HasNoPopUp()) continue;
        const std::vector<PopUpsController*> open = gui->PopupsList();
        if (auto* game = dynamic_cast<ChestMiniGamePU*>(open.back())) {
            co_await PlayChests(*game);
            continue;
        }
        auto* message = dynamic_cast<WarningMessController*>(open.back());
        if (!message) continue;
        Ref<Button> choice;
        for (const Ref<Button>& b : {message->yesButton, message->cancelButton, message->noButton})
            if (Button* button = b.Get(); button && button->gameObject().activeInHierarchy() && button->interactable()) {
                choice = b;
                break;
            }
        if (Button* button = choice.Get()) co_await Tap(*button);
    }
}

Routine AutoPlayer::PlayChests(ChestMiniGamePU& game) {
    if (game.Choosing() && !game.chests.empty()) {
        const int pick = Random::Range(0, static_cast<int>(game.chests.size()));
        if (ChestBehavior* chest = game.chests[static_cast<size_t>(pick)].Get()) co_await TapObject(chest->gameObject());
    } else if (game.CanClose()) {
        if (GameObject* collect = GameObject::Find(ChestArt::kCollect)) co_await TapObject(*collect);
    }
}

Routine AutoPlayer::Play() {
    // The machine's set-up runs in the first frames.
    co_await WaitUntil([] { return SlotController::CurrentSlot() && SlotControls::Instance() && SlotPlayer::Instance(); });
    co_await WaitSeconds(0.5f);
    SlotController& slot = *SlotController::CurrentSlot();
    SlotControls& controls = *SlotControls::Instance();
    SlotPlayer& player = *SlotPlayer::Instance();
    StartRoutine(AnswerPopups());
    // A spin the game was ended in is finished first; it was charged and tallied by that run.
    co_await WaitUntil([] {
        const SlotController* s = SlotController::CurrentSlot();
        return !s || !s->slotsRunned;
    }, 0.1f);
    tally_.coinsStart = player.Coins();
    playStart_ = Time::timeAsDouble();

    Ref<SlotController> slotRef(slot);
    startHandler_ = slot.StartSpinEvent.Add([this, slotRef] {
        ++spinsStarted_;
        lastSpinStart_ = Time::timeAsDouble();
        if (slotRef->isFreeSpin) ++tally_.freeSpinsPlayed;
    });
    // The money side is the wallet's own books: bets, spin wins, and everything else as rewards,
    // so the end balance is always the start minus bets plus wins and rewards.
    coinsHandler_ = player.CoinsMovedEvent.Add([this](const CoinMovement& m) {
        if (m.reason == CoinReason::Jackpot) {
            tally_.jackpots.coins += m.amount;
            if (const SlotController* s = SlotController::CurrentSlot()) {
                if (s->jackPotType == JackPotType::Mini) ++tally_.jackpots.mini;
                if (s->jackPotType == JackPotType::Maxi) ++tally_.jackpots.maxi;
                if (s->jackPotType == JackPotType::Mega) ++tally_.jackpots.mega;
            }
        }
        if (m.reason == CoinReason::Chest) tally_.chestCoins += m.amount;
        if (m.reason == CoinReason::Bet)
            tally_.totalBet -= m.amount;
        else if (IsSpinWin(m.reason))
            tally_.totalWon += m.amount;
        else
            tally_.totalRewards += m.amount;
    });

    for (int i = 0; i < spins && tally_.stopReason.empty(); ++i) {
        const int before = spinsStarted_;
        // A popup that opens in the frame of the press (a level-up) takes the tap; a player taps
        // again once it is answered.
        for (int attempt = 0; attempt < kSpinAttempts && spinsStarted_ == before; ++attempt) {
            const double waitStart = Time::timeAsDouble();
            co_await WaitUntil([this, waitStart] { return MachineIdle() || Stuck(waitStart); });
            if (!MachineIdle()) {
                tally_.stopReason = "the machine stayed busy";
                break;
            }
            PressSpin();
            const double pressed = Time::timeAsDouble();
            co_await WaitUntil([this, before, pressed] { return spinsStarted_ > before || Time::timeAsDouble() - pressed > 2.0; });
        }
        if (!tally_.stopReason.empty()) break;
        if (spinsStarted_ == before) {
            tally_.stopReason = controls.SelectedLinesCount() <= 0        ? "no line selected"
                                : !player.HasMoneyForBet(controls.TotalBet()) ? "the bet is not covered"
                                                                           : "the spin button did not answer";
            break;
        }
        ++tally_.spins;
    }
    // Let the last spin, its free spins and any reward finish.
    const double endStart = Time::timeAsDouble();
    co_await WaitUntil([this, endStart] { return MachineIdle() || Stuck(endStart); });
    if (MachineIdle()) {
        co_await WaitSeconds(kLevelSettleSeconds);
        const double settled = Time::timeAsDouble();
        co_await WaitUntil([this, settled] { return MachineIdle() || Stuck(settled); }, 0.25f);
    }
    if (!MachineIdle() && tally_.stopReason.empty()) tally_.stopReason = "the machine stayed busy";
    Finish();
}

} // namespace Vexo
