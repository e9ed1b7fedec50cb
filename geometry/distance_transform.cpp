#include "geometry/distance_transform.h"

#include <cassert>
#include <cstddef>

#include "geometry/distance_transform_sweeps.h"

namespace {

// A candidate whose stepped component reaches this came from a far cell or from
// next to one: it carries no offset.
constexpr int16_t kCandidateLimit = 32700;

int64_t SquaredLength(int32_t dx, int32_t dy) {
    return int64_t{dx} * dx + int64_t{dy} * dy;
}

// The neighbour's offset moved one step toward `cell` (stepX or stepY is -1 or +1,
// in 16-bit wrapping arithmetic) replaces the cell's own when it is strictly
// shorter. Seeds never change.
inline void TakeCandidate(DistanceCell& cell, DistanceCell neighbour, int stepX, int stepY) {
    if (cell == kDistanceSeed) return;
    int16_t dx = DistanceCellDx(neighbour);
    int16_t dy = DistanceCellDy(neighbour);
    if (stepX != 0) {
        dx = static_cast<int16_t>(static_cast<uint16_t>(dx + stepX));
        if (dx >= kCandidateLimit) return;
    } else {
        dy = static_cast<int16_t>(static_cast<uint16_t>(dy + stepY));
        if (dy >= kCandidateLimit) return;
    }
    if (SquaredLength(dx, dy) < SquaredLength(DistanceCellDx(cell), DistanceCellDy(cell)))
        cell = MakeDistanceCell(dx, dy);
}

}  // namespace

namespace distance_sweeps {

void RowPasses(DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t left, int32_t right) {
    for (int32_t x = left; x < right; ++x) {
        if (x > left) TakeCandidate(row[x], row[x - 1], -1, 0);
        if (across) TakeCandidate(row[x], across[x], 0, acrossStepY);
    }
    for (int32_t x = right - 2; x >= left; --x) TakeCandidate(row[x], row[x + 1], +1, 0);
}

namespace {

DistanceCell* Row(DistanceCell* grid, int32_t y, int32_t stride) {
    return grid + static_cast<ptrdiff_t>(y) * stride;
}

}  // namespace

void Forward(DistanceCell* grid, const IntRect& r, int32_t stride) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const DistanceCell* above = y > r.top ? Row(grid, y - 1, stride) : nullptr;
        RowPasses(Row(grid, y, stride), above, -1, r.left, r.right);
    }
}

void Backward(DistanceCell* grid, const IntRect& r, int32_t stride) {
    for (int32_t y = r.bottom - 1; y >= r.top; --y) {
        const DistanceCell* below = y < r.bottom - 1 ? Row(grid, y + 1, stride) : nullptr;
        RowPasses(Row(grid, y, stride), below, +1, r.left, r.right);
    }
}

}  // namespace distance_sweeps

void DistanceTransform(DistanceCell* grid, const IntRect& rect, int32_t stride) {
    if (IntRect::IsEmpty(rect)) return;
    assert(grid && rect.left >= 0 && rect.top >= 0 && rect.right <= stride);
    distance_sweeps::Forward(grid, rect, stride);
    distance_sweeps::Backward(grid, rect, stride);
}
