// The pixel-polyline flattener and the polyline of a range of a path.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/halftone_engine.h"
#include "engine/stroke_sampling.h"
#include "engine/stroke_sampling_subdivide.h"
#include "geometry/host_records.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// Steps the piece; once `budget` points are spent only its end is added.
void EmitPoints(const Bezier& piece, double tol, int32_t budget, PolylinePointArray& out) {
    // The step count is capped by the points left for the segment. With 10 steps and a budget of
    // 4, points are taken at t = 0.25, 0.5, 0.75 and 1. Once the budget is spent, only the end (t
    // = 1) is taken.
    const int32_t n = budget > 0 ? std::min(Bezier::StepCount(piece, tol), budget) : 1;
    // With tol 1, a point within 0.1 of the last kept point is dropped.
    const double minDistance2 = 0.01 * tol * tol;
    for (int32_t i = 1; i <= n; ++i) {
        Vec2 p;
        // Steps start at i = 1, for the piece's start is the previous piece's end, already the
        // array's last point.
        Bezier::PointAt(piece, static_cast<double>(i) / n, p);
        const PolylinePoint& last = out[out.count - 1];
        if (Vec2::DistanceSquared(p, Vec2{last.x, last.y}) > minDistance2) out.Append({p.x, p.y, 0.0, 0.0});
    }
}

void ReversePoints(PolylinePointArray& out) {
    for (int32_t i = 0, j = out.count - 1; i < j; ++i, --j) std::swap(out.items[i], out.items[j]);
}

void SetArcLengths(PolylinePointArray& out) {
    for (int32_t i = 0; i < out.count; ++i) {
        // Arc lengths are summed after any reversal, so they run from the `from` end of the range.
        out[i].arc = i == 0 ? 0.0
                            : out[i - 1].arc + Vec2::Distance(Vec2{out[i - 1].x, out[i - 1].y}, Vec2{out[i].x, out[i].y});
    }
}

// The end point of the range's last segment: replaces a last point closer than
// 0.1 tol, else is appended; nothing when it is the last point.
void AddEndPoint(const Vec2& p3, double tol, PolylinePointArray& out) {
    PolylinePoint& last = out[out.count - 1];
    const double d2 = Vec2::DistanceSquared(p3, Vec2{last.x, last.y});
    // Both a zero distance and one that is not a number add nothing.
    if (!(d2 > 0)) return;
    // A near point is overwritten so that the range ends exactly at the segment's end.
    if (d2 < 0.01 * tol * tol)
        last = {p3.x, p3.y, 0.0, 0.0};
    else
        out.Append({p3.x, p3.y, 0.0, 0.0});
}

}  // namespace

void FlattenBezierPoints(HalftoneEngine& engine, const Bezier& b, double tol, PolylinePointArray& out) {
    assert(out.count > 0);
    if (out.count == 0) out.Append({b.p0.x, b.p0.y, 0.0, 0.0});
    // A straight segment passes skip with longOnly 0, so the split test always answers no and it
    // is stepped whole. Cutting uses a fixed one-pixel tolerance, while `tol` sets the stepping
    // and the dropping of close points.
    const int32_t straight = Bezier::IsStraight(b) ? 1 : 0;
    const int32_t first = out.count;
    SubdivideBezier(
        engine, b, [&](const Bezier& piece) { return FlattenSplitTest(piece, 1.0, straight, 0); },
        [&](const Bezier& piece) { EmitPoints(piece, tol, kMaxPointsPerSegment - (out.count - first), out); });
}

HostErr FlattenPathRange(HalftoneEngine& engine, HostArt path, double from, double to, double tol,
                         PolylinePointArray& out) {
    out.count = 0;
    int16_t anchors = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &anchors)) return err;
    // The position of an open path's end: 5 anchors give 4.
    const double nb = anchors - 1;
    if (from == -1)
        from = nb;
    else if (to == -1)
        to = nb;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    // Segment indices are 16-bit; NaN fails these tests too.
    if (!(lo >= 0 && hi <= 32767.0)) return kErrBadSegment;
    // lo = 1.25 and hi = 3.5 give segments 1 to 3, the first kept from t = 0.25 and the last up to
    // t = 0.5. hi = 3 gives s1 = 2 with f1 = 1, so segment 2 is kept whole.
    const int32_t s0 = static_cast<int32_t>(std::floor(lo));
    const double f0 = lo - s0;
    const int32_t s1 = static_cast<int32_t>(std::ceil(hi)) - 1;
    const double f1 = hi - s1;
    for (int32_t i = s0; i <= s1; ++i) {
        HostBezier cubic;
        if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic)) return err;
        Bezier b = FromHost(cubic);
        if (i == s0 && i == s1 && f1 < 1)
            Bezier::KeepBetween(b, f0, f1);
        else if (i == s0)
            Bezier::KeepAfter(b, f0);
        else if (i == s1 && f1 < 1)
            Bezier::KeepBefore(b, f1);
        // Trimming is done in document coordinates, then the piece goes to pixels.
        Bezier::Transform(b, engine.m_documentToPixel);
        if (i == s0) out.Append({b.p0.x, b.p0.y, 0.0, 0.0});
        // The control polygon's length in pixels, by |dx| + |dy|. A segment of at most a pixel
        // adds no points of its own; the next segment continues from the last point, within a
        // pixel of its start.
        const double s = std::fabs(b.p1.x - b.p0.x) + std::fabs(b.p1.y - b.p0.y) + std::fabs(b.p2.x - b.p1.x) +
                         std::fabs(b.p2.y - b.p1.y) + std::fabs(b.p3.x - b.p2.x) + std::fabs(b.p3.y - b.p2.y);
        if (s > 1) FlattenBezierPoints(engine, b, tol, out);
        // Only the range's last end is added here; inner segment ends come from the t = 1 step of
        // their last piece.
        if (i == s1) AddEndPoint(b.p3, tol, out);
    }
    // The range is gathered in ascending positions, then turned so that it runs from `from` to
    // `to`.
    if (from > to) ReversePoints(out);
    SetArcLengths(out);
    return 0;
}

int32_t PathTouchesRect(HostArt path, const Matrix& M, const IntRect& R) {
    int16_t anchors = 0;
    int32_t closed = 0;
    if (suites::Path->GetAnchorCount(path, &anchors) != 0) return 0;
    if (suites::Path->GetClosed(path, &closed) != 0) return 0;
    // A closed path has a closing segment from its last anchor back to the first.
    const int32_t segments = closed ? anchors : anchors - 1;
    for (int32_t i = 0; i < segments; ++i) {
        HostBezier cubic;
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic) != 0) return 0;
        Bezier b = FromHost(cubic);
        Bezier::Transform(b, M);
        if (ControlBoxTouchesRect(b, R)) return 1;
    }
    return 0;
}

bool ControlBoxTouchesRect(const Bezier& b, const IntRect& R) {
    const double minX = std::min({b.p0.x, b.p1.x, b.p2.x, b.p3.x});
    const double maxX = std::max({b.p0.x, b.p1.x, b.p2.x, b.p3.x});
    const double minY = std::min({b.p0.y, b.p1.y, b.p2.y, b.p3.y});
    const double maxY = std::max({b.p0.y, b.p1.y, b.p2.y, b.p3.y});
    // The curve lies within the hull of its control points, so a box that misses R means the
    // segment misses it. Here top is the smaller y.
    return minX <= R.right && maxX >= R.left && maxY >= R.top && minY <= R.bottom;
}
