#pragma once
#include <cstddef>

namespace Vexo {

// The master bus's peak limiter: every sample it passes stays at or under its ceiling. The gain
// drops at once on a peak (no sample gets through over the ceiling) and recovers smoothly over
// the release time, so a loud pile-up of sounds is turned down instead of clipped.
class Limiter final {
public:
    // The ceiling in dBFS (negative: below full scale) and the release in seconds.
    explicit Limiter(float ceilingDb, float releaseSeconds, int sampleRate);
    // The game's master bus.
    static constexpr float kMasterCeilingDb = -1.0f, kMasterReleaseSeconds = 0.15f;

    // Limits interleaved frames of `channels` samples in place; the channels share one gain, so
    // the stereo picture stays put.
    void Process(float* samples, std::size_t frames, int channels);
    float Ceiling() const { return ceiling_; }
    // The gain applied to the last frame: 1 when nothing is being held down.
    float Gain() const { return gain_; }

private:
    float ceiling_;
    float release_; // per-frame step of the gain back towards 1
    float gain_ = 1.0f;
};

} // namespace Vexo
