// The unit tangent of a cubic segment.
#include <algorithm>

#include "geometry/bezier.h"

void Bezier::TangentAt(const Bezier& b, double t, Vec2& out) {
    double kx3, kx2, kx1, kx0, ky3, ky2, ky1, ky0;
    CubicCoefficients(b.p0.x, b.p1.x, b.p2.x, b.p3.x, kx3, kx2, kx1, kx0);
    CubicCoefficients(b.p0.y, b.p1.y, b.p2.y, b.p3.y, ky3, ky2, ky1, ky0);
    Vec2 d{(3 * kx3 * t + 2 * kx2) * t + kx1, (3 * ky3 * t + 2 * ky2) * t + ky1};
    // A cusp, or a handle on its anchor at an end: the chord of a short step
    // around t gives the direction. Four equal points have none (their
    // evaluation may round a hair apart, which is no direction either).
    if (d.x == 0 && d.y == 0) {
        auto same = [](const Vec2& a, const Vec2& c) { return a.x == c.x && a.y == c.y; };
        if (same(b.p0, b.p1) && same(b.p1, b.p2) && same(b.p2, b.p3)) {
            out = Vec2{1, 0};
            return;
        }
        Vec2 ahead, behind;
        PointAt(b, std::min(1.0, t + 0.001), ahead);
        PointAt(b, std::max(0.0, t - 0.001), behind);
        d = Vec2{ahead.x - behind.x, ahead.y - behind.y};
    }
    Vec2::Normalize(d);
    out = d;
}
