// A benchmark case's `avx512` argument: 1 runs the kernels the processor check
// chooses (the 16-float ones where the processor has AVX-512), 0 the 8-float
// ones even there, so that both are measured in one run, side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "shell/cpu_features.h"

namespace bench_support {

class ScopedVectorWidth {
public:
    explicit ScopedVectorWidth(int64_t avx512) {
        if (avx512 == 0) OverrideHasAvx512(0);
    }
    ~ScopedVectorWidth() { OverrideHasAvx512(-1); }
    ScopedVectorWidth(const ScopedVectorWidth&) = delete;
    ScopedVectorWidth& operator=(const ScopedVectorWidth&) = delete;
};

// The `avx512` argument's values: the processor's choice first, then without.
inline void VectorWidthArgs(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(0)->ArgName("avx512"); }

}  // namespace bench_support
