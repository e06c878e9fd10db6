/*
 * Draws a strip index per reel through an update function chosen once, in the constructor. Each
 * Update overwrites the whole of randSymb, including entries a caller has changed.
 */
#include "core/RNG.h"

#include <cstddef>
#include <utility>

#include "platform/RandomGenerator.h"

namespace Vexo {

// randSymb is declared before reelsData_, so the size is read before the vector is moved from.
RNG::RNG(RNGType rngType, std::vector<ReelData> reelsData)
    : randSymb(reelsData.size(), 0),
      rngType_(rngType),
      reelsData_(std::move(reelsData)),
      update_(rngType == RNGType::MersenneTwister ? &RNG::UpdateMersenneTwister : &RNG::UpdateEngineRandom) {}

void RNG::Update() { (this->*update_)(); }

void RNG::UpdateEngineRandom() {
    for (std::size_t i = 0; i < reelsData_.size(); ++i) randSymb[i] = Random::Range(0, reelsData_[i].Length());
}

void RNG::UpdateMersenneTwister() {
    for (std::size_t i = 0; i < reelsData_.size(); ++i) {
        const int length = reelsData_[i].Length();
        // RandomRange includes its upper bound, hence length - 1.
        randSymb[i] = length > 0 ? randomMT_.RandomRange(0, length - 1) : 0;
    }
}

} // namespace Vexo
