/*
 * Implements MT19937: SeedMT fills 624 words, Reload twists them before the first draw and again
 * whenever they are used up, and RandomInt tempers one word per call. Equal seeds give equal
 * sequences.
 */
#include "core/RandomMT.h"

#include <cstdlib>

namespace Vexo {

RandomMT::RandomMT() { SeedMT(DEFAULT_SEED); }

RandomMT::RandomMT(uint64_t seed) : seedValue_(seed) { SeedMT(seed); }

void RandomMT::SeedMT(uint64_t seed) {
    // Bit 0 makes every word odd, as odd times 69069 stays odd; seeds 4356 and 4357 therefore
    // start the same sequence.
    uint32_t x = static_cast<uint32_t>(seed) | 1u;
    for (int i = 0; i < N; ++i) {
        x *= 69069u; // modulo 2^32 by unsigned wrap-around
        state_[i] = x;
    }
    next_ = 0;
    fresh_ = true;
}

void RandomMT::Reload() {
    constexpr uint32_t upper = 0x80000000u, lower = 0x7FFFFFFFu;
    for (int i = 0; i < N; ++i) {
        const uint32_t y = (state_[i] & upper) | (state_[(i + 1) % N] & lower);
        state_[i] = state_[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? K : 0u);
    }
    next_ = 0;
    fresh_ = false;
}

uint32_t RandomMT::RandomInt() {
    if (fresh_ || next_ >= N) Reload();
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int RandomMT::RandomRange(int lo, int hi) {
    // 64-bit so that the widest int range neither overflows nor divides by zero.
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    if (span <= 0) return lo;
    const int64_t v = static_cast<int32_t>(RandomInt());
    // The remainder of a negative word is not positive, so its absolute value is the offset: for
    // 0..9, -13 % 10 is -3 and the result is 3.
    return static_cast<int>(lo + std::llabs(v % span));
}

} // namespace Vexo
