// Vector distance transform: every cell of a rectangle learns the offset to a
// nearby seed (the nearest one in all but rare configurations) by propagating
// offsets through two sweeps of row passes, in 16-bit integer arithmetic.
#pragma once

#include <cstdint>

#include "geometry/rect.h"

// One cell: dx (int16) in the low half, dy (int16) in the high half, the offset
// in cells from the cell to its seed (x to the right, y downward with the row).
typedef uint32_t DistanceCell;

// A seed: offset (0, 0).
constexpr DistanceCell kDistanceSeed = 0;
// A cell no seed has reached: both components 32,767.
constexpr DistanceCell kDistanceFar = 0x7FFF7FFF;

constexpr DistanceCell MakeDistanceCell(int16_t dx, int16_t dy) {
    return static_cast<DistanceCell>(static_cast<uint16_t>(dx)) |
           (static_cast<DistanceCell>(static_cast<uint16_t>(dy)) << 16);
}
constexpr int16_t DistanceCellDx(DistanceCell cell) { return static_cast<int16_t>(cell & 0xFFFF); }
constexpr int16_t DistanceCellDy(DistanceCell cell) { return static_cast<int16_t>(cell >> 16); }

// Transforms the cells of `rect` in place: columns left..right - 1 of rows
// top..bottom - 1, cell (x, y) at grid[y * stride + x]. The caller fills the grid
// with kDistanceSeed at seeds and kDistanceFar elsewhere. Cells outside the
// rectangle are neither read nor written, so seeds outside it have no effect; an
// empty rectangle changes nothing. Without a seed every cell stays far.
void DistanceTransform(DistanceCell* grid, const IntRect& rect, int32_t stride);

// The same transform with the same result, for callers that use the OpenMP
// runtime: the rectangle is cut into bands of rows that share no work, and the
// bands run in parallel, with at most the caller's thread count.
void DistanceTransformParallel(DistanceCell* grid, const IntRect& rect, int32_t stride);
