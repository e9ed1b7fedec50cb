// The two sweeps of the distance transform, shared by its serial and parallel
// entry points. The rectangle is not empty and lies inside the grid.
#pragma once

#include <cstdint>

#include "geometry/distance_transform.h"

namespace distance_sweeps {

// Rows top to bottom, each taking offsets from its left, from above and from its
// right.
void Forward(DistanceCell* grid, const IntRect& rect, int32_t stride);
// Rows bottom to top, each taking offsets from its left, from below and from its
// right.
void Backward(DistanceCell* grid, const IntRect& rect, int32_t stride);

}  // namespace distance_sweeps
