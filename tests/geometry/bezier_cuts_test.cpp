/*
 * Tests cutting a cubic: copies and in-place keeps of the part before, after or between
 * parameters, and Split into two pieces. Each cut is evaluated at u and compared with the original
 * at from + (to - from) u, so a cut must trace the same points, not just share end points. Cuts at
 * the ends must reproduce the curve bit for bit. Parameters outside [0, 1] must continue the same
 * polynomial, and Split must give the same bits when an output is also its input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "geometry/bezier.h"

namespace {

const Bezier kCurve{{0.1, 0.7}, {3.3, -2.9}, {7.1, 5.3}, {9.7, 0.3}};

// memcmp compares every byte, so unlike == it tells 0.0 from -0.0; identical bits are required,
// not just equal values.
bool SameBits(const Bezier& a, const Bezier& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The cut c must run along b from parameter from to parameter to.
void ExpectRunsAlong(const Bezier& c, const Bezier& b, double from, double to) {
    for (double u : {0.0, 0.25, 0.5, 0.8, 1.0}) {
        Vec2 got, want;
        Bezier::PointAt(c, u, got);
        Bezier::PointAt(b, from + (to - from) * u, want);
        EXPECT_NEAR(got.x, want.x, 1e-9) << from << ".." << to << " at " << u;
        EXPECT_NEAR(got.y, want.y, 1e-9) << from << ".." << to << " at " << u;
    }
}

TEST(BezierCutsTest, CutsAtTheEndsCopyExactly) {
    Bezier out;
    Bezier::CopyBefore(kCurve, 1.0, out);
    EXPECT_TRUE(SameBits(out, kCurve));
    Bezier::CopyAfter(kCurve, 0.0, out);
    EXPECT_TRUE(SameBits(out, kCurve));
    Bezier b = kCurve;
    Bezier::KeepBetween(b, 0.0, 1.0);
    EXPECT_TRUE(SameBits(b, kCurve));
}

TEST(BezierCutsTest, CutsRunAlongTheCurve) {
    for (double t : {0.1, 0.5, 0.73}) {
        Bezier before, after;
        Bezier::CopyBefore(kCurve, t, before);
        Bezier::CopyAfter(kCurve, t, after);
        ExpectRunsAlong(before, kCurve, 0.0, t);
        ExpectRunsAlong(after, kCurve, t, 1.0);

        Bezier kept = kCurve;
        Bezier::KeepBefore(kept, t);
        // The in-place Keep forms must give exactly the bits of the Copy forms, so both must round
        // the same way.
        EXPECT_TRUE(SameBits(kept, before));
        kept = kCurve;
        Bezier::KeepAfter(kept, t);
        EXPECT_TRUE(SameBits(kept, after));
    }
}

TEST(BezierCutsTest, KeepBetweenKeepsTheStretch) {
    // The range {0.3, 0.3} has zero length, so ExpectRunsAlong demands that every point of the
    // result equal P(0.3).
    const double ranges[][2] = {{0.2, 0.7}, {0.0, 0.4}, {0.6, 1.0}, {0.3, 0.3}};
    for (const auto& r : ranges) {
        Bezier b = kCurve;
        Bezier::KeepBetween(b, r[0], r[1]);
        ExpectRunsAlong(b, kCurve, r[0], r[1]);
    }
}

TEST(BezierCutsTest, KeepBetweenFromTheEndStaysFinite) {
    Bezier b = kCurve;
    // With the range reversed and starting at 1, all four control points must land on p3 and so
    // stay finite.
    Bezier::KeepBetween(b, 1.0, 0.5);
    for (const Vec2& p : {b.p0, b.p1, b.p2, b.p3}) {
        EXPECT_DOUBLE_EQ(p.x, kCurve.p3.x);
        EXPECT_DOUBLE_EQ(p.y, kCurve.p3.y);
    }
}

TEST(BezierCutsTest, ParametersBeyondTheEndsExtendTheCurve) {
    // The curve continued along its own polynomial: its point at t = 2 halves the
    // extension before 2, and the extension after -1 passes P(0) at its middle.
    Bezier longer;
    Bezier::CopyBefore(kCurve, 2.0, longer);
    ExpectRunsAlong(longer, kCurve, 0.0, 2.0);
    Bezier earlier;
    Bezier::CopyAfter(kCurve, -1.0, earlier);
    ExpectRunsAlong(earlier, kCurve, -1.0, 1.0);
}

TEST(BezierCutsTest, SplitMeetsAtThePointAndMayWriteOverItsInput) {
    Bezier left, right;
    Bezier::Split(kCurve, 0.35, left, right);
    ExpectRunsAlong(left, kCurve, 0.0, 0.35);
    ExpectRunsAlong(right, kCurve, 0.35, 1.0);
    EXPECT_EQ(left.p3.x, right.p0.x);
    EXPECT_EQ(left.p3.y, right.p0.y);

    Bezier b = kCurve;
    Bezier other;
    // Split is called with the first output aliasing the input and then with the second. Both
    // calls must match the split into separate objects bit for bit, so Split may not read the
    // input after writing either output.
    Bezier::Split(b, 0.35, b, other);
    EXPECT_TRUE(SameBits(b, left));
    EXPECT_TRUE(SameBits(other, right));
    b = kCurve;
    Bezier::Split(b, 0.35, other, b);
    EXPECT_TRUE(SameBits(other, left));
    EXPECT_TRUE(SameBits(b, right));
}

}  // namespace
