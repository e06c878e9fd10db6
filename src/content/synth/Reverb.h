/*
 * Turns a dry sample into its room sound. The input feeds eight parallel combs, whose sum passes
 * through four all-passes in turn. Process returns only the wet part, so the caller mixes it with
 * the dry signal.
 */
#pragma once
#include <array>
#include <cstddef>
#include "content/synth/Signal.h"

namespace Vexo::Synth {

// Mono Freeverb-style room: eight damped combs into four all-passes, all in one block of memory.
class Reverb {
public:
    Reverb(float room, float damp) : feedback(room), damping(damp) {
        int offset = 0;
        for (std::size_t i = 0; i < kLengths.size(); ++i) {
            // Lines lie end to end: the first covers 0 to 1115, the second starts at 1116. Offsets
            // are stored rather than pointers, so a copied Reverb uses its own memory.
            lines[i] = {offset, offset, offset + kLengths[i], 0.0f};
            offset += kLengths[i];
        }
        memory.assign(static_cast<std::size_t>(offset), 0.0f);
    }
    float Process(float in) {
        float* m = memory.data();
        const float x = in * 0.015f;
        float out = 0.0f;
        for (std::size_t c = 0; c < kCombs; ++c) {
            Line& l = lines[c];
            const float y = m[l.pos];
            // Low-passes the repeat, so highs fade sooner. Feedback must stay below 1 for the tail
            // to die.
            l.store = Flush(y * (1.0f - damping) + l.store * damping);
            m[l.pos] = x + l.store * feedback;
            if (++l.pos == l.end) l.pos = l.begin;
            out += y;
        }
        for (std::size_t a = kCombs; a < lines.size(); ++a) {
            Line& l = lines[a];
            const float b = m[l.pos];
            m[l.pos] = Flush(out + b * 0.5f);
            out = b - out;
            if (++l.pos == l.end) l.pos = l.begin;
        }
        return out;
    }

private:
    static constexpr std::size_t kCombs = 8;
    static constexpr std::array<int, 12> kLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617, 556, 441, 341, 225};
    struct Line {
        int begin, pos, end;
        float store;
    };
    float feedback, damping;
    std::array<Line, 12> lines{};
    Buffer memory;
};

} // namespace Vexo::Synth
