// The two sweeps of the distance transform, shared by its serial and parallel
// entry points. The rectangle is not empty and lies inside the grid.
#pragma once

#include <cstdint>

#include "geometry/distance_transform.h"
#include "geometry/distance_transform_rows.h"

namespace distance_sweeps {

// The forward sweep a row at a time, for callers that learn the seeds row by
// row: Sweep(top), Sweep(top + 1), ... gives the cells of Forward. A row whose
// cells and the cells of every row above it are all far stays far, so the rows
// before the first one holding a seed may be left out.
class ForwardRows {
public:
    ForwardRows(DistanceCell* grid, const IntRect& rect, int32_t stride);
    // Row y takes offsets from its left, from above and from its right.
    void Sweep(int32_t y);

private:
    DistanceCell* m_grid;
    IntRect m_rect;
    int32_t m_stride;
    bool m_avx2;
    distance_rows::Figures m_figures;
};

// Rows top to bottom, each taking offsets from its left, from above and from its
// right.
void Forward(DistanceCell* grid, const IntRect& rect, int32_t stride);
// Rows bottom to top, each taking offsets from its left, from below and from its
// right.
void Backward(DistanceCell* grid, const IntRect& rect, int32_t stride);

}  // namespace distance_sweeps
