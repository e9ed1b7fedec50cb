/*
 * Tests helpers on cubic segments held as control points p0 to p3: evaluation, in-place conversion
 * to power form, straightness, step counts, reversal, straightening, affine transforms and the
 * split decision. Table tests stream each case name with its failure. PowerPoint reads converted
 * p0 to p3 as polynomial coefficients, constant first.
 */
#include "geometry/bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

Vec2 PowerPoint(const Bezier& c, double t) {
    return {((c.p3.x * t + c.p2.x) * t + c.p1.x) * t + c.p0.x, ((c.p3.y * t + c.p2.y) * t + c.p1.y) * t + c.p0.y};
}

TEST(BezierTest, PointAtHitsTheEndsExactly) {
    const Bezier b{{0.1, 0.7}, {3.3, -2.9}, {7.1, 5.3}, {9.7, 0.3}};
    Vec2 p;
    Bezier::PointAt(b, 0.0, p);
    EXPECT_EQ(p.x, b.p0.x);
    EXPECT_EQ(p.y, b.p0.y);
    Bezier::PointAt(b, 1.0, p);
    EXPECT_EQ(p.x, b.p3.x);
    EXPECT_EQ(p.y, b.p3.y);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, giving x = (9 + 3)/8 = 1.5 and y = (9 +
    // 9)/8 = 2.25.
    Bezier::PointAt({{0, 0}, {0, 3}, {3, 3}, {3, 0}}, 0.5, p);
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, 2.25);
}

TEST(BezierTest, PowerFormReproducesTheCurve) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int i = 0; i < 100; ++i) {
        const Bezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        Bezier c = b;
        Bezier::ToPowerForm(c);
        for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
            Vec2 want;
            Bezier::PointAt(b, t, want);
            const Vec2 got = PowerPoint(c, t);
            EXPECT_NEAR(got.x, want.x, 1e-9);
            EXPECT_NEAR(got.y, want.y, 1e-9);
        }
    }
}

// The cubic's own x coefficients would be 1, 3, 15 and -14. The expected 1 + 4 t is p0 + (p3 - p0)
// t, the chord alone.
TEST(BezierTest, PowerFormOfAStraightSegmentIsLinearWhateverItsHandles) {
    Bezier c{{1, 1}, {2, 2}, {8, 8}, {5, 5}};  // handles overshoot the chord
    Bezier::ToPowerForm(c);
    EXPECT_EQ(c.p0.x, 1);
    EXPECT_EQ(c.p0.y, 1);
    EXPECT_EQ(c.p1.x, 4);
    EXPECT_EQ(c.p1.y, 4);
    EXPECT_EQ(c.p2.x, 0);
    EXPECT_EQ(c.p2.y, 0);
    EXPECT_EQ(c.p3.x, 0);
    EXPECT_EQ(c.p3.y, 0);
}

TEST(BezierTest, IsStraightUsesUnscaledCrossProducts) {
    struct Case {
        const char* name;
        Bezier b;
        bool straight;
    };
    // These cases put the fixed cross bound between 3e-10 and 3e-9. On a chord of 3e6 a cross of
    // 3e-10 still passes and 3e-6 fails, however small the angle.
    const Case cases[] = {
        {"handles at thirds", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true},
        {"handles off the thirds", {{0, 0}, {-1, 0}, {7, 0}, {3, 0}}, true},
        {"handle off by a cross of 3e-10", {{0, 0}, {1, 1e-10}, {2, 0}, {3, 0}}, true},
        {"handle off by a cross of 3e-9", {{0, 0}, {1, 1e-9}, {2, 0}, {3, 0}}, false},
        {"second handle off", {{0, 0}, {1, 0}, {2, 1e-6}, {3, 0}}, false},
        {"long segment, cross of 3e-10", {{0, 0}, {1e6, 1e-16}, {2e6, 0}, {3e6, 0}}, true},
        {"long segment, tiny angle above 1e-9", {{0, 0}, {1e6, 1e-12}, {2e6, 0}, {3e6, 0}}, false},
        {"curved", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false},
        {"a point", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, true},
        {"closed, handles within 1e-9", {{2, 2}, {2 + 5e-10, 2}, {2, 2 - 5e-10}, {2, 2}}, true},
        {"closed, out and back", {{0, 0}, {1, 1}, {2, 2}, {0, 0}}, false},
        {"closed loop", {{0, 0}, {1, 1}, {1, -1}, {0, 0}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Bezier::IsStraight(c.b), c.straight) << c.name;
}

// An out-and-back segment runs along a line and returns: it is no point, and its
// power form keeps its whole course.
TEST(BezierTest, OutAndBackSegmentKeepsItsCourseInPowerForm) {
    // At t = 0.5 this segment is at (3, 1.5), yet its ends coincide. Reduced to its chord like a
    // straight segment, it would stay at (0, 0) for every t.
    const Bezier b{{0, 0}, {4, 2}, {4, 2}, {0, 0}};
    Bezier c = b;
    Bezier::ToPowerForm(c);
    Vec2 want;
    Bezier::PointAt(b, 0.5, want);
    EXPECT_DOUBLE_EQ(want.x, 3);
    const Vec2 got = PowerPoint(c, 0.5);
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
}

// The count is the control polygon's length divided by the step, rounded up. So 10 / 3 gives 4, 10
// / 4 gives 3, the polygon 3 + 4 + 3 at step 1 gives 10, and a point gives 0.
TEST(BezierTest, StepCountDividesTheControlPolygon) {
    const Bezier line{{0, 0}, {10.0 / 3, 0}, {20.0 / 3, 0}, {10, 0}};
    EXPECT_EQ(Bezier::StepCount(line, 3.0), 4);
    EXPECT_EQ(Bezier::StepCount(line, 4.0), 3);
    EXPECT_EQ(Bezier::StepCount({{0, 0}, {0, 3}, {4, 3}, {4, 0}}, 1.0), 10);
    EXPECT_EQ(Bezier::StepCount({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 1.0), 0);
}

TEST(BezierTest, StepCountStaysInRangeForBadSteps) {
    const Bezier b{{0, 0}, {0, 3}, {4, 3}, {4, 0}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A zero or vanishingly small step answers the int32 maximum. A negative or not-a-number step,
    // or a not-a-number coordinate, gives 0.
    EXPECT_EQ(Bezier::StepCount(b, 0.0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Bezier::StepCount(b, 1e-300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Bezier::StepCount(b, -1.0), 0);
    EXPECT_EQ(Bezier::StepCount(b, nan), 0);
    EXPECT_EQ(Bezier::StepCount({{nan, 0}, {0, 0}, {0, 0}, {0, 0}}, 1.0), 0);
}

TEST(BezierTest, ReverseMakeStraightAndTransform) {
    Bezier b{{0, 0}, {1, 2}, {3, 4}, {6, 0}};
    Bezier::Reverse(b);
    EXPECT_EQ(b.p0.x, 6);
    EXPECT_EQ(b.p1.x, 3);
    EXPECT_EQ(b.p2.x, 1);
    EXPECT_EQ(b.p3.x, 0);

    Bezier::MakeStraight(b);
    EXPECT_DOUBLE_EQ(b.p1.x, 4);
    EXPECT_DOUBLE_EQ(b.p2.x, 2);
    EXPECT_EQ(b.p1.y, 0);
    EXPECT_TRUE(Bezier::IsStraight(b));

    // The six numbers act as x' = a x + c y + e and y' = b x + d y + f. So (6, 0) maps to (10, 26)
    // and (0, 0) to (10, 20).
    Bezier::Transform(b, {0, 1, -1, 0, 10, 20});  // quarter turn, then offset
    EXPECT_DOUBLE_EQ(b.p0.x, 10);
    EXPECT_DOUBLE_EQ(b.p0.y, 26);
    EXPECT_DOUBLE_EQ(b.p3.x, 10);
    EXPECT_DOUBLE_EQ(b.p3.y, 20);
}

TEST(BezierTest, CubicCoefficientsAreHighestDegreeFirst) {
    double k3, k2, k1, k0;
    // Outputs come highest degree first: k3 = 8 - 12 + 6 - 1 = 1, k2 = 3 (1 - 4 + 4) = 3, k1 = 3
    // (2 - 1) = 3, k0 = 1.
    CubicCoefficients(1, 2, 4, 8, k3, k2, k1, k0);
    EXPECT_EQ(k0, 1);
    EXPECT_EQ(k1, 3);
    EXPECT_EQ(k2, 3);
    EXPECT_EQ(k3, 1);
    // x(t) = ((k3 t + k2) t + k1) t + k0 agrees with the Bernstein form.
    const Bezier b{{1, 0}, {2, 0}, {4, 0}, {8, 0}};
    Vec2 p;
    Bezier::PointAt(b, 0.3, p);
    EXPECT_DOUBLE_EQ(((k3 * 0.3 + k2) * 0.3 + k1) * 0.3 + k0, p.x);
}

TEST(BezierTest, NeedsSplitTable) {
    struct Case {
        const char* name;
        Bezier b;
        double tolerance;
        bool skipBend;
        bool split;
    };
    // A chord of 3 splits against a tolerance of 1 but not 5. A polygon that doubles back splits
    // even under a loose tolerance. skipBend disables only the bend test, so the last case still
    // splits on its chord.
    const Case cases[] = {
        {"straight, chord above tolerance", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1.0, false, true},
        {"straight, chord below tolerance", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 5.0, false, false},
        {"chord below 0.1 squared", {{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}}, 0.001, false, false},
        {"control polygon turns back", {{0, 0}, {1, 0}, {0.5, 0}, {0.4, 0}}, 5.0, false, true},
        {"bend above a tangent of 0.1", {{0, 0}, {1, 0}, {2, 0.2}, {3, 0.4}}, 5.0, false, true},
        {"bend below a tangent of 0.1", {{0, 0}, {1, 0}, {2, 0.05}, {3, 0.1}}, 5.0, false, false},
        {"bend skipped", {{0, 0}, {1, 0}, {2, 0.2}, {3, 0.4}}, 5.0, true, false},
        {"turn back skipped, long chord", {{0, 0}, {1, 0}, {0.5, 0}, {3, 0}}, 1.0, true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Bezier::NeedsSplit(c.b, c.tolerance, c.skipBend), c.split) << c.name;
}

}  // namespace
