// The rows a recorded primitive can write, worked out from its geometry alone:
// the rows of the same bounding points its scan starts from, within the clip
// rectangle and the grid, without setting the primitive up for drawing. The
// replay clips every primitive to its band, so the range only has to hold
// every row the primitive writes; it is never smaller than the scan's own box.
#pragma once

#include <cstdint>

#include "geometry/rect.h"

struct Primitive;

// What bounds the rows: the clip rectangle's rows, the grid's height and the
// line interval (the reach of ramps), and the pixels per point (dash widths).
struct RowLimits {
    int32_t clipTop = 0, clipBottom = 0;
    int32_t height = 0;
    double intervalPx = 0, halfIntervalPx = 0;
    double pixelsPerPoint = 0;
};

// Rows top .. bottom - 1; empty when bottom <= top.
struct RowRange {
    int32_t top = 0, bottom = 0;

    bool IsEmpty() const { return bottom <= top; }
};

// The rows the primitive can write. False for a kind whose bounds take its
// whole set-up (rounded corners, fills of host art): the caller measures those.
bool PrimitiveRows(const Primitive& p, const RowLimits& limits, RowRange& rows);
