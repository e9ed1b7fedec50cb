/*
 * Tests splitting a cubic Bezier at the parameters where its x or y derivative changes sign, so
 * each piece between neighbouring splits runs one way in both axes. InsertSortedParameter and
 * InsertQuadraticRoots keep the split list ascending without repeats. Bezier::MonotoneSplit fills
 * a MonotoneBezier whose splits begin at exactly 0 and end at exactly 1. MonotoneBezier::PointAt
 * must agree with Bezier::PointAt on the original curve, exactly at the ends.
 */
#include "geometry/monotone_bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

std::vector<double> Splits(const MonotoneBezier& m) { return {m.splits, m.splits + m.splitCount}; }

TEST(InsertSortedParameterTest, KeepsTheListAscendingWithoutRepeats) {
    double list[6] = {0.0};
    int32_t count = 1;
    // Traced from {0}: 0.5, 0.25 and 0.75 go into place, the second 0.5 and the 0.0 are repeats
    // and are dropped, and 0.6 lands between 0.5 and 0.75, leaving five entries.
    for (double v : {0.5, 0.25, 0.75, 0.5, 0.0, 0.6}) InsertSortedParameter(v, list, count);
    EXPECT_EQ(std::vector<double>(list, list + count), (std::vector<double>{0.0, 0.25, 0.5, 0.6, 0.75}));
}

TEST(InsertQuadraticRootsTest, InsertsRootsInsideTheUnitIntervalInOrder) {
    struct Case {
        const char* name;
        double a, b, c;
        std::vector<double> list;
    };
    // Each case solves a t^2 + b t + c = 0 inside [0, 1]. 4t - 1 gives 0.25, (2t - 1)^2 gives 0.5
    // once, and t^2 - t + 0.21 gives 0.3 and 0.7, stored ascending. t^2 - t has roots 0 and 1,
    // which are already present.
    const Case cases[] = {
        {"linear", 0, 4, -1, {0, 0.25, 1}},
        {"constant", 0, 0, 3, {0, 1}},
        {"none real", 1, 0, 1, {0, 1}},
        {"double", 4, -4, 1, {0, 0.5, 1}},
        {"two, found descending", -1, 1, -0.21, {0, 0.3, 0.7, 1}},
        {"at the ends", 1, -1, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        // The list is seeded with both ends, so roots on 0 or 1 show up as dropped repeats.
        double list[6] = {0.0, 1.0};
        int32_t count = 2;
        InsertQuadraticRoots(c.a, c.b, c.c, list, count);
        ASSERT_EQ(count, static_cast<int32_t>(c.list.size())) << c.name;
        for (int32_t i = 0; i < count; ++i) EXPECT_NEAR(list[i], c.list[i], 1e-12) << c.name;
    }
}

TEST(MonotoneSplitTest, SegmentWithoutTurningPointsIsOnePiece) {
    MonotoneBezier m;
    // The x control values 0, 1, 3, 4 and y values 0, 2, 3, 5 rise at every step, so neither
    // derivative vanishes inside and only the ends remain.
    Bezier::MonotoneSplit({{0, 0}, {1, 2}, {3, 3}, {4, 5}}, m);
    EXPECT_EQ(Splits(m), (std::vector<double>{0, 1}));
}

TEST(MonotoneSplitTest, SharedTurningPointIsSplitOnce) {
    // x and y both turn at t = 0.5: the segment runs out along a diagonal and back.
    MonotoneBezier m;
    // Both coordinates equal 12 t (1 - t), whose derivative is zero only at t = 0.5; the shared
    // root is stored once, giving 0, 0.5, 1.
    Bezier::MonotoneSplit({{0, 0}, {4, 4}, {4, 4}, {0, 0}}, m);
    ASSERT_EQ(m.splitCount, 3);
    EXPECT_DOUBLE_EQ(m.splits[1], 0.5);
}

TEST(MonotoneSplitTest, WavySegmentGivesSixSortedParameters) {
    MonotoneBezier m;
    // x = 30 t (1 - t)(1 - 2t) turns near 0.211 and 0.789, and y = 30 t (1 - t) turns at 0.5,
    // giving three inner splits plus the two ends.
    Bezier::MonotoneSplit({{0, 0}, {10, 10}, {-10, 10}, {0, 0}}, m);  // a loop: x turns twice, y once
    EXPECT_EQ(m.splitCount, 5);
    // Here x' is proportional to 16 t^2 - 16 t + 3, with roots 0.25 and 0.75, while y turns near
    // 0.211 and 0.789, giving four distinct inner splits.
    Bezier::MonotoneSplit({{0, 0}, {3, 9}, {-2, -9}, {1, 0}}, m);
    EXPECT_EQ(m.splitCount, 6);
    for (int32_t i = 1; i < m.splitCount; ++i) EXPECT_LT(m.splits[i - 1], m.splits[i]);
}

TEST(MonotoneSplitTest, PiecesAreMonotoneAndEndsExact) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-20, 20);
    for (int i = 0; i < 200; ++i) {
        const Bezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        MonotoneBezier m;
        Bezier::MonotoneSplit(b, m);
        ASSERT_GE(m.splitCount, 2);
        ASSERT_LE(m.splitCount, MonotoneBezier::kMaxSplits);
        EXPECT_EQ(m.splits[0], 0.0);
        EXPECT_EQ(m.splits[m.splitCount - 1], 1.0);

        Vec2 p;
        // The ends are checked with EXPECT_EQ: evaluation at exactly 0 and 1 must return the
        // original end points without rounding.
        MonotoneBezier::PointAt(m, 0.0, p);
        EXPECT_EQ(p.x, b.p0.x);
        EXPECT_EQ(p.y, b.p0.y);
        MonotoneBezier::PointAt(m, 1.0, p);
        EXPECT_EQ(p.x, b.p3.x);
        EXPECT_EQ(p.y, b.p3.y);

        for (int32_t k = 0; k + 1 < m.splitCount; ++k) {
            Vec2 a, z;
            MonotoneBezier::PointAt(m, m.splits[k], a);
            MonotoneBezier::PointAt(m, m.splits[k + 1], z);
            // Each axis's direction over a piece is taken from the piece's end points. Every one
            // of 200 samples may then step against that direction by at most 1e-9.
            const double sx = z.x >= a.x ? 1 : -1, sy = z.y >= a.y ? 1 : -1;
            Vec2 last = a;
            for (int s = 1; s <= 200; ++s) {
                const double t = m.splits[k] + (m.splits[k + 1] - m.splits[k]) * s / 200.0;
                Bezier::PointAt(b, t, p);
                EXPECT_GE(sx * (p.x - last.x), -1e-9);
                EXPECT_GE(sy * (p.y - last.y), -1e-9);
                last = p;
            }
        }
    }
}

TEST(MonotoneSplitTest, PointAtFollowsTheSegment) {
    const Bezier b{{0.1, 0.7}, {3.3, -2.9}, {7.1, 5.3}, {9.7, 0.3}};
    MonotoneBezier m;
    Bezier::MonotoneSplit(b, m);
    for (double t : {0.1, 0.5, 0.99}) {
        Vec2 got, want;
        MonotoneBezier::PointAt(m, t, got);
        Bezier::PointAt(b, t, want);
        // Inside the segment, the split form may differ from the original by rounding only.
        EXPECT_NEAR(got.x, want.x, 1e-12);
        EXPECT_NEAR(got.y, want.y, 1e-12);
    }
}

TEST(MonotoneSplitTest, NotANumberGivesOnePiece) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    MonotoneBezier m;
    // A NaN control point must yield no inner splits, leaving only 0 and 1.
    Bezier::MonotoneSplit({{0, 0}, {nan, nan}, {2, 2}, {3, 0}}, m);
    EXPECT_EQ(m.splitCount, 2);
}

}  // namespace
