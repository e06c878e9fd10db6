/*
 * Cleans the samples once in the constructor, so the other methods can count on -1..1, and exports
 * them as WAV. SaveWav writes a 44-byte header and then the samples; its numbers go through PutU16
 * and PutU32, which emit the low byte first, as WAV requires, whatever the machine's byte order.
 */
#include "platform/AudioClip.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace Vexo {

AudioClip::AudioClip(std::string name_, std::vector<float> samples_, int sampleRate_)
    : name(std::move(name_)), samples(std::move(samples_)), sampleRate(sampleRate_ > 0 ? sampleRate_ : kSampleRate) {
    for (float& s : samples) {
        // std::clamp would pass a NaN through, so it has to be replaced first.
        if (std::isnan(s)) s = 0.0f;
        s = std::clamp(s, -1.0f, 1.0f);
    }
}

// The constructor ensures a positive rate, so the division is defined; 22050 samples at 44100 give
// 0.5.
float AudioClip::Duration() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

namespace {
void PutU32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(bytes, 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(bytes, 2);
}
} // namespace

bool AudioClip::SaveWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Warning("Cannot write sound file '" + path + "'; check that its folder exists and is writable.");
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and length: 44 - 8 = 36, plus the data.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);                                      // fmt chunk size
    PutU16(out, 1);                                       // PCM
    PutU16(out, 1);                                       // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2); // byte rate
    PutU16(out, 2);                                       // block align
    PutU16(out, 16);                                      // bits per sample
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 becomes 32767 and -1 becomes -32767.
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    // Pushes buffered bytes out now, so that a late write error shows in the check below.
    out.flush();
    if (!out) {
        Log::Warning("Writing sound file '" + path + "' failed part way; the disk may be full.");
        return false;
    }
    return true;
}

} // namespace Vexo
