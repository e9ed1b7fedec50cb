// AI Real Math Suite: arithmetic on doubles, points, rectangles and matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using RealMathSuiteTest = GeometrySuitesTest;

// Compares every side exactly, labelling each failure with the case name.
void ExpectRect(const HostRect& r, const HostRect& expected, const char* what) {
    EXPECT_EQ(r.left, expected.left) << what;
    EXPECT_EQ(r.top, expected.top) << what;
    EXPECT_EQ(r.right, expected.right) << what;
    EXPECT_EQ(r.bottom, expected.bottom) << what;
}

TEST_F(RealMathSuiteTest, ScalarsAndPoints) {
    EXPECT_NEAR(math->Sine(std::numbers::pi / 2), 1, 1e-15);
    EXPECT_NEAR(math->Cosine(std::numbers::pi), -1, 1e-15);
    EXPECT_EQ(math->SquareRoot(6.25), 2.5);
    EXPECT_EQ(math->VectorLength(3, -4), 5);
    // Summing squares directly would overflow to infinity at 9e400, so this expects a scaled
    // computation.
    EXPECT_DOUBLE_EQ(math->VectorLength(3e200, 4e200), 5e200) << "no overflow on the way";
    const HostPoint a{1, 1}, b{4, 5};
    EXPECT_EQ(math->PointDistance(&a, &b), 5);
    EXPECT_TRUE(std::isnan(math->PointDistance(&a, nullptr)));
    HostPoint mixed;
    ASSERT_EQ(math->MixPoints(&a, &b, 0.25, &mixed), kHostOK);
    // With weight 0.25 the result is 0.25·a + 0.75·b: x = 0.25 + 3 = 3.25 and y = 0.25 + 3.75 = 4.
    EXPECT_EQ(mixed.x, 3.25);
    EXPECT_EQ(mixed.y, 4);
    EXPECT_EQ(math->MixPoints(&a, &b, 0.5, nullptr), kHostErrBadParam);
}

// Rects are {left, top, right, bottom} with top above bottom. The union takes the minimum left,
// maximum top, maximum right and minimum bottom, so {0,10,5,0} ∪ {-2,3,8,1} gives {-2,10,8,0}. The
// output may alias an input.
TEST_F(RealMathSuiteTest, UnionIsMinAndMaxPerSideAndMayWriteOverItsInput) {
    HostRect a{0, 10, 5, 0};
    const HostRect b{-2, 3, 8, 1};
    ASSERT_EQ(math->UnionRects(&a, &b, &a), kHostOK);
    ExpectRect(a, {-2, 10, 8, 0}, "in place");
    EXPECT_EQ(math->UnionRects(&a, &b, nullptr), kHostErrBadParam);
}

TEST_F(RealMathSuiteTest, OverlapCountsTouchingAndZeroAreaRectangles) {
    const HostRect square{0, 10, 10, 0};
    struct Case {
        const char* what;
        HostRect other;
        int32_t overlaps;
    } cases[] = {
        {"inside", {2, 8, 8, 2}, 1},
        {"sharing an edge", {10, 5, 20, 0}, 1},
        {"sharing a corner", {10, 20, 20, 10}, 1},
        {"horizontal line inside", {2, 5, 8, 5}, 1},
        {"single point inside", {5, 5, 5, 5}, 1},
        {"beside", {10.5, 5, 20, 0}, 0},
        {"above", {0, 30, 10, 10.5}, 0},
        {"below", {0, -0.5, 10, -3}, 0},
    };
    for (const Case& c : cases) {
        // Overlap includes shared edges and corners and must be symmetric, so each case is checked
        // in both orders.
        EXPECT_EQ(math->RectsOverlap(&square, &c.other), c.overlaps) << c.what;
        EXPECT_EQ(math->RectsOverlap(&c.other, &square), c.overlaps) << c.what;
    }
    EXPECT_EQ(math->RectsOverlap(&square, nullptr), 0);
}

TEST_F(RealMathSuiteTest, EmptyOnlyWhenASideIsCrossed) {
    const struct {
        HostRect r;
        int32_t empty;
    } cases[] = {{{0, 1, 1, 0}, 0}, {{0, 0, 5, 0}, 0}, {{3, 3, 3, 3}, 0}, {{1, 1, 0, 0}, 1}, {{0, 0, 1, 1}, 1}};
    for (const auto& c : cases) EXPECT_EQ(math->IsRectEmpty(&c.r), c.empty) << c.r.left << c.r.top;
    // A null rect counts as empty.
    EXPECT_EQ(math->IsRectEmpty(nullptr), 1);
}

TEST_F(RealMathSuiteTest, InsetMovesSidesInwardAndNegativeGrows) {
    HostRect r{0, 10, 10, 0};
    ASSERT_EQ(math->InsetRect(&r, 2, 3), kHostOK);
    // Left and right move by 2 and top and bottom by 3, so {0,10,10,0} becomes {2,7,8,3}.
    ExpectRect(r, {2, 7, 8, 3}, "inset");
    ASSERT_EQ(math->InsetRect(&r, -10, -10), kHostOK);
    ExpectRect(r, {-8, 17, 18, -7}, "grown");
}

TEST_F(RealMathSuiteTest, TranslationThenScaling) {
    // The matrix is zero-initialised, so MakeTranslation must write every entry for the exact byte
    // comparison below to pass.
    HostMatrix m{};
    ASSERT_EQ(math->MakeTranslation(&m, -3, 4), kHostOK);
    ASSERT_EQ(math->ConcatScale(&m, 2, 0.5), kHostOK);
    // (x, y) -> (2 (x - 3), 0.5 (y + 4))
    const HostMatrix expected{2, 0, 0, 0.5, -6, 2};
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
    EXPECT_EQ(math->MakeTranslation(nullptr, 1, 1), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
