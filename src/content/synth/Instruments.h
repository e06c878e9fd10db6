#pragma once
#include <cstdint>
#include "content/synth/Rng.h"
#include "content/synth/Signal.h"

// The game's instruments: each adds one note (or hit) into a buffer at `at` seconds; with `wrap`
// a note crossing a loop's end goes on at its start.
namespace Vexo::Synth {

// A struck chime: near-harmonic partials that die away faster the higher they are, and a
// partial a hair sharp of the fundamental for a slow beating.
void Bell(Buffer& out, float at, float hz, float amp, float decay, bool wrap = false);

// A coin hitting coins: inharmonic, bright, short, with a tiny impact tick.
void CoinPing(Buffer& out, float at, float hz, float amp, Rng& rng);

// Three detuned saws through an opening low-pass: a soft synth brass.
void Brass(Buffer& out, float at, float gate, float hz, float amp, bool wrap = false);

// Two-operator FM electric piano with a bell-like tine on the attack.
void EPiano(Buffer& out, float at, float gate, float hz, float amp, bool wrap);

// Round upright-ish bass: fundamental with a plucked second and third harmonic.
void Bass(Buffer& out, float at, float gate, float hz, float amp, bool wrap);

// Soft chiptune lead: a 25 % pulse blended with a sine, rounded by a low-pass, late vibrato.
void Lead(Buffer& out, float at, float gate, float hz, float amp, bool wrap);

// Wooden bar: fundamental plus the bar's fourth-ish overtone, quickly damped.
void Marimba(Buffer& out, float at, float hz, float amp);

// Pitch-dropping sine: kick drum, timpani-ish boom, the body of a thunk.
void Boom(Buffer& out, float at, float fromHz, float toHz, float drop, float decay, float amp, bool wrap = false);

// Filtered noise burst: rim clicks, shakers, impact tops.
void NoiseHit(Buffer& out, float at, float hz, float q, float decay, float amp, std::uint32_t seed, bool highPass,
              bool wrap = false);

// Noise through a band-pass sweeping exponentially from `fromHz` to `toHz`, under a smooth hump.
void Whoosh(Buffer& out, float at, float length, float fromHz, float toHz, float q, float amp, std::uint32_t seed);

// A sine gliding between two pitches with a soft strike envelope.
void Blip(Buffer& out, float at, float length, float fromHz, float toHz, float decay, float amp);

// A small wooden/plastic tick of two damped modes and a noise edge.
void Tick(Buffer& out, float at, float highHz, float lowHz, float amp, Rng& rng, bool wrap = false);

} // namespace Vexo::Synth
