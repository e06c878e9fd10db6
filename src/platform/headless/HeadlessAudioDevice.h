#pragma once
#include "platform/AudioDevice.h"
#include "platform/Limiter.h"

#include <deque>
#include <string>
#include <vector>

namespace Vexo {

// One Play call as the headless device saw it.
struct PlayRecord {
    std::string clipName;
    float volume = 0.0f; // as asked, clamped to 0..1 (before the master volume)
    bool loop = false;
    VoiceId voice = 0;   // 0 when no voice was free
};

// A mixer with no output. A voice "plays" for its clip's duration counted in the frame time that
// Update(dt) accumulates, so routines that wait for a clip run the same as with real sound;
// looping voices play until stopped. The latest plays are logged for tests; older ones are
// dropped so a long headless run does not grow with every clip.
class HeadlessAudioDevice final : public AudioDevice {
public:
    HeadlessAudioDevice() = default;
    HeadlessAudioDevice(const HeadlessAudioDevice&) = delete;
    HeadlessAudioDevice& operator=(const HeadlessAudioDevice&) = delete;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return masterVolume; }
    void Update(float dt) override;

    // --- inspection (tests) ---
    static constexpr size_t kHistoryKept = 256;
    // The last kHistoryKept Play calls, oldest first.
    const std::deque<PlayRecord>& History() const { return history; }
    void ClearHistory() { history.clear(); }
    // Volume of a playing voice (0..1, before the master volume); 0 when it is not playing.
    float VoiceVolume(VoiceId voice) const;
    // Seconds the voice has played; 0 when it is not playing.
    float VoiceTime(VoiceId voice) const;
    int PlayingCount() const { return static_cast<int>(voices.size()); }

    // --- the mix, as a sound card would be fed it ---
    // From now on every Update mixes what plays into a mono recording at kSampleRate, through the
    // same master limiter the sound card's mix passes.
    void StartRecording();
    bool Recording() const { return recording; }
    const std::vector<float>& MixedSamples() const { return mixed; }   // the plain sum of the voices
    const std::vector<float>& LimitedSamples() const { return limited; } // after the limiter

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;
        bool loop = false;
        float elapsed = 0.0f;
        double position = 0; // clip samples played, for the recording
    };
    void Record(float dt);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> voices;
    std::deque<PlayRecord> history;
    float masterVolume = 1.0f;
    VoiceId nextId = 1;
    bool recording = false;
    std::vector<float> mixed, limited;
    double fraction = 0; // of a sample, carried to the next frame
    Limiter limiter{Limiter::kMasterCeilingDb, Limiter::kMasterReleaseSeconds, AudioClip::kSampleRate};
};

} // namespace Vexo
