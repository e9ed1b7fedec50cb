/*
 * Static operations on a cubic segment that read or rewrite its four slots directly: evaluation by
 * Bernstein weights, conversion to power coefficients, a straightness test, a step count for
 * flattening, and whole-curve edits. ToPowerForm overwrites the control points with coefficients,
 * so functions that expect points answer differently on its result.
 */
#include "geometry/bezier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kStraightTolerance = 1e-9;

bool IsNear(double v) { return -kStraightTolerance < v && v < kStraightTolerance; }

}  // namespace

// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which sum to 1.
void Bezier::PointAt(const Bezier& b, double t, Vec2& out) {
    const double s = 1.0 - t;
    const double w0 = s * s * s;
    const double w1 = 3.0 * s * s * t;
    const double w2 = 3.0 * s * t * t;
    const double w3 = t * t * t;
    out.x = w0 * b.p0.x + w1 * b.p1.x + w2 * b.p2.x + w3 * b.p3.x;
    out.y = w0 * b.p0.y + w1 * b.p1.y + w2 * b.p2.y + w3 * b.p3.y;
}

// In one coordinate, points 0, 1, 2, 3 give c1 = 3, c2 = 3 - 3 = 0 and c3 = 3 - 0 - 3 = 0, so P(t)
// = 3t.
void Bezier::ToPowerForm(Bezier& b) {
    const Vec2 p0 = b.p0;
    if (IsStraight(b)) {
        b.p1 = {b.p3.x - p0.x, b.p3.y - p0.y};
        b.p2 = {0.0, 0.0};
        b.p3 = {0.0, 0.0};
        return;
    }
    const Vec2 c1{3.0 * (b.p1.x - p0.x), 3.0 * (b.p1.y - p0.y)};
    const Vec2 c2{3.0 * (b.p2.x - b.p1.x) - c1.x, 3.0 * (b.p2.y - b.p1.y) - c1.y};
    const Vec2 c3{b.p3.x - p0.x - 3.0 * (b.p2.x - b.p1.x), b.p3.y - p0.y - 3.0 * (b.p2.y - b.p1.y)};
    b.p1 = c1;
    b.p2 = c2;
    b.p3 = c3;
}

bool Bezier::IsStraight(const Bezier& b) {
    const Vec2& p0 = b.p0;
    if (p0.x == b.p3.x && p0.y == b.p3.y) {
        // A segment that returns to its start runs out along its handles and back; it
        // collapses to its chord, a point, only when it is a point itself.
        return IsNear(b.p1.x - p0.x) && IsNear(b.p1.y - p0.y) && IsNear(b.p2.x - p0.x) &&
               IsNear(b.p2.y - p0.y);
    }
    // This takes the cross product of each handle's offset with the chord. A chord of (10, 0) with
    // a handle offset of (3, 0.5) gives 5, which is far from straight.
    const Vec2 e{b.p3.x - p0.x, b.p3.y - p0.y};
    if (!IsNear((b.p1.y - p0.y) * e.x - (b.p1.x - p0.x) * e.y)) return false;
    return IsNear((b.p2.y - p0.y) * e.x - (b.p2.x - p0.x) * e.y);
}

// A polygon length of 10 with step 3 gives ceil(3.33) = 4. A zero step gives infinity, which is
// held at INT32_MAX, and a negative step gives 0.
int32_t Bezier::StepCount(const Bezier& b, double step) {
    const double polygon = Vec2::Distance(b.p0, b.p1) + Vec2::Distance(b.p1, b.p2) + Vec2::Distance(b.p2, b.p3);
    const double n = std::ceil(polygon / step);
    if (!(n > 0.0)) return 0;  // also not-a-number
    constexpr double most = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::min(n, most));
}

void Bezier::Transform(Bezier& b, const Matrix& m) {
    Vec2::Transform(b.p0, m);
    Vec2::Transform(b.p1, m);
    Vec2::Transform(b.p2, m);
    Vec2::Transform(b.p3, m);
}

void Bezier::Reverse(Bezier& b) {
    std::swap(b.p0, b.p3);
    std::swap(b.p1, b.p2);
}

void Bezier::MakeStraight(Bezier& b) {
    const Vec2 e{b.p3.x - b.p0.x, b.p3.y - b.p0.y};
    b.p1 = {b.p0.x + 0.3333333333333333 * e.x, b.p0.y + 0.3333333333333333 * e.y};
    b.p2 = {b.p0.x + 0.6666666666666666 * e.x, b.p0.y + 0.6666666666666666 * e.y};
}

// Values 0, 0, 1, 1 give k1 = 0, k2 = 3 and k3 = -2, the polynomial 3t^2 - 2t^3.
void CubicCoefficients(double w0, double w1, double w2, double w3, double& k3, double& k2, double& k1,
                       double& k0) {
    k1 = 3.0 * (w1 - w0);
    k2 = 3.0 * (w2 - w1) - k1;
    k3 = w3 - k2 - k1 - w0;
    k0 = w0;
}
