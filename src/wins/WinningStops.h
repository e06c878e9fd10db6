#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/SlotControllerSettings.h"
#include "wins/SpinEvaluator.h"

namespace Vexo {

// What a spin should win when its stops are chosen on purpose (screenshots, checks): nothing,
// a plain line win under the celebrations, or a win of one celebration tier.
enum class WantedWin { Lose, Line, Big, Huge, Mega };

// Finds stops that win what is wanted, with no scatter pay, free spins or jackpot in the way,
// where the machine has them with no line event (a bonus game) and one winning line. The search
// is the same on every run.
class WinningStops final {
public:
    struct Bet {
        int64_t lineBet = 1;
        int64_t totalBet = 1;
        bool useLineBetMultiplier = true; // the spin pays its coins × the line bet
    };

    // nullopt when no stops of the machine (or none of the many tried, for a large machine) win that.
    static std::optional<std::vector<int>> Find(const SpinEvaluator& evaluator, WantedWin want, const Bet& bet,
                                                const SlotControllerSettings& tiers);

    // "lose", "line", "big", "huge", "mega".
    static std::optional<WantedWin> Parse(const std::string& name);

    // Machines with up to this many stop combinations are searched through; larger ones sampled.
    static constexpr uint64_t kSearchedThrough = uint64_t{1} << 21;
    static constexpr uint64_t kSamples = uint64_t{1} << 22;
    // Combinations tried for a better fit after the first that fits.
    static constexpr uint64_t kBetterTries = uint64_t{1} << 16;
};

} // namespace Vexo
