#pragma once
#include "platform/AudioDevice.h"
#include "platform/Limiter.h"

#include <array>
#include <atomic>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Vexo {

// SDL_mixer output: 44100 Hz, 32-bit float, stereo, 32 channels, mixed without clipping and then
// held under full scale by the master Limiter. Each clip is converted once to the
// device's format and cached until the device goes away. A voice is a channel plus the id that
// started it, so a channel reused by a later sound never reads as the old voice.
//
// Only one SdlAudioDevice can be open at a time (SDL_mixer is process-wide).
class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the system's sound output. When that fails (no sound card, a second device, a bad
    // SDL_AUDIODRIVER) it logs one warning and returns a silent HeadlessAudioDevice instead,
    // so the game runs on unchanged. Never returns null.
    static std::unique_ptr<AudioDevice> Create();

    // Opens the output; on failure returns null and fills `error` with SDL's reason.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume; }
    void Update(float dt) override;

    // The mixer volume (0..128) of the voice's channel; -1 when the voice is not playing.
    int ChannelVolume(VoiceId voice) const;
    // Clips converted so far.
    std::size_t CachedClipCount() const { return chunks.size(); }
    // The loudest sample of the mix so far, before and after the master limiter (1 is full scale).
    struct Peaks {
        float mixed = 0, limited = 0;
    };
    Peaks MixPeaks() const;

private:
    SdlAudioDevice(int frequency, unsigned short format, int channels);

    struct Chunk {
        std::weak_ptr<const AudioClip> clip; // detects a freed clip whose address was reused
        std::vector<unsigned char> data;     // owned here: the mixer chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;                   // who started the sound on it last
        std::shared_ptr<const AudioClip> clip; // keeps the clip (and its chunk) alive while heard
        float volume = 0.0f;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);
    void FreeUnusedChunks();

    static void LimitMix(void* device, unsigned char* stream, int bytes);

    int deviceFrequency;
    unsigned short deviceFormat;
    int deviceChannels;
    std::unordered_map<const AudioClip*, Chunk> chunks;
    std::array<Channel, kMaxVoices> channels{};
    float masterVolume = 1.0f;
    VoiceId nextId = 1;
    // Touched only on the audio thread, but for the peaks read from the game's.
    Limiter limiter;
    std::atomic<float> peakMixed{0}, peakLimited{0};
};

} // namespace Vexo
