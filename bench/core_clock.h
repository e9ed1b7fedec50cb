// The clock a core runs at while a benchmark runs, measured rather than read
// from the system (which gives the nominal one): a chain of dependent integer
// additions, one a cycle, timed on the calling thread. Used to count cycles
// per pixel against what the processor could issue in them.
#pragma once

#include <chrono>
#include <cstdint>

namespace bench_support {

// Cycles per second of the calling thread's core, over about `seconds`.
// 0 where the chain cannot be written.
inline double CoreCyclesPerSecond(double seconds = 0.05) {
#if !defined(__x86_64__)
    return seconds * 0;
#else
    constexpr int64_t kChainPerTurn = 8;
    int64_t turns = 1 << 16, x = 0;
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        // Eight additions a turn, each waiting for the one before: eight cycles.
        for (int64_t i = 0; i < turns; ++i)
            __asm__ volatile(
                "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
                "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
                : "+r"(x));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (took >= seconds) return static_cast<double>(turns * kChainPerTurn) / took;
        turns *= 2;
    }
#endif
}

}  // namespace bench_support
