#include "content/synth/Effects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include "content/synth/Reverb.h"
#include "content/synth/Svf.h"

namespace Vexo::Synth {

namespace {
// Runs an effect over the end of a loop (wrapping round for short loops) before the loop itself,
// so its state at the loop start is what the loop's own end leaves: the join stays seamless.
// Three seconds outlast every tail used here.
template <class F>
void WarmUp(const Buffer& buf, bool loop, F&& step) {
    if (!loop || buf.empty()) return;
    const std::size_t n = buf.size();
    const std::size_t warm = static_cast<std::size_t>(ToSamples(3.0));
    for (std::size_t k = warm; k > 0; --k) step(buf[(n - k % n) % n]);
}
} // namespace

void ApplyReverb(Buffer& buf, float wet, float room, float damp, bool loop) {
    Reverb reverb(room, damp);
    WarmUp(buf, loop, [&](float s) { reverb.Process(s); });
    for (float& s : buf) s += wet * reverb.Process(s);
}

void ApplyEcho(Buffer& buf, float seconds, float feedback, float wet, float toneHz, bool loop) {
    Buffer line(static_cast<std::size_t>(std::max(1, ToSamples(seconds))), 0.0f);
    std::size_t pos = 0;
    Svf tone;
    tone.Set(toneHz, 0.707f);
    auto step = [&](float x) {
        const float delayed = line[pos];
        line[pos] = Flush(x + tone.Process(delayed).low * feedback);
        if (++pos == line.size()) pos = 0;
        return delayed;
    };
    WarmUp(buf, loop, step);
    for (float& s : buf) s += wet * step(s);
}

// Cuts trailing silence of a one-shot, fades its edges (no click at start or end), removes the
// DC of a loop, and scales the peak to `peak`.
AudioClipPtr Finish(std::string name, Buffer buf, float peak, bool loop) {
    float maxAbs = 0.0f;
    for (float s : buf) maxAbs = std::max(maxAbs, std::fabs(s));
    if (!loop) {
        const float floor = maxAbs * 0.001f; // -60 dB
        std::size_t end = buf.size();
        while (end > 0 && std::fabs(buf[end - 1]) <= floor) --end;
        buf.resize(std::min(buf.size(), end + static_cast<std::size_t>(ToSamples(0.005))));
        const std::size_t fadeIn = std::min(buf.size(), static_cast<std::size_t>(ToSamples(0.001)));
        for (std::size_t i = 0; i < fadeIn; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        // A raised-cosine fade over the tail: the buffer may cut a reverb tail short.
        const std::size_t fadeOut = std::min(buf.size() / 4, static_cast<std::size_t>(ToSamples(0.2)));
        for (std::size_t i = 0; i < fadeOut; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(fadeOut);
            buf[buf.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * x);
        }
    } else if (!buf.empty()) {
        double mean = 0.0;
        for (float s : buf) mean += s;
        mean /= static_cast<double>(buf.size());
        for (float& s : buf) s -= static_cast<float>(mean);
    }
    maxAbs = 0.0f;
    for (float s : buf) maxAbs = std::max(maxAbs, std::fabs(s));
    if (maxAbs > 0.0f) {
        const float gain = peak / maxAbs;
        for (float& s : buf) s *= gain;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(buf));
}

} // namespace Vexo::Synth
