#include "geometry/vec2.h"

#include <bit>
#include <cstdint>

float FastInvSqrt(float x) {
    // The estimate works on the bit pattern as a signed integer (arithmetic shift);
    // the subtraction is done unsigned so that it wraps instead of overflowing.
    const int32_t bits = std::bit_cast<int32_t>(x);
    const uint32_t estimate = 0x5F3759DFu - static_cast<uint32_t>(bits >> 1);
    const float y = std::bit_cast<float>(estimate);
    return y * (1.5f - 0.5f * x * y * y);
}
