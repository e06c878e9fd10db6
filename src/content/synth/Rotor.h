#pragma once
#include <cmath>
#include <numbers>
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// A sine at a fixed frequency, optionally dying away exponentially, run as a rotating complex
// number: four multiplies a sample and no sine. Bells, coins and plucks are sums of these.
class Rotor {
public:
    explicit Rotor(float hz, float decaySeconds = 0.0f, float phaseCycles = 0.0f) {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double g = decaySeconds > 0.0f ? std::exp(-1.0 / (decaySeconds * kRate)) : 1.0;
        cr = g * std::cos(w);
        ci = g * std::sin(w);
        re = std::cos(2.0 * std::numbers::pi * phaseCycles);
        im = std::sin(2.0 * std::numbers::pi * phaseCycles);
    }
    float Next() {
        const float v = static_cast<float>(im);
        const double r = re * cr - im * ci;
        im = re * ci + im * cr;
        re = r;
        return v;
    }

private:
    double re, im, cr, ci;
};

} // namespace Vexo::Synth
