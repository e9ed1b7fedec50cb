// The two sweeps of the distance transform, shared by its serial and parallel
// entry points. The rectangle is not empty and lies inside the grid.
#pragma once

#include <cstdint>

#include "geometry/distance_transform.h"
#include "geometry/distance_transform_rows.h"

namespace distance_sweeps {

// A sweep a row at a time, for callers that learn the seeds row by row. The
// forward sweep (acrossStepY -1) takes each row's offers from the row above:
// Sweep(top), Sweep(top + 1), ... gives the cells of Forward; the backward sweep
// (+1) from the row below, bottom row first, gives those of Backward. A row
// whose cells and the cells of every row before it are all far stays far, so the
// rows before the first one holding a seed may be left out.
class RowSweep {
public:
    RowSweep(DistanceCell* grid, const IntRect& rect, int32_t stride, int acrossStepY);
    // Row y takes offsets from its left, from the row across and from its right.
    void Sweep(int32_t y);

private:
    DistanceCell* m_grid;
    IntRect m_rect;
    int32_t m_stride;
    int m_acrossStepY;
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
