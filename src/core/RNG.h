#pragma once
#include <vector>

#include "core/RNGType.h"
#include "core/RandomMT.h"
#include "core/ReelData.h"

namespace Vexo {

// Draws one stop position (a strip index) per reel, uniformly; the spin controller refreshes it
// every frame and a spin takes the positions of the last frame.
class RNG final {
public:
    RNG() : RNG(RNGType::EngineRandom, {}) {}
    RNG(RNGType rngType, std::vector<ReelData> reelsData);

    // New positions for every reel. An empty strip gives 0.
    void Update();
    // The positions themselves: callers may overwrite entries (held reels keep their position).
    std::vector<int>& GetRandSymbols() { return randSymb; }

    RNGType rngType() const { return rngType_; }
    const std::vector<ReelData>& reelsData() const { return reelsData_; }
    RandomMT& randomMT() { return randomMT_; }

private:
    void UpdateEngineRandom();
    void UpdateMersenneTwister();

    std::vector<int> randSymb;
    RNGType rngType_;
    std::vector<ReelData> reelsData_;
    void (RNG::*update_)();
    RandomMT randomMT_;
};

} // namespace Vexo
