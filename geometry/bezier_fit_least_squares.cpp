// Chord-length parameters and the least-squares inner control points of a
// window whose end points are fixed.
//
// Windows of 64 points or more form their sums in a parallel region (on more
// than one thread from kFitParallelFrom points). The points are dealt to
// kFitSlots slots (slot s takes i = s + 1, s + 1 + 8, ...) and each thread of
// the region fills whole slots; the slots are added in slot order afterwards,
// so the sums do not depend on the number of threads.
#include <omp.h>

#include <cassert>
#include <cmath>

#include "geometry/bezier_fit_steps.h"

namespace {

constexpr int32_t kParallelFrom = 64;
// A determinant below this share of s11 s22 leaves h1 and h2 indistinguishable.
constexpr double kSingular = 1e-12;

// S11, S12, S22, X1, X2, Y1, Y2.
struct alignas(64) LeastSquaresSums {
    double s[7];
};

void AddPoint(const Vec2* q, const double* t, int32_t m, int32_t i, LeastSquaresSums& sums) {
    const double u = t[i];
    const double v = 1.0 - u;
    const double b1 = 3.0 * u * v * v;
    const double b2 = 3.0 * u * u * v;
    const double e0 = v * v * v;
    const double e3 = u * u * u;
    const double rx = q[i].x - (e0 * q[0].x + e3 * q[m - 1].x);
    const double ry = q[i].y - (e0 * q[0].y + e3 * q[m - 1].y);
    double* s = sums.s;
    s[0] += b1 * b1;
    s[1] += b1 * b2;
    s[2] += b2 * b2;
    s[3] += rx * b1;
    s[4] += rx * b2;
    s[5] += ry * b1;
    s[6] += ry * b2;
}

LeastSquaresSums SumSerial(const Vec2* q, const double* t, int32_t m) {
    LeastSquaresSums sums{};
    for (int32_t i = 1; i < m - 1; ++i) AddPoint(q, t, m, i, sums);
    return sums;
}

LeastSquaresSums SumParallel(const Vec2* q, const double* t, int32_t m) {
    LeastSquaresSums slots[kFitSlots] = {};
    ForFitThreads(m, [&](int32_t thread, int32_t threads) {
        for (int32_t s = thread; s < kFitSlots; s += threads) {
            for (int32_t i = s + 1; i < m - 1; i += kFitSlots) AddPoint(q, t, m, i, slots[s]);
        }
    });
    LeastSquaresSums total{};
    for (const LeastSquaresSums& slot : slots) {
        for (int k = 0; k < 7; ++k) total.s[k] += slot.s[k];
    }
    return total;
}

}  // namespace

void ChordLengthParameters(const Vec2* q, int32_t m, double* t) {
    assert(m >= 2);
    t[0] = 0.0;
    for (int32_t i = 1; i < m; ++i) t[i] = t[i - 1] + Vec2::Distance(q[i], q[i - 1]);
    const double total = t[m - 1];
    if (total > 0.0) {
        for (int32_t i = 1; i < m - 1; ++i) t[i] /= total;
    } else {
        for (int32_t i = 1; i < m - 1; ++i) t[i] = static_cast<double>(i) / (m - 1);
    }
    t[m - 1] = 1.0;
}

bool Solve2x2Twice(double s11, double s12, double s22, const double rx[2], const double ry[2], Vec2& h1,
                   Vec2& h2) {
    const double det = s11 * s22 - s12 * s12;
    if (!(det > kSingular * s11 * s22)) return false;  // also a determinant that is not a number
    const double k = 1.0 / det;
    h1 = {(s22 * rx[0] - s12 * rx[1]) * k, (s22 * ry[0] - s12 * ry[1]) * k};
    h2 = {(s11 * rx[1] - s12 * rx[0]) * k, (s11 * ry[1] - s12 * ry[0]) * k};
    return true;
}

void FitHandlesLeastSquares(const Vec2* q, const double* t, int32_t m, Vec2& h1, Vec2& h2) {
    assert(m >= 2);
    const LeastSquaresSums sums = m >= kParallelFrom ? SumParallel(q, t, m) : SumSerial(q, t, m);
    const double* s = sums.s;
    const double rx[2] = {s[3], s[4]};
    const double ry[2] = {s[5], s[6]};
    if (Solve2x2Twice(s[0], s[1], s[2], rx, ry, h1, h2)) return;
    const Vec2& a = q[0];
    const Vec2& b = q[m - 1];
    h1 = {a.x + (b.x - a.x) / 3.0, a.y + (b.y - a.y) / 3.0};
    h2 = {a.x + 2.0 * (b.x - a.x) / 3.0, a.y + 2.0 * (b.y - a.y) / 3.0};
}
