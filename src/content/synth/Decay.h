#pragma once
#include <cmath>
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// Envelopes run sample by sample: one multiply per sample instead of an exp.
class Decay {
public:
    explicit Decay(float seconds) : factor(std::exp(-kDt / seconds)) {}
    float Next() {
        const float v = level;
        level *= factor;
        return v;
    }

private:
    float level = 1.0f;
    float factor;
};

} // namespace Vexo::Synth
