/*
 * Adds single notes and hits to a buffer. Each function builds its oscillators, filters and
 * envelopes as locals, then gives Mix a lambda that returns sample i. Those locals step forward on
 * every call, so the lambda depends on Mix calling it once per sample in rising order. Notes are
 * added to what the buffer already holds, so they overlap freely and the sum may pass 1.
 */
#include "content/synth/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include "content/synth/AdsrEnv.h"
#include "content/synth/Decay.h"
#include "content/synth/Osc.h"
#include "content/synth/Rotor.h"
#include "content/synth/Strike.h"
#include "content/synth/Svf.h"

namespace Vexo::Synth {

// A struck chime: near-harmonic partials that die away faster the higher they are, and a
// partial a hair sharp of the fundamental for a slow beating.
void Bell(Buffer& out, float at, float hz, float amp, float decay, bool wrap) {
    // The last partial is about 0.4 % sharp: at 440 Hz it beats against the first roughly 1.8
    // times a second.
    std::array<Rotor, 5> partials{Rotor(hz, decay), Rotor(hz * 2.0f, decay / 1.9f), Rotor(hz * 3.01f, decay / 2.8f),
                                  Rotor(hz * 4.23f, decay / 3.7f), Rotor(hz * Cents(7.0f), decay)};
    static constexpr std::array<float, 5> kAmp{1.0f, 0.32f, 0.14f, 0.07f, 0.35f};
    const int attack = ToSamples(0.0015);
    // After five time constants the longest partials are below 1 % (e^-5), so the cut is barely
    // heard.
    Mix(out, ToSamples(at), ToSamples(decay * 5.0f), wrap, [&](int i) {
        float v = 0.0f;
        for (std::size_t p = 0; p < partials.size(); ++p) v += kAmp[p] * partials[p].Next();
        return amp * (i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f) * v;
    });
}

// A coin hitting coins: inharmonic, bright, short, with a tiny impact tick.
void CoinPing(Buffer& out, float at, float hz, float amp, Rng& rng) {
    static constexpr std::array<float, 4> kRatio{1.0f, 1.63f, 2.41f, 3.37f};
    static constexpr std::array<float, 4> kAmp{1.0f, 0.55f, 0.33f, 0.18f};
    static constexpr std::array<float, 4> kDecay{0.11f, 0.075f, 0.05f, 0.035f};
    std::array<Rotor, 4> partials{Rotor(0), Rotor(0), Rotor(0), Rotor(0)};
    // Random start phases make pings at the same pitch differ. This takes four draws from the
    // caller's rng, and changing that number alters every later sound drawn from it.
    for (std::size_t p = 0; p < partials.size(); ++p) partials[p] = Rotor(hz * kRatio[p], kDecay[p], rng.Uniform());
    Decay tickEnv(0.0015f);
    Svf tick;
    tick.Set(6000.0f, 0.8f);
    // The noise has its own generator, so the tick costs the shared rng one draw however many
    // samples it lasts.
    Rng noise(rng.Next());
    const int attack = ToSamples(0.0008);
    const int tickLength = ToSamples(0.012);
    Mix(out, ToSamples(at), ToSamples(0.5), false, [&](int i) {
        float v = 0.0f;
        for (std::size_t p = 0; p < partials.size(); ++p) v += kAmp[p] * partials[p].Next();
        // The ramp hides the jump from the random phases. The tick is added after it, so its sharp
        // edge stays.
        if (i < attack) v *= static_cast<float>(i) / static_cast<float>(attack);
        if (i < tickLength) v += 0.4f * tickEnv.Next() * tick.Process(noise.Bipolar()).band;
        return amp * v;
    });
}

// Three detuned saws through an opening low-pass: a soft synth brass.
void Brass(Buffer& out, float at, float gate, float hz, float amp, bool wrap) {
    const Adsr shape{0.025f, 0.18f, 0.75f, 0.16f};
    AdsrEnv env(shape, gate);
    std::array<Osc, 3> osc{};
    // Phases a third of a cycle apart keep the three saws from jumping together at the start.
    osc[1].phase = 0.33f;
    osc[2].phase = 0.67f;
    Osc vibrato;
    Svf lp;
    const float up = Cents(7.0f), down = Cents(-7.0f);
    Mix(out, ToSamples(at), ToSamples(shape.Length(gate)), wrap, [&](int i) {
        const float t = static_cast<float>(i) * kDt;
        // Set computes a tangent, so the cutoff moves only every 16 samples; i = 0 sets it before
        // the first Process. For 440 Hz it opens from 528 Hz to about 2950 Hz in 30 ms, then
        // settles near 1620 Hz.
        if (i % 16 == 0) {
            const float bright = t < 0.03f ? t / 0.03f : 0.45f + 0.55f * std::exp(-(t - 0.03f) / 0.15f);
            lp.Set(std::min(hz * (1.2f + 5.5f * bright), 9000.0f), 0.8f);
        }
        // The vibrato oscillator first steps after 0.2 s, so it enters at phase zero and the pitch
        // doesn't jump.
        const float vib = 1.0f + (t > 0.2f ? 0.003f * vibrato.Sine(5.2f) : 0.0f);
        const float f = hz * vib;
        const float raw = osc[0].Saw(f) + osc[1].Saw(f * up) + osc[2].Saw(f * down);
        return amp * env.Next() * lp.Process(raw * 0.33f).low;
    });
}

// Two-operator FM electric piano with a bell-like tine on the attack.
void EPiano(Buffer& out, float at, float gate, float hz, float amp, bool wrap) {
    const int release = ToSamples(0.14);
    const int gateSamples = ToSamples(gate);
    const int attack = ToSamples(0.004);
    Osc car;
    Rotor mod(hz), chorus(hz * Cents(5.0f)), tine(hz * 7.0f, 0.05f);
    Decay indexFall(0.3f), bodyFall(0.9f);
    Mix(out, ToSamples(at), gateSamples + release, wrap, [&](int i) {
        // The index is in cycles, as Sin expects. It falls from 1.08 towards 0.18, so the note
        // starts bright and mellows.
        const float index = 0.9f * indexFall.Next() + 0.18f;
        const float m = mod.Next();
        // The modulation shifts only the phase being read, never the stored one, so the carrier
        // keeps its pitch.
        const float c = Sin(car.phase + index * m);
        car.Advance(hz);
        const float c2 = chorus.Next();
        const float tn = 0.10f * tine.Next();
        float env = std::min(1.0f, static_cast<float>(i) / static_cast<float>(attack)) * (0.25f + 0.75f * bodyFall.Next());
        // The release multiplies the body's own decay, which keeps running. Halfway through, r =
        // 0.5 leaves a quarter of the level.
        if (i > gateSamples) {
            const float r = std::min(1.0f, static_cast<float>(i - gateSamples) / static_cast<float>(release));
            env *= (1.0f - r) * (1.0f - r);
        }
        return amp * env * (0.7f * c + 0.3f * c2 + tn);
    });
}

// Round upright-ish bass: fundamental with a plucked second and third harmonic.
void Bass(Buffer& out, float at, float gate, float hz, float amp, bool wrap) {
    const Adsr shape{0.006f, 0.35f, 0.45f, 0.06f};
    AdsrEnv env(shape, gate);
    // The second harmonic is there twice: a steady part at 0.25 and a plucked one at 0.3. Both
    // start in phase, so it begins at 0.55 and drops to 0.25 before the envelope is applied.
    Rotor h1(hz), h2(hz * 2.0f), h2pluck(hz * 2.0f, 0.08f), h3pluck(hz * 3.0f, 0.08f);
    Mix(out, ToSamples(at), ToSamples(shape.Length(gate)), wrap, [&](int) {
        const float v = h1.Next() + 0.25f * h2.Next() + 0.3f * h2pluck.Next() + 0.15f * h3pluck.Next();
        return amp * env.Next() * v;
    });
}

// Soft chiptune lead: a 25 % pulse blended with a sine, rounded by a low-pass, late vibrato.
void Lead(Buffer& out, float at, float gate, float hz, float amp, bool wrap) {
    const Adsr shape{0.012f, 0.15f, 0.6f, 0.09f};
    AdsrEnv env(shape, gate);
    Osc pulse, sine, vibrato;
    Svf lp;
    lp.Set(2400.0f, 0.7f);
    Mix(out, ToSamples(at), ToSamples(shape.Length(gate)), wrap, [&](int i) {
        const float t = static_cast<float>(i) * kDt;
        // Vibrato depth grows from zero at 0.15 s to 0.4 % at 0.35 s; at 0.25 s it is 0.2 %. The
        // oscillator runs from the start, and the ramp keeps its entry smooth.
        const float depth = t > 0.15f ? std::min(1.0f, (t - 0.15f) / 0.2f) * 0.004f : 0.0f;
        const float f = hz * (1.0f + depth * vibrato.Sine(5.5f));
        const float v = 0.45f * pulse.Pulse(f, 0.25f) + 0.65f * sine.Sine(f);
        return amp * env.Next() * lp.Process(v).low;
    });
}

// Wooden bar: fundamental plus the bar's fourth-ish overtone, quickly damped.
void Marimba(Buffer& out, float at, float hz, float amp) {
    Rotor a(hz, 0.22f), b(hz * 3.93f, 0.04f), c(hz * 9.8f, 0.012f);
    const int attack = ToSamples(0.001);
    // One second is about 4.5 time constants of the slowest partial, which is then near 1 %.
    Mix(out, ToSamples(at), ToSamples(1.0), false, [&](int i) {
        const float v = a.Next() + 0.3f * b.Next() + 0.08f * c.Next();
        return amp * (i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f) * v;
    });
}

// Pitch-dropping sine: kick drum, timpani-ish boom, the body of a thunk.
void Boom(Buffer& out, float at, float fromHz, float toHz, float drop, float decay, float amp, bool wrap) {
    Osc osc;
    Strike env(0.002f, decay);
    Decay pitch(drop);
    Mix(out, ToSamples(at), ToSamples(decay * 6.0f), wrap, [&](int) {
        // The distance to toHz shrinks by e every `drop` seconds: from 120 to 50 Hz with drop
        // 0.05, the pitch is about 76 Hz after 50 ms.
        const float hz = toHz + (fromHz - toHz) * pitch.Next();
        return amp * env.Next() * osc.Sine(hz);
    });
}

// Filtered noise burst: rim clicks, shakers, impact tops.
void NoiseHit(Buffer& out, float at, float hz, float q, float decay, float amp, std::uint32_t seed, bool highPass,
              bool wrap) {
    Rng rng(seed);
    Svf filter;
    filter.Set(hz, q);
    Strike env(0.002f, decay);
    // Seven time constants bring the burst below 0.1 %; the extra 4 ms leaves room for the 2 ms
    // attack.
    Mix(out, ToSamples(at), ToSamples(decay * 7.0f + 0.004f), wrap, [&](int) {
        const Svf::Out f = filter.Process(rng.Bipolar());
        return amp * env.Next() * (highPass ? f.high : f.band);
    });
}

// Noise through a band-pass sweeping exponentially from `fromHz` to `toHz`, under a smooth hump.
void Whoosh(Buffer& out, float at, float length, float fromHz, float toHz, float q, float amp, std::uint32_t seed) {
    Rng rng(seed);
    Svf filter;
    float hump = 0.0f;
    Mix(out, ToSamples(at), ToSamples(length), false, [&](int i) {
        if (i % 8 == 0) {
            const float x = static_cast<float>(i) / (length * kRate);
            // Equal times cover equal pitch ratios: 200 to 3200 Hz passes 800 Hz halfway. Both
            // ends must be above zero.
            filter.Set(fromHz * std::pow(toHz / fromHz, x), q);
            // Half a sine cycle, squared below, is zero at both ends. The power 0.7 moves the peak
            // forward to about 37 % of the length.
            const float h = Sin(0.5f * std::pow(x, 0.7f));
            hump = h * h;
        }
        return amp * hump * filter.Process(rng.Bipolar()).band;
    });
}

// A sine gliding between two pitches with a soft strike envelope.
void Blip(Buffer& out, float at, float length, float fromHz, float toHz, float decay, float amp) {
    Osc osc;
    Strike env(0.004f, decay);
    Mix(out, ToSamples(at), ToSamples(length), false, [&](int i) {
        // The glide is linear in hertz, unlike the sweep in Whoosh.
        const float x = std::min(1.0f, static_cast<float>(i) * kDt / length);
        return amp * env.Next() * osc.Sine(fromHz + (toHz - fromHz) * x);
    });
}

// A small wooden/plastic tick of two damped modes and a noise edge.
void Tick(Buffer& out, float at, float highHz, float lowHz, float amp, Rng& rng, bool wrap) {
    Rotor a(highHz, 0.0035f), b(lowHz, 0.008f);
    Decay edgeEnv(0.0012f);
    const int attack = ToSamples(0.0004);
    Svf edge;
    edge.Set(5000.0f, 0.7f);
    Rng noise(rng.Next());
    Mix(out, ToSamples(at), ToSamples(0.035), wrap, [&](int i) {
        const float body = 0.55f * a.Next() + 0.4f * b.Next();
        // The ramp covers only the body; the noise edge starts at full strength to give the click.
        return amp * ((i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f) * body +
                      0.3f * edgeEnv.Next() * edge.Process(noise.Bipolar()).high);
    });
}

} // namespace Vexo::Synth
