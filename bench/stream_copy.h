// The memory-bandwidth yardstick of the solver benchmarks: a STREAM-style copy
// that moves as many bytes as the solver's passes stream, plane to plane
// around a ring of planes, one thread per processor.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench_support {

// Copies `floats` floats in all, at most `planePixels` at a time, each pass
// from one plane of the ring to the next.
inline void CopyAroundRing(const std::vector<float*>& planes, int64_t planePixels, int64_t floats) {
    const size_t ring = planes.size();
    for (size_t step = 0; floats > 0; ++step) {
        const int64_t count = std::min(floats, planePixels);
        const float* src = planes[step % ring];
        float* dst = planes[(step + 1) % ring];
#pragma omp parallel for schedule(static)
        for (int64_t i = 0; i < count; ++i) dst[i] = src[i];
        floats -= count;
    }
}

}  // namespace bench_support
