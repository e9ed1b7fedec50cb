// A uniform grid over the control bounds of the cubics of a layer's lines:
// which lines have a cubic whose control bounds meet a square around a point.
// The link search asks it for the lines near each end point instead of trying
// every pair.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/rect.h"

class BlendLinkIndex {
public:
    // Adds the control bounds of one cubic of line `line`.
    void Add(const Rect& box, int32_t line);
    // Builds the grid for squares of half size up to `reach`.
    void Build(double reach);
    // Appends to `out`, in ascending order and once each, the lines with a cubic
    // whose control bounds meet the square of half size h around (x, y), edges
    // included (and a little more: the index never misses a line the exact
    // test would take).
    void Query(double x, double y, double h, std::vector<int32_t>& out) const;

private:
    struct Entry {
        Rect box;
        int32_t line;
    };
    int32_t CellX(double x) const;
    int32_t CellY(double y) const;

    std::vector<Entry> entries_;
    Rect bounds_{};
    double cell_ = 1;
    int32_t columns_ = 0, rows_ = 0;
    std::vector<int32_t> start_;  // per cell, into cellEntries_; one more than the cells
    std::vector<int32_t> cellEntries_;
    mutable std::vector<int32_t> seen_;  // per line, the query that last took it
    mutable int32_t query_ = 0;
};
