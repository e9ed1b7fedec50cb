// The stipple effect's random numbers: a 32-bit linear congruential generator
// (state x 214013 + 2531011, values of 15 bits from the state's upper half),
// written out here so that every platform and runtime gives the same dots.
#pragma once

#include <cstdint>

class StippleRandom {
public:
    explicit StippleRandom(uint32_t seed = 0) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    // The next value, 0 .. 0x7FFF.
    int32_t Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int32_t>((m_state >> 16) & 0x7FFF);
    }
    uint32_t State() const { return m_state; }

private:
    uint32_t m_state;
};

// The seed every stipple update starts from, so that unchanged art gives the
// same dots.
constexpr uint32_t kStippleSeed = 0x12345;
