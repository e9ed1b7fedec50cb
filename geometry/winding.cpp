#include "geometry/winding.h"

#include <cassert>
#include <cmath>

namespace {

constexpr double kSmall = 0.01;
// Halving [0, 1] more often than this no longer separates parameters.
constexpr int kMaxDepth = 64;

// +1 or -1 when the piece from p0 to p1 reaches height y (lower end included, upper
// end excluded), 0 when it does not, lies flat or is not finite.
int Direction(const Vec2& p0, const Vec2& p1, double y) {
    if (p0.y <= y && y < p1.y) return 1;
    if (p1.y <= y && y < p0.y) return -1;
    return 0;
}

// The signed crossing of the ray from q towards decreasing x with piece [t0, t1],
// whose end points reach q's height.
int Crossing(const MonotoneBezier& m, double t0, double t1, const Vec2& q, int depth) {
    Vec2 p0, p1;
    MonotoneBezier::PointAt(m, t0, p0);
    MonotoneBezier::PointAt(m, t1, p1);
    const int direction = Direction(p0, p1, q.y);
    if (direction == 0) return 0;
    if (p0.x > q.x && p1.x > q.x) return 0;
    if (p0.x < q.x && p1.x < q.x) return direction;
    const bool small = std::fabs(p0.x - p1.x) < kSmall && std::fabs(p0.y - p1.y) < kSmall;
    if (small || depth >= kMaxDepth || !std::isfinite(p0.x) || !std::isfinite(p1.x)) {
        // Taken as its chord, the piece meets q's height at or left of q exactly when
        // this cross product is 0 or has the sign of the piece's direction.
        const double side = (q.x - p0.x) * (p1.y - p0.y) - (q.y - p0.y) * (p1.x - p0.x);
        return side * direction >= 0.0 ? direction : 0;
    }
    // Of the two halves of a monotone piece exactly one reaches q's height; in any
    // case their directions add up to the piece's.
    const double tm = (t0 + t1) * 0.5;
    return Crossing(m, t0, tm, q, depth + 1) + Crossing(m, tm, t1, q, depth + 1);
}

}  // namespace

void BezierWindingCount(const MonotoneBezier& m, double t0, double t1, const Vec2& q, int16_t& winding) {
    winding = static_cast<int16_t>(winding + Crossing(m, t0, t1, q, 0));
}

bool PointInShapes(const MonotoneBezier* shapes, int32_t count, bool evenOdd, const Vec2& q) {
    assert(shapes || count <= 0);
    int16_t winding = 0;
    for (int32_t i = 0; i < count; ++i) {
        const MonotoneBezier& m = shapes[i];
        for (int32_t k = 0; k + 1 < m.splitCount; ++k) BezierWindingCount(m, m.splits[k], m.splits[k + 1], q, winding);
    }
    return evenOdd ? (winding & 1) != 0 : winding != 0;
}
