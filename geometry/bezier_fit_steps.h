// The steps of the Bezier fitter, shared by its files and open to the tests.
// Points q[0 .. m-1] of a window; parameters t[i] in [0, 1]; the fitted cubic
// is (q[0], h1, h2, q[m-1]); errors are squared distances.
#pragma once

#include <omp.h>

#include <cstdint>

#include "geometry/bezier_fit.h"
#include "geometry/vec2.h"

// Scans from pos for a point where the polyline turns by more than about 20
// degrees, both at distance 2 and at distance 1; pos starts at 1 or after a
// corner. True with pos at the corner; false once pos passes n - 2.
bool FindCorner(const Vec2* q, int32_t n, int32_t& pos);

// Cumulative chord lengths over the total; t[0] = 0 and t[m-1] = 1. Points that
// all coincide get evenly spaced parameters.
void ChordLengthParameters(const Vec2* q, int32_t m, double* t);

// Solves [s11 s12; s12 s22] h = x for the x and the y right-hand sides, giving
// h1 and h2 (rx = {X1, X2}, ry = {Y1, Y2}). False, with h1 and h2 unchanged,
// when the system is singular or nearly so.
bool Solve2x2Twice(double s11, double s12, double s22, const double rx[2], const double ry[2], Vec2& h1,
                   Vec2& h2);

// Least-squares inner control points with the ends fixed at q[0] and q[m-1].
// A window whose inner parameters cannot tell h1 from h2 gets the handles at
// the thirds of its chord.
void FitHandlesLeastSquares(const Vec2* q, const double* t, int32_t m, Vec2& h1, Vec2& h2);

// What FitHandlesWeighted answers when the solver succeeded on a system that is
// singular up to rounding, or with a solution that is not finite.
constexpr int32_t kFitUnsolvable = -1000;

// One weighted refinement of h1 and h2 (normal residuals fully, tangential
// ones weighted by curvature), solved by LAPACKE_dgesv. Returns the solver's
// info: 0 with h1 and h2 replaced; otherwise (a singular system, or
// kFitUnsolvable) h1 and h2 are kept.
int32_t FitHandlesWeighted(const Vec2* q, const double* t, int32_t m, Vec2& h1, Vec2& h2);

// Up to three Newton steps from u towards the nearest point of the cubic
// with power coefficients k (x then y, highest degree first, as
// CubicCoefficients gives them), each step held inside [0, 1]. Returns the
// squared distance of the last evaluation, never less than the distance to
// the segment when u starts inside [0, 1]; u is left after the last step.
double ProjectOntoCubic(const double kx[4], const double ky[4], const Vec2& q, double& u);

// Projects every inner point onto the cubic (moving t, kept inside
// [0.001, 0.999]) and returns the largest squared distance; 0 when m <= 2.
double MaxProjectedError(const Vec2* q, double* t, int32_t m, const Vec2& h1, const Vec2& h2);

// Inner control points for a short or leftover run, whatever the tolerance.
void FixedHandles(const Vec2* q, FitWork& work, int32_t m, Vec2& h1, Vec2& h2);

// The outcome of fitting one window.
struct FitTrial {
    Vec2 h1;
    Vec2 h2;
    double err;      // largest squared distance found; above tol2 means failure
    double cut;      // parameter of the last point found within the tolerance
    int32_t failing; // window index of the last point known to fit, on failure
};

// Fits window q[0 .. m-1] as far as it goes. t has room for m parameters.
void FitRunTrial(const Vec2* q, double* t, int32_t m, double tol2, FitTrial& out);

constexpr int32_t kCoarseSamples = 17;
constexpr int32_t kFineSamples = 33;

// q[floor((k (m-1) + 8) / 16)] for k = 0 .. 16.
void SampleRun17(const Vec2* q, int32_t m, Vec2* out);
// q[floor((k (m-1) + 16) / 32)] for k = 0 .. 32; sample 2j is 17-sample j.
void SampleRun33(const Vec2* q, int32_t m, Vec2* out);
// The run index of sample k of count samples.
int32_t SampleIndex(int32_t k, int32_t count, int32_t m);
// A parameter for every point of the run from the 17 fitted sample parameters
// p, by chord length between samples; t[m-1] = 1.
void InterpolateRunParameters(const Vec2* q, int32_t m, const double* p, double* t);
// Parameters of the 33 samples from the 17 fitted ones.
void InterpolateSampleParameters(const Vec2* s33, const double* p, double* t33);
// Measures every point of the run that is not a sample against the cubic.
// On the first point beyond tol2: err = its distance, failing = its index - 1.
void CheckRunAgainstSamples(const Vec2* q, int32_t m, const Vec2& h1, const Vec2& h2, const double* t33,
                            double tol2, FitTrial& out);

// Covers a corner-free run q[0 .. m-1] with as few segments as it can; appends
// them to path, which holds at least its start anchor.
void FitRun(const Vec2* q, FitWork& work, int32_t m, FittedPath& path, double tol2);

// Corner flag of an anchor from its in handle and its new out handle: 0 when
// the handles leave it in one straight line within a tangent of 0.1, 1 when
// they do not, or when the out handle turns back along the in handle.
int32_t FittedCornerFlag(const Vec2& in, const Vec2& anchor, const Vec2& out);

// Sets the last anchor's out handle to h1 and its corner flag, then appends the
// anchor at end with in handle h2 and the same flag.
void AppendFittedSegment(FittedPath& path, const Vec2& h1, const Vec2& h2, const Vec2& end);

// The number of the fitter's partial-sum slots: its parallel regions have at
// most this many threads.
constexpr int32_t kFitSlots = 8;
// Windows smaller than this run their regions on one thread: waking a team
// costs more than the few microseconds of work in a window of a few dozen
// points (the windows of long runs are sampled down to 17 and 33 points).
constexpr int32_t kFitParallelFrom = 1024;
// Threads for the region of a window of m points: what the runtime offers, at
// most kFitSlots, and 1 below kFitParallelFrom. Results do not depend on it.
int32_t FitThreadCount(int32_t m);

// Runs body(thread, threads) on the threads of a window of m points: on the
// calling thread alone, outside any parallel region, when FitThreadCount(m)
// is 1 (even a region of one thread takes the runtime's locks, which fits
// running side by side on several threads would contend for).
template <class Body>
void ForFitThreads(int32_t m, const Body& body) {
    const int32_t threads = FitThreadCount(m);
    if (threads == 1) {
        body(0, 1);
        return;
    }
#pragma omp parallel num_threads(threads)
    body(omp_get_thread_num(), omp_get_num_threads());
}
