// Covering a corner-free run with as few cubics as it can: windows grow from
// the size that fitted last, doubling while they fit; a first window that
// fails is bisected; a window that fails part way is cut after its last good
// point. Points no window covered are joined by FixedHandles at the end.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "geometry/bezier.h"
#include "geometry/bezier_fit_steps.h"

namespace {

// A fitted segment covers at least this many points.
constexpr int32_t kLeastWindow = 5;

// Room for m parameters: the capacity grows to exactly m when smaller.
double* Parameters(FitWork& work, int32_t m) {
    work.t.Resize(m);
    return work.t.items;
}

bool Fits(const FitTrial& trial, double tol2) { return trial.err <= tol2; }

// The best window found from start d: good points covered by the cubic with
// inner points h1, h2.
struct Best {
    int32_t good;
    Vec2 h1;
    Vec2 h2;
};

void TryWindow(const Vec2* q, FitWork& work, int32_t size, double tol2, FitTrial& trial) {
    FitRunTrial(q, Parameters(work, size), size, tol2, trial);
}

// The cut ends at the curve's point for the last good point, which lies within
// the tolerance of that point but not on it; the segment ends at the point
// itself. The cut is kept only when all its points still fit.
bool CutFits(const Vec2* q, FitWork& work, int32_t points, const Bezier& cut, double tol2) {
    double* t = Parameters(work, points);
    ChordLengthParameters(q, points, t);
    MaxProjectedError(q, t, points, cut.p1, cut.p2);
    return MaxProjectedError(q, t, points, cut.p1, cut.p2) <= tol2;
}

// Grows the window from f0 points while it fits; on the first failure keeps the
// part before the failing point when that covers more. True when the window of
// f0 points itself failed.
bool Grow(const Vec2* q, FitWork& work, int32_t points, int32_t f0, double tol2, Best& best) {
    int32_t h = f0;
    for (;;) {
        FitTrial trial;
        TryWindow(q, work, h, tol2, trial);
        if (Fits(trial, tol2)) {
            best = {h, trial.h1, trial.h2};
            if (h == points) return false;
            h = static_cast<int32_t>(std::min<int64_t>(2 * static_cast<int64_t>(h) - 1, points));
            continue;
        }
        if (trial.failing + 1 > best.good) {
            Bezier cut{q[0], trial.h1, trial.h2, q[h - 1]};
            Bezier::KeepBefore(cut, trial.cut);
            if (CutFits(q, work, trial.failing + 1, cut, tol2)) best = {trial.failing + 1, cut.p1, cut.p2};
        }
        return h == f0;
    }
}

// Halves the gap between the best window and the failed first window lo.
void Bisect(const Vec2* q, FitWork& work, int32_t lo, double tol2, Best& best) {
    while (best.good + 1 < lo) {
        const int32_t mid = (best.good + lo) / 2;
        FitTrial trial;
        TryWindow(q, work, mid, tol2, trial);
        if (Fits(trial, tol2)) {
            best = {mid, trial.h1, trial.h2};
        } else {
            lo = mid;
        }
    }
}

void AppendFixed(const Vec2* q, FitWork& work, int32_t m, FittedPath& path) {
    Vec2 h1, h2;
    FixedHandles(q, work, m, h1, h2);
    AppendFittedSegment(path, h1, h2, q[m - 1]);
}

}  // namespace

void FixedHandles(const Vec2* q, FitWork& work, int32_t m, Vec2& h1, Vec2& h2) {
    assert(m >= 2);
    if (m == 2) {
        h1 = {0.6666666666666666 * q[0].x + 0.3333333333333333 * q[1].x,
              0.6666666666666666 * q[0].y + 0.3333333333333333 * q[1].y};
        h2 = {0.3333333333333333 * q[0].x + 0.6666666666666666 * q[1].x,
              0.3333333333333333 * q[0].y + 0.6666666666666666 * q[1].y};
        return;
    }
    if (m == 3) {
        h1 = h2 = q[1];
        return;
    }
    if (m == 4) {
        h1 = q[1];
        h2 = q[2];
        return;
    }
    double* t = Parameters(work, m);
    ChordLengthParameters(q, m, t);
    FitHandlesLeastSquares(q, t, m, h1, h2);
    MaxProjectedError(q, t, m, h1, h2);
    FitHandlesLeastSquares(q, t, m, h1, h2);
}

void FitRun(const Vec2* q, FitWork& work, int32_t m, FittedPath& path, double tol2) {
    assert(m >= 2 && !path.anchors.empty());
    int32_t d = 0;              // start of the window
    int32_t hi = kLeastWindow;  // size to try first
    int32_t e = 0;              // end of the last appended segment
    while (d < m - 1 && m - d >= kLeastWindow) {
        const int32_t f0 = d + hi <= m ? hi : m - d;
        Best best{kLeastWindow - 1, {}, {}};
        if (Grow(q + d, work, m - d, f0, tol2, best)) Bisect(q + d, work, f0, tol2, best);
        if (best.good < kLeastWindow) {
            // Nothing fitted from here: move on and leave these points to the
            // leftover segment.
            d += best.good - 1;
            hi = f0;
            continue;
        }
        if (d > e) AppendFixed(q + e, work, d - e + 1, path);
        d += best.good - 1;
        AppendFittedSegment(path, best.h1, best.h2, q[d]);
        e = d;
        hi = best.good;
    }
    if (e < m - 1) AppendFixed(q + e, work, m - e, path);
}
