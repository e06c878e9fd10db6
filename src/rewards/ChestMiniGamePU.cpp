#include "rewards/ChestMiniGamePU.h"

#include <algorithm>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/ui/UiText.h"
#include "player/NumberFormat.h"
#include "player/SlotPlayer.h"
#include "rewards/ChestBehavior.h"

namespace Vexo {

SlotPlayer* ChestMiniGamePU::MPlayer() { return SlotPlayer::Instance(); }

void ChestMiniGamePU::Validate() {
    minCoinsInChest = std::max(0, minCoinsInChest);
    maxCoinsInChest = std::max(minCoinsInChest, maxCoinsInChest);
}

void ChestMiniGamePU::SetBlocker(bool on) {
    if (GameObject* blocker = touchBlocker.Get()) blocker->SetActive(on);
}

void ChestMiniGamePU::RefreshWindow() {
    Validate();
    // Escape would close the window before a chest was chosen.
    closeOnEscape = false;
    SetBlocker(true);
    for (const Ref<ChestBehavior>& ref : chests)
        if (ChestBehavior* chest = ref.Get()) {
            // Both ends included; the engine's range leaves its upper end out. Wide, so the top
            // of the int range does not overflow.
            const int64_t span = int64_t{maxCoinsInChest} - minCoinsInChest + 1;
            const int draw = span > INT32_MAX ? Random::Range(0, INT32_MAX) : Random::Range(0, static_cast<int>(span));
            chest->SetCoins(static_cast<int>(std::min<int64_t>(int64_t{minCoinsInChest} + draw, maxCoinsInChest)));
        }
    StartRoutine(Intro());
    PopUpsController::RefreshWindow();
}

Routine ChestMiniGamePU::Intro() {
    std::vector<Ref<ChestBehavior>> popping;
    float delay = 0;
    for (const Ref<ChestBehavior>& ref : chests)
        if (ChestBehavior* chest = ref.Get()) {
            chest->ScaleOut(nullptr, delay);
            popping.push_back(ref);
            delay += kChestDelay;
        }
    auto poppedIn = [&popping] {
        return std::all_of(popping.begin(), popping.end(), [](const Ref<ChestBehavior>& c) {
            const ChestBehavior* chest = c.Get();
            return !chest || chest->IsScaledIn();
        });
    };
    while (!poppedIn()) co_await NextFrame();
    if (picked_) co_return;
    choosing_ = true;
    SetBlocker(false);
}

void ChestMiniGamePU::Pick(ChestBehavior& chest) {
    if (!choosing_ || picked_ || close()) return;
    const bool ours = std::any_of(chests.begin(), chests.end(), [&](const Ref<ChestBehavior>& c) { return c.Refers(&chest); });
    if (!ours) return;
    choosing_ = false;
    picked_ = Ref<ChestBehavior>(chest);
    SetBlocker(true);
    paid_ = chest.Coins();
    if (SlotPlayer* player = MPlayer())
        player->AddCoins(int64_t{paid_}, payReason);
    else
        Log::Warning("ChestMiniGamePU: no player to pay " + std::to_string(paid_) + " coins to; the scene needs a SlotPlayer");
    chest.Open(nullptr);
}

void ChestMiniGamePU::ChestRevealed(ChestBehavior& chest) {
    if (!picked_.Refers(&chest)) return;
    revealed_ = true;
    closeOnEscape = true;
    if (UiText* info = infoText.Get())
        info->SetText(paid_ > 0 ? "You won " + NumberFormat::Format(paid_, NumberFormat::Win) + " coins!"
                                : "This chest was empty. Better luck next time!");
}

void ChestMiniGamePU::Collect_Click() {
    if (!revealed_) return;
    CloseWindow();
}

} // namespace Vexo
