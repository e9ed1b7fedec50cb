// A point of a spiro segment: the integration step that holds it is bridged
// by a cubic whose handles follow the spiral's tangents at the step's ends.
#include "geometry/spiro_path_point.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "geometry/bezier.h"
#include "geometry/spiro_path_shape.h"
#include "geometry/spiro_solve.h"

namespace {

Vec2 Along(const Vec2& from, double angle, double length) {
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

// Bridges only the step that holds t. Position is t times 64, and the step is clamped to 63 so
// that t just below 1 stays in the last step. Each handle is a third of one step's share of the
// length, as in the cubic writer. The cubic is evaluated at the local fraction position - step.
// For example, t = 0.5 gives position 32, step 32 and local 0, which is sample 32 itself.
Vec2 PointInStep(const SpiroPathShape& shape, double t) {
    const double position = t * kSpiroSteps;
    const int step = std::min(static_cast<int>(position), kSpiroSteps - 1);
    const double handle = SpiroShapeLength(shape) / (3 * kSpiroSteps);
    Bezier bridge;
    bridge.p0 = SpiroShapeSample(shape, step);
    bridge.p3 = SpiroShapeSample(shape, step + 1);
    bridge.p1 = Along(bridge.p0, SpiroShapeTangent(shape, static_cast<double>(step) / kSpiroSteps), handle);
    bridge.p2 = Along(bridge.p3, SpiroShapeTangent(shape, static_cast<double>(step + 1) / kSpiroSteps), -handle);
    Vec2 point;
    Bezier::PointAt(bridge, position - step, point);
    return point;
}

}  // namespace

Vec2 SpiroSegmentPoint(double k0, double k1, const Vec2& start, const Vec2& end, double t) {
    // !(t > 0.0) also sends negative t and NaN to start.
    if ((start.x == end.x && start.y == end.y) || !(t > 0.0)) {
        return start;
    }
    if (t >= 1.0) {
        return end;
    }
    SpiroPathShape shape;
    if (IsSpiroSegmentStraight(k0, k1) || !PlaceSpiroPathShape(k0, k1, start, end, &shape)) {
        Vec2 point;
        Vec2::Lerp(end, start, t, point);
        return point;
    }
    return PointInStep(shape, t);
}

int SpiroPointAt(SpiroKnot* knots, int knotCount, int segment, double t, double* x, double* y) {
    assert(x != nullptr && y != nullptr);
    if (std::isnan(t) || segment < 0 || segment >= knotCount - 1) {
        return kSpiroSolveFailed;
    }
    // The solve writes k0 and k1 into knots in place, so it must run before they are read below.
    const int result = SolveSpiroRun(knots, knotCount);
    if (result == kSpiroSolveFailed) {
        return result;
    }
    const SpiroKnot& from = knots[segment];
    const SpiroKnot& to = knots[segment + 1];
    // The segment's parameters live in its starting knot.
    const Vec2 point = SpiroSegmentPoint(from.k0, from.k1, {from.x, from.y}, {to.x, to.y}, t);
    *x = point.x;
    *y = point.y;
    return result;
}
