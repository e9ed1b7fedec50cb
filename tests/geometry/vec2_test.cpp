/*
 * Checks Vec2's static helpers and the free functions beside them against arithmetic written out
 * in each expectation: interpolation, length and distance, cross and dot products with their
 * segment forms, matrix transform, rotation by a unit vector, and the approximate reciprocal
 * square root, whose results are held to a relative tolerance.
 */
#include "geometry/vec2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Lerp weights the second vector by 1 - t and the first by t; the last call passes one object as
// both first input and output, so t = 0.25 must give x = -1.5 + 2.5 = 1.
TEST(Vec2Test, LerpRunsFromSecondToFirstAndMayWriteOverAnInput) {
    const Vec2 a{10, 20};
    const Vec2 b{-2, 4};
    Vec2 out;
    Vec2::Lerp(a, b, 0.0, out);
    EXPECT_EQ(out.x, b.x);
    EXPECT_EQ(out.y, b.y);
    Vec2::Lerp(a, b, 1.0, out);
    EXPECT_EQ(out.x, a.x);
    EXPECT_EQ(out.y, a.y);
    Vec2 same = a;
    Vec2::Lerp(same, b, 0.25, same);
    EXPECT_DOUBLE_EQ(same.x, 0.75 * -2 + 0.25 * 10);
    EXPECT_DOUBLE_EQ(same.y, 0.75 * 4 + 0.25 * 20);
}

TEST(Vec2Test, MeasuresAndProducts) {
    const Vec2 a{3, 4};
    const Vec2 b{-1, 2};
    EXPECT_DOUBLE_EQ(Vec2::Length(a), 5.0);
    EXPECT_DOUBLE_EQ(Vec2::DistanceSquared(a, b), 16.0 + 4.0);
    EXPECT_DOUBLE_EQ(Vec2::Distance(a, b), std::sqrt(20.0));
    EXPECT_DOUBLE_EQ(Vec2::Cross(a, b), 3 * 2 - 4 * -1);
    EXPECT_DOUBLE_EQ(Vec2::Dot(a, b), -3 + 8);
    // The segment forms take differences first: (p1 - p0) against (p3 - p2).
    EXPECT_DOUBLE_EQ(SegmentCross({1, 1}, {4, 5}, {0, 0}, {-1, 2}), Vec2::Cross(a, b));
    EXPECT_DOUBLE_EQ(SegmentDot({1, 1}, {4, 5}, {0, 0}, {-1, 2}), Vec2::Dot(a, b));
}

TEST(Vec2Test, TransformAppliesLinearPartThenOffset) {
    // Taken in order, the six values give x' = 2*1 + 5*(-1) + 11 = 8 and y' = 3*1 + 7*(-1) + 13 =
    // 9: the first pair scales x, the second scales y, the last is the offset.
    const Matrix m{2, 3, 5, 7, 11, 13};
    Vec2 v{1, -1};
    Vec2::Transform(v, m);
    EXPECT_DOUBLE_EQ(v.x, 2 * 1 + 5 * -1 + 11);
    EXPECT_DOUBLE_EQ(v.y, 3 * 1 + 7 * -1 + 13);
}

TEST(Vec2Test, RotateByIsAComplexProduct) {
    Vec2 v{2, 1};
    Vec2::RotateBy(v, {0, 1});  // a quarter turn
    EXPECT_DOUBLE_EQ(v.x, -1);
    EXPECT_DOUBLE_EQ(v.y, 2);
    const double c = std::cos(0.3), s = std::sin(0.3);
    Vec2 w{1, 0};
    Vec2::RotateBy(w, {c, s});
    EXPECT_DOUBLE_EQ(w.x, c);
    EXPECT_DOUBLE_EQ(w.y, s);
}

TEST(FastInvSqrtTest, IsWithinItsOneStepAccuracy) {
    for (float x : {1e-6f, 0.01f, 0.5f, 1.0f, 2.0f, 4.0f, 100.0f, 12345.0f, 1e8f}) {
        const double exact = 1.0 / std::sqrt(static_cast<double>(x));
        EXPECT_NEAR(FastInvSqrt(x) / exact, 1.0, 2e-3) << x;
    }
}

TEST(FastInvSqrtTest, ZeroAndNegativeInputsStayDefined) {
    // Zero gives a large finite value; negative inputs give no meaningful value, but
    // their bit arithmetic must not overflow (checked under the sanitizers).
    EXPECT_TRUE(std::isfinite(FastInvSqrt(0.0f)));
    EXPECT_GT(FastInvSqrt(0.0f), 1e18f);
    (void)FastInvSqrt(-1.0f);
    (void)FastInvSqrt(-3e38f);
}

}  // namespace
