// The stencil clean-up after a render: a line's outer fringe is dropped where it
// lies within half a line interval of a pixel no line touched, so that fringes do
// not darken the gaps between lines.
#include <omp.h>

#include <algorithm>
#include <cassert>

#include "engine/halftone_engine.h"
#include "engine/work_threads.h"
#include "geometry/distance_transform.h"

namespace {

bool IsFringe(float value) { return value < 0.0f || value > 256.0f; }

}  // namespace

void HalftoneEngine::CleanStencil(float* plane, const IntRect& rect) {
    const IntRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_width),
                    std::min(rect.bottom, m_height)};
    if (IntRect::IsEmpty(r)) return;
    assert(plane && m_x && m_flow && plane != m_x);
    DistanceCell* cells = reinterpret_cast<DistanceCell*>(m_x);
    int16_t* flow = m_flow;
    const int32_t rows = r.bottom - r.top;
    const int32_t threads = ChooseWorkThreads(int64_t{r.right - r.left} * rows, rows);

    // Line-free pixels are the seeds. Each row is its own work.
    int64_t seeds = 0;
#pragma omp parallel for num_threads(threads) schedule(static) default(none) shared(r, plane, cells) \
    reduction(+ : seeds)
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const int64_t row = PixelIndex(0, y);
        for (int32_t x = r.left; x < r.right; ++x) {
            const bool seed = plane[row + x] == kNoLine;
            cells[row + x] = seed ? kDistanceSeed : kDistanceFar;
            seeds += seed;
        }
    }
    // Without a line-free pixel every cell would stay far: nothing is dropped.
    if (seeds == 0) return;

    DistanceTransformParallel(cells, r, m_stride);

    // Fringe values near a seed go; each row is its own work again.
    const double reach = m_halfIntervalPx * m_halfIntervalPx;
#pragma omp parallel for num_threads(threads) schedule(static) default(none) shared(r, plane, cells, flow, reach)
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const int64_t row = PixelIndex(0, y);
        for (int32_t x = r.left; x < r.right; ++x) {
            const int64_t k = row + x;
            const DistanceCell cell = cells[k];
            if (cell == kDistanceSeed || cell == kDistanceFar || !IsFringe(plane[k])) continue;
            const double dx = DistanceCellDx(cell), dy = DistanceCellDy(cell);
            if (dx * dx + dy * dy < reach) {
                plane[k] = kNoLine;
                flow[k] = 0;
            }
        }
    }
}
