/*
 * Publishes the spin controller's settings as one table of named, described fields, some with
 * choices or ranges, and sorts a win into a celebration tier by its size in total bets. The table
 * is built on the first call and shared afterwards. The tier test reads the thresholds straight
 * from the fields and copes by itself with values that are too low or out of order.
 */
#include "core/SlotControllerSettings.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

const FieldTable<SlotControllerSettings>& SlotControllerSettings::Table() {
    using S = SlotControllerSettings;
    static const Choices flashing{"WinLineFlashing", {"All", "Sequenced", "None"}};
    static const Choices generators{"RNGType", {"EngineRandom", "MersenneTwister"}};
    static const FieldTable<S> table{
        {"winLineFlashing", &S::winLineFlashing, flashing,
         "which winning lines flash: all through the show, each in its turn, or none"},
        {"winSymbolParticles", &S::winSymbolParticles, "stars burst from the winning symbols"},
        {"useLineBetMultiplier", &S::useLineBetMultiplier, "coin wins × line bet"},
        {"useLineBetFreeSpinMultiplier", &S::useLineBetFreeSpinMultiplier,
         "won free spins × line bet; set false so ten won free spins stay ten"},
        {"useLineBetProgressMultiplier", &S::useLineBetProgressMultiplier,
         "level progress × line bet; set false for steady levels"},
        {"loseSpinLevelProgress", &S::loseSpinLevelProgress, FieldRange::Within(0, 1000), "level progress of a losing spin"},
        {"winSpinLevelProgress", &S::winSpinLevelProgress, FieldRange::Within(0, 1000),
         "level progress per winning line"},
        {"debugPredictSymbols", &S::debugPredictSymbols, "log the window each spin will stop at"},
        {"RandomGenerator", &S::RandomGenerator, generators, "what draws the stops"},
        {"bigWinBets", &S::bigWinBets, FieldRange::Within(1, 100000, " total bets"),
         "a win of at least this many total bets celebrates as BIG WIN"},
        {"hugeWinBets", &S::hugeWinBets, FieldRange::Within(1, 100000, " total bets"),
         "from this many total bets the win is a HUGE WIN; not below bigWinBets"},
        {"megaWinBets", &S::megaWinBets, FieldRange::Within(1, 100000, " total bets"),
         "from this many total bets the win is a MEGA WIN; not below hugeWinBets"},
    };
    return table;
}

WinTier SlotControllerSettings::TierOf(int64_t win, int64_t totalBet) const {
    // A zero stake has to leave here: a threshold times 0 is 0, so any positive win would
    // otherwise count as Mega.
    if (win <= 0 || totalBet <= 0) return WinTier::None;
    // Thresholds count in ten-thousandths of a bet, so 7.8 bets means exactly 7.8 (a float does
    // not), and the products are 128-bit, which no win times bet can pass.
    auto atLeast = [&](float bets) {
        // With 7.8 bets scaled is 78000; at a stake of 5 a win of 39 gives 390000 on both sides
        // and reaches the tier, while 38 does not.
        const int64_t scaled = std::llround(std::clamp(static_cast<double>(bets), 1.0, 1e9) * 10000);
        return static_cast<__int128>(win) * 10000 >= static_cast<__int128>(scaled) * totalBet;
    };
    // Less than the stake is never a win to celebrate, and each tier starts no lower than the one below.
    const float big = std::max(1.0f, bigWinBets);
    // With big at 30 and huge at 25, huge becomes 30: a win of 27 bets gets no tier and one of 30
    // is already Huge.
    const float huge = std::max(big, hugeWinBets);
    // Highest first, because a win that reaches one tier also reaches those below it.
    if (atLeast(std::max(huge, megaWinBets))) return WinTier::Mega;
    if (atLeast(huge)) return WinTier::Huge;
    if (atLeast(big)) return WinTier::Big;
    return WinTier::None;
}

} // namespace Vexo
