#pragma once
#include <cstdint>

namespace Vexo {

// The 32-bit Mersenne Twister (MT19937), seeded with the 69069 linear-congruential fill. Only its
// range contract matters to the game; the word sequence is the generator's own.
class RandomMT final {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t K = 0x9908B0DFu; // 2567483615, the twist matrix
    static constexpr uint64_t DEFAULT_SEED = 4357;

    RandomMT(); // DEFAULT_SEED; seedValue() reads 0
    explicit RandomMT(uint64_t seed);

    // Restarts the sequence: the low 32 bits of the seed with bit 0 set fill the state.
    void SeedMT(uint64_t seed);
    // The next 32-bit output.
    uint32_t RandomInt();
    // lo..hi, both inclusive. A range that holds nothing (hi < lo) gives lo.
    int RandomRange(int lo, int hi);

    uint64_t seedValue() const { return seedValue_; }

private:
    void Reload();

    uint32_t state_[N + 1] = {};
    int next_ = 0;
    bool fresh_ = true; // the state still needs its first twist
    uint64_t seedValue_ = 0;
};

} // namespace Vexo
