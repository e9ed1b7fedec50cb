// The stencil clean-up after a render: a line's outer fringe is dropped where it
// lies within half a line interval of a pixel no line touched, so that fringes do
// not darken the gaps between lines.
#include <algorithm>
#include <cassert>

#include "engine/halftone_engine.h"
#include "geometry/distance_transform.h"

namespace {

bool IsFringe(float value) { return value < 0.0f || value > 256.0f; }

}  // namespace

void HalftoneEngine::CleanStencil(float* plane, const IntRect& rect) {
    const IntRect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, m_width),
                    std::min(rect.bottom, m_height)};
    if (IntRect::IsEmpty(r)) return;
    assert(plane && m_x && m_flow && plane != m_x);

    // Line-free pixels are the seeds.
    DistanceCell* cells = reinterpret_cast<DistanceCell*>(m_x);
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            const int64_t k = PixelIndex(x, y);
            cells[k] = plane[k] == kNoLine ? kDistanceSeed : kDistanceFar;
        }

    DistanceTransformParallel(cells, r, m_stride);

    const double reach = m_halfIntervalPx * m_halfIntervalPx;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            const int64_t k = PixelIndex(x, y);
            const DistanceCell cell = cells[k];
            if (cell == kDistanceSeed || cell == kDistanceFar || !IsFringe(plane[k])) continue;
            const double dx = DistanceCellDx(cell), dy = DistanceCellDy(cell);
            if (dx * dx + dy * dy < reach) {
                plane[k] = kNoLine;
                m_flow[k] = 0;
            }
        }
}
