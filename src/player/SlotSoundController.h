#pragma once
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "player/SoundMaster.h"

namespace Vexo {

class SlotController;
class SlotEvents;

// The machine scene's sound player: the common sound player plus the slot clips and a looping
// source ("loop") for the reel whirr. It follows the machine's spin cycle: the whirr from the
// spin's start until the last reel has settled, then the losing, coin and free-spin clips, and
// the music again once the spin is over.
class SlotSoundController final : public SoundMaster {
public:
    // ---- Clips (scene data)
    AudioClipPtr slotRotation;
    AudioClipPtr slotLoose;
    AudioClipPtr winCoins;
    AudioClipPtr winFreeSpin;
    AudioClipPtr scatter;
    AudioClipPtr bonusGame;
    AudioClipPtr reelStop;
    AudioClipPtr jackpot;

    // The live slot sound player, or null.
    static SlotSoundController* Instance();

    // The loop source; null before Start.
    AudioSource* aSloop() const { return aSloop_.Get(); }

    // ---- One-shot clips
    void SoundPlayWinCoins(float delay, Callback callBack);
    void SoundPlayWinFreeSpin(float delay, Callback callBack);
    void SoundPlaySlotLoose(float delay, Callback callBack);
    void SoundPlayBonusGame(float delay, Callback callBack);
    void SoundPlayScatter(float delay, Callback callBack);

    // ---- The loop source
    // Loops the reel whirr until StopLoopClip.
    void SoundPlayRotation(float delay, Callback callBack);
    // The landing thunk, once, on the loop source.
    void SoundPlayReelStop(float delay, Callback callBack);
    // Loops `clip` on the loop source until StopLoopClip.
    void PlayLoopClip(float delay, AudioClipPtr clip, Callback callBack);
    // The routine behind the three above: after `delay` puts the clip on the loop source (looping
    // when `loop`), waits while it plays, then calls callBack. Nothing at all when sound is off.
    // Start it on this controller: StartRoutine(PlayLoopClipC(...)), or use PlayLoopClip.
    Routine PlayLoopClipC(float delay, bool loop, AudioClipPtr clip, Callback callBack);
    void StopLoopClip();

    // Follows that machine's spin cycle (the scene's machine from Start on); Stop lets it go.
    void Follow(SlotController& slot);
    void StopFollowing();

protected:
    // The common sound player's creation, then registers as the slot sound player.
    void Awake() override;
    // Creates the loop source, then the common start.
    void Start() override;
    void OnDestroy() override;

private:
    void StartLoop(float delay, bool loop, AudioClipPtr clip, Callback callBack);

    Ref<AudioSource> aSloop_;
    // The followed cycle and our handlers on its events.
    Ref<SlotController> followed_;
    int onStart_ = 0, onReelsStopped_ = 0, onLost_ = 0, onCoins_ = 0, onFreeSpins_ = 0, onWinShow_ = 0;
    int onScatter_ = 0, onJackpot_ = 0;
    Ref<SlotEvents> followedEvents_; // and the line events', for the coins an event's progress rings
    int onLevelProgress_ = 0;
};

} // namespace Vexo
