// Points on path art: at a fractional segment position, and nearest to a point.
#include <cmath>

#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// Only the first cubic met, or one nearer than this, is taken.
constexpr double kFarthestCandidate = 10000.0;

}  // namespace

HostErr PathPointAt(HostArt path, double position, Vec2& out) {
    // Segment indices are int16; NaN fails the test too.
    if (!(position >= 0.0 && position < 32768.0)) return kErrBadSegment;
    const double index = std::floor(position);
    HostBezier cubic;
    if (HostErr err = suites::Path->GetSegmentBezier(path, static_cast<int16_t>(index), &cubic)) return err;
    HostPoint point;
    if (HostErr err = suites::RealBezier->PointAt(&cubic, position - index, &point)) return err;
    out = FromHost(point);
    return 0;
}

bool NearestPointOnPath(HostArt path, const Vec2& q, double h, Vec2* out, int16_t& segment, double& t) {
    segment = -1;
    int32_t cubics = 0;
    if (GetPathCubicCount(path, cubics) != 0) return false;
    const HostRect square{q.x - h, q.y + h, q.x + h, q.y - h};
    const HostPoint target = ToHost(q);
    double best = kFarthestCandidate;
    for (int32_t i = 0; i < cubics; ++i) {
        HostBezier cubic;
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic) != 0) break;
        const Bezier b = FromHost(cubic);
        Rect box;
        Bezier::ControlBounds(b, box);
        const HostRect hostBox = ToHost(box);
        if (!suites::RealMath->RectsOverlap(&hostBox, &square)) continue;
        double at = 0.0;
        Vec2 p;
        Bezier::NearestPoint(b, q, &p, at);
        const HostPoint near = ToHost(p);
        const double d = suites::RealMath->PointDistance(&target, &near);
        if (i == 0 || d < best) {
            best = d;
            if (out) *out = p;
            t = at;
            segment = static_cast<int16_t>(i);
        }
    }
    return segment >= 0;
}
