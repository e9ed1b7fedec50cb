/*
 * Stores each cubic's control box, then sorts the boxes into a uniform grid with a counting pass
 * and a placing pass, so that a query visits only the cells its square overlaps. Build is called
 * once all boxes are added, and Query works from what Build placed. Query returns each line once,
 * across cells and across a line's several cubics, by marking lines with a per-query number
 * instead of clearing a set.
 */
#include "engine/blend_link_index.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxCellsPerSide = 512;

// Widening that keeps the grid's answers a superset of the exact closed test.
double Slack(double a, double b) { return 1e-9 * (1 + std::fabs(a) + std::fabs(b)); }

}  // namespace

// Boxes with an infinite or NaN side are dropped, so bounds_ is the union of finite boxes only.
void BlendLinkIndex::Add(const Rect& box, int32_t line) {
    if (!(std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.top) &&
          std::isfinite(box.bottom)))
        return;  // such a cubic meets no square either
    entries_.push_back(Entry{box, line});
}

// Points left of the bounds map to column 0 and points past them to the last column, so a square
// that sticks out still scans the edge cells.
int32_t BlendLinkIndex::CellX(double x) const {
    const double c = std::floor((x - bounds_.left) / cell_);
    if (!(c > 0)) return 0;  // NaN included
    return c >= columns_ - 1 ? columns_ - 1 : static_cast<int32_t>(c);
}

int32_t BlendLinkIndex::CellY(double y) const {
    const double c = std::floor((y - bounds_.bottom) / cell_);
    if (!(c > 0)) return 0;
    return c >= rows_ - 1 ? rows_ - 1 : static_cast<int32_t>(c);
}

void BlendLinkIndex::Build(double reach) {
    Rect::SetEmpty(bounds_);
    int32_t lines = 0;
    for (const Entry& e : entries_) {
        bounds_.left = std::min(bounds_.left, e.box.left);
        bounds_.bottom = std::min(bounds_.bottom, e.box.bottom);
        bounds_.right = std::max(bounds_.right, e.box.right);
        bounds_.top = std::max(bounds_.top, e.box.top);
        lines = std::max(lines, e.line + 1);
    }
    // seen_ gets one slot per line number up to the largest added, each set to -1, which no query
    // number matches.
    seen_.assign(static_cast<size_t>(lines), -1);
    if (entries_.empty()) {
        columns_ = rows_ = 0;
        return;
    }
    const double span = std::max(bounds_.right - bounds_.left, bounds_.top - bounds_.bottom);
    // A cell at least 2 * reach wide lets a square of half size up to reach span at most two cells
    // per axis; span / 512 keeps the grid within 512 cells a side; 1e-6 keeps it nonzero when
    // every box is a point and reach is 0. Example: span 100 and reach 5 give cell 10 and 11
    // columns.
    cell_ = std::max({2 * reach, span / kMaxCellsPerSide, 1e-6});
    auto cells = [&](double extent) {
        const double n = extent / cell_;
        if (!(n >= 0)) return 1;  // NaN
        return n < kMaxCellsPerSide ? static_cast<int32_t>(n) + 1 : kMaxCellsPerSide;
    };
    if (!std::isfinite(cell_)) cell_ = 1;  // coordinates too far apart to subtract: one cell
    columns_ = cells(bounds_.right - bounds_.left);
    rows_ = cells(bounds_.top - bounds_.bottom);
    // There is one more slot than cells, so that cell c's entries run from start_[c] to start_[c +
    // 1].
    start_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    // Two passes: count per cell, then place.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int32_t> next;
        if (pass == 1) {
            // Prefix sums turn the counts stored at c + 1 into each cell's first slot; next then
            // advances as entries are placed, keeping a cell's entries in the order they were
            // added.
            for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
            cellEntries_.assign(static_cast<size_t>(start_.back()), 0);
            next.assign(start_.begin(), start_.end() - 1);
        }
        for (int32_t k = 0; k < static_cast<int32_t>(entries_.size()); ++k) {
            const Rect& b = entries_[k].box;
            // A box goes into every cell between the clamped cells of its corners.
            for (int32_t y = CellY(b.bottom); y <= CellY(b.top); ++y)
                for (int32_t x = CellX(b.left); x <= CellX(b.right); ++x) {
                    const size_t cell = static_cast<size_t>(y) * columns_ + x;
                    if (pass == 0)
                        ++start_[cell + 1];
                    else
                        cellEntries_[static_cast<size_t>(next[cell]++)] = k;
                }
        }
    }
}

void BlendLinkIndex::Query(double x, double y, double h, std::vector<int32_t>& out) const {
    if (columns_ == 0 || !(h >= 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    const double left = x - h, right = x + h, bottom = y - h, top = y + h;
    // A square wholly outside the bounds, slack included, returns before query_ moves.
    if (right < bounds_.left - Slack(right, bounds_.left) || left > bounds_.right + Slack(left, bounds_.right) ||
        top < bounds_.bottom - Slack(top, bounds_.bottom) || bottom > bounds_.top + Slack(bottom, bounds_.top))
        return;
    // A fresh query number marks the lines taken now, so seen_ never needs clearing between
    // queries.
    ++query_;
    const size_t first = out.size();
    for (int32_t cy = CellY(bottom); cy <= CellY(top); ++cy)
        for (int32_t cx = CellX(left); cx <= CellX(right); ++cx) {
            const size_t cell = static_cast<size_t>(cy) * columns_ + cx;
            for (int32_t at = start_[cell]; at < start_[cell + 1]; ++at) {
                const Entry& e = entries_[static_cast<size_t>(cellEntries_[static_cast<size_t>(at)])];
                if (seen_[static_cast<size_t>(e.line)] == query_) continue;
                const Rect& b = e.box;
                if (b.left > right + Slack(b.left, right) || b.right < left - Slack(b.right, left) ||
                    b.bottom > top + Slack(b.bottom, top) || b.top < bottom - Slack(b.top, bottom))
                    continue;
                seen_[static_cast<size_t>(e.line)] = query_;
                out.push_back(e.line);
            }
        }
    // Only what this call appended is sorted; what out held before stays as it was.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}
