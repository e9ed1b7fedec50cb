// The host's one random sequence (AI Random Suite): a SplitMix64 generator whose
// 64-bit state is set from a 32-bit seed. The same seed gives the same values
// on every run and every machine; only a new seed restarts the sequence.
#pragma once

#include <cstdint>

namespace host {

class RandomSequence {
public:
    // Restarts the sequence; seed 0 is the sequence a new host starts with.
    void Seed(int32_t seed) { state_ = kSeedMix ^ static_cast<uint32_t>(seed); }

    // The next value, in [0, 1): the top 53 bits of the next SplitMix64 output.
    double Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    // Keeps seed 0 away from the all-zero state and spreads small seeds.
    static constexpr uint64_t kSeedMix = 0x5851F42D4C957F2Dull;
    uint64_t state_ = kSeedMix;
};

}  // namespace host
