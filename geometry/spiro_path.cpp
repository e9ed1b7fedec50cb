// Writing a spiro curve into path art: the knots are checked and solved first,
// then the path's anchors are replaced by the rendered segments, and a closed
// curve's closing anchor is merged into its first.
#include "geometry/spiro_path.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "geometry/spiro_path_render.h"
#include "geometry/spiro_path_solve.h"
#include "shell/suites.h"

namespace {

bool KnotsFinite(const SpiroKnot* knots, int32_t knotCount) {
    return std::all_of(knots, knots + knotCount,
                       [](const SpiroKnot& knot) { return std::isfinite(knot.x) && std::isfinite(knot.y); });
}

// One knot: a path of one anchor on it.
HostErr WriteSingleKnot(HostArt path, const SpiroKnot& knot, int16_t* map, int32_t mapEntries) {
    const HostSegment anchor{{knot.x, knot.y}, {knot.x, knot.y}, {knot.x, knot.y}, IsSpiroCorner(knot) ? 1 : 0};
    if (HostErr err = suites::Path->SetAnchors(path, 0, 1, &anchor)) {
        return err;
    }
    if (HostErr err = suites::Path->SetAnchorCount(path, 1)) {
        return err;
    }
    std::fill(map, map + std::min(mapEntries, kSpiroMaxMapEntries), int16_t{0});
    return 0;
}

// Replaces the path's anchors by segments 0 .. segmentCount - 1 of the solved
// knots; sinkKnots give the knot types.
HostErr WriteSegments(HostArt path, const SpiroKnot* solved, int32_t segmentCount, const SpiroKnot* sinkKnots,
                      int32_t knotCount, int16_t* map, int32_t mapEntries) {
    if (HostErr err = suites::Path->SetAnchorCount(path, 0)) {
        return err;
    }
    SpiroPathSink sink = CreatePathSink(path, sinkKnots, knotCount, map, mapEntries);
    RenderSpiroSegments(solved, 0, segmentCount, sink);
    return sink.error;
}

// The last anchor of a closed curve repeats anchor 0: anchor 0 takes its in
// handle (and its corner flag, set when a corner knot lies there) and it is
// dropped, and the map entries that named it name anchor 0.
HostErr MergeClosingAnchor(HostArt path, int16_t* map, int32_t mapEntries) {
    int16_t count = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &count)) {
        return err;
    }
    if (count < 2) {
        return 0;  // every knot on one point: nothing repeats anchor 0
    }
    HostSegment first;
    HostSegment last;
    if (HostErr err = suites::Path->GetAnchors(path, 0, 1, &first)) {
        return err;
    }
    if (HostErr err = suites::Path->GetAnchors(path, static_cast<int16_t>(count - 1), 1, &last)) {
        return err;
    }
    first.in = last.in;
    first.corner = first.corner != 0 || last.corner != 0 ? 1 : 0;
    if (HostErr err = suites::Path->SetAnchors(path, 0, 1, &first)) {
        return err;
    }
    if (HostErr err = suites::Path->SetAnchorCount(path, static_cast<int16_t>(count - 1))) {
        return err;
    }
    std::replace(map, map + mapEntries, static_cast<int16_t>(count - 1), int16_t{0});
    return 0;
}

HostErr OpenSpiroToPath(HostArt path, SpiroKnot* knots, int16_t* map, int32_t knotCount) {
    if (!SolveSpiroCornerRuns(knots, knotCount)) {
        return kErrSpiroSolve;
    }
    return WriteSegments(path, knots, knotCount - 1, knots, knotCount, map, knotCount);
}

// The segment parameters of the loop go back to the caller's knots.
void KeepLoopParameters(const std::vector<SpiroKnot>& loop, SpiroKnot* knots, int32_t knotCount) {
    for (int32_t i = 0; i < knotCount; ++i) {
        knots[i] = loop[i];
    }
}

HostErr SpiroClosedToPath(HostArt path, SpiroKnot* knots, int16_t* map, int32_t knotCount) {
    std::vector<SpiroKnot> loop;
    if (!SolveClosedSpiro(knots, knotCount, &loop)) {
        return kErrSpiroSolve;
    }
    KeepLoopParameters(loop, knots, knotCount);
    const int32_t mapEntries = knotCount + 1;
    if (HostErr err = WriteSegments(path, loop.data(), knotCount, knots, knotCount, map, mapEntries)) {
        return err;
    }
    return MergeClosingAnchor(path, map, mapEntries);
}

}  // namespace

HostErr SpiroToPath(HostArt path, SpiroKnot* knots, int16_t* map, int32_t knotCount) {
    if (knots == nullptr || map == nullptr || knotCount < 1) {
        return kErrSpiroSolve;
    }
    int32_t closed = 0;
    if (HostErr err = suites::Path->GetClosed(path, &closed)) {
        return err;
    }
    const int32_t mapEntries = knotCount + (closed != 0 ? 1 : 0);
    std::fill(map, map + mapEntries, kSpiroNoAnchor);
    if (!KnotsFinite(knots, knotCount)) {
        return kErrSpiroCoordinate;
    }
    if (knotCount == 1) {
        return WriteSingleKnot(path, knots[0], map, mapEntries);
    }
    if (closed != 0) {
        return SpiroClosedToPath(path, knots, map, knotCount);
    }
    return OpenSpiroToPath(path, knots, map, knotCount);
}
