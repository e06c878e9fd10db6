/*
 * Takes the chest window through fixed stages. RefreshWindow deals the coins and blocks touches,
 * Intro waits for the pop-ins and opens the choice, Pick pays and opens one chest, and
 * ChestRevealed unlocks the window and sends coins to the balance. The flags choosing_ and
 * revealed_ and the reference picked_ mark the stage. The money is settled in Pick, before the
 * animation, so the later stages only display what paid_ holds.
 */
#include "rewards/ChestMiniGamePU.h"

#include <algorithm>
#include <cstdint>

#include "anim/SceneCurve.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/ui/UiText.h"
#include "player/BalanceGUIController.h"
#include "platform/NumberFormat.h"
#include "player/SlotPlayer.h"
#include "rewards/ChestBehavior.h"
#include "wins/CoinProcAnim.h"

namespace Vexo {

SlotPlayer* ChestMiniGamePU::MPlayer() { return SlotPlayer::Instance(); }

void ChestMiniGamePU::Validate() {
    // The minimum is settled first because the maximum is measured against it: -5 and -10 become 0
    // and 0, while 50 and 20 become 50 and 50.
    minCoinsInChest = std::max(0, minCoinsInChest);
    maxCoinsInChest = std::max(minCoinsInChest, maxCoinsInChest);
}

void ChestMiniGamePU::SetBlocker(bool on) {
    if (GameObject* blocker = touchBlocker.Get()) blocker->SetActive(on);
}

void ChestMiniGamePU::RefreshWindow() {
    // The limits are public and may have changed since they were last checked. The span below
    // relies on them being in order, which makes it at least 1.
    Validate();
    // Escape would close the window before a chest was chosen.
    closeOnEscape = false;
    SetBlocker(true);
    for (const Ref<ChestBehavior>& ref : chests)
        if (ChestBehavior* chest = ref.Get()) {
            // Both ends included; the engine's range leaves its upper end out. Wide, so the top
            // of the int range does not overflow.
            const int64_t span = int64_t{maxCoinsInChest} - minCoinsInChest + 1;
            // For 10 to 20 the span is 11 and the draw 0 to 10. With a minimum of at least 0, only
            // the range 0 to INT32_MAX has a span too large for the int argument.
            const int draw = span > INT32_MAX ? Random::Range(0, INT32_MAX) : Random::Range(0, static_cast<int>(span));
            chest->SetCoins(static_cast<int>(std::min<int64_t>(int64_t{minCoinsInChest} + draw, maxCoinsInChest)));
        }
    StartRoutine(Intro());
    PopUpsController::RefreshWindow();
}

Routine ChestMiniGamePU::Intro() {
    std::vector<Ref<ChestBehavior>> popping;
    // Three chests start at 0, 0.35 and 0.7 seconds, so their pop-ins overlap.
    float delay = 0;
    for (const Ref<ChestBehavior>& ref : chests)
        if (ChestBehavior* chest = ref.Get()) {
            chest->ScaleOut(nullptr, delay);
            popping.push_back(ref);
            delay += kChestDelay;
        }
    // A chest destroyed meanwhile counts as ready, so it cannot hold up the window. With no chests
    // the wait ends at once.
    auto poppedIn = [&popping] {
        return std::all_of(popping.begin(), popping.end(), [](const Ref<ChestBehavior>& c) {
            const ChestBehavior* chest = c.Get();
            return !chest || chest->IsScaledIn();
        });
    };
    while (!poppedIn()) co_await NextFrame();
    // When the intro runs again after a pick, the choice must not reopen, and the blocker stays
    // up.
    if (picked_) co_return;
    choosing_ = true;
    SetBlocker(false);
}

void ChestMiniGamePU::Pick(ChestBehavior& chest) {
    if (!choosing_ || picked_ || close()) return;
    // A chest finds its game through its parents, so one that sits in the window but not in the
    // list can get here; it is neither paid nor opened.
    const bool ours = std::any_of(chests.begin(), chests.end(), [&](const Ref<ChestBehavior>& c) { return c.Refers(&chest); });
    if (!ours) return;
    // The choice is closed before any money moves, so a tap that arrives during the payment is
    // turned away above.
    choosing_ = false;
    picked_ = Ref<ChestBehavior>(chest);
    SetBlocker(true);
    // Kept apart from the chest, so the text at the reveal names the amount paid even if the
    // chest's coins are set anew.
    paid_ = chest.Coins();
    if (SlotPlayer* player = MPlayer()) {
        // One write with whatever the payment settles (a spin that owed this game).
        SettingsBatch batch(Engine::Instance().settings());
        player->Credit(paid_, payReason);
    }
    else
        Log::Warning("ChestMiniGamePU: no player to pay " + std::to_string(paid_) + " coins to; the scene needs a SlotPlayer");
    // Needs no callback, since the chest reports through ChestRevealed.
    chest.Open(nullptr);
}

void ChestMiniGamePU::ChestRevealed(ChestBehavior& chest) {
    // Another chest that opens by a direct call must not unlock the window.
    if (!picked_.Refers(&chest)) return;
    revealed_ = true;
    closeOnEscape = true;
    FlyCoins(chest);
    if (UiText* info = infoText.Get())
        info->SetText(paid_ > 0 ? "You won " + NumberFormat::Format(paid_, NumberFormat::Win) + " coins!"
                                : "This chest was empty. Better luck next time!");
}

namespace {

constexpr float kCoinsWait = 0.35f;     // the chest's own burst goes first
constexpr float kCoinGap = 0.07f;       // seconds between one flying coin and the next

// Interface objects give the centre of their screen rectangle, others their position seen through
// the main camera. Without a camera the result is the zero point.
Vector2 ScreenPointOf(const GameObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->screenRect().Center();
    const Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(object.transform().position()).XY() : Vector2{};
}

} // namespace

GameObject* ChestMiniGamePU::CoinsTarget() const {
    // A target set in the scene wins. Otherwise the first balance display with a live label is
    // used, and null means that no coins fly.
    if (GameObject* target = coinsTarget.Get()) return target;
    for (GameObject* root : gameObject().scene().GetRootGameObjects())
        if (const BalanceGUIController* balance = root->GetComponentInChildren<BalanceGUIController>())
            if (GameObject* label = balance->balanceAmountText.gameObject().Get()) return label;
    return nullptr;
}

// Only for show, as the coins were credited in Pick; every early return here skips the flight and
// leaves the balance alone.
void ChestMiniGamePU::FlyCoins(ChestBehavior& chest) {
    const GameObject* target = CoinsTarget();
    CoinProcAnim* fountain = chest.coinsFountain.Get();
    if (!target || !fountain || flyingCoins <= 0) return;
    // Laid out in the fountain's space (it sits in the chest's mouth by now).
    const RectTransform* space = fountain->GetComponent<RectTransform>();
    Vector2 start, end;
    if (!space || !space->ScreenToLocal(ScreenPointOf(fountain->gameObject()), start) ||
        !space->ScreenToLocal(ScreenPointOf(*target), end))
        return;
    // Up out of the chest first, then a long arc over to the balance.
    const Vector2 rise{start.x + (end.x - start.x) * 0.15f, start.y + 180};
    const Vector2 over{start.x + (end.x - start.x) * 0.65f, std::max(start.y, end.y) + 120};
    // A child of the fountain, because the four points were worked out in the fountain's space.
    GameObject& pathObject = GameObject::Create("CoinsPath", &fountain->gameObject());
    SceneCurve* path = nullptr;
    {
        Engine::BuildScope scope; // laid out before the curve wakes, so it keeps this path
        path = &pathObject.AddComponent<SceneCurve>();
        path->SetHandles({start, rise, over, end});
    }
    fountain->Stream(Ref<SceneCurve>(*path), flyingCoins, kCoinGap, kCoinsWait);
}

void ChestMiniGamePU::Collect_Click() {
    if (!revealed_) return;
    CloseWindow();
}

} // namespace Vexo
