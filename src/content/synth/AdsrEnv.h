/*
 * Shapes a note's loudness one sample at a time. Next counts samples and, while the gate is open,
 * climbs to 1 and then sinks towards sustain through Decay. After that it fades from the last
 * level it held.
 */
#pragma once
#include <algorithm>
#include "content/synth/Decay.h"
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// Attack (linear), decay (exponential towards sustain; `decay` is its time constant), release
// (quadratic to zero) once the gate closes.
struct Adsr {
    float attack, decay, sustain, release;
    float Length(float gate) const { return gate + release; }
};

class AdsrEnv {
public:
    AdsrEnv(const Adsr& shape, float gateSeconds)
        : adsr(shape), attackSamples(std::max(1, ToSamples(shape.attack))), gate(ToSamples(gateSeconds)),
          releaseSamples(std::max(1, ToSamples(shape.release))), fall(shape.decay) {}
    float Next() {
        const int i = n++;
        // Testing i == 0 lets a zero-length gate set held too, at 0.
        if (i < gate || i == 0) {
            held = i < attackSamples ? static_cast<float>(i) / static_cast<float>(attackSamples)
                                     : adsr.sustain + (1.0f - adsr.sustain) * fall.Next();
            return held;
        }
        // A gate closing mid-attack, say at 0.4, fades from 0.4, so the level doesn't jump.
        const float r = static_cast<float>(i - gate) / static_cast<float>(releaseSamples);
        return r >= 1.0f ? 0.0f : held * (1.0f - r) * (1.0f - r);
    }

private:
    Adsr adsr;
    int attackSamples, gate, releaseSamples;
    int n = 0;
    float held = 0.0f;
    Decay fall;
};

} // namespace Vexo::Synth
