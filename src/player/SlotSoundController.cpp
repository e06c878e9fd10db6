/*
 * Turns a slot machine's events into sound. Awake claims the common and then the slot singleton,
 * Start builds the loop source and follows the current machine, and from then on event handlers
 * choose the clips. Short clips go through PlayClip to temporary sources, while the Play methods
 * for the loop source go through StartLoop and PlayLoopClipC to one shared source. The handlers
 * hold a bare pointer to this object, so they must be removed before it goes, which OnDestroy does
 * first.
 */
#include "player/SlotSoundController.h"

#include "core/SlotController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "wins/SlotEvents.h"

namespace Vexo {

SlotSoundController* SlotSoundController::Instance() { return Singleton<SlotSoundController>::Get(); }

void SlotSoundController::Awake() {
    SoundMaster::Awake();
    Log::Info("SlotSoundController: awake on '" + gameObject().name() + "'");
    if (IsDuplicate()) return; // the object is already on its way out
    if (!Singleton<SlotSoundController>::Claim(*this)) {
        Destroy(gameObject());
    }
}

void SlotSoundController::Start() {
    if (IsDuplicate()) return;
    // The loop source must exist before SoundMaster::Start runs: the stored volume is loaded
    // there, and its ApplyVolume call hands that volume to the sources below this object.
    GameObject& loopObject = GameObject::Create("loop", &gameObject());
    loopObject.transform().SetLocalPosition(Vector3::Zero());
    AudioSource& source = loopObject.AddComponent<AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    source.SetVolume(Volume());
    aSloop_ = Ref<AudioSource>(source);
    SoundMaster::Start();
    if (SlotController* slot = SlotController::CurrentSlot()) Follow(*slot);
}

void SlotSoundController::OnDestroy() {
    StopFollowing();
    SoundMaster::OnDestroy();
    Singleton<SlotSoundController>::Release(*this);
}

void SlotSoundController::SoundPlayWinCoins(float delay, Callback callBack) {
    PlayClip(delay, winCoins, std::move(callBack));
}

void SlotSoundController::SoundPlayWinFreeSpin(float delay, Callback callBack) {
    PlayClip(delay, winFreeSpin, std::move(callBack));
}

void SlotSoundController::SoundPlaySlotLoose(float delay, Callback callBack) {
    PlayClip(delay, slotLoose, std::move(callBack));
}

void SlotSoundController::SoundPlayBonusGame(float delay, Callback callBack) {
    PlayClip(delay, bonusGame, std::move(callBack));
}

void SlotSoundController::SoundPlayScatter(float delay, Callback callBack) {
    PlayClip(delay, scatter, std::move(callBack));
}

void SlotSoundController::SoundPlayRotation(float delay, Callback callBack) {
    StartLoop(delay, true, slotRotation, std::move(callBack));
}

// A landing thunk repeated until the next stop would drown the reels, so it plays once.
void SlotSoundController::SoundPlayReelStop(float delay, Callback callBack) {
    StartLoop(delay, false, reelStop, std::move(callBack));
}

void SlotSoundController::PlayLoopClip(float delay, AudioClipPtr clip, Callback callBack) {
    StartLoop(delay, true, std::move(clip), std::move(callBack));
}

// A request refused here, because the object is a duplicate, inactive or being destroyed, is
// dropped and its callback does not run.
void SlotSoundController::StartLoop(float delay, bool loop, AudioClipPtr clip, Callback callBack) {
    if (IsDuplicate() || IsDestroying() || !gameObject().activeInHierarchy()) return;
    StartRoutine(PlayLoopClipC(delay, loop, std::move(clip), std::move(callBack)));
}

Routine SlotSoundController::PlayLoopClipC(float delay, bool loop, AudioClipPtr clip, Callback callBack) {
    if (!SoundOn()) co_return;
    Ref<AudioSource> source = aSloop_;
    if (!source.Get()) source = Ref<AudioSource>(GetComponent<AudioSource>());

    // The wait ends when the shared source falls silent, not when this clip ends. If another clip
    // replaces it and the source keeps playing, this request's callback waits for that one too.
    co_await PlayAfter(delay, source, std::move(clip), loop);
    if (callBack) callBack();
}

void SlotSoundController::StopLoopClip() {
    // This is also what completes a looping request: PlayAfter finds the source silent at its next
    // check, and the callback then runs.
    if (AudioSource* s = aSloop_.Get()) s->Stop();
}

namespace {
// Coins ring first; the free-spin jingle follows once they have.
constexpr float kFreeSpinAfterWinDelay = 1.5f;
} // namespace

void SlotSoundController::Follow(SlotController& slot) {
    // Letting go first keeps a single set of handlers. Following the same machine twice would
    // otherwise double its clips and overwrite the ids needed to remove the first set.
    StopFollowing();
    followed_ = Ref<SlotController>(slot);
    onStart_ = slot.StartSpinEvent.Add([this] {
        StopAllClip(false);
        PlayLoopClip(0, slotRotation, nullptr);
    });
    onReelsStopped_ = slot.ReelsStoppedEvent.Add([this] { StopLoopClip(); });
    onLost_ = slot.SpinLostEvent.Add([this] {
        PlayClip(0, slotLoose);
        // Music already playing the right clip at its target volume is left alone, so a lost spin
        // does not restart the track.
        PlayCurrentMusic();
    });
    onCoins_ = slot.CoinsWonEvent.Add([this](int) { PlayClip(0, winCoins); });
    onScatter_ = slot.ScatterWonEvent.Add([this] { PlayClip(0, scatter); });
    onJackpot_ = slot.JackpotWonEvent.Add([this] { PlayClip(0, jackpot); });
    onFreeSpins_ = slot.FreeSpinsWonEvent.Add(
        [this](int, bool afterWin) { PlayClip(afterWin ? kFreeSpinAfterWinDelay : 0.0f, winFreeSpin); });
    onWinShow_ = slot.StartWinShowEvent.Add([this] { PlayCurrentMusic(); });
    if (SlotEvents* events = SlotEvents::Instance()) {
        followedEvents_ = Ref<SlotEvents>(*events);
        onLevelProgress_ = events->LevelProgressEvent.Add([this](float) { PlayClip(0, winCoins); });
    }
}

void SlotSoundController::StopFollowing() {
    // The refs, not the ids, decide whether there is anything to remove. A machine that is gone
    // gives null, and clearing the refs makes a second call do nothing although the ids keep their
    // old values.
    if (SlotController* slot = followed_.Get()) {
        slot->StartSpinEvent.Remove(onStart_);
        slot->ReelsStoppedEvent.Remove(onReelsStopped_);
        slot->SpinLostEvent.Remove(onLost_);
        slot->CoinsWonEvent.Remove(onCoins_);
        slot->ScatterWonEvent.Remove(onScatter_);
        slot->JackpotWonEvent.Remove(onJackpot_);
        slot->FreeSpinsWonEvent.Remove(onFreeSpins_);
        slot->StartWinShowEvent.Remove(onWinShow_);
    }
    followed_ = Ref<SlotController>();
    if (SlotEvents* events = followedEvents_.Get()) events->LevelProgressEvent.Remove(onLevelProgress_);
    followedEvents_ = Ref<SlotEvents>();
}

} // namespace Vexo
