// The solver's per-pixel parallel regions. Each runs over a rectangle whose rows
// are cut into contiguous chunks of ceil(H / m) rows for its m threads, thread n
// taking the n-th chunk; every pixel is computed from the same pixel of the
// planes, so the division never changes the result. Left edge and width of the
// solver rectangle are multiples of 8 (the AVX2 kernels of
// tone_solver_kernels.h do the work); the store takes any rectangle.
#pragma once

#include <cstdint>

#include "engine/tone_solver_planes.h"
#include "geometry/rect.h"

// Rows [begin, end) of `rows` rows that thread `thread` of `threads` takes.
struct RowChunk {
    int32_t begin;
    int32_t end;
};
RowChunk ThreadRowChunk(int32_t rows, int32_t thread, int32_t threads);

// x = h.
void ParallelToFloat(const TonePlanes& p, const IntRect& rect);
// x = clamp(x, 0, 255); r = x - h.
void ParallelResidual(const TonePlanes& p, const IntRect& rect);
// x = clamp(x, 0, 255); r = x - (h + c) where a line value exists, else 0.
void ParallelResidualCompensated(const TonePlanes& p, const IntRect& rect);
// r = r + k (s - o) where a line value exists, dropped where it would push a
// clamped pixel further out; r = 0 where none exists.
void ParallelGradient(const TonePlanes& p, const IntRect& rect, float stepFactor);
// As ParallelGradient, after c = c - 0.75 r where a line value exists.
void ParallelGradientCompensate(const TonePlanes& p, const IntRect& rect, float stepFactor);

// The solved level of a pixel with a line value: 255 from x = 255 up, 0 from
// x = 0 down (and for a NaN), otherwise x rounded half up.
int16_t HalftoneLevel(float x);
// h = HalftoneLevel(x) over `rect` where a line value exists; other pixels keep h.
// The block form takes any rectangle and runs on the calling thread.
void StoreHalftoneBlock(const TonePlanes& p, const IntRect& block);
void ParallelStoreHalftone(const TonePlanes& p, const IntRect& rect);
