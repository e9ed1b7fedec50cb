// The solver's per-pixel and per-tile work on a block of whole rows, with AVX2 and
// FMA. Every block's left edge and width are multiples of 8. The parallel regions
// (tone_solver_regions.h, tone_solver_tile_step.h) divide a rectangle into such
// blocks; these functions never look beyond the block they are given.
//
// Compiled for AVX2 and FMA: call them only after the processor check has
// answered yes.
#pragma once

#include <cstdint>

#include "engine/tone_solver_planes.h"
#include "geometry/rect.h"

// The line value of a pixel no line touched (kNoLine of the engine, whose header
// is kept out of these kernels).
constexpr float kKernelNoLine = -32768.0f;

// x = h.
void ToFloatBlock(const TonePlanes& p, const IntRect& block);
// x = clamp(x, 0, 255) in place (a NaN becomes 0); r = x - h.
void ResidualBlock(const TonePlanes& p, const IntRect& block);
// x clamped as above; r = x - (h + c) where a line value exists, else 0.
void ResidualCompensatedBlock(const TonePlanes& p, const IntRect& block);
// Where a line value exists: when `compensate`, first c = c - 0.75 r (in double);
// then r = r + k (s - o) (in double, with one fused multiply-add), and r = 0 when
// it would push a pixel held at 0 below 0 or one held at 255 above 255. Where no
// line value exists: r = 0.
void GradientBlock(const TonePlanes& p, const IntRect& block, float stepFactor, bool compensate);
// A run of `tiles` neighbouring tiles of one tile row: rows top .. bottom - 1, tile
// k spanning columns edges[k] .. edges[k + 1] - 1 (multiples of 8). The rows are
// swept once, in memory order, for all tiles of the run.
struct TileRun {
    int32_t top;
    int32_t bottom;
    int32_t tiles;
    const int32_t* edges;  // tiles + 1 entries
};

// Each tile's sums of r x r and r x Ap in 8 float lanes with fused multiply-add,
// row by row: lane j takes the columns whose index in the tile is j modulo 8.
// Tile k's lanes go to rr[8k .. 8k + 7] and rAp[8k .. 8k + 7].
void TileRunLaneSums(const TonePlanes& p, const TileRun& run, float* rr, float* rAp);
// x = fma(alpha[k], r, x) over each tile k whose step[k] is set.
void TileRunDescend(const TonePlanes& p, const TileRun& run, const float* alpha, const uint8_t* step);
// TileRunDescend, then over the run's rows the residual of ResidualBlock, or of
// ResidualCompensatedBlock when `compensated`: each pixel's values as the two
// passes one after the other give them, x read and written once.
void TileRunDescendResidual(const TonePlanes& p, const TileRun& run, const float* alpha, const uint8_t* step,
                            bool compensated);

// h = the solved level of x (as HalftoneLevel of tone_solver_regions.h) where a
// line value exists, over a block whose width is a multiple of 8 (its left edge
// any column).
void StoreLevelVectors(const TonePlanes& p, const IntRect& block);
