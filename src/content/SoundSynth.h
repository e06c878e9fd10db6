#pragma once
#include "platform/AudioClip.h"

#include <vector>

namespace Vexo {

// The game's sounds, synthesized at start (the game ships no sound files): each one a recipe over
// the oscillators, envelopes, filters, effects and instruments of content/synth. Every function is
// pure and deterministic: the same call always returns the same samples (44100 Hz mono, peak at
// most 0.9). Clips are named after the sound player's fields that play them.
//
// Loops (ReelRotation, WheelSpin, Music) are built so their end runs into their start without a
// click. Making all of them takes under 0.2 s in an optimised build (the music is most of it),
// so call each once at start and share the clip.
class SoundSynth final {
public:
    SoundSynth() = delete;

    // --- interface ---
    static AudioClipPtr Click();        // "buttonClick": soft tick, ~40 ms
    static AudioClipPtr PopupOpen();    // "openWindow": soft rising whoosh
    static AudioClipPtr PopupClose();   // "closeWindow": soft falling whoosh

    // --- machine ---
    static AudioClipPtr ReelRotation(); // "slotRotation": 1 s loop of reel whirr and ticks
    static AudioClipPtr ReelStop();     // "reelStop": a reel landing, a thunk
    static AudioClipPtr Lose();         // "slotLoose": soft descending two-tone
    static AudioClipPtr WinCoins();     // "winCoins": bright coin jingle, ~1.2 s
    static AudioClipPtr WinFreeSpin();  // "winFreeSpin": rising arpeggio fanfare
    static AudioClipPtr BigWin();       // "bigWin": big fanfare with a coin shower
    static AudioClipPtr HugeWin();      // "hugeWin": rising hits, a key change and timpani, a longer shower
    static AudioClipPtr MegaWin();      // "megaWin": drum roll, the whole band on a low chord, coins pouring
    static AudioClipPtr Jackpot();      // "jackpot": the alarm bell and a siren, then the fanfare
    static AudioClipPtr LevelUp();      // "levelUp": rising sparkle and chime
    static AudioClipPtr MachineStart(); // "machineStart": a machine's curtain-up jingle as it opens
    static AudioClipPtr Scatter();      // "scatter": shimmering chimes
    static AudioClipPtr BonusGame();    // "bonusGame": playful marimba tune and fanfare hit
    static AudioClipPtr CoinsBurst();   // "coins": a handful of coins, for coin fountains

    // --- fortune wheel ---
    static AudioClipPtr WheelSpin();    // "wheelSpin": 2 s loop of airy whirr
    static AudioClipPtr WheelHit();     // "wheelHit": the winning sector's ding
    static AudioClipPtr PointerHit();   // "pointerHit": the pointer clicking over a peg

    // --- music ---
    static AudioClipPtr Music();        // "music": 15.36 s bossa-lounge loop, mixed under the effects

    // Every clip above, in the order listed.
    static std::vector<AudioClipPtr> All();
};

} // namespace Vexo
