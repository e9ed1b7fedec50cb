#include "geometry/distance_transform.h"

#include <cassert>
#include <cstddef>

#include "geometry/distance_transform_sweeps.h"
#include "geometry/distance_transform_rows.h"
#include "shell/cpu_features.h"

namespace {

using distance_rows::kCandidateLimit;
using distance_rows::kNoOffer;

// What a cell offers its neighbour along the row, as carried from cell to cell:
// its offset with dx stepped one cell toward the neighbour, and the squared
// length of that (kNoOffer when it carries nothing). The carried dx is not
// narrowed to the 16 bits a cell stores.
struct Offer {
    uint32_t length;
    int32_t dx;
    DistanceCell dyHigh;  // dy in the high half, as in a cell
};

inline DistanceCell CellOf(const Offer& o) { return static_cast<uint16_t>(o.dx) | o.dyHigh; }

// By selects rather than a branch: which way it goes follows the image.
inline Offer Select(bool first, const Offer& a, const Offer& b) {
    return Offer{first ? a.length : b.length, first ? a.dx : b.dx, first ? a.dyHigh : b.dyHigh};
}

// Left to right a cell takes the left neighbour's offer, then the offer of the
// row `across` (above in the forward sweep, below in the backward one) when
// there is one; then right to left the right neighbour's. A candidate is taken
// when strictly shorter, so a cell ends with the first shortest of [own, left,
// across]: the left offer wins when its length is below the key of the first
// shortest of the other two (see distance_rows::Figures). What a cell waits for
// from the one before is then only the offer passed along the row.
//
// An offer taken is passed on with dx stepped once more, its length grown by 2
// step dx + 1. Going right its dx falls and never reaches the limit, going left
// it reaches the limit from 32,699. A taken offer is no longer than a cell's own
// offset (at most 2^31), so what it passes on stays exact in 32 bits.
void RowPasses(DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t n,
               distance_rows::Figures& f, bool avx2) {
    if (avx2) {
        distance_rows::RowPassesAvx2(row, across, acrossStepY, n, f);
        return;
    }
    distance_rows::GoingRight(row, across, acrossStepY, n, f);
    const DistanceCell* shortest = f.shortest.data();
    const uint32_t* key = f.key.data();
    const uint32_t* offered = f.offered.data();
    row[0] = shortest[0];
    Offer offer{offered[0], DistanceCellDx(shortest[0]) - 1, shortest[0] & 0xFFFF0000u};
    for (int32_t i = 1; i < n; ++i) {
        const DistanceCell own = shortest[i];
        const Offer passed{offer.length - 2 * static_cast<uint32_t>(offer.dx) + 1, offer.dx - 1, offer.dyHigh};
        const Offer next{offered[i], DistanceCellDx(own) - 1, own & 0xFFFF0000u};
        const bool take = offer.length < key[i];
        row[i] = take ? CellOf(offer) : own;
        offer = Select(take, passed, next);
    }
    // The last cell turns to offer to the left: its dx is the one it offered to
    // the right stepped back. When that offer carried nothing, neither does this
    // one (the dx stepped right already reached the limit).
    if (offer.length != kNoOffer) {
        const int32_t dx = offer.dx + 1;
        offer.length = dx + 1 < kCandidateLimit ? offer.length + 4 * static_cast<uint32_t>(dx) : kNoOffer;
        offer.dx = dx + 1;
    }
    distance_rows::GoingLeft(row, n, f);
    for (int32_t i = n - 2; i >= 0; --i) {
        const DistanceCell own = row[i];
        const uint32_t length = offer.length + 2 * static_cast<uint32_t>(offer.dx) + 1;
        const Offer passed{offer.dx + 1 < kCandidateLimit ? length : kNoOffer, offer.dx + 1, offer.dyHigh};
        const Offer next{offered[i], DistanceCellDx(own) + 1, own & 0xFFFF0000u};
        const bool take = offer.length < key[i];
        row[i] = take ? CellOf(offer) : own;
        offer = Select(take, passed, next);
    }
}

DistanceCell* Row(DistanceCell* grid, int32_t y, int32_t stride) {
    return grid + static_cast<ptrdiff_t>(y) * stride;
}

}  // namespace

namespace distance_sweeps {

RowSweep::RowSweep(DistanceCell* grid, const IntRect& rect, int32_t stride, int acrossStepY)
    : m_grid(grid),
      m_rect(rect),
      m_stride(stride),
      m_acrossStepY(acrossStepY),
      m_avx2(HasAvx2() != 0),
      m_figures(rect.right - rect.left) {
    assert(acrossStepY == -1 || acrossStepY == +1);
}

void RowSweep::Sweep(int32_t y) {
    assert(y >= m_rect.top && y < m_rect.bottom);
    // The row across is the one swept before this one.
    const int32_t acrossY = y + m_acrossStepY;
    const DistanceCell* across =
        acrossY >= m_rect.top && acrossY < m_rect.bottom ? Row(m_grid, acrossY, m_stride) + m_rect.left : nullptr;
    RowPasses(Row(m_grid, y, m_stride) + m_rect.left, across, m_acrossStepY, m_rect.right - m_rect.left, m_figures,
              m_avx2);
}

void Forward(DistanceCell* grid, const IntRect& r, int32_t stride) {
    RowSweep rows(grid, r, stride, -1);
    for (int32_t y = r.top; y < r.bottom; ++y) rows.Sweep(y);
}

void Backward(DistanceCell* grid, const IntRect& r, int32_t stride) {
    RowSweep rows(grid, r, stride, +1);
    for (int32_t y = r.bottom - 1; y >= r.top; --y) rows.Sweep(y);
}

}  // namespace distance_sweeps

void DistanceTransform(DistanceCell* grid, const IntRect& rect, int32_t stride) {
    if (IntRect::IsEmpty(rect)) return;
    assert(grid && rect.left >= 0 && rect.top >= 0 && rect.right <= stride);
    distance_sweeps::Forward(grid, rect, stride);
    distance_sweeps::Backward(grid, rect, stride);
}
