// Exact bounds of path art, united through the host's rectangle union.
#include <cassert>

#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

HostErr GetPathCubicCount(HostArt path, int32_t& cubics) {
    int16_t count = 0;
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &count)) return err;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) return err;
    // A closed path has one cubic per anchor, the last joining back to the first, and an open one
    // has one fewer. For example, 4 anchors give 4 cubics closed and 3 open, and no anchors gives
    // 0.
    cubics = closed ? count : (count > 0 ? count - 1 : 0);
    return 0;
}

void GetPathBounds(HostArt path, Rect& out, const Matrix* matrix) {
    // Stays kNoBounds when the count cannot be read or there is no cubic. A failed segment read
    // later leaves the union of the segments before it.
    out = kNoBounds;
    int32_t cubics = 0;
    if (GetPathCubicCount(path, cubics) != 0) return;
    for (int32_t i = 0; i < cubics; ++i) {
        HostBezier cubic;
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic) != 0) return;
        Bezier b = FromHost(cubic);
        if (matrix) Bezier::Transform(b, *matrix);
        Rect bounds;
        Bezier::Bounds(b, bounds);
        // The first box is taken as it is, so kNoBounds never enters the host's union.
        if (i == 0) {
            out = bounds;
        } else {
            HostRect united = ToHost(out);
            const HostRect added = ToHost(bounds);
            suites::RealMath->UnionRects(&united, &added, &united);
            out = FromHost(united);
        }
    }
}
