#pragma once
#include <vector>
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace Vexo {

// Plays clips through the engine's audio device. Without a device (logic tests) a source still
// "plays" for its clip's length in game time, so routines that wait for a sound behave the same.
// Its sounds stop when it is disabled or destroyed.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;          // 0..1; changes reach playing sounds within the frame
    bool loop = false;
    bool playOnAwake = true;   // plays `clip` whenever the object becomes active

    // Starts `clip` from the beginning, replacing what the source played before (not its one-shots).
    void Play();
    // Ends every sound of the source, one-shots included.
    void Stop();
    // The main sound or a one-shot is still sounding.
    bool isPlaying() const;
    // Plays a clip once on top of the main sound at volume × volumeScale; Stop ends it too.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    // Sets volume and applies it to the sounds playing now.
    void SetVolume(float v);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // A sound on the device, or, without one, the game time it ends at.
    struct Sound {
        VoiceId voice = 0;
        double endsAt = 0;
        bool forever = false;
        float scale = 1;
        bool Playing(const AudioDevice* device, double now) const;
    };
    Sound Start(const AudioClipPtr& c, float scale, bool looping);
    void ApplyVolume();

    Sound main_;
    std::vector<Sound> oneShots_;
    float appliedVolume_ = 1;
};

} // namespace Vexo
