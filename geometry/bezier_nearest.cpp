// The point of a segment nearest to a given point: a 17-sample search refined by
// at most five Newton steps.
#include "geometry/bezier.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 16;
constexpr int kNewtonSteps = 5;

// P(t) of a segment in power form.
Vec2 PowerPoint(const Bezier& c, double t) {
    return {((c.p3.x * t + c.p2.x) * t + c.p1.x) * t + c.p0.x, ((c.p3.y * t + c.p2.y) * t + c.p1.y) * t + c.p0.y};
}

// P'(t), or P''(t) where P' vanishes.
Vec2 SearchDirection(const Bezier& c, double t) {
    const Vec2 d1{(3.0 * c.p3.x * t + 2.0 * c.p2.x) * t + c.p1.x, (3.0 * c.p3.y * t + 2.0 * c.p2.y) * t + c.p1.y};
    if (d1.x != 0.0 || d1.y != 0.0) return d1;
    return {6.0 * c.p3.x * t + 2.0 * c.p2.x, 6.0 * c.p3.y * t + 2.0 * c.p2.y};
}

}  // namespace

int32_t Bezier::NearestPoint(const Bezier& b, const Vec2& q, Vec2* out, double& t) {
    Bezier c = b;
    ToPowerForm(c);

    t = 0.0;
    double best = Vec2::Distance(PowerPoint(c, 0.0), q);
    for (int k = 1; k <= kSamples; ++k) {
        const double tk = static_cast<double>(k) / kSamples;
        const double d = Vec2::Distance(PowerPoint(c, tk), q);
        if (d < best) {
            best = d;
            t = tk;
        }
    }

    int32_t steps = 0;
    for (int i = 0; i < kNewtonSteps; ++i) {
        const Vec2 d = SearchDirection(c, t);
        const double dd = Vec2::Dot(d, d);
        // A segment that does not move at t (a point) has no direction to follow.
        if (dd == 0.0) break;
        const Vec2 p = PowerPoint(c, t);
        const double s = Vec2::Dot({q.x - p.x, q.y - p.y}, d) / dd;
        if (!std::isfinite(s)) break;
        if (t <= 0.0 && s < 0.0) {
            t = 0.0;
            break;
        }
        if (t >= 1.0 && s > 0.0) {
            t = 1.0;
            break;
        }
        t = std::clamp(t + s, 0.0, 1.0);
        ++steps;
    }

    if (out) *out = PowerPoint(c, t);
    // A straight segment's power form runs evenly along its chord.
    if (IsStraight(b)) t = ParameterAtChordFraction(b, t);
    return steps;
}
