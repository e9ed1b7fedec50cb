#include "geometry/polynomial_roots.h"

#include <lapacke.h>

#include <cassert>
#include <cmath>

namespace {

struct Derivatives {
    double p;
    double d1;
    double d2;
};

double Value(int32_t n, const double* c, double x) {
    double p = c[n];
    for (int32_t i = n - 1; i >= 0; --i) p = p * x + c[i];
    return p;
}

// P, P' and P'' at x by Horner's scheme.
Derivatives ValueAndDerivatives(int32_t n, const double* c, double x) {
    Derivatives r{c[n], 0.0, 0.0};
    for (int32_t i = n - 1; i >= 0; --i) {
        r.d2 = r.d2 * x + r.d1;
        r.d1 = r.d1 * x + r.p;
        r.p = r.p * x + c[i];
    }
    r.d2 *= 2.0;
    return r;
}

// The next candidate from x: a root of p + 2 d1 s + d2 s^2, the one of the two
// with the smaller |P|, or the parabola's vertex when it has no real root.
// Without curvature the same model is linear; without slope there is no step.
bool Candidate(int32_t n, const double* c, double x, const Derivatives& d, double& next) {
    if (d.d2 == 0.0) {
        if (d.d1 == 0.0) return false;
        next = x - d.p / (2.0 * d.d1);
        return true;
    }
    const double disc = d.d1 * d.d1 - d.d2 * d.p;
    if (disc > 0.0) {
        const double root = std::sqrt(disc);
        const double first = x + (root - d.d1) / d.d2;
        const double second = x + (-d.d1 - root) / d.d2;
        next = std::fabs(Value(n, c, second)) > std::fabs(Value(n, c, first)) ? first : second;
    } else {
        next = x - d.d1 / d.d2;
    }
    return std::isfinite(next);
}

}  // namespace

void PolishRoot(int32_t n, const double* c, double& x) {
    assert(n >= 0 && n <= kMaxRootDegree);
    double p = Value(n, c, x);
    if (p == 0.0) return;
    for (int step = 0; step < 20; ++step) {
        Derivatives d = ValueAndDerivatives(n, c, x);
        d.p = p;
        double next = 0.0;
        if (!Candidate(n, c, x, d, next)) return;
        const double pNext = Value(n, c, next);
        if (!(std::fabs(pNext) <= 0.75 * std::fabs(p))) return;
        x = next;
        p = pNext;
        if (p == 0.0) return;
    }
}

bool FindRealRoots(int32_t n, const double* c, double a, double b, double* roots, int32_t& count) {
    count = 0;
    if (n < 0 || n > kMaxRootDegree) return false;
    for (int32_t i = 0; i <= n; ++i) {
        if (!std::isfinite(c[i])) return false;
    }
    if (n == 0) return true;

    // Companion matrix, row major: ones below the diagonal, -c down the last column.
    double m[kMaxRootDegree * kMaxRootDegree] = {};
    for (int32_t k = 1; k < n; ++k) m[k * n + k - 1] = 1.0;
    for (int32_t i = 0; i < n; ++i) m[i * n + n - 1] = -c[i];

    double re[kMaxRootDegree];
    double im[kMaxRootDegree];
    double unused = 0.0;
    const lapack_int info =
        LAPACKE_dgeev(LAPACK_ROW_MAJOR, 'N', 'N', n, m, n, re, im, &unused, 1, &unused, 1);
    if (info != 0) return false;

    for (int32_t k = 0; k < n; ++k) {
        if (im[k] != 0.0) continue;
        double x = re[k];
        if (!(x > a - 0.001 && x < b + 0.001)) continue;
        if (n > 2) PolishRoot(n, c, x);
        if (a <= x && x < b) roots[count++] = x;
    }
    return true;
}
