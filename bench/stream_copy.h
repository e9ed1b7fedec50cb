// The memory-bandwidth yardstick of the solver benchmarks: a STREAM-style copy
// that moves as many bytes as the solver's passes stream, plane to plane
// around a ring of planes, with the caller's thread count.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench_support {

// Copies `floats` floats in all, at most `planePixels` at a time, each pass
// from one plane of the ring to the next, in one parallel region. Every thread
// copies the same share of the plane's elements on every pass, so what it reads
// on a pass is what it wrote on the one before: no thread waits for another
// between passes, and a thread the system holds back delays only its own share.
inline void CopyAroundRing(const std::vector<float*>& planes, int64_t planePixels, int64_t floats) {
    const size_t ring = planes.size();
#pragma omp parallel default(none) shared(planes, planePixels, floats, ring)
    {
        const int64_t threads = omp_get_num_threads(), thread = omp_get_thread_num();
        // Shares of whole 64-byte lines, so that no two threads write one line.
        const int64_t lines = (planePixels + 15) / 16;
        const int64_t begin = std::min(planePixels, lines * thread / threads * 16);
        const int64_t end = std::min(planePixels, lines * (thread + 1) / threads * 16);
        int64_t left = floats;
        for (size_t step = 0; left > 0; ++step) {
            const int64_t count = std::min(left, planePixels);
            const float* src = planes[step % ring];
            float* dst = planes[(step + 1) % ring];
            const int64_t stop = std::min(end, count);
#pragma omp simd
            for (int64_t i = begin; i < stop; ++i) dst[i] = src[i];
            left -= count;
        }
    }
}

}  // namespace bench_support
