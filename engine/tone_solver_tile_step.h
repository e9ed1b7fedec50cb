// The solver's descent step, taken tile by tile: each tile of the rectangle moves
// x along r by the step that minimises the blurred residual's quadratic model over
// that tile alone. A tile's step depends only on its own sums, so the result does
// not depend on how tiles are dealt to threads.
#pragma once

#include <cstdint>

#include "engine/tone_solver_planes.h"
#include "geometry/rect.h"

// A W x H rectangle cut into tiles of side T: max(1, W div T) columns and
// max(1, H div T) rows of tiles, the last column and row extending to the
// rectangle's edges.
struct TileGrid {
    IntRect rect;
    int32_t side;
    int32_t columns;
    int32_t rows;
};
TileGrid MakeTileGrid(const IntRect& rect, int32_t side);
// Tile t (0 <= t < columns x rows): tile row t div columns, tile column t mod columns.
IntRect TileRect(const TileGrid& grid, int32_t t);

// The step along r for a tile with E = sum of r^2 and F = sum of r Ap:
// alpha = -E / F. False (no step) when E is 0, and also when F <= 0 or the step is
// not a finite number: the model then has no minimum along r, and following the
// formula would step uphill or to infinity.
bool TileStepSize(double e, double f, float& alpha);

// Eight lane sums (of TileRunLaneSums) added in double, lane 0 first.
double SumLanes(const float lanes[8]);

// What follows a tile's steps over its pixels in the same sweep: nothing, or
// the next round's residual, plain or compensated (TileRunDescendResidual).
enum class ResidualAfterStep { kNone, kPlain, kCompensated };

// Tiles first .. last - 1 of tile row `row`: their sums in one sweep down the
// rows, their step sizes, then their steps in a second sweep, with `then` over
// the same pixels.
void StepTileRun(const TonePlanes& p, const TileGrid& grid, int32_t row, int32_t first, int32_t last,
                 ResidualAfterStep then = ResidualAfterStep::kNone);

// Over every tile of the rectangle: E and F from the tile's lane sums, then
// x = fma(alpha, r, x) when TileStepSize gives a step. The threads take runs of
// neighbouring tiles of one tile row in turn, reading the planes in row order.
void ParallelTileDescentStep(const TonePlanes& p, const IntRect& rect, int32_t tileSide);
