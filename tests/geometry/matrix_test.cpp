/*
 * Checks Matrix::Invert and Matrix::InvertFlipY on the affine form (a, b, c, d, tx, ty) as applied
 * by Vec2::Transform. Both return true and overwrite the matrix with its inverse. InvertFlipY also
 * negates the output y, as the identity, grid and random round-trip cases show. A matrix with no
 * usable inverse must make both return false and leave every byte as it was.
 */
#include "geometry/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "geometry/vec2.h"

namespace {

void ExpectMatrix(const Matrix& m, const Matrix& want) {
    EXPECT_DOUBLE_EQ(m.a, want.a);
    EXPECT_DOUBLE_EQ(m.b, want.b);
    EXPECT_DOUBLE_EQ(m.c, want.c);
    EXPECT_DOUBLE_EQ(m.d, want.d);
    EXPECT_DOUBLE_EQ(m.tx, want.tx);
    EXPECT_DOUBLE_EQ(m.ty, want.ty);
}

TEST(MatrixTest, InversesOfTheIdentity) {
    Matrix m{1, 0, 0, 1, 0, 0};
    EXPECT_TRUE(Matrix::Invert(m));
    ExpectMatrix(m, {1, 0, 0, 1, 0, 0});
    Matrix f{1, 0, 0, 1, 0, 0};
    EXPECT_TRUE(Matrix::InvertFlipY(f));
    // The identity inverts to itself, and the flip then negates the y row, so only d changes, to
    // -1.
    ExpectMatrix(f, {1, 0, 0, -1, 0, 0});
}

TEST(MatrixTest, InvertFlipYOfAGridMatrixMapsPointsToColumnsAndDownwardRows) {
    // Pixel g = 0.5 points wide, row 0 at the top, left = 10, top = 80.
    Matrix m{0.5, 0, 0, 0.5, 10, 80};
    ASSERT_TRUE(Matrix::InvertFlipY(m));
    // Worked: the inverse of scale 0.5 with offset (10, 80) is x' = 2x - 20, y' = 2y - 160; the
    // flip negates y', giving d = -2 and ty = 160.
    ExpectMatrix(m, {2, 0, 0, -2, -20, 160});
    Vec2 p{12, 79};  // 2 points right of left, 1 point below top
    Vec2::Transform(p, m);
    EXPECT_DOUBLE_EQ(p.x, 4);
    // Traced: x = 2 * 12 - 20 = 4 and y = -2 * 79 + 160 = 2, which is column 4 of row 2, counted
    // down from the top.
    EXPECT_DOUBLE_EQ(p.y, 2);
}

TEST(MatrixTest, RandomMatricesRoundTripPoints) {
    // A fixed seed makes every run draw the same matrices and points, so a failure reproduces.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> u(-5, 5);
    for (int i = 0; i < 200; ++i) {
        const Matrix m{u(rng), u(rng), u(rng), u(rng), 10 * u(rng), 10 * u(rng)};
        // Matrices whose determinant ad - bc is below 0.1 in size are skipped, so the inverse
        // stays small enough for the round trip to hold within 1e-9.
        if (std::fabs(m.a * m.d - m.b * m.c) < 0.1) continue;
        Matrix inv = m;
        Matrix flip = m;
        ASSERT_TRUE(Matrix::Invert(inv));
        ASSERT_TRUE(Matrix::InvertFlipY(flip));
        const Vec2 p0{u(rng), u(rng)};
        Vec2 p = p0;
        Vec2::Transform(p, m);
        Vec2 back = p;
        Vec2::Transform(back, inv);
        EXPECT_NEAR(back.x, p0.x, 1e-9);
        EXPECT_NEAR(back.y, p0.y, 1e-9);
        Vec2 flipped = p;
        Vec2::Transform(flipped, flip);
        EXPECT_NEAR(flipped.x, p0.x, 1e-9);
        EXPECT_NEAR(flipped.y, -p0.y, 1e-9);
    }
}

TEST(MatrixTest, MatricesWithoutInverseAreLeftAsTheyWere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Matrix cases[] = {
        {0, 0, 0, 0, 1, 2},    // zero
        {1, 2, 2, 4, 0, 0},    // rank one
        {nan, 0, 0, 1, 0, 0},  // not a number
        {inf, 0, 0, 1, 0, 0},  // infinite scale
    };
    for (const Matrix& c : cases) {
        Matrix m = c;
        EXPECT_FALSE(Matrix::Invert(m));
        // Bytes are compared with memcmp because NaN never equals itself, so a field-by-field
        // check could not show that the NaN case was left untouched.
        EXPECT_EQ(std::memcmp(&m, &c, sizeof m), 0);
        EXPECT_FALSE(Matrix::InvertFlipY(m));
        EXPECT_EQ(std::memcmp(&m, &c, sizeof m), 0);
    }
}

}  // namespace
