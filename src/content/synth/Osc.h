/*
 * Produces basic waveforms from a phase that runs from 0 to 1. Each waveform method reads the
 * phase, then advances it, so call one of them per sample on each Osc.
 */
#pragma once
#include <cmath>
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// Band-limited oscillators on a phase in cycles.
inline float PolyBlep(float t, float dt) {
    // Smooths the samples on either side of a jump at phase 0. At t = 0 it gives -1, which lifts
    // Saw from -1 to 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Osc {
    float phase = 0.0f;
    void Advance(float hz) {
        phase += hz * kDt;
        if (phase >= 1.0f) phase -= 1.0f; // hz stays below the sample rate
    }
    float Sine(float hz) {
        const float v = Sin(phase);
        Advance(hz);
        return v;
    }
    float Saw(float hz) {
        const float v = 2.0f * phase - 1.0f - PolyBlep(phase, hz * kDt);
        Advance(hz);
        return v;
    }
    float Pulse(float hz, float duty) {
        const float dt = hz * kDt;
        float v = phase < duty ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        // Moves the falling edge to phase 0: with duty 0.25, phase 0.25 becomes 0.
        float shifted = phase + 1.0f - duty;
        shifted -= std::floor(shifted);
        v -= PolyBlep(shifted, dt);
        Advance(hz);
        return v;
    }
    float Triangle(float hz) {
        const float v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        Advance(hz);
        return v;
    }
};

} // namespace Vexo::Synth
