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

// A cell's offset with its squared length, carried along a row so that the
// next cell's candidate from it costs an addition, not a product.
struct Offset {
    int32_t dx, dy;
    int64_t length;  // squared
};

inline Offset OffsetOf(DistanceCell cell) {
    const int32_t dx = DistanceCellDx(cell), dy = DistanceCellDy(cell);
    return Offset{dx, dy, SquaredLength(dx, dy)};
}

// The candidate replaces the cell's offset when `take`, by selects rather than a
// branch: which way it goes follows the image and is hard to predict.
inline void TakeIf(bool take, Offset& cell, const Offset& candidate) {
    cell.dx = take ? candidate.dx : cell.dx;
    cell.dy = take ? candidate.dy : cell.dy;
    cell.length = take ? candidate.length : cell.length;
}

// The neighbour's offset moved one step toward the cell along the row (step -1
// or +1) replaces the cell's own when it is strictly shorter: a seed (length 0)
// never changes. An offset stepped to kCandidateLimit or beyond came from a far
// cell or from next to one and carries nothing (a far cell's step either way
// reaches it here; in the stored 16-bit form the step to the right wraps, to an
// offset longer than any cell's own).
inline void TakeAlongRow(Offset& cell, const Offset& neighbour, int32_t step) {
    const int32_t dx = neighbour.dx + step;
    // (dx + step)^2 = dx^2 + 2 step dx + 1, with |step| = 1.
    const int64_t length = neighbour.length + 2 * int64_t{step} * neighbour.dx + 1;
    TakeIf((length < cell.length) & (dx < kCandidateLimit), cell, Offset{dx, neighbour.dy, length});
}

// The same across rows: the neighbour's offset moved one step in y, with the
// 16-bit wrap of its stored form.
inline void TakeAcross(Offset& cell, DistanceCell neighbour, int stepY) {
    const int16_t dx = DistanceCellDx(neighbour);
    const int16_t dy = static_cast<int16_t>(static_cast<uint16_t>(DistanceCellDy(neighbour) + stepY));
    const int64_t length = SquaredLength(dx, dy);
    TakeIf((length < cell.length) & (dy < kCandidateLimit), cell, Offset{dx, dy, length});
}

inline DistanceCell CellOf(const Offset& o) {
    return MakeDistanceCell(static_cast<int16_t>(o.dx), static_cast<int16_t>(o.dy));
}

// Left to right: the left neighbour, then the row `across` (above in the forward
// sweep, below in the backward one) when there is one; then right to left: the
// right neighbour. The cell just finished is carried to the next.
void RowPasses(DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t left, int32_t right) {
    Offset previous = OffsetOf(row[left]);
    if (across) TakeAcross(previous, across[left], acrossStepY);
    row[left] = CellOf(previous);
    for (int32_t x = left + 1; x < right; ++x) {
        Offset cell = OffsetOf(row[x]);
        TakeAlongRow(cell, previous, -1);
        if (across) TakeAcross(cell, across[x], acrossStepY);
        row[x] = CellOf(cell);
        previous = cell;
    }
    for (int32_t x = right - 2; x >= left; --x) {
        Offset cell = OffsetOf(row[x]);
        TakeAlongRow(cell, previous, +1);
        row[x] = CellOf(cell);
        previous = cell;
    }
}

DistanceCell* Row(DistanceCell* grid, int32_t y, int32_t stride) {
    return grid + static_cast<ptrdiff_t>(y) * stride;
}

}  // namespace

namespace distance_sweeps {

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
