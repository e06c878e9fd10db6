/*
 * Scales interleaved audio in place by one gain per frame, which carries over from one call to the
 * next so that recovery continues across buffers.
 */
#include "platform/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Vexo {

// A ceiling of -20 dB becomes 0.1, and a positive one counts as 0 dB. A release of 0.15 s at 48000
// Hz closes about 1/7200 of the remaining gap per frame.
Limiter::Limiter(float ceilingDb, float releaseSeconds, int sampleRate)
    : ceiling_(std::pow(10.0f, std::min(ceilingDb, 0.0f) / 20.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 0.001f) * static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::Process(float* samples, std::size_t frames, int channels) {
    if (!samples || channels <= 0) return;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        if (std::isnan(peak)) peak = 0;
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // With a ceiling of 0.5, a peak of 2 drops the gain to 0.25 within the same frame.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        for (int c = 0; c < channels; ++c) {
            float& s = frame[c];
            s = std::isnan(s) ? 0.0f : std::clamp(s * gain_, -ceiling_, ceiling_);
        }
    }
}

} // namespace Vexo
