/*
 * Splits a signal into low, band and high outputs. Call Set before Process, since the initial
 * coefficients give no low or band output.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void Set(float hz, float q) {
        // Staying below half the sample rate keeps the tangent finite and positive.
        hz = std::clamp(hz, 10.0f, 0.45f * kRate);
        g = std::tan(kPi * hz / kRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        // Set leaves ic1 and ic2 alone, so sweeps carry on without a restart.
        a3 = g * a2;
    }
    Out Process(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

} // namespace Vexo::Synth
