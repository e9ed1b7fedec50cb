// AI Real Bezier Suite: points, splits and arc lengths of cubic segments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using RealBezierSuiteTest = GeometrySuitesTest;

// Returns |B'(t)|, the speed along the cubic, from the derivative 3s²(p1−p0) + 6st(p2−p1) +
// 3t²(p3−p2) with s = 1 − t. At t = 0 only the first term remains, so the speed is three times the
// p0–p1 distance.
double Speed(const HostBezier& b, double t) {
    const double s = 1 - t;
    const double dx = 3 * s * s * (b.p1.x - b.p0.x) + 6 * s * t * (b.p2.x - b.p1.x) + 3 * t * t * (b.p3.x - b.p2.x);
    const double dy = 3 * s * s * (b.p1.y - b.p0.y) + 6 * s * t * (b.p2.y - b.p1.y) + 3 * t * t * (b.p3.y - b.p2.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The oracle: adaptive Simpson quadrature of the speed.
double Simpson(const HostBezier& b, double a, double c, double fa, double fm, double fc, double whole, double eps,
               int depth) {
    // Halves [a, c] and compares the two half-interval Simpson estimates with the whole-interval
    // estimate passed in. Each recursion reuses fa, fm and fc, so Speed is evaluated only at the
    // two new quarter points.
    const double m = 0.5 * (a + c);
    const double lm = 0.5 * (a + m), rm = 0.5 * (m + c);
    const double flm = Speed(b, lm), frm = Speed(b, rm);
    const double left = (m - a) / 6 * (fa + 4 * flm + fm);
    const double right = (c - m) / 6 * (fm + 4 * frm + fc);
    // Accepts when the halves differ from the whole by at most 15·eps, adding the correction (left
    // + right − whole)/15. The depth cap of 40 bounds the recursion on cusps, where the speed has
    // a kink. Each level halves eps so the sum of accepted errors stays near the original
    // tolerance.
    if (depth > 40 || std::fabs(left + right - whole) <= 15 * eps) return left + right + (left + right - whole) / 15;
    return Simpson(b, a, m, fa, flm, fm, left, eps / 2, depth + 1) +
           Simpson(b, m, c, fm, frm, fc, right, eps / 2, depth + 1);
}

// Integrates the speed from 0 to t. The tolerance is 1e-13 times the control-polygon length, which
// is an upper bound on the arc length, so the error is relative. For a curve whose points all
// coincide, eps is 0, but every estimate is 0 too, so the first level accepts.
double OracleLength(const HostBezier& b, double t = 1.0) {
    const double polygon = std::hypot(b.p1.x - b.p0.x, b.p1.y - b.p0.y) + std::hypot(b.p2.x - b.p1.x, b.p2.y - b.p1.y) +
                           std::hypot(b.p3.x - b.p2.x, b.p3.y - b.p2.y);
    const double fa = Speed(b, 0), fm = Speed(b, t / 2), fc = Speed(b, t);
    // The whole-interval Simpson estimate over [0, t] seeds the recursion.
    return Simpson(b, 0, t, fa, fm, fc, t / 6 * (fa + 4 * fm + fc), 1e-13 * polygon, 0);
}

// Random cubics of every kind, including loops, cusps and near-degenerate ones.
std::vector<HostBezier> RandomCubics(unsigned seed, int n) {
    // A fixed seed makes each run draw the same cubics, so a failure can be reproduced.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-100, 100);
    std::vector<HostBezier> cubics;
    for (int i = 0; i < n; ++i)
        cubics.push_back({{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}});
    // Five hand-made shapes are appended after the n random ones, so the list holds n + 5 cubics.
    cubics.push_back({{0, 0}, {10, 10}, {0, 10}, {10, 0}});       // a cusp
    cubics.push_back({{0, 0}, {30, 20}, {-10, 20}, {20, 0}});     // a loop
    cubics.push_back({{0, 0}, {100, 0}, {-50, 0}, {50, 0}});      // folds back on a line
    cubics.push_back({{0, 0}, {0, 0}, {1e-7, 0}, {1e-7, 1e-7}});  // tiny
    cubics.push_back({{5, 5}, {5, 5}, {5, 5}, {5, 6}});           // handles retracted to one end
    return cubics;
}

TEST_F(RealBezierSuiteTest, ArcLengthMatchesAdaptiveQuadrature) {
    for (const HostBezier& b : RandomCubics(5, 300)) {
        const double expected = OracleLength(b);
        // The relative bound 1e-9 · expected plus 1e-15 absolute lets the tiny and nearly
        // degenerate cubics pass. p0.x and p1.x are printed to identify a failing cubic.
        EXPECT_NEAR(beziers->Length(&b, 0.1), expected, 1e-9 * expected + 1e-15) << b.p0.x << " " << b.p1.x;
    }
}

TEST_F(RealBezierSuiteTest, ParameterAtLengthIsAccurateToAMillionthOfTheLength) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> fraction(0, 1);
    for (const HostBezier& b : RandomCubics(9, 200)) {
        const double total = beziers->Length(&b, 0.1);
        for (int k = 0; k < 3; ++k) {
            const double length = fraction(rng) * total;
            // Starting at −1 makes an unwritten output fail the range checks below.
            double t = -1;
            ASSERT_EQ(beziers->ParameterAtLength(&b, length, total, 0.1, &t), kHostOK);
            ASSERT_GE(t, 0.0);
            ASSERT_LE(t, 1.0);
            // The oracle length up to the returned t must match the requested length within a
            // millionth of the total.
            EXPECT_NEAR(OracleLength(b, t), length, 1e-6 * total) << b.p0.x;
        }
    }
}

TEST_F(RealBezierSuiteTest, ParameterAtLengthHoldsAtTheEnds) {
    const HostBezier b{{0, 0}, {10, 20}, {30, 20}, {40, 0}};
    const double total = beziers->Length(&b, 0.1);
    struct Case {
        double length;
        double t;
    } cases[] = {{0, 0}, {-5, 0}, {total, 1}, {total + 1, 1}, {std::numeric_limits<double>::infinity(), 1}};
    for (const Case& c : cases) {
        double t = -1;
        ASSERT_EQ(beziers->ParameterAtLength(&b, c.length, total, 0.1, &t), kHostOK);
        EXPECT_EQ(t, c.t) << c.length;
    }
}

TEST_F(RealBezierSuiteTest, NotANumberIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const HostBezier good{{0, 0}, {1, 1}, {2, 1}, {3, 0}};
    const HostBezier bad{{0, 0}, {nan, 1}, {2, 1}, {3, 0}};
    EXPECT_TRUE(std::isnan(beziers->Length(&bad, 0.1)));
    EXPECT_TRUE(std::isnan(beziers->Length(nullptr, 0.1)));
    double t = -1;
    EXPECT_EQ(beziers->ParameterAtLength(&bad, 1, 2, 0.1, &t), kHostErrBadParam);
    EXPECT_EQ(beziers->ParameterAtLength(&good, nan, 2, 0.1, &t), kHostErrBadParam);
    EXPECT_EQ(beziers->ParameterAtLength(&good, 1, nan, 0.1, &t), kHostErrBadParam);
    // Refused calls leave their outputs untouched.
    EXPECT_EQ(t, -1);
    HostPoint p{-1, -1};
    EXPECT_EQ(beziers->PointAt(&good, nan, &p), kHostErrBadParam);
    EXPECT_EQ(p.x, -1);
    // The good curve still measures a positive length after the refused calls.
    EXPECT_EQ(beziers->Length(&good, 0.1) > 0, true);
}

TEST_F(RealBezierSuiteTest, PointsSplitsAndTangentsAgree) {
    const HostBezier b{{0, 0}, {10, 20}, {30, 20}, {40, 0}};
    HostPoint p;
    ASSERT_EQ(beziers->PointAt(&b, 0.5, &p), kHostOK);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8: x = (0 + 30 + 90 + 40)/8 = 20 and y = (60 +
    // 60)/8 = 15, both exact in binary.
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 15);
    // A t slightly beyond 1 is accepted.
    ASSERT_EQ(beziers->PointAt(&b, 1.01, &p), kHostOK) << "slightly beyond the end extrapolates";
    HostBezier left, right;
    ASSERT_EQ(beziers->Split(&b, 0.25, &left, &right), kHostOK);
    HostPoint at;
    ASSERT_EQ(beziers->PointAt(&b, 0.25, &at), kHostOK);
    EXPECT_EQ(left.p3.x, at.x);
    EXPECT_EQ(right.p0.y, at.y);
    EXPECT_NEAR(beziers->Length(&left, 0.1) + beziers->Length(&right, 0.1), beziers->Length(&b, 0.1), 1e-9);
    HostBezier same = b;
    // Splitting with the left part written over the input must still read the input first. The
    // left part's end is B(0.5), whose x is 20.
    ASSERT_EQ(beziers->Split(&same, 0.5, &same, nullptr), kHostOK) << "a part may overwrite the input";
    EXPECT_EQ(same.p3.x, 20);
    HostPoint tangent;
    ASSERT_EQ(beziers->PointAndTangentAt(&b, 0, &p, &tangent), kHostOK);
    // The tangent at t = 0 is 3(p1 − p0) = (30, 60).
    EXPECT_EQ(tangent.x, 30);
    EXPECT_EQ(tangent.y, 60);
}

}  // namespace
}  // namespace host_tests
