// Ribbon triangles: corner values interpolated over the triangle and held in
// 0..256, against a per-pixel solution for the pixel's place in the triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/fill_primitives.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

using FillTriangleTest = RenderFieldsTest;

// Random triangles against a per-pixel solution: FillTriangle pushes each far corner 2 pixels
// further from P1 and extrapolates its value, so the expectation is built on those extended
// corners E2 and E3.
TEST_F(FillTriangleTest, TrianglesInterpolateTheirCornerValuesAtEveryPixel) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coord(-4, 52), value(-100, 356);
    int drawn = 0;
    for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
        SetUp();
        const Vec2 P1{coord(random), coord(random)};
        Vec2 P2{coord(random), coord(random)}, P3{coord(random), coord(random)};
        const double va = value(random), vb = value(random), vc = value(random);
        // Each far corner moves 2 pixels away from P1, its value extrapolated.
        const auto extend = [&](Vec2 P, double v, Vec2& Pe, double& ve) {
            // The far corner moves 2 pixels along the ray from P1, and its value changes at the
            // same rate per pixel. With P1 = (0, 0), P = (10, 0), va = 0 and v = 100: len = 10, Pe
            // = (12, 0), ve = 120.
            const double len = Vec2::Distance(P, P1);
            Pe = {P.x + (P.x - P1.x) * 2 / len, P.y + (P.y - P1.y) * 2 / len};
            ve = v + (v - va) * 2 / len;
        };
        Vec2 E2, E3;
        double ve2, ve3;
        extend(P2, vb, E2, ve2);
        extend(P3, vc, E3, ve3);
        // det below is this cross product, and dividing by a small det would blow up rounding in s
        // and t.
        if (std::fabs(SegmentCross(P1, E2, P1, E3)) < 1) continue;  // slivers: see below

        Vec2 Q2 = P2, Q3 = P3;
        // P2 and P3 are passed as copies because FillTriangle writes the extended corners back
        // into them.
        FillTriangle(engine, P1, Q2, Q3, va, vb, vc);
        EXPECT_NEAR(Q2.x, E2.x, 1e-12);
        EXPECT_NEAR(Q3.y, E3.y, 1e-12);

        // X = P1 + s (E2 - P1) + t (E3 - P1), solved for s and t.
        const Vec2 e2{E2.x - P1.x, E2.y - P1.y}, e3{E3.x - P1.x, E3.y - P1.y};
        const double det = Vec2::Cross(e2, e3);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const Vec2 X{double(x), double(y)};
                const Vec2 v{X.x - P1.x, X.y - P1.y};
                // Cramer's rule: crossing with e3 cancels the t term, and crossing e2 with v
                // cancels the s term. With v = e2: s = 1, t = 0.
                const double s = Vec2::Cross(v, e3) / det, t = Vec2::Cross(e2, v) / det;
                // The smallest of the three barycentric weights is negative only outside the
                // triangle, and a pixel within 1e-9 of an edge is skipped.
                const double margin = std::min({s, t, 1 - s - t});
                if (std::fabs(margin) < 1e-9) continue;
                const auto where = ::testing::Message() << "trial " << trial << " at " << x << "," << y;
                if (margin < 0) {
                    EXPECT_EQ(Value(x, y), kNoLine) << where;
                    continue;
                }
                ++drawn;
                // The value is interpolated over the extended triangle and then held to 0..256.
                // Triangles write no flow, so every drawn pixel's flow is zero.
                const double expected = std::clamp(va + s * (ve2 - va) + t * (ve3 - va), 0.0, 256.0);
                EXPECT_NEAR(Value(x, y), expected, 0.01) << where;
                EXPECT_EQ(Flow(x, y), 0) << where;
            }
    }
    EXPECT_GT(drawn, 20000);
}

TEST_F(FillTriangleTest, CornerValuesOutsideTheLineRangeAreClamped) {
    Vec2 P2{30, 5}, P3{30, 35};
    // P1's value of -500 and the far corners' 900 both lie beyond the line range, so the smallest
    // and largest drawn values must be exactly 0 and 256.
    FillTriangle(engine, {5, 20}, P2, P3, -500, 900, 900);
    float low = 1e9f, high = -1e9f;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            if (Value(x, y) != kNoLine) {
                low = std::min(low, Value(x, y));
                high = std::max(high, Value(x, y));
            }
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 256.0f);
}

TEST_F(FillTriangleTest, TrianglesWithoutAreaDrawNothing) {
    const double nan = std::nan("");
    const struct {
        Vec2 P1, P2, P3;
        double va;
    } cases[] = {
        {{10, 10}, {10, 10}, {30, 30}, 100},  // a side of no length
        {{10, 10}, {30, 30}, {10, 10}, 100},
        {{10, 10}, {20, 20}, {30, 30}, 100},  // all on one line
        {{10, 10}, {20, nan}, {30, 10}, 100},
        {{10, 10}, {20, 30}, {30, 10}, nan},
    };
    for (const auto& c : cases) {
        // The cases cover a side of no length, three points on one line, a NaN coordinate and a
        // NaN value.
        Vec2 P2 = c.P2, P3 = c.P3;
        FillTriangle(engine, c.P1, P2, P3, c.va, 100, 100);
    }
    EXPECT_EQ(CountWritten(), 0);
}

}  // namespace
}  // namespace engine_test
