// Long windows are fitted on 17 and then 33 of their points; these helpers take
// the samples, carry the fitted parameters over to the other points, and
// measure every point of the run at the end.
#include <cassert>

#include "geometry/bezier.h"
#include "geometry/bezier_fit_steps.h"

namespace {

// (L[j] - L[a]) / (L[b] - L[a]) for a <= j <= b on the cumulative chord
// lengths; by index where the points a .. b all coincide.
double Fraction(double la, double lj, double lb, int32_t a, int32_t j, int32_t b) {
    const double span = lb - la;
    if (span > 0.0) return (lj - la) / span;
    return static_cast<double>(j - a) / (b - a);
}

}  // namespace

int32_t SampleIndex(int32_t k, int32_t count, int32_t m) {
    const int64_t intervals = count - 1;
    return static_cast<int32_t>((static_cast<int64_t>(k) * (m - 1) + intervals / 2) / intervals);
}

void SampleRun17(const Vec2* q, int32_t m, Vec2* out) {
    for (int32_t k = 0; k < kCoarseSamples; ++k) out[k] = q[SampleIndex(k, kCoarseSamples, m)];
}

void SampleRun33(const Vec2* q, int32_t m, Vec2* out) {
    for (int32_t k = 0; k < kFineSamples; ++k) out[k] = q[SampleIndex(k, kFineSamples, m)];
}

void InterpolateRunParameters(const Vec2* q, int32_t m, const double* p, double* t) {
    assert(m >= kCoarseSamples);
    // The cumulative chord length, kept in t until each point's turn comes.
    t[0] = 0.0;
    for (int32_t j = 1; j < m; ++j) t[j] = t[j - 1] + Vec2::Distance(q[j], q[j - 1]);
    for (int32_t k = 1; k < kCoarseSamples; ++k) {
        const int32_t a = SampleIndex(k - 1, kCoarseSamples, m);
        const int32_t b = SampleIndex(k, kCoarseSamples, m);
        const double la = t[a];
        const double lb = t[b];
        for (int32_t j = a + 1; j < b; ++j) {
            const double f = Fraction(la, t[j], lb, a, j, b);
            t[j] = (1.0 - f) * p[k - 1] + f * p[k];
        }
        t[a] = p[k - 1];
    }
    t[m - 1] = 1.0;
}

void InterpolateSampleParameters(const Vec2* s33, const double* p, double* t33) {
    double length[kFineSamples];
    length[0] = 0.0;
    for (int32_t j = 1; j < kFineSamples; ++j) length[j] = length[j - 1] + Vec2::Distance(s33[j], s33[j - 1]);
    t33[0] = 0.0;
    for (int32_t j = 1; j < kFineSamples; ++j) {
        if (j % 2 == 0) {
            t33[j] = p[j / 2];
            continue;
        }
        const double g = Fraction(length[j - 1], length[j], length[j + 1], j - 1, j, j + 1);
        t33[j] = (1.0 - g) * p[(j - 1) / 2] + g * p[(j + 1) / 2];
    }
}

void CheckRunAgainstSamples(const Vec2* q, int32_t m, const Vec2& h1, const Vec2& h2, const double* t33,
                            double tol2, FitTrial& out) {
    double kx[4];
    double ky[4];
    CubicCoefficients(q[0].x, h1.x, h2.x, q[m - 1].x, kx[0], kx[1], kx[2], kx[3]);
    CubicCoefficients(q[0].y, h1.y, h2.y, q[m - 1].y, ky[0], ky[1], ky[2], ky[3]);
    for (int32_t k = 1; k < kFineSamples; ++k) {
        const int32_t a = SampleIndex(k - 1, kFineSamples, m);
        const int32_t b = SampleIndex(k, kFineSamples, m);
        // The sample itself fitted within the tolerance on the samples' pass.
        out.cut = t33[k - 1];
        for (int32_t j = a + 1; j < b; ++j) {
            double u = t33[k - 1] + (j - a) * (t33[k] - t33[k - 1]) / (b - a);
            const double d2 = ProjectOntoCubic(kx, ky, q[j], u);
            if (!(d2 <= tol2)) {
                out.failing = j - 1;
                out.err = d2;
                return;
            }
            out.cut = u;
            out.err = d2;
        }
    }
}
