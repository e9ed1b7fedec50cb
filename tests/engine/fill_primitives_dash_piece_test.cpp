// The tapered bar of a dash piece: full width over its middle, half width at
// its ends, against a per-pixel evaluation of its profile.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "engine/fill_primitives.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

using FillDashPieceTest = RenderFieldsTest;

// A piece from (10, 20) to (10 + L, 20) of half-width w pixels (4 pixels per
// point: a stroke width of w / 20 points).
void HorizontalPiece(HalftoneEngine& engine, double L, double w, int32_t white) {
    FillDashPiece(engine, {10, 20}, {10 + L, 20}, {1, 0}, L, w / 20, white);
}

TEST_F(FillDashPieceTest, TheMiddlePartKeepsTheFullWidth) {
    // L = 20, w = 5 = 0.5 h: m = h - w/2 = 0.75 h = 7.5.
    HorizontalPiece(engine, 20, 5, 0);
    EXPECT_EQ(Value(20, 20), 256.0f);
    EXPECT_NEAR(Value(27, 23), 256 - 256 * 3 / 5.0, 1e-3);  // along 7: full width
    EXPECT_NEAR(Value(28, 23), 256 - 256 * 3 / 4.5, 1e-3);  // along 8: hw = 4.5
    EXPECT_EQ(Value(28, 25), 0.0f);                         // between hw and w: the edge
    EXPECT_NEAR(Value(28, 26), -256 / 4.5, 1e-3);           // beyond w: the taper's slope
    EXPECT_EQ(Bytes(Flow(28, 26)), (FlowBytes{0, -5}));     // toward the line, w long
    EXPECT_EQ(Bytes(Flow(28, 14)), (FlowBytes{0, 5}));
    EXPECT_EQ(Bytes(Flow(28, 23)), (FlowBytes{0, 0}));
}

TEST_F(FillDashPieceTest, AShortWidePieceKeepsSevenTenthsOfItsHalfLength) {
    // L = 20, w = 7 = 0.7 h > 0.6 h: m = 0.7 h = 7.
    HorizontalPiece(engine, 20, 7, 1);
    EXPECT_NEAR(Value(27, 24), 256 * 4 / 7.0, 1e-3);  // along 7: full width (white)
    const double hw = 7 + 1 * (3.5 - 7) / 3;          // along 8
    EXPECT_NEAR(Value(28, 24), 256 * 4 / hw, 1e-3);
    EXPECT_EQ(Value(28, 26), 256.0f);
}

TEST_F(FillDashPieceTest, PiecesMatchTheirProfileAtEveryPixel) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(0, 48), unit(0, 1);
    int drawn = 0;
    for (int trial = 0; trial < 200 && !HasFailure(); ++trial) {
        SetUp();
        const Vec2 P0{coord(random), coord(random) * 0.8};
        const double angle = 2 * std::numbers::pi * unit(random), L = 2 + 30 * unit(random);
        const Vec2 u{std::cos(angle), std::sin(angle)};
        const Vec2 P1{P0.x + L * u.x, P0.y + L * u.y};
        const double width = 0.05 + 0.4 * unit(random);  // points
        const bool white = trial % 2;
        FillDashPiece(engine, P0, P1, u, L, width, white);

        const float h = static_cast<float>(L / 2), w = static_cast<float>(width * 5 * engine.m_pixelsPerPoint);
        const float m = w > 0.6f * h ? 0.7f * h : h - w / 2;
        const double X = white ? 256 : 0, W = white ? 0 : 256;
        const Vec2 n{-u.y, u.x};
        const Vec2 L0{P0.x + 2 * w * n.x, P0.y + 2 * w * n.y}, L1{P1.x + 2 * w * n.x, P1.y + 2 * w * n.y};
        const Vec2 R1{P1.x - 2 * w * n.x, P1.y - 2 * w * n.y}, R0{P0.x - 2 * w * n.x, P0.y - 2 * w * n.y};
        const Vec2 mid{(P0.x + P1.x) / 2, (P0.y + P1.y) / 2};
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const std::optional<bool> inside =
                    InsideEdges({{L0, L1}, {L1, R1}, {R1, R0}, {R0, L0}}, {double(x), double(y)});
                if (!inside) continue;
                const auto where = ::testing::Message() << "trial " << trial << " at " << x << "," << y;
                if (!*inside) {
                    EXPECT_EQ(Value(x, y), kNoLine) << where;
                    continue;
                }
                ++drawn;
                const double dx = x - mid.x, dy = y - mid.y;
                const double along = std::fabs(u.x * dx + u.y * dy), perp = u.x * dy - u.y * dx;
                const double hw = along <= m ? w : w - (along - m) * (w / 2) / (h - m);
                const double slope = (X - W) / hw, a = std::fabs(perp);
                double value = a <= hw ? W + slope * a : a <= w ? X : X + slope * (a - w);
                FlowBytes flow{0, 0};
                if (a > w) {
                    const int fx = static_cast<int>(std::trunc(u.y * w)), fy = static_cast<int>(std::trunc(-u.x * w));
                    flow = perp > 0 ? FlowBytes{fx, fy} : FlowBytes{-fx, -fy};
                }
                EXPECT_NEAR(Value(x, y), value, 0.05) << where;
                EXPECT_EQ(Bytes(Flow(x, y)), flow) << where;
            }
    }
    EXPECT_GT(drawn, 20000);
}

TEST_F(FillDashPieceTest, PiecesWithoutLengthOrWidthDrawNothing) {
    const double nan = std::nan("");
    // Coincident anchors: L = 0 and no direction.
    EXPECT_EQ(FillDashPiece(engine, {20, 20}, {20, 20}, {nan, nan}, 0, 0.2, 0), 0);
    EXPECT_EQ(FillDashPiece(engine, {20, 20}, {20, 20}, {1, 0}, 0, 0.2, 0), 0);
    EXPECT_EQ(FillDashPiece(engine, {20, 20}, {30, 20}, {1, 0}, 10, 0, 0), 0);  // width 0
    EXPECT_EQ(FillDashPiece(engine, {20, 20}, {30, 20}, {1, 0}, 10, -0.2, 0), 0);
    EXPECT_EQ(FillDashPiece(engine, {20, 20}, {30, 20}, {0, 0}, 10, 0.2, 0), 0);
    EXPECT_EQ(CountWritten(), 0);
    // A length shorter than the bar holds half the width beyond its ends.
    EXPECT_EQ(FillDashPiece(engine, {20, 20}, {40, 20}, {1, 0}, 4, 0.2, 0), 0);
    EXPECT_GT(CountWritten(), 0);
    ExpectNoNaN();
}

}  // namespace
}  // namespace engine_test
