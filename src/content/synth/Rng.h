#pragma once
#include <cstdint>

namespace Vexo::Synth {

// xorshift32 with a fixed seed per sound: every clip comes out the same on every run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t state;
};

} // namespace Vexo::Synth
