// The stripe pattern of a streamline art: the cells' plane waves rendered into
// a fine image (8 pixels a cell), and the search for the crest of the pattern
// across the lines near a point.
#pragma once

#include <cstdint>

#include "effects/streamline_cells.h"
#include "geometry/vec2.h"

// Fine pixels per cell.
inline constexpr int32_t kStripeScale = 8;

// image (m x o floats, row-major) = the sum over the cells of their plane
// waves, each under a Gaussian window of 33 x 33 pixels. Each pixel adds the
// cells in the same order however many threads render, so the image does not
// depend on the thread count (threads < 1 counts as 1).
void RenderStripeField(float* image, int32_t m, int32_t o, const StreamlineCell* cells, int32_t h, int32_t l,
                       int32_t threads);

// The fine rows [y0, y1] of that image, alone: each pixel the same as in the
// whole image, however the rows are split.
void RenderStripeRows(float* image, int32_t m, int32_t y0, int32_t y1, const StreamlineCell* cells, int32_t h,
                      int32_t l);

// The bands of rows the image is rendered in for a number of threads: each
// band whole cell rows, several bands a thread so that threads that finish
// early take more.
int32_t StripeBandRows(int32_t o, int32_t threads);

// Moves p across the lines (along the wave vector of the cell nearest p at
// entry) to a crest of the pattern (sign +1) or a trough (sign -1), by Newton
// steps over the 5 x 5 cells around p as it was at entry. value gets the
// pattern at the last point evaluated. Answers the steps taken.
int32_t FindCrest(const StreamlineCell* cells, int32_t h, int32_t l, int32_t sign, Vec2& p, double& value);

// The index of the cell nearest the cell coordinates, held inside the grid.
int64_t NearestCell(int32_t h, int32_t l, const Vec2& p);
