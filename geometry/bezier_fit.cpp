// The fitter's entry: checks the input, starts the path, splits the polyline at
// its corners and fits each corner-free run.
#include <algorithm>
#include <cmath>

#include "geometry/bezier_fit_steps.h"
#include "sdk/result_codes.h"

namespace {

constexpr int32_t kWorkRoom = 512;
constexpr double kLeastTol2 = 1e-8;
constexpr double kMostTol2 = 1.0;
// A path ending this close to the first point (in x and in y) is continued.
constexpr double kContinueDistance = 0.1;
// A stretch of at most this many points between corners is joined directly.
constexpr int32_t kFixedUpTo = 5;

bool Usable(const Vec2& p) { return std::fabs(p.x) <= kMaxFitCoordinate && std::fabs(p.y) <= kMaxFitCoordinate; }

bool Usable(const FitAnchor& a) { return Usable(a.anchor) && Usable(a.in) && Usable(a.out); }

void StartPath(const Vec2& q0, const FitAnchor* pathEnd, FittedPath& out) {
    if (pathEnd != nullptr && std::fabs(pathEnd->anchor.x - q0.x) <= kContinueDistance &&
        std::fabs(pathEnd->anchor.y - q0.y) <= kContinueDistance) {
        out.anchors.push_back(*pathEnd);
        out.continuesPath = true;
        return;
    }
    // A new anchor with retracted handles, flagged as the path's last anchor is
    // (a corner on an empty path) until its first segment sets its flag.
    out.anchors.push_back({q0, q0, q0, pathEnd != nullptr ? pathEnd->corner : 1});
}

// q[0 .. m-1] joined by one fixed segment when short, else fitted.
void Cover(const Vec2* q, int32_t m, FitWork& work, FittedPath& out, double tol2) {
    if (m <= kFixedUpTo) {
        Vec2 h1, h2;
        FixedHandles(q, work, m, h1, h2);
        AppendFittedSegment(out, h1, h2, q[m - 1]);
    } else {
        FitRun(q, work, m, out, tol2);
    }
}

}  // namespace

HostErr FitBezierPoints(const Vec2* q, int32_t n, double tol, const FitAnchor* pathEnd, FitWork& work,
                        FittedPath& out) {
    out.anchors.clear();
    out.continuesPath = false;
    if (n < 0 || (q == nullptr && n > 0) || std::isnan(tol)) return kHostErrBadParam;
    if (pathEnd != nullptr && !Usable(*pathEnd)) return kHostErrBadParam;
    if (!std::all_of(q, q + n, [](const Vec2& p) { return Usable(p); })) return kHostErrBadParam;
    if (work.t.capacity < kWorkRoom) work.t.Grow(kWorkRoom);
    if (n < 2) return kHostOK;

    const double tol2 = std::clamp(tol * tol, kLeastTol2, kMostTol2);
    StartPath(q[0], pathEnd, out);

    int32_t pos = 1;
    int32_t prev = 0;  // the last corner, or the start
    int32_t pend = 0;  // the first point not yet covered
    while (pos < n) {
        const int32_t e = FindCorner(q, n, pos) ? pos : n - 1;
        if (e - prev + 1 > kFixedUpTo) {
            if (prev > pend) Cover(q + pend, prev - pend + 1, work, out, tol2);
            FitRun(q + prev, work, e - prev + 1, out, tol2);
            pend = e;
        } else if (e == n - 1) {
            Cover(q + pend, n - pend, work, out, tol2);
        }
        // Otherwise the short stretch between two close corners joins the
        // pending stretch.
        pos = e + 1;
        prev = e;
    }
    return kHostOK;
}
