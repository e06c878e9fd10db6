#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Vexo {

// A sound held in memory: mono float samples in -1..1. Clips are immutable once made and shared
// between sources and devices as std::shared_ptr<const AudioClip>.
class AudioClip final {
public:
    static constexpr int kSampleRate = 44100;

    // Samples outside -1..1 are clamped and NaNs become silence, so every device can rely on the
    // range without checking again. A sample rate below 1 is taken as kSampleRate.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }
    std::size_t SampleCount() const { return samples.size(); }
    // Length in seconds.
    float Duration() const;
    // Largest absolute sample value.
    float Peak() const;

    // Writes the clip as a 16-bit mono PCM WAV file (for listening to generated sounds).
    // Returns false and logs a warning naming the path when the file cannot be written.
    bool SaveWav(const std::string& path) const;

private:
    std::string name;
    std::vector<float> samples;
    int sampleRate;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Vexo
