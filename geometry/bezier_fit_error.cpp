// The error of a window's cubic: every inner point projected onto the curve by
// a few Newton steps from its current parameter. Points are dealt to slots as
// in the sums; each slot keeps its own maximum and moves only its own points'
// parameters.
#include <omp.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "geometry/bezier.h"
#include "geometry/bezier_fit_steps.h"

namespace {

constexpr int kNewtonSteps = 3;
// The residual counts as normal to the curve when its squared cosine to the
// tangent is below this (about 0.6 degrees off the normal).
constexpr double kNormalCos2 = 1e-4;

struct alignas(64) SlotMaximum {
    double err;
};

}  // namespace

double ProjectOntoCubic(const double kx[4], const double ky[4], const Vec2& q, double& u) {
    double d2 = 0.0;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const Vec2 r{q.x - (((kx[0] * u + kx[1]) * u + kx[2]) * u + kx[3]),
                     q.y - (((ky[0] * u + ky[1]) * u + ky[2]) * u + ky[3])};
        const Vec2 d{(3.0 * kx[0] * u + 2.0 * kx[1]) * u + kx[2], (3.0 * ky[0] * u + 2.0 * ky[1]) * u + ky[2]};
        d2 = Vec2::Dot(r, r);
        const double along = Vec2::Dot(r, d);
        const double speed2 = Vec2::Dot(d, d);
        // Also ends the search where the curve stands still (speed 0).
        if (d2 * kNormalCos2 * speed2 >= along * along) break;
        // Kept on the segment: a distance to the curve's continuation beyond an
        // end would pass points that the segment itself misses.
        u = std::clamp(u + along / speed2, 0.0, 1.0);
    }
    return d2;
}

double MaxProjectedError(const Vec2* q, double* t, int32_t m, const Vec2& h1, const Vec2& h2) {
    assert(m >= 2);
    double kx[4];
    double ky[4];
    CubicCoefficients(q[0].x, h1.x, h2.x, q[m - 1].x, kx[0], kx[1], kx[2], kx[3]);
    CubicCoefficients(q[0].y, h1.y, h2.y, q[m - 1].y, ky[0], ky[1], ky[2], ky[3]);

    SlotMaximum slots[kFitSlots] = {};
    ForFitThreads(m, [&](int32_t thread, int32_t threads) {
        for (int32_t s = thread; s < kFitSlots; s += threads) {
            for (int32_t i = s + 1; i < m - 1; i += kFitSlots) {
                double u = t[i];
                double err = ProjectOntoCubic(kx, ky, q[i], u);
                // A search that ran off to infinity fails the window rather than
                // passing it.
                if (std::isnan(err)) err = std::numeric_limits<double>::infinity();
                if (std::isfinite(u)) t[i] = std::clamp(u, 0.001, 0.999);
                slots[s].err = std::max(slots[s].err, err);
            }
        }
    });
    double largest = 0.0;
    for (const SlotMaximum& slot : slots) largest = std::max(largest, slot.err);
    return largest;
}
