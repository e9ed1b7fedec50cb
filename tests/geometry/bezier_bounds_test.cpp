/*
 * Tests the root helper used for exact bounds and three boxes of a cubic segment. The exact box
 * includes interior extrema, the control box spans all four control points, and the chord box
 * spans only the two end points. Hand-worked curves pin each kind of box. Random segments then
 * compare the exact box with a box grown from 20001 evaluated points, which must lie inside it and
 * come within a small slack of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "geometry/bezier.h"

namespace {

TEST(AppendQuadraticRootsTest, KeepsRootsStrictlyInsideTheUnitInterval) {
    struct Case {
        const char* name;
        double a, b, c;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {"linear", 0, 2, -1, {0.5}},
        {"linear, root outside", 0, 1, 1, {}},
        {"constant", 0, 0, 1, {}},
        {"no real root", 1, 0, 1, {}},
        {"double root", 4, -4, 1, {0.5}},
        {"two roots", 1, -1, 0.21, {0.7, 0.3}},
        {"one root inside", 1, -1.5, 0.5, {0.5}},  // roots 1 and 0.5
        {"roots at the ends", 1, -1, 0, {}},       // roots 0 and 1
    };
    for (const Case& c : cases) {
        double list[4] = {-1, -1, -1, -1};
        int32_t count = 1;  // appends after what is there
        AppendQuadraticRoots(c.a, c.b, c.c, list, count);
        ASSERT_EQ(count, 1 + static_cast<int32_t>(c.roots.size())) << c.name;
        EXPECT_EQ(list[0], -1) << c.name;
        // Only slots 1 to count - 1 are compared, so the expected roots must come in the order the
        // helper writes them.
        for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(list[1 + i], c.roots[i], 1e-12) << c.name;
    }
}

TEST(BezierBoundsTest, InteriorExtremumReachesBeyondTheChord) {
    const Bezier b{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    Rect r;
    // Here y(t) = 12 t (1 - t), which peaks at 3 for t = 0.5. The exact top therefore lies between
    // the chord box (top 0, both ends on y = 0) and the control box (top 4).
    Bezier::Bounds(b, r);
    EXPECT_DOUBLE_EQ(r.left, 0);
    EXPECT_DOUBLE_EQ(r.right, 4);
    EXPECT_DOUBLE_EQ(r.bottom, 0);
    EXPECT_DOUBLE_EQ(r.top, 3);  // P(0.5)
    Rect chord;
    Bezier::ChordBounds(b, chord);
    EXPECT_EQ(chord.top, 0);
    Rect control;
    Bezier::ControlBounds(b, control);
    EXPECT_EQ(control.top, 4);
}

TEST(BezierBoundsTest, ExtremumAtAnEndAddsNothing) {
    // x turns at t = 0 (first handle on the start), y at t = 1.
    const Bezier b{{0, 0}, {0, 1}, {2, 3}, {3, 3}};
    Rect r;
    // The derivatives here are x' = 3 (4t - 3t²) and y' = 3 (1 - t)(1 + 3t). Their roots 0 and 1
    // are end points, and 4/3 and -1/3 lie outside [0, 1], so the box is the box of the end
    // points.
    Bezier::Bounds(b, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.top, 3);
}

TEST(BezierBoundsTest, ControlAndChordBounds) {
    const Bezier b{{5, 1}, {-2, 7}, {9, -3}, {1, 2}};
    Rect r;
    Bezier::ControlBounds(b, r);
    EXPECT_EQ(r.left, -2);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 9);
    EXPECT_EQ(r.bottom, -3);
    // The same r is passed again, so ChordBounds must overwrite all four sides. It spans only p0 =
    // (5, 1) and p3 = (1, 2), a box well inside the control box found above.
    Bezier::ChordBounds(b, r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 1);
}

// Exact bounds contain every point of the curve and are reached by it: checked
// against dense sampling of random segments.
TEST(BezierBoundsTest, MatchesDenseSampling) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> u(-100, 100);
    constexpr int kSamples = 20000;
    for (int i = 0; i < 300; ++i) {
        const Bezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        Rect r;
        Bezier::Bounds(b, r);
        Rect s;
        // s starts from Rect::SetEmpty and grows only by AddPoint, so it becomes the box of the
        // 20001 samples alone.
        Rect::SetEmpty(s);
        for (int k = 0; k <= kSamples; ++k) {
            Vec2 p;
            Bezier::PointAt(b, static_cast<double>(k) / kSamples, p);
            Rect::AddPoint(s, p, s);
        }
        // Sampling misses an extremum by at most the curvature times the squared step.
        const double slack = 1e-5;
        // The first four checks require the exact box to hold every sample, allowing 1e-9 for
        // rounding. The last four allow it to exceed the samples by at most slack, so a box that
        // merely contains the curve, such as the control box, would fail.
        EXPECT_LE(r.left, s.left + 1e-9) << i;
        EXPECT_GE(r.right, s.right - 1e-9) << i;
        EXPECT_LE(r.bottom, s.bottom + 1e-9) << i;
        EXPECT_GE(r.top, s.top - 1e-9) << i;
        EXPECT_GE(r.left, s.left - slack) << i;
        EXPECT_LE(r.right, s.right + slack) << i;
        EXPECT_GE(r.bottom, s.bottom - slack) << i;
        EXPECT_LE(r.top, s.top + slack) << i;
    }
}

}  // namespace
