// Exact, control-polygon and chord bounds of a segment.
#include "geometry/bezier.h"

#include <cassert>
#include <cmath>

// When a is zero the equation is linear, and when a and b are both zero nothing is appended. The
// list needs room for two entries past count.
void AppendQuadraticRoots(double a, double b, double c, double* list, int32_t& count) {
    assert(list && count >= 0);
    const auto append = [&](double root) {
        if (0.0 < root && root < 1.0) list[count++] = root;
    };
    if (a == 0.0) {
        if (b != 0.0) append(-c / b);
        return;
    }
    const double e = -b / (2.0 * a);
    const double disc = (b / (2.0 * a)) * (b / (2.0 * a)) - c / a;
    if (disc == 0.0) {
        append(e);
    } else if (disc > 0.0) {
        const double r = std::sqrt(disc);
        append(e + r);
        append(e - r);
    }
}

// The extremes of x and y lie at the ends or where the derivative 3 k3 t^2 + 2 k2 t + k1 is zero.
// kx[0] holds k3 because the coefficients come highest degree first.
void Bezier::Bounds(const Bezier& b, Rect& out) {
    double kx[4];
    double ky[4];
    CubicCoefficients(b.p0.x, b.p1.x, b.p2.x, b.p3.x, kx[0], kx[1], kx[2], kx[3]);
    CubicCoefficients(b.p0.y, b.p1.y, b.p2.y, b.p3.y, ky[0], ky[1], ky[2], ky[3]);

    // 0, the turning points of x and of y, 1.
    double params[6] = {0.0};
    // Slot 0 already holds t = 0. Six slots cover it, up to two turning points for each
    // coordinate, and t = 1.
    int32_t count = 1;
    AppendQuadraticRoots(3.0 * kx[0], 2.0 * kx[1], kx[2], params, count);
    AppendQuadraticRoots(3.0 * ky[0], 2.0 * ky[1], ky[2], params, count);
    params[count++] = 1.0;

    Rect::SetEmpty(out);
    for (int32_t i = 0; i < count; ++i) {
        Vec2 p;
        PointAt(b, params[i], p);
        Rect::AddPoint(out, p, out);
    }
}

void Bezier::ControlBounds(const Bezier& b, Rect& out) {
    out = {b.p0.x, b.p0.y, b.p0.x, b.p0.y};
    Rect::AddPoint(out, b.p1, out);
    Rect::AddPoint(out, b.p2, out);
    Rect::AddPoint(out, b.p3, out);
}

// Only the end points count here; the handles are ignored.
void Bezier::ChordBounds(const Bezier& b, Rect& out) {
    out = {b.p0.x, b.p0.y, b.p0.x, b.p0.y};
    Rect::AddPoint(out, b.p3, out);
}
