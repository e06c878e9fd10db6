#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

namespace Vexo {

// The game's one sound player: owns the looping music source, plays short clips on temporary
// sources below itself, applies the master volume and keeps the three user settings (sound on,
// music on, volume), written to the settings store at once when `saveSettings` is set.
//
// Clip requests made while sound is off, or while `audioSoucesMaxCount` clips already play, are
// dropped silently and their completion callbacks never run.
class SoundMaster : public Component {
public:
    using Callback = std::function<void()>;

    // ---- Configuration (scene data)
    AudioClipPtr music;
    AudioClipPtr buttonClick;
    AudioClipPtr openWindow;
    AudioClipPtr closeWindow;
    unsigned int audioSoucesMaxCount = 10;
    bool saveSettings = true;
    std::string saveNameSound = "vx_soundon";
    std::string saveNameMusic = "vx_musicon";
    std::string saveNameVolume = "vx_volume";
    float musicVolumeMult = 0.1f; // music loudness relative to Volume, 0..1

    // Raised with the new volume by SetVolume and once when the stored volume is loaded.
    Event<float> ChangeVolumeEvent;

    // The live sound player (a SlotSoundController in a machine scene), or null.
    static SoundMaster* Instance();

    // ---- State
    bool SoundOn() const { return soundOn_; }
    bool MusicOn() const { return musicOn_; }
    float Volume() const { return volume_; }
    AudioSource* musicSource() const { return musicSource_.Get(); }
    const AudioClipPtr& currentMusic() const { return currentMusic_; }
    // Temporary clip sources alive now (the entries whose object is gone are skipped).
    int TempSourceCount() const;
    int musicVolumeTween() const { return musicVolumeTween_; }

    // ---- Settings
    virtual void SetSound(bool on);
    virtual void SetMusic(bool on);
    void SetVolume(float v);

    // ---- One-shot clips (on temporary sources; a null clip still waits out the delay)
    void PlayClip(float delay, AudioClipPtr clip);
    void PlayClip(float delay, AudioClipPtr clip, Callback completeCallBack);
    void PlayClip(float delay, AudioClipPtr clip, Vector3 position, Callback completeCallBack);
    void SoundPlayClipAtPos(float delay, AudioClipPtr clip, Vector3 position, float volumeMultiplier,
                            Callback callBack);
    void SoundPlayClick(float delay, Callback callBack);
    void SoundPlayOpenWindow(float delay, Callback callBack);
    void SoundPlayCloseWindow(float delay, Callback callBack);

    // ---- Music
    void SetMusicAndPlay(AudioClipPtr clip);
    // Starts, fades or stops the music to match MusicOn; fades take 1 s.
    void PlayCurrentMusic();
    // Fades the music out over 1 s, then stops it.
    void StopMusic();
    // Stops the music when asked; clips on temporary sources are left to finish.
    void StopAllClip(bool stopMusic);
    // Music source volume = musicVolumeMult × Volume; every other source below = Volume.
    void ApplyVolume();

protected:
    // Becomes Instance; a second sound player destroys its own object.
    void Awake() override;
    // Loads (or first writes) the settings, creates the music source and starts the music.
    void Start() override;
    // Cancels a running music fade without its completion.
    void OnDestroy() override;
    // Keeps musicVolumeMult in [0, 1].
    void OnValidate() override;

    // The routine behind every one-shot clip.
    Routine PlayClipAtPoint(float delay, AudioClipPtr clip, Vector3 position, float volumeMultiplier,
                            Callback completeCallBack);
    // After `delay` seconds of frames, plays `clip` on `source` (a gone source or no clip plays
    // nothing) and waits until it stops.
    static Routine PlayAfter(float delay, Ref<AudioSource> source, AudioClipPtr clip, bool loop);
    // True when this copy found another sound player at creation and is going away.
    bool IsDuplicate() const { return duplicate_; }

private:
    float MusicTarget() const { return volume_ * musicVolumeMult; }
    void CancelMusicFade(bool complete);
    int FadeMusic(float from, bool fadeOut);
    bool MusicFadeRunning() const;

    bool soundOn_ = true;
    bool musicOn_ = true;
    float volume_ = 1.0f;
    Ref<AudioSource> musicSource_;
    AudioClipPtr currentMusic_;
    std::vector<Ref<AudioSource>> tempAudioSources_;
    int musicVolumeTween_ = -1;
    bool duplicate_ = false;

};

} // namespace Vexo
