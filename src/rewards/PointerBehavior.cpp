/*
 * Plays a click when a sprite animation wraps round to a lower frame. Start caches the audio
 * source, the animation and its current frame; LateUpdate compares frames, and Hithandler decides
 * whether the click may sound.
 */
#include "rewards/PointerBehavior.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/SpriteAnimation.h"
#include "player/SoundMaster.h"

namespace VexoFW {

SoundMaster* PointerBehavior::SSound() const { return SoundMaster::Instance(); }

void PointerBehavior::Start() {
    if (AudioSource* source = GetComponent<AudioSource>()) audioSource_ = Ref<AudioSource>(*source);
    if (SpriteAnimation* animation = GetComponent<SpriteAnimation>()) {
        animation_ = Ref<SpriteAnimation>(*animation);
        lastFrame_ = animation->currentFrame();
    }
    AudioSource* source = audioSource_.Get();
    if (source && pointerHit) {
        source->playOnAwake = false;
        source->SetVolume(SSound() ? SSound()->Volume() : 1.0f);
        source->clip = pointerHit;
    }
}

void PointerBehavior::LateUpdate() {
    const SpriteAnimation* animation = animation_.Get();
    if (!animation) return;
    const int frame = animation->currentFrame();
    // Frames only move forward while the wheel turns: a lower frame means the pass came round.
    const bool struck = animation->isActiveAndEnabled() && animation->isPlaying() && frame < lastFrame_;
    // Stored even without a strike: a rewind made while the animation is disabled is absorbed here
    // and does not click when it is enabled again.
    lastFrame_ = frame;
    if (struck) Hithandler();
}

void PointerBehavior::Hithandler() {
    const SoundMaster* sound = SSound();
    if (sound && !sound->SoundOn()) return;
    AudioSource* source = audioSource_.Get();
    // Wraps that come faster than the clip's length are dropped, so the sound is not cut short and
    // restarted.
    if (!pointerHit || !source || source->isPlaying()) return;
    source->Play();
}

} // namespace VexoFW
