/*
 * Starts the handles at the thirds of the chord, then replaces them with a least-squares fit to
 * the interior points when there are three or more points and the fit is solvable and finite, so
 * every early return leaves a straight cubic.
 */
#include "geometry/bezier_fit_fixed_ends.h"

#include <cassert>
#include <cmath>

void FitBezierFixedEnds(const Vec2* points, int32_t n, Vec2& firstHandle, Vec2& secondHandle) {
    assert(points && n >= 1);
    const Vec2 p0 = points[0], p3 = points[n - 1];
    firstHandle = Vec2{p0.x + (p3.x - p0.x) / 3, p0.y + (p3.y - p0.y) / 3};
    secondHandle = Vec2{p0.x + (p3.x - p0.x) * 2 / 3, p0.y + (p3.y - p0.y) * 2 / 3};
    if (n < 3) return;
    double a11 = 0, a12 = 0, a22 = 0, rx1 = 0, rx2 = 0, ry1 = 0, ry2 = 0;
    for (int32_t i = 1; i < n - 1; ++i) {
        // Parameters are spaced evenly by index, not by chord length.
        const double t = static_cast<double>(i) / (n - 1), s = 1 - t;
        const double b1 = 3 * t * s * s, b2 = 3 * t * t * s;
        const double e0 = s * s * s, e3 = t * t * t;
        const double rx = points[i].x - (e0 * p0.x + e3 * p3.x);
        const double ry = points[i].y - (e0 * p0.y + e3 * p3.y);
        a11 += b1 * b1, a12 += b1 * b2, a22 += b2 * b2;
        rx1 += rx * b1, rx2 += rx * b2, ry1 += ry * b1, ry2 += ry * b2;
    }
    const double det = a11 * a22 - a12 * a12;
    // The negated test also rejects a NaN determinant. For n = 3, t = 0.5 gives b1 = b2 = 0.375
    // and det = 0, so the chord thirds are kept.
    if (!(std::fabs(det) > 1e-12 * (a11 * a22)) || !std::isfinite(det)) return;
    const Vec2 h1{(rx1 * a22 - a12 * rx2) / det, (ry1 * a22 - a12 * ry2) / det};
    const Vec2 h2{(a11 * rx2 - a12 * rx1) / det, (a11 * ry2 - a12 * ry1) / det};
    if (!std::isfinite(h1.x) || !std::isfinite(h1.y) || !std::isfinite(h2.x) || !std::isfinite(h2.y)) return;
    firstHandle = h1;
    secondHandle = h2;
}
