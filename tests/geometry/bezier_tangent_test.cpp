// The unit tangent of a segment and the normalisation of vectors: the
// derivative where it is non-zero, a short chord around t where it vanishes,
// and (1, 0) for a vector without length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/bezier.h"
#include "geometry/vec2.h"

namespace {

void ExpectUnit(const Vec2& v, double x, double y, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-12) << what;
    EXPECT_NEAR(v.y, y, 1e-12) << what;
}

TEST(Vec2Normalize, DividesByTheLengthAndSendsNoLengthToTheXAxis) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Vec2 v;
        double x, y;
        const char* what;
    } cases[] = {
        {{3, 4}, 0.6, 0.8, "3-4-5"},
        {{0, -2}, 0, -1, "down"},
        {{1e-300, 0}, 1, 0, "tiny but not zero"},
        {{0, 0}, 1, 0, "zero"},
        {{-0.0, 0}, 1, 0, "negative zero"},
        {{nan, 1}, 1, 0, "not a number"},
    };
    for (const auto& c : cases) {
        Vec2 v = c.v;
        Vec2::Normalize(v);
        ExpectUnit(v, c.x, c.y, c.what);
    }
}

TEST(BezierTangentAt, FollowsTheDerivative) {
    // A quarter-circle-like arc from (0, 0) to (1, 1): leaves along x, arrives along y.
    const Bezier arc{{0, 0}, {0.5, 0}, {1, 0.5}, {1, 1}};
    Vec2 t;
    Bezier::TangentAt(arc, 0, t);
    ExpectUnit(t, 1, 0, "start");
    Bezier::TangentAt(arc, 1, t);
    ExpectUnit(t, 0, 1, "end");
    Bezier::TangentAt(arc, 0.5, t);
    ExpectUnit(t, std::sqrt(0.5), std::sqrt(0.5), "middle");

    // A straight segment whose handles sit off the thirds: still its chord.
    const Bezier line{{0, 0}, {-1, -2}, {4, 8}, {1, 2}};
    Bezier::TangentAt(line, 0.3, t);
    ExpectUnit(t, 1 / std::sqrt(5.0), 2 / std::sqrt(5.0), "straight");
}

TEST(BezierTangentAt, AVanishingDerivativeTakesTheChordAroundT) {
    // A handle on its anchor: the derivative at that end is zero, and the
    // direction comes from P(0.001) - P(0), which points toward the far handle
    // rather than along the first side of the control polygon.
    const Bezier retracted{{0, 0}, {0, 0}, {10, 10}, {20, 0}};
    Vec2 t, expected;
    Bezier::TangentAt(retracted, 0, t);
    Bezier::PointAt(retracted, 0.001, expected);
    Vec2::Normalize(expected);
    ExpectUnit(t, expected.x, expected.y, "retracted start");
    EXPECT_GT(t.y, 0.7);

    // A cusp in the middle: P'(0.5) is exactly (0, 0) for this segment.
    const Bezier cusp{{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    Bezier::TangentAt(cusp, 0.5, t);
    Vec2 ahead, behind;
    Bezier::PointAt(cusp, 0.501, ahead);
    Bezier::PointAt(cusp, 0.499, behind);
    Vec2 chord{ahead.x - behind.x, ahead.y - behind.y};
    Vec2::Normalize(chord);
    ExpectUnit(t, chord.x, chord.y, "cusp");

    // Four equal points: nothing to follow.
    const Bezier point{{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    for (double at : {0.0, 0.5, 1.0}) {
        Bezier::TangentAt(point, at, t);
        ExpectUnit(t, 1, 0, "a point");
    }
}

}  // namespace
