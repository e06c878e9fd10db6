#pragma once
#include "platform/AudioClip.h"

#include <memory>

namespace Vexo {

// Handle of one playing sound. 0 is "none"; ids are never reused, so a stale id simply reads as
// not playing.
using VoiceId = int;

// The engine's mixer: plays clips on voices. Everything runs on the main thread.
//
// Backends: HeadlessAudioDevice (no sound; voices last their clip's length in engine time) and
// SdlAudioDevice (SDL_mixer). SdlAudioDevice::Create() falls back to a silent headless device
// when no sound card can be opened, so the game always has a device.
class AudioDevice {
public:
    // Voices that can sound at once; Play returns 0 when all are busy.
    static constexpr int kMaxVoices = 32;

    virtual ~AudioDevice() = default;

    // Starts the clip at volume 0..1 (times the master volume); a looping voice plays until
    // stopped. Returns 0 and plays nothing for a null clip or when every voice is busy.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    // Ends a voice at once. Unknown or finished ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Volume 0..1 of one voice; ignored for voices that are not playing.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // 0..1; scales every voice, the playing ones included.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    // Called once per engine frame with the frame time in seconds.
    virtual void Update(float dt) = 0;
};

} // namespace Vexo
