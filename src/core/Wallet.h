#pragma once
#include <cstdint>

#include "core/CoinMovement.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Vexo {

// What the machine asks of the player's wallet: it pays the spin's wins and refunds, shows the
// last win and moves the level on, without knowing who keeps the coins. The game's wallet is
// SlotPlayer.
class Wallet : public Component {
public:
    // Every movement of the balance, once it is stored (the wallet says in what order with its
    // other events).
    Event<const CoinMovement&> CoinsMovedEvent;

    // The live wallet, or null when there is none.
    static Wallet* Instance();

    // Adds coins to the balance with their reason, in one store transaction, announced once.
    virtual void Credit(int64_t count, CoinReason reason) = 0;
    // The last spin's win, as the win display shows it.
    virtual void SetWinCoinsCount(int64_t count) = 0;
    // Percent toward the next level, and moving it on (a level-up at 100).
    virtual float LevelProgress() const = 0;
    virtual void SetLevelProgress(float count, bool raiseEvent) = 0;
    // Whether a big win is celebrated at all.
    virtual bool UseBigWinCongratulation() const = 0;
    // Whether the balance (and so a spin in flight) is kept in the settings store.
    virtual bool SaveData() const = 0;
};

} // namespace Vexo
