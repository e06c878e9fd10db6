#pragma once
#include <cmath>
#include <numbers>
#include <vector>
#include "platform/AudioClip.h"

// The sound makers' common ground: the sample rate, sample buffers, pitch and time in samples,
// a fast sine and mixing a note into a buffer. Hot paths: everything here inlines.
namespace Vexo::Synth {

constexpr int kRate = AudioClip::kSampleRate;
constexpr float kDt = 1.0f / kRate;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

inline int ToSamples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
inline float Cents(float cents) { return std::exp2(cents / 1200.0f); }

// Sine of a phase given in cycles. A folded odd polynomial (error below 1e-6): the music
// alone needs tens of millions of sines, and this inlines where std::sin would not.
inline float Sin(float phaseCycles) {
    // Round to the nearest whole cycle by truncation (inlined, unlike nearbyint or floor).
    const int whole = static_cast<int>(phaseCycles + (phaseCycles >= 0.0f ? 0.5f : -0.5f));
    float r = phaseCycles - static_cast<float>(whole); // -0.5 .. 0.5
    // Fold onto -0.25 .. 0.25 with a select: modulated phases make a branch unpredictable.
    const float folded = std::copysign(0.5f, r) - r;
    r = std::fabs(r) > 0.25f ? folded : r;
    const float x = r * (2.0f * std::numbers::pi_v<float>);
    const float x2 = x * x;
    return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}

// Adds a note into `out` from sample `start`; `sample(i)` is called for i = 0, 1, ... in order
// (instruments keep oscillator state). With `wrap` the note runs on from the start of the buffer,
// which is how loops get seamless: a note crossing the loop point continues where the loop
// restarts.
template <class F>
void Mix(Buffer& out, int start, int length, bool wrap, F&& sample) {
    const int n = static_cast<int>(out.size());
    if (n == 0) return;
    int j = start;
    if (wrap) {
        j %= n;
        if (j < 0) j += n;
    }
    for (int i = 0; i < length; ++i, ++j) {
        const float v = sample(i);
        if (j >= n) {
            if (!wrap) break;
            j -= n;
        }
        if (j >= 0) out[static_cast<std::size_t>(j)] += v;
    }
}

inline float Flush(float v) { return std::fabs(v) < 1e-20f ? 0.0f : v; } // no denormal slow-downs

} // namespace Vexo::Synth
