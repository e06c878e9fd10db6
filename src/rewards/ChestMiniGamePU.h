#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "core/CoinMovement.h"
#include "shell/PopUpsController.h"

namespace Vexo {

class ChestBehavior;
class GuiController;
class SlotPlayer;
class UiText;

// The bonus chest game: a row of closed chests, each hiding a random number of coins. The chests
// pop in one after another; the player picks one, is paid its coins at the tap, watches it open
// and then closes the window. One chest is paid once, however fast or often the player taps, and
// the window cannot be closed before a chest has opened.
class ChestMiniGamePU final : public PopUpsController {
public:
    // ---- Configuration (scene data)
    std::vector<Ref<ChestBehavior>> chests;
    Ref<GameObject> touchBlocker;  // while active it covers the chests and takes every touch
    int minCoinsInChest = 0;       // smallest chest value; kept >= 0
    int maxCoinsInChest = 0;       // largest chest value; kept >= minCoinsInChest
    Ref<UiText> infoText;          // the line over the chests: what to do, then what was won
    // What the payment is booked as in the wallet.
    CoinReason payReason = CoinReason::Chest;
    // Coins the opened chest's fountain then sends to the balance; the scene's balance display is
    // the target unless one is given here.
    int flyingCoins = 8;
    Ref<GameObject> coinsTarget;

    // Seconds between one chest's pop-in and the next.
    static constexpr float kChestDelay = 0.35f;

    // ---- State
    static SlotPlayer* MPlayer();
    // The chest picked, or null while the player is choosing.
    ChestBehavior* Picked() const { return picked_.Get(); }
    // Coins paid by this window (0 until a chest is picked).
    int PaidCoins() const { return paid_; }
    bool Choosing() const { return choosing_; }

    // Bounds the coin range, deals the chests and starts their pop-in; runs as the window opens.
    void RefreshWindow() override;
    // A chest's tap: the first one while the player may choose pays and opens it; every other
    // tap is ignored.
    void Pick(ChestBehavior& chest);
    // The picked chest has opened: the window may be closed now.
    void ChestRevealed(ChestBehavior& chest);
    // The window's close control; refused until the picked chest has opened.
    void Collect_Click();
    bool CanClose() const { return revealed_; }
    // Clamps the coin range.
    void Validate();

protected:
    void OnValidate() override { Validate(); }

private:
    Routine Intro();
    void FlyCoins(ChestBehavior& chest);
    GameObject* CoinsTarget() const;
    void SetBlocker(bool on);

    Ref<ChestBehavior> picked_;
    int paid_ = 0;
    bool choosing_ = false;
    bool revealed_ = false;
};

} // namespace Vexo
