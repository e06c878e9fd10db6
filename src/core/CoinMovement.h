#pragma once
#include <cstdint>

namespace Vexo {

// Why coins entered or left the balance. Every payment and every charge names one.
enum class CoinReason {
    Bet,
    LineWin,
    ScatterWin,
    Jackpot,
    LevelReward,
    DailyReward,
    Wheel,
    Purchase,
    Chest,
    SocialBonus,
    Refund,     // the bet of a spin that could not be finished
    Adjustment, // a balance set outright (set-up, tests, tools), not earned or spent
};

// The reason as a player reads it in the log ("line win", "fortune wheel").
const char* CoinReasonName(CoinReason reason);

// True for the coins a spin pays: line, scatter and jackpot wins.
bool IsSpinWin(CoinReason reason);

// One change of the balance, as the wallet announces it once it is stored.
struct CoinMovement {
    CoinReason reason = CoinReason::Adjustment;
    int64_t amount = 0;  // coins that entered (> 0) or left (< 0) the balance
    int64_t overCap = 0; // coins of a credit that a full balance could not take
    int balance = 0;     // the balance after it
};

} // namespace Vexo
