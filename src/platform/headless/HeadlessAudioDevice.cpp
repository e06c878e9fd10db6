/*
 * Simulates playback by ageing a list of voices. Play() logs the request and adds a voice if one
 * is free, and Update() adds frame time and removes voices that have run out. Once recording is
 * on, Update() first mixes the same voices into two buffers of equal length, one plain and one
 * limited. The master volume affects only that mix.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

namespace {
// std::clamp would pass NaN through, so it is turned into silence first.
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

VoiceId HeadlessAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    // Filled before the clip is moved into its voice; the id stays 0 if no voice starts.
    PlayRecord record{clip->Name(), ClampVolume(volume), loop, 0};
    // An empty clip has nothing to play, looping or not: it ends at once, as on a real mixer.
    if (clip->SampleCount() > 0 && static_cast<int>(voices.size()) < kMaxVoices) {
        record.voice = nextId++;
        voices.push_back(Voice{record.voice, std::move(clip), record.volume, loop, 0.0f});
    }
    history.push_back(record);
    if (history.size() > kHistoryKept) history.pop_front();
    return record.voice;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioDevice::StopAll() { voices.clear(); }

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::Find(VoiceId voice) const {
    // Ids start at 1, so 0 never names a voice.
    if (voice == 0) return nullptr;
    auto it = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices.end() ? nullptr : &*it;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices)
        if (v.id == voice) v.volume = ClampVolume(volume);
}

void HeadlessAudioDevice::SetMasterVolume(float volume) { masterVolume = ClampVolume(volume); }

void HeadlessAudioDevice::StartRecording() { recording = true; }

void HeadlessAudioDevice::Record(float dt) {
    const std::size_t start = mixed.size();
    // The leftover part of a sample is carried over so that rounding does not shorten the
    // recording. At 10.6 samples a frame from 100, the first frame ends at 110.6 and writes 10;
    // the next ends at 121.2 and writes 11.
    const double until = static_cast<double>(start) + static_cast<double>(dt) * AudioClip::kSampleRate + fraction;
    const auto count = static_cast<std::size_t>(until) - start;
    fraction = until - std::floor(until);
    mixed.resize(start + count, 0.0f);
    for (Voice& v : voices) {
        const std::vector<float>& samples = v.clip->Samples();
        // Clip samples per output sample: a clip at half the output rate steps by 0.5, so each of
        // its samples is used twice.
        const double step = static_cast<double>(v.clip->SampleRate()) / AudioClip::kSampleRate;
        const float gain = v.volume * masterVolume;
        for (std::size_t k = 0; k < count; ++k, v.position += step) {
            auto at = static_cast<std::size_t>(v.position);
            if (at >= samples.size()) {
                if (!v.loop) break;
                // Wrapping keeps the fraction: in a 10-sample loop, position 10.5 becomes 0.5.
                v.position = std::fmod(v.position, static_cast<double>(samples.size()));
                at = static_cast<std::size_t>(v.position);
            }
            mixed[start + k] += samples[at] * gain;
        }
    }
    limited.insert(limited.end(), mixed.begin() + static_cast<std::ptrdiff_t>(start), mixed.end());
    // Works in place on the new stretch of the copy, leaving the plain sum in mixed untouched.
    limiter.Process(limited.data() + start, count, 1);
}

void HeadlessAudioDevice::Update(float dt) {
    // Written this way round so that NaN is rejected along with zero and negative times.
    if (!(dt > 0.0f)) return;
    // Mixed before voices are aged and removed, so a sound's last frame still reaches the
    // recording.
    if (recording) Record(dt);
    for (Voice& v : voices) v.elapsed += dt;
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.elapsed >= v.clip->Duration(); });
}

float HeadlessAudioDevice::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

float HeadlessAudioDevice::VoiceTime(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->elapsed : 0.0f;
}

} // namespace Vexo
