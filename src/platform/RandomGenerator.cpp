/*
 * Spreads a 32-bit seed over four state words and steps them to give uniform integers and floats.
 * Every draw goes through NextUInt and advances that state, so the order of calls decides the
 * sequence. The static functions forward to the engine's one generator, so their callers share a
 * sequence.
 */
#include "platform/RandomGenerator.h"

#include "platform/Engine.h"

namespace Vexo {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
} // namespace

void RandomGenerator::InitState(uint32_t seed) {
    uint64_t sm = seed;
    for (auto& word : s_) word = SplitMix(sm);
    // An all-zero state would stay zero for ever, since the steps only xor, shift and rotate.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // Widening first keeps the span right even from INT_MIN to INT_MAX.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 6 the limit is 4294967292: the four highest draws are thrown away.
    do r = NextUInt();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the largest draw reach 1.
float RandomGenerator::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) { return Engine::Instance().random().Range(min, max); }
float Random::Range(float min, float max) { return Engine::Instance().random().Range(min, max); }
float Random::value() { return Engine::Instance().random().Value(); }
void Random::InitState(uint32_t seed) { Engine::Instance().random().InitState(seed); }

} // namespace Vexo
