/*
 * Fills Figures for one row, one cell at a time: index i is worked out from row[i], and from
 * across[i] when there is one, alone, so no cell waits on another. Going right keeps the first
 * shortest of the cell's own offset and the offer from across; going left, and going right with no
 * row across, use the cell's own offset alone.
 */
#include "geometry/distance_transform_rows.h"

#include <cassert>

namespace distance_rows {

namespace {

// One cell at a time, for processors without AVX2 (distance_transform_avx2.cpp
// works out the same figures in vector lanes).
void GoingRightCell(DistanceCell own, DistanceCell above, uint32_t stepHigh, Figures& f, int32_t i) {
    const FirstShortest shortest = OwnOrAcross(own, above, stepHigh);
    f.shortest[static_cast<size_t>(i)] = shortest.cell;
    f.key[static_cast<size_t>(i)] = shortest.key;
    f.offered[static_cast<size_t>(i)] = Offered(shortest.cell, shortest.length, -1);
}

void OwnCell(DistanceCell own, int32_t step, Figures& f, int32_t i) {
    const uint32_t length = SquaredLength(own);
    f.key[static_cast<size_t>(i)] = length;
    f.offered[static_cast<size_t>(i)] = Offered(own, length, step);
}

}  // namespace

Figures::Figures(int32_t n)
    : shortest(static_cast<size_t>(n)), key(static_cast<size_t>(n)), offered(static_cast<size_t>(n)) {}

void GoingRight(const DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t n, Figures& f) {
    assert(static_cast<size_t>(n) <= f.key.size());
    if (across) {
        // For acrossStepY -1 this is 0xFFFF0000: added to a cell and masked to the high half, it
        // lowers dy by one with the 16-bit wrap, leaving dx alone.
        const uint32_t stepHigh = static_cast<uint32_t>(acrossStepY) << 16;
        for (int32_t i = 0; i < n; ++i) GoingRightCell(row[i], across[i], stepHigh, f, i);
    } else {
        for (int32_t i = 0; i < n; ++i) {
            f.shortest[static_cast<size_t>(i)] = row[i];
            OwnCell(row[i], -1, f, i);
        }
    }
}

void GoingLeft(const DistanceCell* row, int32_t n, Figures& f) {
    assert(static_cast<size_t>(n) <= f.key.size());
    for (int32_t i = 0; i < n; ++i) OwnCell(row[i], +1, f, i);
}

}  // namespace distance_rows
