// The weighted refinement of a window's inner control points.
//
// Each inner point adds (N . E)^2 + w (T . E)^2 to the cost, where E is its
// residual B1 h1 + B2 h2 + g against the current parameter, N and T the normal
// and tangent of the current cubic there, and w near 1 where the point lies far
// from the curve compared with its radius of curvature, 0.01 where it is close
// or the curve is straight. The 4 x 4 normal equations in z = (h1.x, h1.y,
// h2.x, h2.y) are summed in a parallel region with the points dealt round to
// kFitSlots slots, added in slot order, and solved by LAPACKE_dgesv.
#include <lapacke.h>
#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "geometry/bezier.h"
#include "geometry/bezier_fit_steps.h"

namespace {

constexpr double kLeastWeight = 0.01;
// A pivot below this share of the largest is rounding noise.
constexpr double kSingularPivot = 1e-12;

// The nine distinct entries of the symmetric matrix and the right-hand side.
struct alignas(64) NormalSums {
    double a00, a01, a11, a02, a03, a13, a22, a23, a33;
    double b[4];
};

// P(u), P'(u) and P''(u) of the power form c.
struct CubicPoint {
    Vec2 p;
    Vec2 d1;
    Vec2 d2;
};

CubicPoint Evaluate(const Bezier& c, double u) {
    CubicPoint r;
    r.p = {((c.p3.x * u + c.p2.x) * u + c.p1.x) * u + c.p0.x, ((c.p3.y * u + c.p2.y) * u + c.p1.y) * u + c.p0.y};
    r.d1 = {(3.0 * c.p3.x * u + 2.0 * c.p2.x) * u + c.p1.x, (3.0 * c.p3.y * u + 2.0 * c.p2.y) * u + c.p1.y};
    r.d2 = {6.0 * c.p3.x * u + 2.0 * c.p2.x, 6.0 * c.p3.y * u + 2.0 * c.p2.y};
    return r;
}

// The tangential weight: |e| / (|e| + |R|) for the normal residual e and the
// signed radius of curvature R, at least kLeastWeight.
double TangentWeight(double e, const Vec2& d1, const Vec2& d2) {
    if (e == 0.0) return kLeastWeight;
    const double speed = Vec2::Length(d1);
    const double r = speed * speed * speed / Vec2::Cross(d2, d1);  // infinite on a straight stretch
    return std::max(kLeastWeight, std::fabs(e) / (std::fabs(e) + std::fabs(r)));
}

void AddPoint(const Vec2* q, const double* t, int32_t m, int32_t i, const Bezier& power, NormalSums& s) {
    const double u = t[i];
    const double v = 1.0 - u;
    const CubicPoint at = Evaluate(power, u);
    Vec2 tangent{1.0, 0.0};
    double w = 1.0;
    if (at.d1.x != 0.0 || at.d1.y != 0.0) {
        const double speed = Vec2::Length(at.d1);
        tangent = {at.d1.x / speed, at.d1.y / speed};
        const Vec2 normal{-tangent.y, tangent.x};
        const double e = Vec2::Dot({q[i].x - at.p.x, q[i].y - at.p.y}, normal);
        w = TangentWeight(e, at.d1, at.d2);
    }
    // The 2 x 2 weight of a residual: N N^T + w T T^T.
    const double tx = tangent.x, ty = tangent.y;
    const double ma = ty * ty + w * tx * tx;
    const double mb = (w - 1.0) * tx * ty;
    const double mc = tx * tx + w * ty * ty;

    const double b1 = 3.0 * u * v * v;
    const double b2 = 3.0 * u * u * v;
    const double e0 = v * v * v;
    const double e3 = u * u * u;
    const Vec2 g{e0 * q[0].x + e3 * q[m - 1].x - q[i].x, e0 * q[0].y + e3 * q[m - 1].y - q[i].y};
    const Vec2 mg{ma * g.x + mb * g.y, mb * g.x + mc * g.y};

    s.a00 += b1 * b1 * ma;
    s.a01 += b1 * b1 * mb;
    s.a11 += b1 * b1 * mc;
    s.a02 += b1 * b2 * ma;
    s.a03 += b1 * b2 * mb;  // also (h1.y, h2.x)
    s.a13 += b1 * b2 * mc;
    s.a22 += b2 * b2 * ma;
    s.a23 += b2 * b2 * mb;
    s.a33 += b2 * b2 * mc;
    s.b[0] -= b1 * mg.x;
    s.b[1] -= b1 * mg.y;
    s.b[2] -= b2 * mg.x;
    s.b[3] -= b2 * mg.y;
}

void Add(NormalSums& into, const NormalSums& s) {
    into.a00 += s.a00;
    into.a01 += s.a01;
    into.a11 += s.a11;
    into.a02 += s.a02;
    into.a03 += s.a03;
    into.a13 += s.a13;
    into.a22 += s.a22;
    into.a23 += s.a23;
    into.a33 += s.a33;
    for (int k = 0; k < 4; ++k) into.b[k] += s.b[k];
}

NormalSums SumNormalEquations(const Vec2* q, const double* t, int32_t m, const Bezier& power) {
    NormalSums slots[kFitSlots] = {};
    ForFitThreads(m, [&](int32_t thread, int32_t threads) {
        for (int32_t s = thread; s < kFitSlots; s += threads) {
            for (int32_t i = s + 1; i < m - 1; i += kFitSlots) AddPoint(q, t, m, i, power, slots[s]);
        }
    });
    for (int32_t s = 1; s < kFitSlots; ++s) Add(slots[0], slots[s]);
    return slots[0];
}

// The diagonal of the U factor that dgesv leaves in a: no pivot may be lost
// in the rounding of the largest.
bool UsablePivots(const double* a) {
    double largest = 0.0;
    double smallest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const double p = std::fabs(a[i * 4 + i]);
        largest = std::max(largest, p);
        smallest = std::min(smallest, p);
    }
    return smallest > kSingularPivot * largest;
}

}  // namespace

int32_t FitHandlesWeighted(const Vec2* q, const double* t, int32_t m, Vec2& h1, Vec2& h2) {
    assert(m >= 2);
    Bezier power{q[0], h1, h2, q[m - 1]};
    Bezier::ToPowerForm(power);
    const NormalSums s = SumNormalEquations(q, t, m, power);

    // Column major, completed by symmetry; a symmetric matrix reads the same
    // either way.
    double a[16] = {
        s.a00, s.a01, s.a02, s.a03,  //
        s.a01, s.a11, s.a03, s.a13,  //
        s.a02, s.a03, s.a22, s.a23,  //
        s.a03, s.a13, s.a23, s.a33,
    };
    double z[4] = {s.b[0], s.b[1], s.b[2], s.b[3]};
    lapack_int pivots[4];
    const lapack_int info = LAPACKE_dgesv(LAPACK_COL_MAJOR, 4, 1, a, 4, pivots, z, 4);
    if (info != 0) return info;
    // A system that is singular up to rounding passes the solver with a pivot of
    // noise and an arbitrary solution: the previous handles are better.
    if (!UsablePivots(a)) return kFitUnsolvable;
    for (double v : z) {
        if (!std::isfinite(v)) return kFitUnsolvable;
    }
    h1 = {z[0], z[1]};
    h2 = {z[2], z[3]};
    return 0;
}
