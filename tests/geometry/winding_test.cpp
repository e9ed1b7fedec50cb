#include "geometry/winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Polygon = std::vector<Vec2>;

// The closed outline of a polygon as straight segments, handles at the thirds or
// on the ends (as the path cutter closes open shapes).
std::vector<MonotoneBezier> Outline(const Polygon& poly, bool handlesOnEnds = false) {
    std::vector<MonotoneBezier> pieces;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        Bezier seg{a, a, b, b};
        if (!handlesOnEnds) Bezier::MakeStraight(seg);
        pieces.push_back({});
        Bezier::MonotoneSplit(seg, pieces.back());
    }
    return pieces;
}

int16_t Winding(const std::vector<MonotoneBezier>& shape, const Vec2& q) {
    int16_t w = 0;
    for (const MonotoneBezier& m : shape)
        for (int32_t k = 0; k + 1 < m.splitCount; ++k) BezierWindingCount(m, m.splits[k], m.splits[k + 1], q, w);
    return w;
}

bool NonZero(const std::vector<MonotoneBezier>& shape, const Vec2& q) {
    return PointInShapes(shape.data(), static_cast<int32_t>(shape.size()), false, q);
}

bool EvenOdd(const std::vector<MonotoneBezier>& shape, const Vec2& q) {
    return PointInShapes(shape.data(), static_cast<int32_t>(shape.size()), true, q);
}

// Brute-force ray count: a ray in a direction that passes through no vertex of the
// test polygons (irrational slope), each edge crossed counted by the side it comes
// from. Signed like the winding count: +1 where the outline crosses upwards to the
// left of the point.
int RayCount(const Polygon& poly, const Vec2& q) {
    const Vec2 r{-1.0, 1.0 / std::sqrt(7.0)};
    int w = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        const Vec2 e{b.x - a.x, b.y - a.y};
        const double det = Vec2::Cross(r, e);
        if (det == 0) continue;
        const Vec2 d{a.x - q.x, a.y - q.y};
        const double s = Vec2::Cross(d, e) / det;  // along the ray
        const double u = Vec2::Cross(d, r) / det;  // along the edge
        if (s > 0 && u >= 0 && u < 1) w += det < 0 ? 1 : -1;
    }
    return w;
}

bool OnOutline(const Polygon& poly, const Vec2& q) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        if (SegmentCross(a, b, a, q) != 0) continue;
        if (std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
            q.y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

// The ray runs towards decreasing x and a rising piece counts +1: an outline
// running counter-clockwise winds -1 around the points inside it.
TEST(WindingTest, SquareInsideAndOutside) {
    const auto square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(Winding(square, {5, 5}), -1);
    EXPECT_EQ(Winding(square, {15, 5}), 0);
    EXPECT_EQ(Winding(square, {-5, 5}), 0);
    EXPECT_EQ(Winding(square, {5, 15}), 0);
    const auto clockwise = Outline({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_EQ(Winding(clockwise, {5, 5}), 1);
}

// The ray from q passes exactly through a vertex that two pieces share; it is
// crossed once where the outline passes through and not at all where it turns.
TEST(WindingTest, SharedVertexOnTheRayCountsOnce) {
    struct Case {
        const char* name;
        Polygon poly;
        Vec2 q;
        int16_t winding;
    };
    const Case cases[] = {
        {"triangle, point right of its left vertex, outside", {{0, 5}, {10, 0}, {10, 10}}, {12, 5}, 0},
        {"triangle, point right of its left vertex, inside", {{0, 5}, {10, 0}, {10, 10}}, {8, 5}, -1},
        {"triangle, point level with its lowest vertex", {{0, 5}, {10, 0}, {10, 10}}, {12, 0}, 0},
        {"triangle, point level with its top vertex", {{0, 5}, {10, 0}, {10, 10}}, {12, 10}, 0},
        {"diamond, passing vertex left of the point", {{0, 5}, {5, 0}, {10, 5}, {5, 10}}, {7, 5}, -1},
        {"diamond, point right of it", {{0, 5}, {5, 0}, {10, 5}, {5, 10}}, {12, 5}, 0},
        {"notch turning at the ray", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, {8, 5}, -1},
        {"notch, point right of all", {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, {12, 5}, 0},
        {"horizontal edge on the ray", {{0, 0}, {4, 0}, {4, 5}, {8, 5}, {8, 10}, {0, 10}}, {10, 5}, 0},
        {"clockwise triangle, inside", {{0, 5}, {10, 10}, {10, 0}}, {8, 5}, 1},
        {"horizontal edge on the ray, inside", {{0, 0}, {4, 0}, {4, 5}, {8, 5}, {8, 10}, {0, 10}}, {2, 5}, -1},
    };
    for (const Case& c : cases) {
        for (bool handlesOnEnds : {false, true}) {
            const auto shape = Outline(c.poly, handlesOnEnds);
            EXPECT_EQ(Winding(shape, c.q), c.winding) << c.name;
            EXPECT_EQ(NonZero(shape, c.q), c.winding != 0) << c.name;
            EXPECT_EQ(EvenOdd(shape, c.q), c.winding % 2 != 0) << c.name;
        }
    }
}

// Vertices whose coordinates are not exact binary fractions: the coefficients of
// the segment ending there do not reproduce the vertex exactly, yet the next
// segment starts on it.
TEST(WindingTest, VertexWithInexactCoordinatesCountsOnce) {
    // Evaluated from its coefficients, the segment arriving at (0.1, 0.7) ends a
    // hair above it, in either direction.
    const Polygon counterClockwise{{0.1, 0.7}, {10.7, -3.3}, {10.3, 4.9}};
    const Polygon clockwise{{0.1, 0.7}, {10.3, 4.9}, {10.7, -3.3}};
    for (const Polygon* poly : {&counterClockwise, &clockwise}) {
        const auto shape = Outline(*poly);
        const int inside = poly == &clockwise ? 1 : -1;
        EXPECT_EQ(Winding(shape, {12.1, 0.7}), 0);
        EXPECT_EQ(Winding(shape, {5.1, 0.7}), inside);
        EXPECT_EQ(Winding(shape, {12.1, -3.3}), 0);
        EXPECT_EQ(Winding(shape, {12.1, 4.9}), 0);
    }
}

// A point within 0.01 of a slanted edge, on its outer side, is outside.
TEST(WindingTest, PointJustOutsideASlantedEdgeIsOutside) {
    const auto triangle = Outline({{0, 0}, {10, 0}, {10, 10}});  // below y = x
    for (double gap : {0.003, 0.0005, 1e-7}) {
        EXPECT_EQ(Winding(triangle, {5, 5 + gap}), 0) << gap;
        EXPECT_EQ(Winding(triangle, {5 - gap, 5}), 0) << gap;
        EXPECT_EQ(Winding(triangle, {5, 5 - gap}), -1) << gap;
        EXPECT_EQ(Winding(triangle, {5 + gap, 5}), -1) << gap;
    }
    const auto clockwise = Outline({{0, 0}, {10, 10}, {10, 0}});
    EXPECT_EQ(Winding(clockwise, {5, 5.003}), 0);
    EXPECT_EQ(Winding(clockwise, {5, 4.997}), 1);
}

TEST(WindingTest, EvenOddAndNonZeroDifferWhereOutlinesOverlap) {
    auto shape = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const auto second = Outline({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    shape.insert(shape.end(), second.begin(), second.end());
    EXPECT_EQ(Winding(shape, {7, 7}), -2);
    EXPECT_TRUE(NonZero(shape, {7, 7}));
    EXPECT_FALSE(EvenOdd(shape, {7, 7}));
    EXPECT_TRUE(EvenOdd(shape, {2, 2}));
    EXPECT_TRUE(EvenOdd(shape, {12, 12}));
    EXPECT_FALSE(NonZero(shape, {12, 2}));
}

TEST(WindingTest, RandomPolygonsMatchABruteForceRayCount) {
    // Vertices and points on a coarse grid, so that rays run through vertices and
    // along edges all the time; points on an outline are left out.
    std::mt19937 rng(8675309);
    std::uniform_int_distribution<int> coord(0, 12);
    std::uniform_int_distribution<int> sides(3, 9);
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        Polygon poly(sides(rng));
        for (Vec2& v : poly) v = {static_cast<double>(coord(rng)), static_cast<double>(coord(rng))};
        const auto shape = Outline(poly, i % 2 == 1);
        for (int k = 0; k < 40; ++k) {
            const Vec2 q{coord(rng) * 0.5 + 0.5 * (k % 3 == 0), static_cast<double>(coord(rng))};
            if (OnOutline(poly, q)) continue;
            const int want = RayCount(poly, q);
            ASSERT_EQ(Winding(shape, q), want) << "polygon " << i << " point " << q.x << "," << q.y;
            EXPECT_EQ(EvenOdd(shape, q), want % 2 != 0);
            EXPECT_EQ(NonZero(shape, q), want != 0);
            ++compared;
        }
    }
    EXPECT_GT(compared, 8000);
}

TEST(WindingTest, CurvedShapeAgainstItsCircle) {
    // A circle of radius 10 from four arcs; its joints lie on the axes, so points
    // level with the centre pass through two of them.
    const double k = 10 * 0.5522847498307936;
    const Bezier arcs[] = {
        {{10, 0}, {10, k}, {k, 10}, {0, 10}},
        {{0, 10}, {-k, 10}, {-10, k}, {-10, 0}},
        {{-10, 0}, {-10, -k}, {-k, -10}, {0, -10}},
        {{0, -10}, {k, -10}, {10, -k}, {10, 0}},
    };
    std::vector<MonotoneBezier> shape(4);
    for (int i = 0; i < 4; ++i) Bezier::MonotoneSplit(arcs[i], shape[i]);
    int compared = 0;
    for (int y = -12; y <= 12; ++y) {
        for (double x = -12; x <= 12; x += 0.25) {
            const double r = std::hypot(x, static_cast<double>(y));
            if (std::fabs(r - 10) < 0.01) continue;  // the arcs stray from the circle by 0.003
            EXPECT_EQ(Winding(shape, {x, static_cast<double>(y)}), r < 10 ? -1 : 0) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 2000);
}

TEST(WindingTest, BadNumbersAndHugeShapesEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(Winding(square, {nan, 5}), 0);
    EXPECT_EQ(Winding(square, {5, nan}), 0);
    const auto broken = Outline({{0, 0}, {nan, 0}, {10, 10}, {0, 10}});
    (void)Winding(broken, {5, 5});  // ends; no meaningful answer
    const auto huge = Outline({{-1e18, -1e18}, {1e18, -1e18}, {1e18, 1e18}, {-1e18, 1e18}});
    EXPECT_EQ(Winding(huge, {0, 0}), -1);
    EXPECT_EQ(Winding(huge, {0.5e18, 0}), -1);
    EXPECT_EQ(Winding(huge, {2e18, 0}), 0);
}

TEST(WindingTest, EmptyShapeListHoldsNothing) {
    EXPECT_FALSE(PointInShapes(nullptr, 0, false, {0, 0}));
    EXPECT_FALSE(PointInShapes(nullptr, 0, true, {0, 0}));
}

}  // namespace
