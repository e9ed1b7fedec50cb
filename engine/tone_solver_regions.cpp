// The per-pixel parallel regions of the solver: each thread takes one contiguous
// chunk of the rectangle's rows.
#include "engine/tone_solver_regions.h"

#include <omp.h>

#include <algorithm>
#include <cassert>

#include "engine/halftone_engine.h"
#include "engine/tone_solver_kernels.h"

// The kernels test line values against kKernelNoLine, so it must equal the engine's kNoLine for
// both to treat the same pixels as untouched by a line.
static_assert(kKernelNoLine == kNoLine);

namespace {

// Used only in asserts, so it is unused when asserts compile away.
[[maybe_unused]] bool IsVectorBlock(const IntRect& rect) {
    return rect.left % 8 == 0 && (rect.right - rect.left) % 8 == 0;
}

// Runs `work` on this thread's chunk of the rectangle's rows, as a block.
template <typename Work>
void ForEachRowChunk(const IntRect& rect, Work work) {
    // An empty rectangle returns before any thread team is started.
    if (IntRect::IsEmpty(rect)) return;
#pragma omp parallel default(none) shared(rect, work)
    {
        // Each thread works out its own chunk from the row count and its index, so no queue or
        // shared counter is needed.
        const RowChunk chunk =
            ThreadRowChunk(rect.bottom - rect.top, omp_get_thread_num(), omp_get_num_threads());
        // With more threads than rows, the later threads get an empty chunk and skip the work.
        if (chunk.begin < chunk.end)
            work(IntRect{rect.left, rect.top + chunk.begin, rect.right, rect.top + chunk.end});
    }
}

}  // namespace

RowChunk ThreadRowChunk(int32_t rows, int32_t thread, int32_t threads) {
    assert(rows >= 0 && threads >= 1 && thread >= 0 && thread < threads);
    // Ceiling division, in 64 bits so that rows + threads - 1 cannot overflow. For 10 rows and 4
    // threads the chunk is 3, and thread 3 gets begin 9, end 10; for 2 rows and 4 threads, thread
    // 3 gets begin = end = 2.
    const int64_t chunk = (int64_t{rows} + threads - 1) / threads;
    const int64_t begin = std::min<int64_t>(chunk * thread, rows);
    const int64_t end = std::min<int64_t>(begin + chunk, rows);
    return {static_cast<int32_t>(begin), static_cast<int32_t>(end)};
}

void ParallelToFloat(const TonePlanes& p, const IntRect& rect) {
    assert(IsVectorBlock(rect));
    ForEachRowChunk(rect, [&p](const IntRect& block) { ToFloatBlock(p, block); });
}

void ParallelResidual(const TonePlanes& p, const IntRect& rect) {
    assert(IsVectorBlock(rect));
    ForEachRowChunk(rect, [&p](const IntRect& block) { ResidualBlock(p, block); });
}

void ParallelResidualCompensated(const TonePlanes& p, const IntRect& rect) {
    assert(IsVectorBlock(rect));
    ForEachRowChunk(rect, [&p](const IntRect& block) { ResidualCompensatedBlock(p, block); });
}

void ParallelGradient(const TonePlanes& p, const IntRect& rect, float stepFactor) {
    assert(IsVectorBlock(rect));
    ForEachRowChunk(rect, [&p, stepFactor](const IntRect& block) { GradientBlock(p, block, stepFactor, false); });
}

void ParallelGradientCompensate(const TonePlanes& p, const IntRect& rect, float stepFactor) {
    assert(IsVectorBlock(rect));
    ForEachRowChunk(rect, [&p, stepFactor](const IntRect& block) { GradientBlock(p, block, stepFactor, true); });
}

int16_t HalftoneLevel(float x) {
    // The 255 test comes first, and !(x > 0) also catches NaN, which fails every comparison.
    if (x >= 255.0f) return 255;
    if (!(x > 0.0f)) return 0;
    // x + 0.5 is exact in double, so the truncation rounds half up.
    return static_cast<int16_t>(static_cast<int32_t>(static_cast<double>(x) + 0.5) & 0xFF);
}

void StoreHalftoneBlock(const TonePlanes& p, const IntRect& block) {
    if (IntRect::IsEmpty(block)) return;
    // Whole vectors of 8 from the left edge, the columns left over one by one.
    const int32_t vectorRight = block.left + (block.right - block.left) / 8 * 8;
    // For left 5 and right 30 the width is 25, so vectorRight is 29 and only column 29 goes to the
    // loop below.
    StoreLevelVectors(p, {block.left, block.top, vectorRight, block.bottom});
    for (int32_t y = block.top; y < block.bottom; ++y)
        for (int32_t x = vectorRight; x < block.right; ++x) {
            const int64_t i = int64_t{y} * p.stride + x;
            // Pixels with no line value keep their h.
            if (p.s[i] != kNoLine) p.h[i] = HalftoneLevel(p.x[i]);
        }
}

// No block assert here, because StoreHalftoneBlock takes any left edge and width.
void ParallelStoreHalftone(const TonePlanes& p, const IntRect& rect) {
    ForEachRowChunk(rect, [&p](const IntRect& block) { StoreHalftoneBlock(p, block); });
}
