#pragma once
#include <cstdint>
#include <string>

#include "core/CoinMovement.h"
#include "core/Wallet.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Vexo {

// The player's wallet and progression: coin balance, the last spin's win, level and progress
// toward the next level. It is the only owner of these values; everything else changes them
// through the operations below. Every change is written to the settings store at once (when
// `saveData` is set) and announced through the change events. One live player exists, reached
// through Instance().
//
// Coins move through two roads only: Credit and Charge, each with its reason. Everything that
// pays or charges uses them, and every movement is announced once on CoinsMovedEvent, so a
// tally or a meter listens there instead of working the sums out again.
//
// Setters clamp instead of failing and raise their event only when the stored value changed;
// the bool overloads let loaders set a value without raising.
//
// Coins are an int, but sums of coins (a big win x multipliers x line bet, a balance plus a
// reward) can pass 2^31. The int64_t overloads take such sums whole and saturate at INT_MAX
// (and 0 below), so the balance never wraps.
class SlotPlayer final : public Wallet {
public:
    // ---- Configuration (scene data)
    int defCoinsCount = 5000000;   // balance when nothing is stored (or saving is off); >= 0
    int defFBCoinsCount = 100;     // the one-time social-login bonus; >= 0
    int defLevel = 1;              // level of a new player (nothing stored, or a reset); >= 0
    bool useLevelUpReward = true;  // handed to level listeners: offer the level-up reward
    int levelUpReward = 50000;     // reward coins per level gained; >= 0
    bool useBigWinCongratulation = false; // wins of a tier against the bet are celebrated
    bool saveData = false;         // load from and write to the settings store
    std::string saveCoinsKey = "vx_slot_coins";
    std::string saveFbCoinsKey = "vx_slot_fbcoins";
    std::string saveLevelKey = "vx_slot_level";
    std::string saveLevelProgressKey = "vx_slot_level_progress";
    // The wallet's meters, kept with the balance in one write (64-bit counts as decimal text).
    std::string saveCreditedKey = "vx_slot_meter_credited";
    std::string saveDebitedKey = "vx_slot_meter_debited";
    std::string saveOverCapKey = "vx_slot_meter_overcap";
    // Level-up rewards raised and not yet taken by the player (decimal text).
    std::string saveLevelRewardKey = "vx_slot_level_reward";

    // ---- Events (handlers run inside the changing call, after the value is stored)
    Event<int> ChangeCoinsEvent;                // new balance
    Event<int> LoadCoinsEvent;                  // balance, after loading
    Event<float> ChangeLevelProgressEvent;      // new progress
    Event<float> LoadLevelProgressEvent;        // progress, after loading
    Event<int, int, bool> ChangeLevelEvent;     // new level, reward coins, useLevelUpReward
    Event<int> LoadLevelEvent;                  // level, after loading
    Event<int> ChangeWinCoinsEvent;             // new win amount
    // CoinsMovedEvent (the wallet's): every movement of the balance, after ChangeCoinsEvent and
    // whether or not that was raised; loading and SetDefaultData start the books and are not
    // movements.

    // The live player, or null when there is none.
    static SlotPlayer* Instance();

    // ---- State
    int Coins() const { return coins_; }
    int WinCoins() const { return winCoins_; }
    int Level() const { return level_; }
    // Percent toward the next level; below 100 after any update.
    float LevelProgress() const override { return levelProgress_; }
    bool UseBigWinCongratulation() const override { return useBigWinCongratulation; }
    bool SaveData() const override { return saveData; }

    // ---- Meters, over the life of the save: coins that entered the balance, coins that left it,
    // and coins a full balance (INT_MAX) could not take. The balance always equals the loaded
    // start plus credited minus debited; SetDefaultData starts them again.
    int64_t TotalCredited() const { return credited_; }
    int64_t TotalDebited() const { return debited_; }
    int64_t CoinsOverCap() const { return overCap_; }

    // ---- Balance. A movement writes the coins and the meters in one store transaction, inside
    // the caller's batch when there is one (a bet and the record of the spin it buys), and is
    // written to the log with its reason.
    // Pays `count` coins; nothing for a count below 1. A full balance keeps INT_MAX and meters the rest.
    void Credit(int64_t count, CoinReason reason) override;
    // Takes `count` when the balance covers it; otherwise takes nothing and returns false.
    bool Charge(int64_t count, CoinReason reason);
    bool HasMoneyForBet(int totalBet) const;
    bool HasMoneyForBet(int64_t totalBet) const;
    // Grants defFBCoinsCount once per installation (again after SetDefaultData).
    void AddFbCoins();
    // The balance moved or set outright, for set-up, tests and tools: a movement whose reason is
    // Adjustment. Game code that pays or charges uses Credit and Charge.
    void AddCoins(int count);
    void AddCoins(int64_t count);
    void SetCoinsCount(int count);
    void SetCoinsCount(int64_t count);
    void SetCoinsCount(int count, bool raiseEvent);
    void SetCoinsCount(int64_t count, bool raiseEvent);

    // ---- Win amount (shown, never stored)
    void AddWinCoins(int count);
    void AddWinCoins(int64_t count);
    void SetWinCoinsCount(int count);
    void SetWinCoinsCount(int64_t count) override;
    // Credits the win amount with `reason` and clears it.
    void TakeWin(CoinReason reason);

    // ---- Level. A raised level change carries the reward for the levels gained (with
    // useLevelUpReward); the reward is stored as pending with the level and stays owed until
    // PayLevelReward, so a player who leaves before answering is offered it again.
    void AddLevel(int count);
    void SetLevel(int count);
    void SetLevel(int count, bool raiseEvent);
    // Whole hundreds of progress become levels (the level change is always raised); the rest
    // above them is dropped and the progress starts again at 0.
    void AddLevelProgress(float count);
    void SetLevelProgress(float count);
    void SetLevelProgress(float count, bool raiseEvent) override;
    int64_t PendingLevelReward() const { return pendingReward_; }
    // Pays up to `count` of the pending reward and takes it off the pending sum, in one write.
    void PayLevelReward(int64_t count);

    // ---- Loading and reset. A stored value that is unusable (not its type, or a progress that
    // is not finite or is worth more than a hundred levels) is set aside by the store with one
    // log line and the default takes its place; the other values load as usual.
    void LoadCoins();
    void LoadLevel();
    void LoadLevelProgress();
    // Default balance and level, bonus flag cleared (always stored), progress 0.
    void SetDefaultData();
    // Clamps defCoinsCount, defFBCoinsCount, defLevel and levelUpReward to >= 0.
    void Validate();

protected:
    // Registers as Instance; a second player destroys its own object and takes no further part.
    void Awake() override;
    // Before the first frame: Validate, then load coins, level and progress (announcing each).
    void Start() override;
    // Clears Instance if it is this player.
    void OnDestroy() override;
    void OnValidate() override;

private:
    // Sets the balance to `target` (saturated) and, unless loading, meters and announces the
    // movement under `reason`.
    void Move(int64_t target, CoinReason reason, bool raiseEvent);
    void ApplyLevel(int64_t count, bool raiseEvent);
    void SaveMeters();
    void LoadMeters();

    int coins_ = 0;
    int winCoins_ = 0;
    int level_ = 0;
    float levelProgress_ = 0;
    int64_t credited_ = 0;
    int64_t debited_ = 0;
    int64_t overCap_ = 0;
    int64_t pendingReward_ = 0;
    bool loading_ = false;
    bool duplicate_ = false;

};

} // namespace Vexo
