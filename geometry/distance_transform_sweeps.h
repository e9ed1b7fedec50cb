// The row passes and the two sweeps of the distance transform, shared by its
// serial and parallel entry points. The rectangle is not empty and lies inside
// the grid.
#pragma once

#include <cstdint>

#include "geometry/distance_transform.h"

namespace distance_sweeps {

// The passes of one row over columns left..right - 1: left to right, each cell
// takes the offer of its left neighbour (when x > left), then that of the row
// `across` (above in the forward sweep, acrossStepY -1; below in the backward
// one, +1), when there is one; then right to left, the offer of its right
// neighbour.
void RowPasses(DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t left, int32_t right);

// Rows top to bottom, each taking offsets from its left, from above and from its
// right.
void Forward(DistanceCell* grid, const IntRect& rect, int32_t stride);
// Rows bottom to top, each taking offsets from its left, from below and from its
// right.
void Backward(DistanceCell* grid, const IntRect& rect, int32_t stride);

}  // namespace distance_sweeps
