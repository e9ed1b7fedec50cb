/*
 * Reads the path's last anchor, fits the points on plain lists, and writes the result with one
 * SetAnchors call.
 */
#include "geometry/bezier_fit_path.h"

#include <vector>

#include "geometry/bezier_fit.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

FitAnchor FromSegment(const HostSegment& s) {
    return FitAnchor{Vec2{s.p.x, s.p.y}, Vec2{s.in.x, s.in.y}, Vec2{s.out.x, s.out.y}, s.corner};
}

HostSegment ToSegment(const FitAnchor& a) {
    return HostSegment{{a.anchor.x, a.anchor.y}, {a.in.x, a.in.y}, {a.out.x, a.out.y}, a.corner};
}

}  // namespace

HostErr FitBezierPath(const Vec2* points, int32_t n, HostArt path, double tol) {
    int16_t count = 0;
    if (HostErr err = suites::Path->GetAnchorCount(path, &count)) return err;
    HostSegment last{};
    // An empty path leaves last zeroed, but then null is passed as pathEnd, so the zeroed anchor
    // is never used.
    if (count > 0)
        if (HostErr err = suites::Path->GetAnchors(path, static_cast<int16_t>(count - 1), 1, &last)) return err;
    const FitAnchor end = FromSegment(last);
    // One work area serves every fit on the host's thread.
    static FitWork work;
    FittedPath fitted;
    if (HostErr err = FitBezierPoints(points, n, tol, count > 0 ? &end : nullptr, work, fitted)) return err;
    return WriteFittedPath(path, count, fitted);
}

HostErr WriteFittedPath(HostArt path, int32_t count, const FittedPath& fitted) {
    // An empty result (n < 2) returns 0 without touching the path.
    if (fitted.anchors.empty()) return 0;
    // The check comes before any conversion or write, so a refused fit leaves the path unchanged.
    if (!FittedPathFitsHost(count, fitted)) return kErrSegmentCount;
    std::vector<HostSegment> segments;
    segments.reserve(fitted.anchors.size());
    for (const FitAnchor& a : fitted.anchors) segments.push_back(ToSegment(a));
    // The continued anchor goes back in place; the rest are appended.
    const int16_t first = static_cast<int16_t>(fitted.continuesPath ? count - 1 : count);
    return suites::Path->SetAnchors(path, first, static_cast<int16_t>(segments.size()), segments.data());
}
