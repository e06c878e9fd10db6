/*
 * Gives each coin reason its log wording and picks out spin winnings, keeping no state. The names
 * are string literals, so callers must not free them.
 */
#include "core/CoinMovement.h"

namespace Vexo {

const char* CoinReasonName(CoinReason reason) {
    switch (reason) {
    case CoinReason::Bet: return "bet";
    case CoinReason::LineWin: return "line win";
    case CoinReason::ScatterWin: return "scatter win";
    case CoinReason::Jackpot: return "jackpot";
    case CoinReason::LevelReward: return "level-up reward";
    case CoinReason::DailyReward: return "daily reward";
    case CoinReason::Wheel: return "fortune wheel";
    case CoinReason::Purchase: return "purchase";
    case CoinReason::Chest: return "chest";
    case CoinReason::SocialBonus: return "social-login bonus";
    case CoinReason::Refund: return "refund of a spin the machine can no longer show";
    case CoinReason::Adjustment: return "balance set";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

// A new kind of spin payout must be added here too; refunds and wheel prizes don't count.
bool IsSpinWin(CoinReason reason) {
    return reason == CoinReason::LineWin || reason == CoinReason::ScatterWin || reason == CoinReason::Jackpot;
}

} // namespace Vexo
