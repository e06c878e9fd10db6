#pragma once
#include <algorithm>
#include "content/synth/Decay.h"
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// Linear attack, then exponential decay: plucks, bells, hits.
class Strike {
public:
    Strike(float attack, float decay) : attackSamples(std::max(1, ToSamples(attack))), fall(decay) {}
    float Next() {
        if (n < attackSamples) return static_cast<float>(n++) / static_cast<float>(attackSamples);
        return fall.Next();
    }

private:
    int attackSamples;
    int n = 0;
    Decay fall;
};

} // namespace Vexo::Synth
