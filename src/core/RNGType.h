#pragma once

namespace Vexo {

// Which generator draws the stop positions.
enum class RNGType : int {
    EngineRandom = 0,    // the engine's uniform generator
    MersenneTwister = 1, // the reels' own MT19937 (RandomMT)
};

} // namespace Vexo
