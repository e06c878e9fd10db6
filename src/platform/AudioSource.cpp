/*
 * Tracks one main sound and a list of one-shots, each as a Sound holding a device voice or,
 * without a device, the game time it ends at. Start makes these records for Play and PlayOneShot,
 * and Sound::Playing interprets them for isPlaying and for pruning. A volume change reaches
 * running sounds through ApplyVolume, at once from SetVolume or in LateUpdate when the public
 * field was set directly.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include "platform/Engine.h"
#include "platform/Time.h"

namespace Vexo {

namespace {
AudioDevice* Device() { return Engine::HasInstance() ? Engine::Instance().audio() : nullptr; }
// std::clamp would return a NaN unchanged, so it is turned into silence here.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

bool AudioSource::Sound::Playing(const AudioDevice* device, double now) const {
    if (device) return voice != 0 && device->IsPlaying(voice);
    return forever || now < endsAt;
}

AudioSource::Sound AudioSource::Start(const AudioClipPtr& c, float scale, bool looping) {
    Sound sound;
    sound.scale = scale;
    if (!c) return sound;
    if (AudioDevice* device = Device()) {
        sound.voice = device->Play(c, Clamp01(volume * scale), looping);
    } else if (c->SampleCount() > 0) {
        sound.forever = looping;
        // Counted from the start of the frame, as a device counts the frame it was started in.
        double start = Time::timeAsDouble();
        if (Engine::Instance().InFrame()) start -= static_cast<double>(Time::deltaTime());
        // At time 2.0 in a 0.1 s frame, a 1 s clip ends at 2.9.
        sound.endsAt = start + static_cast<double>(c->Duration());
    }
    return sound;
}

void AudioSource::Play() {
    // Must come before main_ is overwritten: the old id is kept nowhere else, and a looping voice
    // would play on.
    if (AudioDevice* device = Device(); device && main_.voice) device->Stop(main_.voice);
    main_ = Start(clip, 1, loop);
    appliedVolume_ = volume;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    const double now = Time::timeAsDouble();
    const AudioDevice* device = Device();
    // Finished one-shots are dropped on the next call, which keeps the list from growing with each
    // sound played.
    std::erase_if(oneShots_, [&](const Sound& s) { return !s.Playing(device, now); });
    Sound sound = Start(oneShot, volumeScale, false);
    // A sound that did not start, for a null clip or with all voices busy, is not kept.
    if (sound.Playing(device, now)) oneShots_.push_back(sound);
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        if (main_.voice) device->Stop(main_.voice);
        for (const Sound& s : oneShots_)
            if (s.voice) device->Stop(s.voice);
    }
    main_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const double now = Time::timeAsDouble();
    const AudioDevice* device = Device();
    if (main_.Playing(device, now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Sound& s) { return s.Playing(device, now); });
}

void AudioSource::SetVolume(float v) {
    volume = v;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    // Noted before the device check, so that LateUpdate does not come back each frame when there
    // is no device.
    appliedVolume_ = volume;
    AudioDevice* device = Device();
    if (!device) return;
    // The product is clamped, not its factors: volume 0.5 at scale 1.6 gives 0.8, at scale 3 it
    // gives 1.
    if (main_.voice) device->SetVolume(main_.voice, Clamp01(volume * main_.scale));
    for (const Sound& s : oneShots_)
        if (s.voice) device->SetVolume(s.voice, Clamp01(volume * s.scale));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
    if (volume != appliedVolume_) ApplyVolume();
}

} // namespace Vexo
