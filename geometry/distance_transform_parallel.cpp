// The distance transform entered through a parallel region, cut into bands of
// rows. A row's state after a sweep depends only on the row before it in that
// sweep and on its own cells, so a band starts each sweep a few rows early, on
// a copy of those rows without the rows before them, and usually arrives at
// the state the whole sweep would give. The bands run in parallel; then, in
// sweep order, each band's guess of the row before it is compared with the
// row its neighbour computed, and where they differ its rows are computed
// again from there, until a row comes out as the guess had it (the rows after
// it then are right too). The result equals the serial transform whatever the
// number of threads; a grid whose offsets come from far away costs about what
// the serial transform does.
#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/distance_transform.h"
#include "geometry/distance_transform_sweeps.h"

namespace {

using distance_sweeps::RowPasses;

// Rows a band starts before its own.
constexpr int32_t kLeadRows = 32;
// Cells that pay for one more thread.
constexpr int64_t kCellsPerThread = 65536;
// Bands per thread, so that a thread the machine holds back leaves its share
// to the others.
constexpr int32_t kBandsPerThread = 2;

// A cell as the caller gave it: seeds never change, and no other cell becomes
// a seed (an offer points at a seed, never at the cell itself).
inline DistanceCell Initial(DistanceCell cell) { return cell == kDistanceSeed ? kDistanceSeed : kDistanceFar; }

class BandedTransform {
public:
    BandedTransform(DistanceCell* grid, const IntRect& rect, int32_t stride, int32_t bands)
        : grid_(grid), rect_(rect), stride_(stride), bands_(bands) {
        const int32_t height = rect.bottom - rect.top;
        for (int32_t k = 0; k <= bands; ++k) starts_.push_back(rect.top + static_cast<int32_t>(int64_t{height} * k / bands));
        lead_ = std::min(kLeadRows, height / bands);
        leads_.reset(new DistanceCell[static_cast<size_t>(bands) * static_cast<size_t>(lead_) * Width()]);
        edges_.reset(new DistanceCell[static_cast<size_t>(bands) * Width()]);
        row_.reset(new DistanceCell[Width()]);
    }

    // Thread work: band k's lead rows copied, before any band writes.
    void CopyLeadAbove(int32_t k) {
        if (k > 0) CopyRows(starts_[k] - lead_, Lead(k, 0), [](DistanceCell c) { return Initial(c); });
    }
    void CopyLeadBelow(int32_t k) {
        if (k < bands_ - 1) CopyRows(starts_[k + 1], Lead(k, 0), [](DistanceCell c) { return c; });
        // The row above the band after the forward sweep, for a second try.
        if (k > 0) std::memcpy(Edge(k), Cell(rect_.left, starts_[k] - 1), Width() * sizeof(DistanceCell));
    }

    // Thread work: the forward sweep over band k, led in by its lead rows.
    void ForwardBand(int32_t k) {
        const DistanceCell* above = nullptr;
        for (int32_t i = 0; k > 0 && i < lead_; ++i) {
            PassRow(Lead(k, i), above, -1);
            above = Lead(k, i);
        }
        for (int32_t y = starts_[k]; y < starts_[k + 1]; ++y) {
            PassRow(Cell(rect_.left, y), above, -1);
            above = Cell(rect_.left, y);
        }
    }
    // Thread work: the backward sweep over band k, led in from below.
    void BackwardBand(int32_t k) {
        const DistanceCell* below = nullptr;
        for (int32_t i = lead_ - 1; k < bands_ - 1 && i >= 0; --i) {
            PassRow(Lead(k, i), below, +1);
            below = Lead(k, i);
        }
        for (int32_t y = starts_[k + 1] - 1; y >= starts_[k]; --y) {
            PassRow(Cell(rect_.left, y), below, +1);
            below = Cell(rect_.left, y);
        }
    }

    // One thread, after the forward bands: top to bottom, each band whose guess
    // of the row above differs from that row is swept again.
    void MendForward() {
        for (int32_t k = 1; k < bands_; ++k) {
            const DistanceCell* above = Cell(rect_.left, starts_[k] - 1);
            if (SameRow(Lead(k, lead_ - 1), above)) continue;
            for (int32_t y = starts_[k]; y < starts_[k + 1]; ++y) {
                DistanceCell* row = Cell(rect_.left, y);
                for (size_t i = 0; i < Width(); ++i) row_[i] = Initial(row[i]);
                PassRow(row_.get(), above, -1);
                if (SameRow(row_.get(), row)) break;
                std::memcpy(row, row_.get(), Width() * sizeof(DistanceCell));
                above = row;
            }
        }
    }
    // One thread, after the backward bands: bottom to top, the same. A band
    // swept again needs its rows as the forward sweep left them: they are
    // swept forward once more from the row above it.
    void MendBackward() {
        std::unique_ptr<DistanceCell[]> forward;
        for (int32_t k = bands_ - 2; k >= 0; --k) {
            const DistanceCell* below = Cell(rect_.left, starts_[k + 1]);
            if (SameRow(Lead(k, 0), below)) continue;
            const int32_t rows = starts_[k + 1] - starts_[k];
            if (!forward) forward.reset(new DistanceCell[static_cast<size_t>(MostRows()) * Width()]);
            const DistanceCell* above = k > 0 ? Edge(k) : nullptr;
            for (int32_t i = 0; i < rows; ++i) {
                DistanceCell* row = forward.get() + static_cast<size_t>(i) * Width();
                const DistanceCell* cells = Cell(rect_.left, starts_[k] + i);
                for (size_t j = 0; j < Width(); ++j) row[j] = Initial(cells[j]);
                PassRow(row, above, -1);
                above = row;
            }
            for (int32_t i = rows - 1; i >= 0; --i) {
                DistanceCell* fresh = forward.get() + static_cast<size_t>(i) * Width();
                DistanceCell* row = Cell(rect_.left, starts_[k] + i);
                PassRow(fresh, below, +1);
                if (SameRow(fresh, row)) break;
                std::memcpy(row, fresh, Width() * sizeof(DistanceCell));
                below = row;
            }
        }
    }

private:
    int32_t MostRows() const {
        int32_t most = 0;
        for (int32_t k = 0; k < bands_; ++k) most = std::max(most, starts_[k + 1] - starts_[k]);
        return most;
    }
    size_t Width() const { return static_cast<size_t>(rect_.right - rect_.left); }
    DistanceCell* Cell(int32_t x, int32_t y) const { return grid_ + static_cast<ptrdiff_t>(y) * stride_ + x; }
    DistanceCell* Lead(int32_t k, int32_t i) const {
        return leads_.get() + (static_cast<size_t>(k) * static_cast<size_t>(lead_) + static_cast<size_t>(i)) * Width();
    }
    DistanceCell* Edge(int32_t k) const { return edges_.get() + static_cast<size_t>(k) * Width(); }

    // Row passes over a row given from its first column (rect.left).
    void PassRow(DistanceCell* row, const DistanceCell* across, int step) const {
        RowPasses(row - rect_.left, across ? across - rect_.left : nullptr, step, rect_.left, rect_.right);
    }
    bool SameRow(const DistanceCell* a, const DistanceCell* b) const {
        return std::memcmp(a, b, Width() * sizeof(DistanceCell)) == 0;
    }
    template <class Map>
    void CopyRows(int32_t first, DistanceCell* to, Map map) const {
        for (int32_t i = 0; i < lead_; ++i) {
            const DistanceCell* from = Cell(rect_.left, first + i);
            DistanceCell* out = to + static_cast<size_t>(i) * Width();
            for (size_t j = 0; j < Width(); ++j) out[j] = map(from[j]);
        }
    }

    DistanceCell* grid_;
    IntRect rect_;
    int32_t stride_;
    int32_t bands_;
    int32_t lead_ = 0;
    std::vector<int32_t> starts_;              // band k: rows starts_[k] .. starts_[k + 1] - 1
    std::unique_ptr<DistanceCell[]> leads_;    // lead_ rows per band
    std::unique_ptr<DistanceCell[]> edges_;    // per band, the forward state of the row above it
    std::unique_ptr<DistanceCell[]> row_;      // one row of scratch
};

}  // namespace

void DistanceTransformParallel(DistanceCell* grid, const IntRect& rect, int32_t stride) {
    if (IntRect::IsEmpty(rect)) return;
    assert(grid && rect.left >= 0 && rect.top >= 0 && rect.right <= stride);
    const int32_t width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int64_t cells = int64_t{width} * height;
    const int32_t threads =
        static_cast<int32_t>(std::clamp<int64_t>(cells / kCellsPerThread, 1, std::max(omp_get_max_threads(), 1)));
    // Bands shorter than their lead would cost more than they save.
    const int32_t bands = std::min(threads * kBandsPerThread, height / (2 * kLeadRows));
    if (threads < 2 || bands < 2) {
        distance_sweeps::Forward(grid, rect, stride);
        distance_sweeps::Backward(grid, rect, stride);
        return;
    }
    BandedTransform transform(grid, rect, stride, bands);
#pragma omp parallel num_threads(threads) default(none) shared(transform, bands)
    {
#pragma omp for schedule(static)
        for (int32_t k = 0; k < bands; ++k) transform.CopyLeadAbove(k);
#pragma omp for schedule(dynamic, 1)
        for (int32_t k = 0; k < bands; ++k) transform.ForwardBand(k);
#pragma omp single
        transform.MendForward();
#pragma omp for schedule(static)
        for (int32_t k = 0; k < bands; ++k) transform.CopyLeadBelow(k);
#pragma omp for schedule(dynamic, 1)
        for (int32_t k = 0; k < bands; ++k) transform.BackwardBand(k);
#pragma omp single
        transform.MendBackward();
    }
}
