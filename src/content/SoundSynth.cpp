/*
 * Renders the game's music and sound effects in code, with no audio files read here. A recipe
 * allocates a zeroed mono buffer of fixed length, layers instrument voices into it at times given
 * in seconds, usually adds reverb to the whole, then hands the buffer to Finish with a clip name,
 * a peak level and a loop flag. Random variation comes from generators seeded with constants local
 * to each recipe, so recipes share no state and can run in any order. The three looping clips,
 * reel, wheel and music, also need their content to join up end to start. All runs the whole set.
 */
#include "content/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include "content/synth/AdsrEnv.h"
#include "content/synth/Decay.h"
#include "content/synth/Effects.h"
#include "content/synth/Instruments.h"
#include "content/synth/Osc.h"
#include "content/synth/Rng.h"
#include "content/synth/Rotor.h"
#include "content/synth/Signal.h"
#include "content/synth/Strike.h"
#include "content/synth/Svf.h"

// The game's sound recipes, made from the building blocks in content/synth.
namespace Vexo {

using namespace Synth;

namespace {

// ============================================================================================
// Music: bossa-lounge in C, 125 bpm, 8 bars
// ============================================================================================

constexpr int kSixteenth = 5292; // samples: 60 / 125 / 4 s
// Sixteenths per bar. With 8 bars the loop is 8 * 16 * 5292 = 677376 samples, or 15.36 s, a whole
// number of samples, so the bar lines do not drift from one pass to the next.
constexpr int kBarSteps = 16;
// Must match the number of rows in kChords and stay even, because the keys and the clave are
// written as two-bar patterns that have to close at the loop point.
constexpr int kBars = 8;

// Turns a count of sixteenths into seconds, the unit the voices take. Three steps are 3 * 5292
// samples, or 0.36 s.
float Steps(int sixteenths) { return static_cast<float>(sixteenths * kSixteenth) / kRate; }

// Pitches are MIDI note numbers. The root is left to the bass, so the keys play the four upper
// notes alone.
struct Chord {
    int root;                  // bass note
    // Kept in rising order: Music delays each entry a little more than the one before, and that
    // rolls the chord from the bottom up.
    std::array<int, 4> voicing; // rootless, voice-led
};

// Imaj9 vi9 ii9 V13 | iii9 VI7(9,13) ii9 V13, back to I at the loop.
constexpr std::array<Chord, kBars> kChords{{
    {36, {59, 62, 64, 67}}, // Cmaj9
    {33, {60, 64, 67, 71}}, // Am9
    {38, {60, 64, 65, 69}}, // Dm9
    {31, {59, 64, 65, 69}}, // G13
    {40, {62, 66, 67, 71}}, // Em9
    {33, {61, 66, 67, 71}}, // A13
    {38, {60, 64, 65, 69}}, // Dm9
    {31, {59, 64, 65, 69}}, // G13
}};

// Bar counts from 0, step and length are in sixteenths, and pitch is a MIDI note number.
struct Note {
    int bar, step, length, pitch;
};

// One voice at a time: in bar 0 the notes start at 0, 3, 6, 8, 12 and 14, and each length reaches
// exactly to the next start. Rows need not be in time order, since bar and step place them, which
// is why the pick-ups can sit at the end. Reordering rows still changes the result slightly, as
// each row draws its own random gain.
constexpr auto kMelody = std::to_array<Note>({
    {0, 0, 3, 76}, {0, 3, 3, 79}, {0, 6, 2, 81}, {0, 8, 4, 79}, {0, 12, 2, 76}, {0, 14, 2, 74},
    {1, 0, 6, 72}, {1, 6, 2, 76}, {1, 8, 2, 74}, {1, 10, 2, 72}, {1, 12, 2, 69},
    {2, 0, 3, 77}, {2, 3, 3, 81}, {2, 6, 2, 79}, {2, 8, 4, 77}, {2, 12, 2, 76}, {2, 14, 2, 74},
    {3, 0, 4, 76}, {3, 4, 2, 74}, {3, 6, 2, 71}, {3, 8, 7, 74},
    {4, 0, 3, 83}, {4, 3, 3, 79}, {4, 6, 2, 78}, {4, 8, 4, 76}, {4, 12, 2, 74}, {4, 14, 2, 76},
    {5, 0, 6, 73}, {5, 6, 2, 76}, {5, 8, 4, 79}, {5, 12, 2, 78}, {5, 14, 2, 76},
    {6, 0, 4, 77}, {6, 4, 2, 76}, {6, 6, 2, 74}, {6, 8, 4, 72}, {6, 12, 2, 69}, {6, 14, 2, 72},
    {7, 0, 4, 71}, {7, 4, 2, 74}, {7, 6, 2, 77}, {7, 8, 3, 76}, {7, 11, 3, 74},
    // pick-ups into the next phrase
    {1, 14, 2, 76}, {7, 14, 2, 75},
});

// The music repeats itself: each distinct note is rendered once at unit gain and mixed in,
// scaled, wherever it recurs.
class NoteCache {
public:
    using Key = std::array<int, 3>;
    // The key must cover everything that shapes the rendered sound: part, pitch or variant, and
    // length. If two different sounds shared a key, the second would silently play the first one's
    // samples. Gain stays out of the key because it is applied while mixing.
    template <class Render>
    void Play(Buffer& out, float at, float gain, Key key, int length, Render&& render) {
        // On a hit both length and render are ignored, so they have to agree with the key on every
        // call.
        auto it = notes.find(key);
        if (it == notes.end()) {
            // The renderer gets a silent buffer of its own and writes from time 0; the position in
            // the track is applied later, by Mix.
            Buffer note(static_cast<std::size_t>(length), 0.0f);
            render(note);
            it = notes.emplace(key, std::move(note)).first;
        }
        const Buffer& note = it->second;
        // The index passed to the callback counts from the start of the note, not of the track, so
        // it can address the cached samples directly.
        Mix(out, ToSamples(at), static_cast<int>(note.size()), true, [&](int i) { return gain * note[static_cast<std::size_t>(i)]; });
    }

private:
    // An ordered map works here because std::array compares element by element, so the key needs
    // no hash function.
    std::map<Key, Buffer> notes;
};

} // namespace

// ============================================================================================
// Clips
// ============================================================================================

AudioClipPtr SoundSynth::Click() {
    // A bare tick of 45 ms with no reverb, which keeps it dry and short enough for quick repeated
    // presses.
    Buffer buf(static_cast<std::size_t>(ToSamples(0.045)), 0.0f);
    Rng rng(0xC11C);
    Tick(buf, 0.0f, 2100.0f, 950.0f, 1.0f, rng);
    return Finish("buttonClick", std::move(buf), 0.55f, false);
}

AudioClipPtr SoundSynth::PopupOpen() {
    // The buffer outlasts the dry sounds, a sweep of 0.3 s with a rising blip laid over its second
    // half, to leave room for the reverb to fade.
    Buffer buf(static_cast<std::size_t>(ToSamples(0.6)), 0.0f);
    Whoosh(buf, 0.0f, 0.3f, 450.0f, 3800.0f, 1.3f, 1.0f, 0x0BE7);
    Blip(buf, 0.17f, 0.12f, 640.0f, 960.0f, 0.05f, 0.18f);
    ApplyReverb(buf, 0.6f, 0.55f, 0.5f, false);
    return Finish("openWindow", std::move(buf), 0.5f, false);
}

AudioClipPtr SoundSynth::PopupClose() {
    // The mirror of PopupOpen: the sweep and the blip both fall instead of rising, while the
    // reverb and the peak are the same. Change the two together to keep them a pair.
    Buffer buf(static_cast<std::size_t>(ToSamples(0.6)), 0.0f);
    Whoosh(buf, 0.0f, 0.28f, 3600.0f, 420.0f, 1.3f, 1.0f, 0xC105E);
    Blip(buf, 0.12f, 0.12f, 760.0f, 520.0f, 0.05f, 0.16f);
    ApplyReverb(buf, 0.6f, 0.55f, 0.5f, false);
    return Finish("closeWindow", std::move(buf), 0.5f, false);
}

AudioClipPtr SoundSynth::ReelRotation() {
    // One second, so every periodic part runs a whole number of cycles per loop.
    const int period = kRate;
    // Its length is the loop length. A partial with a fractional frequency would end mid-cycle and
    // click at the seam.
    Buffer buf(static_cast<std::size_t>(period), 0.0f);
    Rng rng(0x5EE1);

    // Whirr: band-passed noise pulsing with the symbols going by (16 per second).
    Buffer noise(buf.size());
    // The noise is stored rather than drawn on the fly, because the same samples have to pass
    // through the filters twice.
    for (float& s : noise) s = rng.Bipolar();
    Svf band, dark;
    band.Set(1100.0f, 0.9f);
    dark.Set(2600.0f, 0.6f); // keep the hiss out of the whirr
    // Each call advances both filters by one sample, so it must be called once per sample and in
    // order.
    auto whirr = [&](float x) { return dark.Process(band.Process(x).band).low; };
    // This pass throws its output away. It leaves the filters in the state they have at the end of
    // the loop, so sample 0 of the real pass follows on from the last sample. Starting from empty
    // filters would make a jump at each repeat.
    for (float s : noise) whirr(s); // settle the filters on the loop itself
    for (int i = 0; i < period; ++i) {
        const float t = static_cast<float>(i) * kDt;
        // Sin counts in whole turns, not radians: 16 * t makes 16 cycles in the second. The pulse
        // moves between 0.44 and 1.0, so the whirr dips but does not cut out.
        const float pulse = 0.72f + 0.28f * Sin(16.0f * t);
        buf[static_cast<std::size_t>(i)] += 0.6f * pulse * whirr(noise[static_cast<std::size_t>(i)]);
    }
    // Motor hum on whole-hertz partials, with a slow sway.
    for (int i = 0; i < period; ++i) {
        // Time and phase are worked out in double and narrowed last, which keeps rounding error
        // small as the phase grows to 210 turns.
        const double t = static_cast<double>(i) / kRate;
        const float sway = 0.85f + 0.15f * Sin(static_cast<float>(4.0 * t));
        const float hum = 0.5f * Sin(static_cast<float>(70.0 * t)) + 0.3f * Sin(static_cast<float>(140.0 * t)) +
                          0.12f * Sin(static_cast<float>(210.0 * t));
        buf[static_cast<std::size_t>(i)] += 0.09f * sway * hum;
    }
    // Ratchet ticks, accented every fourth.
    static constexpr std::array<float, 4> kAccent{1.0f, 0.65f, 0.8f, 0.65f};
    // Sixteen ticks are four full rounds of the accent table, so the accent pattern carries on
    // unbroken across the loop.
    for (int k = 0; k < 16; ++k) {
        // The pulse above peaks 1/64 s, about 0.016 s, into each sixteenth of a second. The 0.012
        // s offset puts the tick close to that peak.
        const float at = static_cast<float>(k) / 16.0f + 0.012f;
        const float pitch = rng.Range(2450.0f, 2650.0f);
        const float level = 0.55f * kAccent[static_cast<std::size_t>(k % 4)] * rng.Range(0.9f, 1.1f);
        Tick(buf, at, pitch, 1150.0f, level, rng, true);
    }
    ApplyReverb(buf, 0.5f, 0.5f, 0.45f, true);
    return Finish("slotRotation", std::move(buf), 0.6f, true);
}

AudioClipPtr SoundSynth::ReelStop() {
    Buffer buf(static_cast<std::size_t>(ToSamples(0.45)), 0.0f);
    // Two thuds make the impact: a loud one sweeping down from 170 to 62 Hz for the weight, and a
    // quieter, shorter one near 430 Hz for the knock. The noise and the tick add the hard edge.
    Boom(buf, 0.0f, 170.0f, 62.0f, 0.035f, 0.07f, 1.0f);
    Boom(buf, 0.0f, 460.0f, 400.0f, 0.02f, 0.025f, 0.28f);
    NoiseHit(buf, 0.0f, 1800.0f, 1.4f, 0.012f, 0.9f, 0x7A0C, false);
    Rng rng(0x7A0D);
    Tick(buf, 0.004f, 2300.0f, 1300.0f, 0.25f, rng);
    ApplyReverb(buf, 0.35f, 0.4f, 0.6f, false);
    return Finish("reelStop", std::move(buf), 0.85f, false);
}

AudioClipPtr SoundSynth::Lose() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.3)), 0.0f);
    const Adsr shape{0.018f, 0.2f, 0.7f, 0.16f};
    // G4 then a sagging E-flat 4: a gentle "aww", not a buzzer.
    struct Tone {
        // Start and gate are in seconds; sag is the pitch change in cents reached by the end of
        // the note.
        float at, gate, hz, sag;
    };
    const std::array<Tone, 2> tones{{{0.0f, 0.19f, MidiHz(67), 0.0f}, {0.23f, 0.42f, MidiHz(63), -45.0f}}};
    for (const Tone& tone : tones) {
        // Oscillators, filter and envelope are created afresh for each tone. Each oscillator keeps
        // its own phase, so the three layers and the vibrato cannot share one.
        Osc a, b, c, vib;
        Svf lp;
        lp.Set(1600.0f, 0.7f);
        AdsrEnv env(shape, tone.gate);
        Mix(buf, ToSamples(tone.at), ToSamples(shape.Length(tone.gate)), false, [&](int i) {
            const float t = static_cast<float>(i) * kDt;
            // The bend grows in a straight line over the note: the second tone is 22.5 cents flat
            // halfway through and 45 at its end. The min holds it there.
            const float sag = Cents(tone.sag * std::min(1.0f, t / shape.Length(tone.gate)));
            // Vibrato is about 9 cents deep at 5 Hz. Its oscillator is not advanced during the
            // first 0.1 s, so it starts from its initial phase when it comes in rather than
            // partway through a swing.
            const float hz = tone.hz * sag * (1.0f + (t > 0.1f ? 0.005f * vib.Sine(5.0f) : 0.0f));
            const float v = a.Sine(hz) + 0.35f * b.Triangle(hz) + 0.12f * c.Sine(hz * 2.0f);
            return env.Next() * lp.Process(v).low;
        });
    }
    ApplyReverb(buf, 0.7f, 0.6f, 0.5f, false);
    return Finish("slotLoose", std::move(buf), 0.65f, false);
}

AudioClipPtr SoundSynth::WinCoins() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.35)), 0.0f);
    Rng rng(0xC01);
    // "Ka-ching": a fast C major arpeggio of chimes.
    const std::array<int, 4> arp{84, 88, 91, 96};
    for (std::size_t k = 0; k < arp.size(); ++k) Bell(buf, 0.055f * static_cast<float>(k), MidiHz(static_cast<float>(arp[k])), 0.30f, 0.28f);
    // Coins tumbling, thinning out.
    const int coins = 16;
    for (int k = 0; k < coins; ++k) {
        const float x = static_cast<float>(k) / coins;
        // The exponent above 1 widens the gaps: the first two coins are about 0.02 s apart before
        // jitter, the last two about 0.055 s. Drawing time, pitch and level in separate statements
        // fixes the order in which they use the generator.
        const float at = 0.03f + 0.72f * std::pow(x, 1.25f) + rng.Range(-0.012f, 0.012f);
        const float pitch = rng.Range(2200.0f, 3600.0f);
        const float level = 0.32f * (1.0f - 0.6f * x) * rng.Range(0.7f, 1.0f);
        // With these constants the earliest time is 0.03 - 0.012 = 0.018 s, so the clamp matters
        // only if the offset or the jitter is changed.
        CoinPing(buf, std::max(0.0f, at), pitch, level, rng);
    }
    Bell(buf, 0.26f, MidiHz(100), 0.12f, 0.25f);
    ApplyReverb(buf, 0.9f, 0.62f, 0.4f, false);
    return Finish("winCoins", std::move(buf), 0.9f, false);
}

AudioClipPtr SoundSynth::WinFreeSpin() {
    Buffer buf(static_cast<std::size_t>(ToSamples(2.0)), 0.0f);
    // Rising G-C-E-G-C, then the top chord held with a chime on each note.
    const std::array<int, 5> arp{67, 72, 76, 79, 84};
    for (std::size_t k = 0; k < arp.size(); ++k) {
        // Five notes at 0.085 s take 0.425 s, so the held chord at 0.43 s lands where a sixth note
        // would. Changing this spacing means moving the chord, the boom and the later chimes too.
        const float at = 0.085f * static_cast<float>(k);
        Brass(buf, at, 0.07f, MidiHz(static_cast<float>(arp[k])), 0.5f);
        Bell(buf, at, MidiHz(static_cast<float>(arp[k] + 12)), 0.08f, 0.25f);
    }
    for (int note : {72, 76, 79, 84}) Brass(buf, 0.43f, 0.8f, MidiHz(static_cast<float>(note)), 0.32f);
    Boom(buf, 0.43f, 110.0f, 65.0f, 0.05f, 0.3f, 0.35f);
    for (int k = 0; k < 4; ++k) Bell(buf, 0.45f + 0.07f * static_cast<float>(k), MidiHz(static_cast<float>(96 + std::array{0, 4, 7, 12}[static_cast<std::size_t>(k)])), 0.07f, 0.4f);
    ApplyReverb(buf, 0.9f, 0.7f, 0.4f, false);
    return Finish("winFreeSpin", std::move(buf), 0.9f, false);
}

AudioClipPtr SoundSynth::BigWin() {
    Buffer buf(static_cast<std::size_t>(ToSamples(3.6)), 0.0f);
    Rng rng(0xB16);
    // IV - V - I hits, the I held.
    for (int note : {65, 69, 72}) Brass(buf, 0.0f, 0.11f, MidiHz(static_cast<float>(note)), 0.3f);
    for (int note : {67, 71, 74}) Brass(buf, 0.16f, 0.11f, MidiHz(static_cast<float>(note)), 0.3f);
    // The three hits fall 0.16 s apart, and the cymbal swell, the low boom and the start of the
    // coins are all timed against this one at 0.32 s.
    for (int note : {60, 64, 67, 72, 76}) Brass(buf, 0.32f, 1.5f, MidiHz(static_cast<float>(note)), 0.24f);
    Boom(buf, 0.32f, 120.0f, 58.0f, 0.06f, 0.45f, 0.6f);
    Boom(buf, 0.0f, 100.0f, 60.0f, 0.04f, 0.15f, 0.3f);
    Boom(buf, 0.16f, 100.0f, 62.0f, 0.04f, 0.15f, 0.3f);
    // Cymbal swell into the chord.
    {
        // A separate generator, so changing the length of the swell does not shift the random
        // draws of the coins.
        Rng noise(0xB17);
        Svf hp;
        hp.Set(5500.0f, 0.7f);
        Mix(buf, 0, ToSamples(2.4), false, [&](int i) {
            const float t = static_cast<float>(i) * kDt;
            // Both branches equal 1 at 0.32 s, so the swell turns into the decay without a step.
            // By the end, at 2.4 s, the decay is down to about 0.016 and the cut is hard to hear.
            const float env = t < 0.32f ? std::pow(t / 0.32f, 2.0f) : std::exp(-(t - 0.32f) / 0.5f);
            return 0.12f * env * hp.Process(noise.Bipolar()).high;
        });
    }
    // Sparkle up, then a long coin shower.
    const std::array<int, 4> arp{96, 100, 103, 108};
    for (std::size_t k = 0; k < arp.size(); ++k) Bell(buf, 0.34f + 0.06f * static_cast<float>(k), MidiHz(static_cast<float>(arp[k])), 0.08f, 0.4f);
    const int coins = 30;
    for (int k = 0; k < coins; ++k) {
        const float x = static_cast<float>(k) / coins;
        // Coins are evenly spaced, about 0.063 s apart, and thin out in level rather than in time.
        // The earliest possible one is at 0.33 s, just after the chord.
        const float at = 0.36f + 1.9f * x + rng.Range(-0.03f, 0.03f);
        const float pitch = rng.Range(2000.0f, 3800.0f);
        const float level = 0.24f * (1.0f - 0.55f * x) * rng.Range(0.6f, 1.0f);
        CoinPing(buf, at, pitch, level, rng);
    }
    ApplyReverb(buf, 0.9f, 0.75f, 0.4f, false);
    return Finish("bigWin", std::move(buf), 0.9f, false);
}

// The tiers climb: each is longer, lower-rooted and busier than the one below, so a player hears
// which one came before the count-up says it.
AudioClipPtr SoundSynth::HugeWin() {
    // The climb in numbers, for big, huge and mega: 3.6, 4.4 and 5.4 s long; lowest brass note 60,
    // 50 and 39; 30, 44 and 64 coins. Keep that order when tuning one of them.
    Buffer buf(static_cast<std::size_t>(ToSamples(4.4)), 0.0f);
    Rng rng(0x4A6E);
    // Three rising hits, a key change up, then the I of D major held over timpani rolls.
    const std::array<std::array<int, 3>, 3> hits{{{62, 66, 69}, {64, 67, 71}, {66, 69, 73}}};
    for (std::size_t h = 0; h < hits.size(); ++h) {
        const float at = 0.14f * static_cast<float>(h);
        for (int note : hits[h]) Brass(buf, at, 0.1f, MidiHz(static_cast<float>(note)), 0.28f);
        Boom(buf, at, 95.0f, 58.0f, 0.04f, 0.16f, 0.3f);
    }
    for (int note : {50, 62, 66, 69, 74, 78}) Brass(buf, 0.42f, 1.9f, MidiHz(static_cast<float>(note)), 0.2f);
    // Ten strokes 0.07 s apart from 0.42 s. The heavy boom at 1.12 s falls exactly where the
    // eleventh would, so it ends the roll in time.
    for (int k = 0; k < 10; ++k) Boom(buf, 0.42f + 0.07f * static_cast<float>(k), 90.0f, 55.0f, 0.03f, 0.12f, 0.18f);
    Boom(buf, 1.12f, 120.0f, 50.0f, 0.06f, 0.6f, 0.6f);
    // Chimes climbing two octaves, and a longer shower.
    const std::array<int, 6> arp{86, 90, 93, 98, 102, 105};
    for (std::size_t k = 0; k < arp.size(); ++k) Bell(buf, 0.44f + 0.07f * static_cast<float>(k), MidiHz(static_cast<float>(arp[k])), 0.08f, 0.45f);
    for (int k = 0; k < 44; ++k) {
        const float x = static_cast<float>(k) / 44;
        CoinPing(buf, 0.46f + 2.6f * x + rng.Range(-0.03f, 0.03f), rng.Range(1900.0f, 3900.0f),
                 0.22f * (1.0f - 0.5f * x) * rng.Range(0.6f, 1.0f), rng);
    }
    ApplyReverb(buf, 0.9f, 0.8f, 0.4f, false);
    return Finish("hugeWin", std::move(buf), 0.9f, false);
}

AudioClipPtr SoundSynth::MegaWin() {
    Buffer buf(static_cast<std::size_t>(ToSamples(5.4)), 0.0f);
    Rng rng(0x3E6A);
    // A drum roll crescendo under a rising brass line, then the whole band on a low E-flat.
    for (int k = 0; k < 24; ++k) {
        const float at = 0.03f * static_cast<float>(k);
        // The level climbs from 0.05 to 0.188 over the 24 strokes. Each has its own seed, as
        // identical noise every 30 ms would sound like a buzz instead of a roll.
        NoiseHit(buf, at, 1800.0f, 0.8f, 0.05f, 0.05f + 0.006f * static_cast<float>(k), 0x3E00u + static_cast<std::uint32_t>(k), false);
    }
    const std::array<int, 6> climb{58, 62, 65, 70, 74, 77};
    for (std::size_t k = 0; k < climb.size(); ++k)
        Brass(buf, 0.12f * static_cast<float>(k), 0.11f, MidiHz(static_cast<float>(climb[k])), 0.24f);
    // The shared anchor for chord, booms, cymbal, sparkles and coins. The roll and the brass climb
    // would both have their next note at 0.72 s, so moving either means moving this as well.
    const float hit = 0.74f;
    for (int note : {39, 51, 58, 63, 67, 70, 75, 79}) Brass(buf, hit, 2.4f, MidiHz(static_cast<float>(note)), 0.17f);
    Boom(buf, hit, 130.0f, 45.0f, 0.07f, 0.8f, 0.7f);
    Boom(buf, hit + 0.5f, 110.0f, 48.0f, 0.05f, 0.5f, 0.4f);
    Boom(buf, hit + 1.0f, 110.0f, 48.0f, 0.05f, 0.5f, 0.4f);
    {
        Rng noise(0x3E6B);
        Svf hp;
        hp.Set(6000.0f, 0.7f);
        Mix(buf, ToSamples(hit), ToSamples(3.0), false, [&](int i) {
            // Time here runs from the hit, not from the start of the clip, so the crash opens at
            // full level.
            const float t = static_cast<float>(i) * kDt;
            return 0.14f * std::exp(-t / 0.9f) * hp.Process(noise.Bipolar()).high;
        });
    }
    // Sparkles up and down the top, and coins pouring for three seconds.
    for (int k = 0; k < 12; ++k) {
        // Semitones above note 87: up two octaves to 111 at the seventh bell, then back down.
        const int step = std::array{0, 4, 7, 12, 16, 19, 24, 19, 16, 12, 7, 4}[static_cast<std::size_t>(k)];
        Bell(buf, hit + 0.06f * static_cast<float>(k), MidiHz(static_cast<float>(87 + step)), 0.07f, 0.45f);
    }
    for (int k = 0; k < 64; ++k) {
        const float x = static_cast<float>(k) / 64;
        CoinPing(buf, hit + 3.2f * x + rng.Range(-0.03f, 0.03f), rng.Range(1800.0f, 4000.0f),
                 0.22f * (1.0f - 0.45f * x) * rng.Range(0.6f, 1.0f), rng);
    }
    ApplyReverb(buf, 0.95f, 0.85f, 0.4f, false);
    return Finish("megaWin", std::move(buf), 0.9f, false);
}

AudioClipPtr SoundSynth::Jackpot() {
    Buffer buf(static_cast<std::size_t>(ToSamples(4.0)), 0.0f);
    Rng rng(0x1ACC);
    // The machine's alarm bell ringing, a siren sweep over it, then a held fanfare chord.
    for (int k = 0; k < 22; ++k) {
        // The 22 strokes fill 1.21 s, and both siren blips end at 1.2 s, where the chord enters.
        // These times have to move together.
        const float at = 0.055f * static_cast<float>(k);
        Bell(buf, at, MidiHz(k % 2 == 0 ? 93.0f : 96.0f), 0.16f, 0.12f);
    }
    Blip(buf, 0.0f, 1.2f, 600.0f, 1600.0f, 1.4f, 0.12f);
    Blip(buf, 0.6f, 0.6f, 1600.0f, 900.0f, 0.8f, 0.08f);
    for (int note : {60, 64, 67, 72, 76, 79}) Brass(buf, 1.2f, 1.6f, MidiHz(static_cast<float>(note)), 0.2f);
    Boom(buf, 1.2f, 120.0f, 52.0f, 0.06f, 0.6f, 0.6f);
    for (int k = 0; k < 40; ++k) {
        const float x = static_cast<float>(k) / 40;
        CoinPing(buf, 1.22f + 2.2f * x + rng.Range(-0.03f, 0.03f), rng.Range(2000.0f, 3800.0f),
                 0.24f * (1.0f - 0.5f * x) * rng.Range(0.6f, 1.0f), rng);
    }
    ApplyReverb(buf, 0.9f, 0.78f, 0.4f, false);
    return Finish("jackpot", std::move(buf), 0.9f, false);
}

AudioClipPtr SoundSynth::LevelUp() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.6)), 0.0f);
    const std::array<int, 6> arp{72, 76, 79, 84, 88, 91};
    for (std::size_t k = 0; k < arp.size(); ++k) Bell(buf, 0.05f * static_cast<float>(k), MidiHz(static_cast<float>(arp[k])), 0.22f, 0.22f);
    Whoosh(buf, 0.0f, 0.35f, 700.0f, 6500.0f, 1.0f, 0.25f, 0x1E7E1);
    for (int note : {84, 88, 91, 96}) {
        Bell(buf, 0.32f, MidiHz(static_cast<float>(note)), 0.16f, 0.5f);
        // A quieter copy 5 cents flat beats slowly against the main bell, about 3 times a second
        // for note 84 and 6 for note 96, which gives the chord its shimmer.
        Bell(buf, 0.32f, MidiHz(static_cast<float>(note)) * Cents(-5.0f), 0.08f, 0.45f);
    }
    Brass(buf, 0.32f, 0.45f, MidiHz(72), 0.18f);
    Brass(buf, 0.32f, 0.45f, MidiHz(79), 0.14f);
    ApplyReverb(buf, 0.9f, 0.7f, 0.4f, false);
    return Finish("levelUp", std::move(buf), 0.85f, false);
}

AudioClipPtr SoundSynth::MachineStart() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.3)), 0.0f);
    // A curtain-up: a soft rising sweep, C-E-G-C struck on bells, the chord held under a shimmer.
    Whoosh(buf, 0.0f, 0.4f, 400.0f, 4000.0f, 0.9f, 0.18f, 0x5EA7);
    const std::array<int, 4> arp{60, 64, 67, 72};
    // The bells ring an octave above the chord notes. The spacing of 0.09 s puts a fifth stroke at
    // 0.42 s, where the chord comes in.
    for (std::size_t k = 0; k < arp.size(); ++k)
        Bell(buf, 0.06f + 0.09f * static_cast<float>(k), MidiHz(static_cast<float>(arp[k] + 12)), 0.2f, 0.3f);
    for (int note : {60, 64, 67, 72}) Brass(buf, 0.42f, 0.4f, MidiHz(static_cast<float>(note)), 0.12f);
    Bell(buf, 0.42f, MidiHz(96), 0.1f, 0.5f);
    ApplyReverb(buf, 0.8f, 0.7f, 0.35f, false);
    return Finish("machineStart", std::move(buf), 0.8f, false);
}

AudioClipPtr SoundSynth::Scatter() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.6)), 0.0f);
    // A trembling high pad under four chimes.
    {
        // Two oscillators for each of the three notes: entry 2n is tuned 6 cents flat and 2n + 1
        // is 6 cents sharp. Adding a note means adding two oscillators.
        std::array<Osc, 6> osc{};
        Osc tremolo;
        const std::array<float, 3> notes{MidiHz(79), MidiHz(84), MidiHz(88)};
        Mix(buf, 0, ToSamples(1.2), false, [&](int i) {
            const float t = static_cast<float>(i) * kDt;
            // Rises for 0.12 s, then falls in a straight line to zero at 1.2 s, exactly where the
            // layer stops. Squaring it below makes the fade start faster and end softer: halfway
            // down, 0.5 becomes 0.25.
            const float env = t < 0.12f ? t / 0.12f : std::max(0.0f, 1.0f - (t - 0.12f) / 1.08f);
            float v = 0.0f;
            for (std::size_t n = 0; n < notes.size(); ++n)
                v += osc[2 * n].Sine(notes[n] * Cents(-6.0f)) + osc[2 * n + 1].Sine(notes[n] * Cents(6.0f));
            return 0.05f * env * env * (0.6f + 0.4f * tremolo.Sine(9.0f)) * v;
        });
    }
    const std::array<int, 4> chimes{91, 96, 100, 103};
    for (std::size_t k = 0; k < chimes.size(); ++k) Bell(buf, 0.1f * static_cast<float>(k), MidiHz(static_cast<float>(chimes[k])), 0.25f, 0.35f);
    Whoosh(buf, 0.0f, 0.5f, 2000.0f, 9000.0f, 2.0f, 0.15f, 0x5CA7);
    ApplyReverb(buf, 1.0f, 0.75f, 0.35f, false);
    return Finish("scatter", std::move(buf), 0.85f, false);
}

AudioClipPtr SoundSynth::BonusGame() {
    Buffer buf(static_cast<std::size_t>(ToSamples(2.2)), 0.0f);
    const std::array<int, 9> tune{72, 76, 79, 84, 81, 79, 76, 79, 84};
    for (std::size_t k = 0; k < tune.size(); ++k) {
        // The ninth and last note falls at 0.8 s, together with the brass chord and the boom, so a
        // longer tune needs those moved later.
        const float at = 0.1f * static_cast<float>(k);
        Marimba(buf, at, MidiHz(static_cast<float>(tune[k])), 0.4f);
        Marimba(buf, at, MidiHz(static_cast<float>(tune[k] - 12)), 0.15f);
    }
    for (int note : {60, 64, 67, 72}) Brass(buf, 0.8f, 0.6f, MidiHz(static_cast<float>(note)), 0.22f);
    Boom(buf, 0.8f, 115.0f, 60.0f, 0.05f, 0.35f, 0.45f);
    for (int k = 0; k < 3; ++k) Bell(buf, 0.82f + 0.06f * static_cast<float>(k), MidiHz(static_cast<float>(std::array{96, 100, 103}[static_cast<std::size_t>(k)])), 0.08f, 0.35f);
    ApplyReverb(buf, 0.8f, 0.65f, 0.4f, false);
    return Finish("bonusGame", std::move(buf), 0.9f, false);
}

AudioClipPtr SoundSynth::CoinsBurst() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.0)), 0.0f);
    Rng rng(0xF0A7);
    for (int k = 0; k < 9; ++k) {
        // Jitter is added only forwards, because the first coin sits at 0 and must not get a
        // negative time.
        const float at = 0.3f * std::pow(static_cast<float>(k) / 9.0f, 1.2f) + rng.Range(0.0f, 0.015f);
        const float pitch = rng.Range(2300.0f, 3700.0f);
        const float level = 0.35f * rng.Range(0.6f, 1.0f);
        CoinPing(buf, at, pitch, level, rng);
    }
    ApplyReverb(buf, 0.6f, 0.5f, 0.45f, false);
    return Finish("coins", std::move(buf), 0.8f, false);
}

AudioClipPtr SoundSynth::WheelSpin() {
    // Two seconds; the swell and hum run whole cycles per loop.
    const int period = 2 * kRate;
    Buffer buf(static_cast<std::size_t>(period), 0.0f);
    Rng rng(0x3EE1);
    Buffer noise(buf.size());
    for (float& s : noise) s = rng.Bipolar();
    Svf band, dark;
    band.Set(700.0f, 0.8f);
    dark.Set(2000.0f, 0.6f);
    auto air = [&](float x) { return dark.Process(band.Process(x).band).low; };
    // Same settling pass as in ReelRotation, for the same reason: the filtered noise has to join
    // up at the seam.
    for (float s : noise) air(s); // settle the filters on the loop itself
    for (int i = 0; i < period; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float swell = 0.7f + 0.3f * Sin(static_cast<float>(2.0 * t));
        // The loop lasts two seconds, so half-hertz steps are allowed: 180.5 Hz makes exactly 361
        // cycles. Being 0.5 Hz off twice 90, the upper partial drifts slowly against the lower
        // one.
        const float hum = Sin(static_cast<float>(90.0 * t)) + 0.4f * Sin(static_cast<float>(180.5 * t));
        buf[static_cast<std::size_t>(i)] = 0.7f * swell * air(noise[static_cast<std::size_t>(i)]) + 0.05f * hum;
    }
    ApplyReverb(buf, 0.6f, 0.6f, 0.5f, true);
    return Finish("wheelSpin", std::move(buf), 0.5f, true);
}

AudioClipPtr SoundSynth::WheelHit() {
    Buffer buf(static_cast<std::size_t>(ToSamples(1.4)), 0.0f);
    Rng rng(0x417);
    for (int note : {88, 91, 96}) Bell(buf, 0.0f, MidiHz(static_cast<float>(note)), 0.25f, 0.45f);
    Bell(buf, 0.09f, MidiHz(100), 0.2f, 0.4f);
    for (int k = 0; k < 6; ++k) {
        // The jitter is smaller than the 0.07 s spacing, so the coins keep their order and do not
        // clump.
        const float at = 0.1f + 0.07f * static_cast<float>(k) + rng.Range(0.0f, 0.02f);
        CoinPing(buf, at, rng.Range(2400.0f, 3500.0f), 0.25f, rng);
    }
    ApplyReverb(buf, 0.8f, 0.65f, 0.4f, false);
    return Finish("wheelHit", std::move(buf), 0.85f, false);
}

AudioClipPtr SoundSynth::PointerHit() {
    Buffer buf(static_cast<std::size_t>(ToSamples(0.04)), 0.0f);
    Rng rng(0x9E6);
    // The same dry tick as Click, pitched lower and slightly shorter, so that it stays distinct
    // when it repeats.
    Tick(buf, 0.0f, 1400.0f, 720.0f, 1.0f, rng);
    return Finish("pointerHit", std::move(buf), 0.5f, false);
}

AudioClipPtr SoundSynth::Music() {
    const int period = kBars * kBarSteps * kSixteenth;
    Buffer bed(static_cast<std::size_t>(period), 0.0f); // bass, keys, drums
    // The melody has its own buffer so that the echo reaches it and not the bass, keys and drums.
    Buffer lead(static_cast<std::size_t>(period), 0.0f);
    Rng rng(0x10C0);
    NoteCache cache;
    auto at = [](int bar, int step) { return Steps(bar * kBarSteps + step); };
    // First element of the cache key, which keeps a bass note and a key note of the same pitch and
    // length apart. A plain enum converts to int without a cast.
    enum Part { kBass, kKeys, kShaker, kKick, kRim, kLead };

    auto bass = [&](float when, int note, int steps, float gain) {
        // A six-step note is held for 0.72 - 0.03 = 0.69 s, but its buffer runs to 0.76 s, so the
        // release overlaps the next note slightly instead of being cut.
        const float gate = Steps(steps) - 0.03f;
        cache.Play(bed, when, gain, {kBass, note, steps}, ToSamples(gate + 0.07f), [&](Buffer& b) {
            Bass(b, 0.0f, gate, MidiHz(static_cast<float>(note)), 1.0f, false);
        });
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        // The modulo makes the last bar look ahead to bar 0, so its final bass note leads into the
        // chord that follows when the track loops.
        const Chord& next = kChords[static_cast<std::size_t>((bar + 1) % kBars)];
        // Bossa bass: root, fifth on the and of two, fifth on three, the next root anticipated.
        bass(at(bar, 0), chord.root, 6, 0.42f);
        bass(at(bar, 6), chord.root + 7, 2, 0.34f);
        bass(at(bar, 8), chord.root + 7, 6, 0.36f);
        bass(at(bar, 14), next.root, 2, 0.34f);
        // Keys comp in a two-bar syncopation, rolled a hint from low to high.
        struct Hit {
            int step, length;
        };
        static constexpr std::array<Hit, 3> kEven{{{0, 5}, {6, 3}, {10, 4}}};
        static constexpr std::array<Hit, 3> kOdd{{{0, 3}, {4, 3}, {10, 5}}};
        // The pattern alternates by bar, which closes at the loop because the number of bars is
        // even.
        for (const Hit& hit : (bar % 2 == 0 ? kEven : kOdd)) {
            const float gate = Steps(hit.length) - 0.02f;
            for (std::size_t v = 0; v < chord.voicing.size(); ++v) {
                const int note = chord.voicing[v];
                // The random gain is drawn for every note played, cached or not, so repeated
                // chords vary in level though their samples are the same. The top note starts 18
                // ms after the lowest.
                cache.Play(bed, at(bar, hit.step) + 0.006f * static_cast<float>(v), 0.075f * rng.Range(0.85f, 1.0f),
                           {kKeys, note, hit.length}, ToSamples(gate + 0.15f),
                           [&](Buffer& b) { EPiano(b, 0.0f, gate, MidiHz(static_cast<float>(note)), 1.0f, false); });
            }
        }
        // Drums, brushed and quiet: shaker sixteenths, soft kick, rim clave.
        static constexpr std::array<float, 4> kShake{0.9f, 0.35f, 0.6f, 0.35f};
        for (int step = 0; step < kBarSteps; ++step) {
            // The position in the beat picks both the accent and the noise seed, so four short
            // renders serve all 128 shaker strokes.
            const int variant = step % 4;
            cache.Play(bed, at(bar, step), 0.05f * kShake[static_cast<std::size_t>(variant)] * rng.Range(0.8f, 1.0f),
                       {kShaker, variant, 0}, ToSamples(0.13),
                       [&](Buffer& b) { NoiseHit(b, 0.0f, 7500.0f, 0.7f, 0.018f, 1.0f, 0x5A4E + static_cast<std::uint32_t>(variant), true); });
        }
        for (auto [step, gain] : {std::pair{0, 0.32f}, std::pair{8, 0.24f}, std::pair{14, 0.14f}})
            cache.Play(bed, at(bar, step), gain, {kKick, 0, 0}, ToSamples(0.72),
                       [](Buffer& b) { Boom(b, 0.0f, 105.0f, 48.0f, 0.03f, 0.12f, 1.0f); });
        static constexpr std::array<int, 5> kClave{0, 6, 12, 20, 26}; // over two bars
        for (int pos : kClave) {
            // Positions count across two bars: 20 gives 20 / 16 = 1, an odd bar, and 20 % 16 =
            // step 4. The even bars take 0, 6 and 12, the odd ones 4 and 10.
            if (pos / kBarSteps != bar % 2) continue;
            // Unlike the other parts, the levels are set inside the render, since noise and knock
            // need a fixed balance; the gain here only adds variation.
            cache.Play(bed, at(bar, pos % kBarSteps), rng.Range(0.85f, 1.0f), {kRim, 0, 0}, ToSamples(0.08), [](Buffer& b) {
                NoiseHit(b, 0.0f, 2600.0f, 3.0f, 0.01f, 0.10f, 0x817, false);
                Boom(b, 0.0f, 1800.0f, 1700.0f, 0.01f, 0.012f, 0.06f);
            });
        }
    }
    for (const Note& note : kMelody) {
        // The small gap before the next note keeps repeated pitches separate.
        const float gate = Steps(note.length) - 0.03f;
        cache.Play(lead, at(note.bar, note.step), 0.22f * rng.Range(0.9f, 1.0f), {kLead, note.pitch, note.length},
                   ToSamples(gate + 0.1f), [&](Buffer& b) { Lead(b, 0.0f, gate, MidiHz(static_cast<float>(note.pitch)), 1.0f, false); });
    }
    // Dotted-eighth echo on the lead, then one room over everything.
    ApplyEcho(lead, Steps(3), 0.32f, 0.28f, 2500.0f, true);
    // Both buffers have the same length. This has to come after the echo and before the reverb, so
    // that melody and backing share one room.
    for (std::size_t i = 0; i < bed.size(); ++i) bed[i] += lead[i];
    ApplyReverb(bed, 0.55f, 0.7f, 0.45f, true);
    // Peak 0.5: the track sits under the effects (peak 0.9) before any music volume applies.
    return Finish("music", std::move(bed), 0.5f, true);
}

std::vector<AudioClipPtr> SoundSynth::All() {
    // Each call renders the 21 clips from scratch, so callers should keep the result. A new recipe
    // has to be added here by hand to be part of the set.
    return {Click(),     PopupOpen(), PopupClose(), ReelRotation(), ReelStop(),  Lose(),      WinCoins(),
            WinFreeSpin(), BigWin(),  HugeWin(),    MegaWin(),      Jackpot(),   LevelUp(),   MachineStart(), Scatter(),
            BonusGame(), CoinsBurst(), WheelSpin(),  WheelHit(),     PointerHit(), Music()};
}

} // namespace Vexo
