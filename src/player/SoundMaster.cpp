/*
 * Plays short clips and one music track, and keeps the user's sound, music and volume settings. A
 * clip request becomes a routine that takes a temporary source, waits out its delay, plays, and
 * then frees the source before calling back. Music stays on one source whose volume is moved by a
 * tween; musicVolumeTween_ holds that tween's id, or -1 for none, and a running fade is cancelled
 * before a new one starts. Start must run before music can play, since it creates the music source
 * and loads the settings.
 */
#include "player/SoundMaster.h"

#include <algorithm>
#include <cmath>

#include "anim/SimpleTween.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/Time.h"

namespace Vexo {

namespace {
constexpr float kMusicFadeTime = 1.0f;

// NaN needs its own test because std::clamp would pass it through: both of its comparisons are
// false for NaN. So 1.7 gives 1, -0.2 gives 0 and NaN gives 0.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

SoundMaster* SoundMaster::Instance() { return Singleton<SoundMaster>::Get(); }

int SoundMaster::TempSourceCount() const {
    return static_cast<int>(std::count_if(tempAudioSources_.begin(), tempAudioSources_.end(),
                                          [](const Ref<AudioSource>& s) { return s.IsAlive(); }));
}

// ---- Lifecycle

void SoundMaster::Awake() {
    Log::Info("SoundMaster: awake on '" + gameObject().name() + "'");
    if (!Singleton<SoundMaster>::Claim(*this)) {
        // The flag makes Start and later clip requests turn back while this object is being
        // destroyed.
        duplicate_ = true;
        Destroy(gameObject());
    }
}

void SoundMaster::Start() {
    if (duplicate_) return;
    soundOn_ = true;
    musicOn_ = true;
    volume_ = 1.0f;
    if (saveSettings && Engine::HasInstance()) {
        SettingsStore& store = Engine::Instance().settings();
        if (!store.HasKey(saveNameSound)) store.SetInt(saveNameSound, 1);
        soundOn_ = store.GetInt(saveNameSound, 1) > 0;
        if (!store.HasKey(saveNameMusic)) store.SetInt(saveNameMusic, 1);
        musicOn_ = store.GetInt(saveNameMusic, 1) > 0;
        if (!store.HasKey(saveNameVolume)) store.SetFloat(saveNameVolume, 1.0f);
        volume_ = Clamp01(store.GetFloat(saveNameVolume, 1.0f));
        // Listeners are called before the music source exists, so musicSource() is still null for
        // them here.
        ChangeVolumeEvent.Raise(volume_);
    }

    GameObject& musicObject = GameObject::Create("music", &gameObject());
    musicObject.transform().SetLocalPosition(Vector3::Zero());
    AudioSource& source = musicObject.AddComponent<AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    musicSource_ = Ref<AudioSource>(source);

    tempAudioSources_.clear();
    // This replaces a track chosen before Start, so SetMusicAndPlay has a lasting effect only
    // after it.
    currentMusic_ = music;
    ApplyVolume();
    PlayCurrentMusic();
}

void SoundMaster::OnDestroy() {
    CancelMusicFade(false);
    Singleton<SoundMaster>::Release(*this);
}

void SoundMaster::OnValidate() { musicVolumeMult = Clamp01(musicVolumeMult); }

// ---- Settings

void SoundMaster::SetSound(bool on) {
    // The flag is read when a clip's routine begins, so clips already waiting or playing carry on
    // after sound is switched off.
    soundOn_ = on;
    if (saveSettings && Engine::HasInstance()) Engine::Instance().settings().SetInt(saveNameSound, on ? 1 : 0);
}

void SoundMaster::SetMusic(bool on) {
    musicOn_ = on;
    if (saveSettings && Engine::HasInstance()) Engine::Instance().settings().SetInt(saveNameMusic, on ? 1 : 0);
    PlayCurrentMusic();
}

void SoundMaster::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (saveSettings && Engine::HasInstance()) Engine::Instance().settings().SetFloat(saveNameVolume, volume_);
    ApplyVolume();
    ChangeVolumeEvent.Raise(volume_);
}

void SoundMaster::ApplyVolume() {
    AudioSource* musicSrc = musicSource_.Get();
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>(true)) {
        // Music has its own, quieter target. At volume 0.5 and a multiplier of 0.1 the clips get
        // 0.5, while the music gets 0.05.
        if (source == musicSrc) continue;
        source->SetVolume(volume_);
    }
    // A running fade takes the new target on its next step.
    if (musicSrc && !MusicFadeRunning()) musicSrc->SetVolume(MusicTarget());
}

bool SoundMaster::MusicFadeRunning() const {
    // An id alone does not prove that a fade is running, so the tween is looked up and must not be
    // marked free.
    if (musicVolumeTween_ == -1) return false;
    for (const auto& r : SimpleTween::tweenObjects())
        if (r->ID() == musicVolumeTween_) return !r->IsFree();
    return false;
}

// ---- One-shot clips

void SoundMaster::PlayClip(float delay, AudioClipPtr clip) {
    SoundPlayClipAtPos(delay, std::move(clip), transform().position(), 1.0f, nullptr);
}

void SoundMaster::PlayClip(float delay, AudioClipPtr clip, Callback completeCallBack) {
    SoundPlayClipAtPos(delay, std::move(clip), transform().position(), 1.0f, std::move(completeCallBack));
}

void SoundMaster::PlayClip(float delay, AudioClipPtr clip, Vector3 position, Callback completeCallBack) {
    SoundPlayClipAtPos(delay, std::move(clip), position, 1.0f, std::move(completeCallBack));
}

void SoundMaster::SoundPlayClipAtPos(float delay, AudioClipPtr clip, Vector3 position, float volumeMultiplier,
                                     Callback callBack) {
    if (duplicate_ || IsDestroying() || !gameObject().activeInHierarchy()) return;
    StartRoutine(PlayClipAtPoint(delay, std::move(clip), position, volumeMultiplier, std::move(callBack)));
}

void SoundMaster::SoundPlayClick(float delay, Callback callBack) { PlayClip(delay, buttonClick, std::move(callBack)); }

void SoundMaster::SoundPlayOpenWindow(float delay, Callback callBack) {
    PlayClip(delay, openWindow, std::move(callBack));
}

void SoundMaster::SoundPlayCloseWindow(float delay, Callback callBack) {
    PlayClip(delay, closeWindow, std::move(callBack));
}

Routine SoundMaster::PlayClipAtPoint(float delay, AudioClipPtr clip, Vector3 position, float volumeMultiplier,
                                     Callback completeCallBack) {
    // Sources whose objects are gone are removed before counting, or they would use up the limit.
    // A clip takes its place before its delay begins, so with a limit of 10 and ten clips still
    // waiting, an eleventh is dropped.
    std::erase_if(tempAudioSources_, [](const Ref<AudioSource>& s) { return !s.IsAlive(); });
    if (!soundOn_ || tempAudioSources_.size() >= audioSoucesMaxCount) co_return;

    GameObject& object = GameObject::Create("tempAudio", &gameObject());
    object.transform().SetPosition(position);
    AudioSource& created = object.AddComponent<AudioSource>();
    created.playOnAwake = false;
    created.SetVolume(Clamp01(volumeMultiplier * volume_));
    // The object can be destroyed while the routine is suspended, so after the wait it is reached
    // through this ref and not through the C++ references above.
    Ref<AudioSource> source(created);
    tempAudioSources_.push_back(source);

    co_await PlayAfter(delay, source, std::move(clip), false);

    // Other routines may have changed the list during the wait, so the entry is found by value,
    // not by position. The callback comes last so that a clip it requests finds this place already
    // free.
    std::erase_if(tempAudioSources_, [&](const Ref<AudioSource>& s) { return s == source || !s.IsAlive(); });
    if (AudioSource* s = source.Get()) Destroy(s->gameObject());
    if (completeCallBack) completeCallBack();
}

Routine SoundMaster::PlayAfter(float delay, Ref<AudioSource> source, AudioClipPtr clip, bool loop) {
    float waited = 0;
    // Time is added up in whole frames, so the clip can start up to a frame late: a delay of 0.1 s
    // with 0.04 s frames ends after three frames, at 0.12 s. A delay of 0 or less skips the wait.
    while (waited < delay) {
        co_await EndOfFrame();
        waited += Time::deltaTime();
    }
    if (AudioSource* s = source.Get(); s && clip) {
        s->clip = std::move(clip);
        s->loop = loop;
        s->Play();
    }
    while (source.Get() && source->isPlaying()) co_await NextFrame();
}

// ---- Music

void SoundMaster::SetMusicAndPlay(AudioClipPtr clip) {
    if (!clip) return;
    // The choice is kept even while music is off, and SetMusic(true) will then start this track.
    currentMusic_ = std::move(clip);
    PlayCurrentMusic();
}

void SoundMaster::CancelMusicFade(bool complete) {
    if (musicVolumeTween_ == -1) return;
    const int id = musicVolumeTween_;
    // Cleared before the cancel, so that a completion handler run by it already finds no current
    // fade.
    musicVolumeTween_ = -1;
    SimpleTween::Cancel(id, complete);
}

// The fade follows the target as it is now, not as it was when the fade began, so a volume
// change during a fade is kept: fading in goes from `from` to the current target, fading out from
// the current target to silence.
int SoundMaster::FadeMusic(float from, bool fadeOut) {
    // The music source must be alive, which both callers check. With volume 1 and a multiplier of
    // 0.1 the target is 0.1: fading in from 0.02 gives 0.06 at f = 0.5, and fading out gives 0.075
    // at f = 0.25. The tween's handlers hold a ref to this object because the tween may outlive
    // it.
    AudioSource* source = musicSource_.Get();
    source->SetVolume(fadeOut ? MusicTarget() : from);
    const Ref<SoundMaster> self(*this);
    SimpleTweenObject& tween = SimpleTween::Value(Ref<GameObject>(source->gameObject()), 0.0f, 1.0f, kMusicFadeTime);
    const int id = tween.ID();
    tween.SetOnUpdate([self, from, fadeOut](float f) {
             SoundMaster* m = self.Get();
             AudioSource* s = m ? m->musicSource_.Get() : nullptr;
             if (!s) return;
             const float target = m->MusicTarget();
             s->SetVolume(fadeOut ? target * (1 - f) : from + (target - from) * f);
         })
        .AddCompleteCallBack([self, id, fadeOut] {
            SoundMaster* m = self.Get();
            if (!m) return;
            // The id is compared so that the end of an old fade cannot wipe out the id of a newer
            // one.
            if (m->musicVolumeTween_ == id) m->musicVolumeTween_ = -1;
            AudioSource* s = m->musicSource_.Get();
            if (!s) return;
            if (fadeOut) {
                s->Stop();
                s->SetVolume(0);
            } else {
                s->SetVolume(m->MusicTarget());
            }
        });
    return id;
}

void SoundMaster::PlayCurrentMusic() {
    AudioSource* source = musicSource_.Get();
    if (!source || !currentMusic_) return;
    // The old fade is settled before isPlaying is read, because the completion of a fade-out stops
    // the source. The code below must see that result to choose between adjusting the music and
    // starting it from silence.
    CancelMusicFade(true);
    if (!musicOn_) {
        StopMusic();
        return;
    }
    const float target = MusicTarget();
    if (source->isPlaying()) {
        if (source->clip != currentMusic_) {
            source->Stop();
            source->clip = currentMusic_;
            source->Play();
        }
        // A new track swapped in above begins at the old one's volume and moves to the target from
        // there; if the volume already matches, no tween is made.
        if (source->volume != target) musicVolumeTween_ = FadeMusic(source->volume, false);
        return;
    }
    source->clip = currentMusic_;
    source->SetVolume(0);
    source->Play();
    musicVolumeTween_ = FadeMusic(0, false);
}

void SoundMaster::StopMusic() {
    CancelMusicFade(true);
    AudioSource* source = musicSource_.Get();
    if (!source || !source->isPlaying()) return;
    // The 0 has no effect here: a fade-out ignores `from` and starts at the current target.
    musicVolumeTween_ = FadeMusic(0, true);
}

void SoundMaster::StopAllClip(bool stopMusic) {
    if (stopMusic && musicSource_.Get()) StopMusic();
}

} // namespace Vexo
