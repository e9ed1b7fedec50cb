// Corners of a polyline: the fitter ends a run wherever the line turns sharply.
#include <algorithm>
#include <cassert>

#include "geometry/bezier_fit_steps.h"

namespace {

// cos^2 of 20 degrees.
constexpr double kCos2Of20Degrees = 0.883;

// a and b leave the point forwards and backwards: it turns by more than about
// 20 degrees when they point the same way or are more than 20 degrees from
// opposite.
bool TurnsSharply(const Vec2& a, const Vec2& b) {
    const double c = Vec2::Dot(a, b);
    return c >= 0.0 || kCos2Of20Degrees * Vec2::Dot(a, a) * Vec2::Dot(b, b) > c * c;
}

Vec2 Minus(const Vec2& p, const Vec2& q) { return {p.x - q.x, p.y - q.y}; }

}  // namespace

bool FindCorner(const Vec2* q, int32_t n, int32_t& pos) {
    assert(pos >= 1);
    for (int32_t i = pos; i <= n - 2; ++i) {
        const Vec2 far = Minus(q[std::min(i + 2, n - 1)], q[i]);
        const Vec2 farBack = Minus(q[std::max(i - 2, 0)], q[i]);
        if (TurnsSharply(far, farBack) && TurnsSharply(Minus(q[i + 1], q[i]), Minus(q[i - 1], q[i]))) {
            pos = i;
            return true;
        }
        pos = i + 1;
    }
    return false;
}
