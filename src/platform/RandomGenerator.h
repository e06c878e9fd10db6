#pragma once
#include <cstdint>

namespace Vexo {

// The engine's uniform generator (xoshiro128**): the same sequence for the same seed on every platform.
class RandomGenerator final {
public:
    explicit RandomGenerator(uint32_t seed = 1) { InitState(seed); }

    void InitState(uint32_t seed);
    uint32_t NextUInt();
    // min inclusive, max exclusive; returns min when max <= min.
    int Range(int min, int max);
    // Both ends inclusive.
    float Range(float min, float max);
    // 0..1 inclusive.
    float Value();

private:
    uint32_t s_[4] = {};
};

// The engine's generator, as the game writes it.
class Random final {
public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static void InitState(uint32_t seed);
};

} // namespace Vexo
