// One trial fit of a window: least squares, then weighted refinements while
// they keep improving. Windows of 33 points or more are fitted on 17 samples,
// refined on 33 samples (or on all points up to 48) and then measured point by
// point.
#include <cassert>

#include "geometry/bezier_fit_steps.h"

namespace {

constexpr int kLeastSquaresPasses = 2;
constexpr int kRefinements = 20;
constexpr int kSampleRefinements = 10;
constexpr int32_t kAllPointsUpTo = 48;

// Weighted refinements while the error is above tol2: the first three always,
// later ones only while each lowers the error by a quarter.
double Refine(const Vec2* q, double* t, int32_t m, double tol2, int limit, double err, Vec2& h1, Vec2& h2) {
    for (int j = 0; j < limit && err > tol2; ++j) {
        FitHandlesWeighted(q, t, m, h1, h2);
        const double next = MaxProjectedError(q, t, m, h1, h2);
        const bool improving = next < 0.75 * err;
        err = next;
        if (j > 2 && !improving) break;
    }
    return err;
}

// Least squares (twice at most), then refinements; t holds chord-length
// parameters on entry.
double FitPoints(const Vec2* q, double* t, int32_t m, double tol2, Vec2& h1, Vec2& h2) {
    double err = tol2 + 1.0;
    for (int pass = 0; pass < kLeastSquaresPasses && err > tol2; ++pass) {
        FitHandlesLeastSquares(q, t, m, h1, h2);
        err = MaxProjectedError(q, t, m, h1, h2);
    }
    return Refine(q, t, m, tol2, kRefinements, err, h1, h2);
}

}  // namespace

void FitRunTrial(const Vec2* q, double* t, int32_t m, double tol2, FitTrial& out) {
    assert(m >= 2);
    out.failing = 0;
    out.cut = 1.0;
    if (m < kFineSamples) {
        ChordLengthParameters(q, m, t);
        out.err = FitPoints(q, t, m, tol2, out.h1, out.h2);
        return;
    }

    Vec2 s17[kCoarseSamples];
    double p17[kCoarseSamples];
    SampleRun17(q, m, s17);
    ChordLengthParameters(s17, kCoarseSamples, p17);
    // A miss on the samples is not the end: the finer pass may still fit.
    FitPoints(s17, p17, kCoarseSamples, tol2, out.h1, out.h2);

    if (m <= kAllPointsUpTo) {
        InterpolateRunParameters(q, m, p17, t);
        out.err = Refine(q, t, m, tol2, kSampleRefinements, tol2 + 1.0, out.h1, out.h2);
        return;
    }
    Vec2 s33[kFineSamples];
    double t33[kFineSamples];
    SampleRun33(q, m, s33);
    InterpolateSampleParameters(s33, p17, t33);
    out.err = Refine(s33, t33, kFineSamples, tol2, kSampleRefinements, tol2 + 1.0, out.h1, out.h2);
    if (out.err > tol2) return;
    CheckRunAgainstSamples(q, m, out.h1, out.h2, t33, tol2, out);
}
