// The tile-by-tile descent step: the tiling, the step size and the region that
// deals tiles to threads.
#include "engine/tone_solver_tile_step.h"

#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/tone_solver_kernels.h"

TileGrid MakeTileGrid(const IntRect& rect, int32_t side) {
    assert(side >= 8 && side % 8 == 0);
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    return {rect, side, std::max(1, width / side), std::max(1, height / side)};
}

IntRect TileRect(const TileGrid& grid, int32_t t) {
    assert(t >= 0 && t < grid.columns * grid.rows);
    const int32_t column = t % grid.columns, row = t / grid.columns;
    const int32_t left = grid.rect.left + column * grid.side, top = grid.rect.top + row * grid.side;
    const int32_t right = column == grid.columns - 1 ? grid.rect.right : left + grid.side;
    const int32_t bottom = row == grid.rows - 1 ? grid.rect.bottom : top + grid.side;
    return {left, top, right, bottom};
}

bool TileStepSize(double e, double f, float& alpha) {
    if (e == 0.0 || !(f > 0.0)) return false;
    alpha = static_cast<float>(-e / f);
    return std::isfinite(alpha);
}

double SumLanes(const float lanes[8]) {
    double sum = 0.0;
    for (int j = 0; j < 8; ++j) sum += lanes[j];
    return sum;
}

namespace {

// Tiles whose sums one sweep down the rows gathers.
constexpr int32_t kTilesPerSweep = 64;

}  // namespace

void StepTileRun(const TonePlanes& p, const TileGrid& grid, int32_t row, int32_t first, int32_t last,
                 ResidualAfterStep then) {
    for (; first < last; first += kTilesPerSweep) {
        const int32_t tiles = std::min(kTilesPerSweep, last - first);
        int32_t edges[kTilesPerSweep + 1];
        IntRect tile = {};
        for (int32_t k = 0; k < tiles; ++k) {
            tile = TileRect(grid, row * grid.columns + first + k);
            edges[k] = tile.left;
        }
        edges[tiles] = tile.right;
        const TileRun run{tile.top, tile.bottom, tiles, edges};

        float rr[8 * kTilesPerSweep], rAp[8 * kTilesPerSweep], alpha[kTilesPerSweep];
        uint8_t step[kTilesPerSweep];
        TileRunLaneSums(p, run, rr, rAp);
        for (int32_t k = 0; k < tiles; ++k) {
            alpha[k] = 0.0f;
            step[k] = TileStepSize(SumLanes(rr + 8 * k), SumLanes(rAp + 8 * k), alpha[k]) ? 1 : 0;
        }
        if (then == ResidualAfterStep::kNone)
            TileRunDescend(p, run, alpha, step);
        else
            TileRunDescendResidual(p, run, alpha, step, then == ResidualAfterStep::kCompensated);
    }
}

void ParallelTileDescentStep(const TonePlanes& p, const IntRect& rect, int32_t tileSide) {
    if (IntRect::IsEmpty(rect)) return;
    const TileGrid grid = MakeTileGrid(rect, tileSide);
#pragma omp parallel default(none) shared(p, grid)
    {
        // Work goes out in runs of neighbouring tiles of one tile row, so that a
        // thread reads the planes row after row; rows are cut into enough runs for
        // two per thread. A tile's step depends on its own sums alone, so how the
        // tiles are grouped and dealt does not change the result.
        const int32_t count = omp_get_num_threads();
        const int32_t runsPerRow = std::min(grid.columns, std::max(1, (2 * count + grid.rows - 1) / grid.rows));
        const int32_t tilesPerRun = (grid.columns + runsPerRow - 1) / runsPerRow;
        const int32_t units = grid.rows * runsPerRow;
        for (int32_t u = omp_get_thread_num(); u < units; u += count) {
            const int32_t first = (u % runsPerRow) * tilesPerRun;
            StepTileRun(p, grid, u / runsPerRow, first, std::min(grid.columns, first + tilesPerRun));
        }
    }
}
