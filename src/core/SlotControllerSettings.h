#pragma once
#include "core/RNGType.h"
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

    bool operator==(const SlotControllerSettings&) const = default;

    static const FieldTable<SlotControllerSettings>& Table();
};

} // namespace Vexo
