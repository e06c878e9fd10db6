#pragma once
#include <cstdint>

#include "core/RNGType.h"
#include "core/WinTier.h"
#include "platform/FieldTable.h"
#include "core/WinLineFlashing.h"

namespace Vexo {

// How the spin controller pays and shows a spin.
struct SlotControllerSettings {
    WinLineFlashing winLineFlashing = WinLineFlashing::Sequenced;
    bool winSymbolParticles = true;
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    bool useLineBetProgressMultiplier = true;
    float loseSpinLevelProgress = 0.5f;
    float winSpinLevelProgress = 2.0f;
    bool debugPredictSymbols = false;
    RNGType RandomGenerator = RNGType::EngineRandom; // what draws the stop positions
    // The celebrations start at these wins, in total bets; never below one bet.
    float bigWinBets = 10;
    float hugeWinBets = 25;
    float megaWinBets = 50;

    bool operator==(const SlotControllerSettings&) const = default;

    // The tier of a win of `win` coins on a spin that stakes `totalBet`.
    WinTier TierOf(int64_t win, int64_t totalBet) const;

    static const FieldTable<SlotControllerSettings>& Table();
};

} // namespace Vexo
