/*
 * Tests finding where two cubic Beziers cross once each has been split into monotone pieces.
 * MonotoneBezier::Intersect takes two prepared curves and writes at most a given number of
 * CrossingPair entries, each holding the parameter on either curve, and sets the count it wrote.
 * Bezier::IntersectPiece compares a plain curve against one parameter interval of a prepared curve
 * and writes at most kPieceCrossingMax pairs. The cases cover lines, an arch, touching ends, the
 * output cap, random curves, a crossing reported by several piece pairs, and NaN, infinite and
 * huge input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/monotone_bezier.h"

namespace {

MonotoneBezier Prepare(const Bezier& b) {
    MonotoneBezier m;
    Bezier::MonotoneSplit(b, m);
    return m;
}

// Only the end points are given; MakeStraight sets the inner control points so the segment is a
// straight line from a to b.
Bezier Line(Vec2 a, Vec2 b) {
    Bezier l{a, {}, {}, b};
    Bezier::MakeStraight(l);
    return l;
}

// Sizes the buffer to the cap, then trims it to the count Intersect wrote, so callers see only
// filled pairs.
std::vector<CrossingPair> Intersect(const Bezier& a, const Bezier& b, int32_t greatest = 64) {
    std::vector<CrossingPair> pairs(greatest);
    int32_t count = -1;
    MonotoneBezier::Intersect(Prepare(a), Prepare(b), greatest, pairs.data(), count);
    pairs.resize(count);
    return pairs;
}

TEST(MonotoneCrossingsTest, CrossingLinesMeetAtTheirCrossing) {
    // The diagonals of the 10 by 10 square cross at (5, 5), halfway along both. Every reported
    // pair is checked, since one crossing may be reported more than once.
    const auto pairs = Intersect(Line({0, 0}, {10, 10}), Line({0, 10}, {10, 0}));
    ASSERT_GE(pairs.size(), 1u);
    for (const CrossingPair& p : pairs) {
        EXPECT_NEAR(p.onFirst, 0.5, 1e-9);
        EXPECT_NEAR(p.onSecond, 0.5, 1e-9);
    }
}

TEST(MonotoneCrossingsTest, CurveCrossingALineTwice) {
    // An arch y = 12 t (1 - t) over the line y = 1: up at t = 0.0918, down at 0.9082.
    const Bezier arch{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    // Worked: 12 t (1 - t) = 1 gives t = (1 ± sqrt(2/3)) / 2, about 0.0918 and 0.9082.
    const auto pairs = Intersect(arch, Line({-1, 1}, {5, 1}));
    std::vector<double> found;
    for (const CrossingPair& p : pairs) {
        Vec2 a;
        Bezier::PointAt(arch, p.onFirst, a);
        EXPECT_NEAR(a.y, 1.0, 0.02);
        // The line runs from x = -1 to x = 5, so its point at s has x = -1 + 6 s, which must match
        // the arch's x at the same crossing.
        EXPECT_NEAR(-1 + 6 * p.onSecond, a.x, 0.02);
        found.push_back(p.onFirst);
    }
    ASSERT_GE(found.size(), 2u);
    const double r = (1 - std::sqrt(1 - 1.0 / 3)) / 2;
    // Taking front and back relies on the pairs coming out in order along the first curve.
    EXPECT_NEAR(found.front(), r, 0.005);
    EXPECT_NEAR(found.back(), 1 - r, 0.005);
}

TEST(MonotoneCrossingsTest, PiecesTouchingAtOneEndStillMeet) {
    // The first line ends where the second begins, at (10, 0), so the pair sits at exactly 1 on
    // the first and 0 on the second.
    const auto pairs = Intersect(Line({0, 0}, {10, 0}), Line({10, 0}, {10, 10}));
    ASSERT_GE(pairs.size(), 1u);
    EXPECT_DOUBLE_EQ(pairs[0].onFirst, 1.0);
    EXPECT_DOUBLE_EQ(pairs[0].onSecond, 0.0);
}

TEST(MonotoneCrossingsTest, ParallelChordsGiveNothingEvenWhenTheyOverlap) {
    // The first two cases are a collinear overlap and a parallel offset. The third pair of lines
    // is not parallel, but they meet only at x = -10, outside both segments.
    EXPECT_TRUE(Intersect(Line({0, 0}, {10, 0}), Line({5, 0}, {15, 0})).empty());
    EXPECT_TRUE(Intersect(Line({0, 0}, {10, 10}), Line({0, 1}, {10, 11})).empty());
    EXPECT_TRUE(Intersect(Line({0, 0}, {10, 0}), Line({0, 1}, {10, 2})).empty());
}

TEST(MonotoneCrossingsTest, NeverWritesMoreThanTheGreatestCount) {
    // A wave crossing a line three times.
    const Bezier wave{{0, 0}, {1, 30}, {2, -30}, {3, 0}};
    const auto all = Intersect(wave, Line({-1, 0.5}, {4, -0.5}));
    ASSERT_GE(all.size(), 3u);
    for (int32_t greatest : {0, 1, 2}) {
        // Slots are pre-filled with -7 so that any write past the cap would show.
        std::vector<CrossingPair> pairs(4, CrossingPair{-7, -7});
        int32_t count = -1;
        MonotoneBezier::Intersect(Prepare(wave), Prepare(Line({-1, 0.5}, {4, -0.5})), greatest, pairs.data(), count);
        // With at least three crossings available, the count written equals the cap, including 0,
        // when nothing may be written.
        EXPECT_EQ(count, greatest);
        for (int32_t i = greatest; i < 4; ++i) EXPECT_EQ(pairs[i].onFirst, -7);
        if (greatest == 1) {
            // The single pair written under a cap of 1 is expected to be the first pair of the
            // uncapped search.
            EXPECT_EQ(pairs[0].onFirst, all[0].onFirst);
        }
    }
}

TEST(MonotoneCrossingsTest, RandomCurvesCrossWhereTheyMeet) {
    std::mt19937 rng(31337);
    std::uniform_real_distribution<double> u(0, 50);
    int crossings = 0;
    for (int i = 0; i < 100; ++i) {
        const Bezier a{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        const Bezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        for (const CrossingPair& p : Intersect(a, b)) {
            Vec2 pa, pb;
            Bezier::PointAt(a, p.onFirst, pa);
            Bezier::PointAt(b, p.onSecond, pb);
            // Chords of pieces below 0.01 stray from their curves by far less than that.
            EXPECT_LT(Vec2::Distance(pa, pb), 0.01) << i;
            ++crossings;
        }
    }
    // More than 50 crossings over 100 pairs ensures the distance check above is actually
    // exercised.
    EXPECT_GT(crossings, 50);
}

TEST(IntersectPieceTest, BadIntervalsLeaveTheCountAlone) {
    const MonotoneBezier piece = Prepare(Line({0, 10}, {10, 0}));
    const Bezier b = Line({0, 0}, {10, 10});
    CrossingPair pairs[kPieceCrossingMax];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The intervals are empty, reversed, starting below 0, ending past 1, and NaN. Each must
    // return without touching the count.
    const double intervals[][2] = {{0.5, 0.5}, {0.7, 0.2}, {-0.1, 1}, {0, 1.1}, {nan, 1}};
    for (const auto& iv : intervals) {
        int32_t count = 42;
        Bezier::IntersectPiece(b, piece, iv[0], iv[1], pairs, count);
        EXPECT_EQ(count, 42) << iv[0] << ".." << iv[1];
    }
}

TEST(IntersectPieceTest, FindsCrossingsWithinTheGivenPiece) {
    const MonotoneBezier piece = Prepare(Line({0, 10}, {10, 0}));
    const Bezier b = Line({0, 0}, {10, 10});
    CrossingPair pairs[kPieceCrossingMax];
    int32_t count = 42;
    // A valid interval overwrites the count rather than adding to it: 42 goes in, and the number
    // found comes out.
    Bezier::IntersectPiece(b, piece, 0.0, 1.0, pairs, count);
    ASSERT_GE(count, 1);
    EXPECT_NEAR(pairs[0].onFirst, 0.5, 1e-9);
    EXPECT_NEAR(pairs[0].onSecond, 0.5, 1e-9);
    count = 42;
    // The diagonals cross at 0.5 on the piece, so [0.6, 1] holds no crossing and the count becomes
    // 0.
    Bezier::IntersectPiece(b, piece, 0.6, 1.0, pairs, count);  // the crossing lies before 0.6
    EXPECT_EQ(count, 0);
}

// An S-curve y = x + 48 (t - 1/4)(t - 1/2)(t - 3/4) over x = 24 t, monotone in x
// and y, crosses the diagonal at t = 1/4, 1/2 and 3/4. Each crossing lies on a
// quartering boundary of both pieces and is reported by the four piece pairs that
// meet there: twelve pairs in all.
const Bezier kSCurve{{0, -4.5}, {8, 14.5}, {16, 9.5}, {24, 28.5}};
// Evenly spaced control points on the line make the point at t equal (24 t, 24 t), so both curves
// share parameters at each crossing.
const Bezier kDiagonal{{0, 0}, {8, 8}, {16, 16}, {24, 24}};

TEST(MonotoneCrossingsTest, CrossingOnAQuarteringBoundaryIsReportedByEachPiecePair) {
    const auto pairs = Intersect(kSCurve, kDiagonal);
    ASSERT_EQ(pairs.size(), 12u);
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Integer division groups the twelve pairs by crossing: entries 0 to 3 at 0.25, 4 to 7 at
        // 0.5, and 8 to 11 at 0.75.
        EXPECT_DOUBLE_EQ(pairs[i].onFirst, 0.25 * (1 + i / 4));
        EXPECT_DOUBLE_EQ(pairs[i].onSecond, pairs[i].onFirst);
    }
}

TEST(IntersectPieceTest, StopsAtNinePairs) {
    MonotoneBezier piece;
    Bezier::MonotoneSplit(kDiagonal, piece);
    // The slot after the last allowed one holds a -7 sentinel to catch a write past the cap.
    CrossingPair pairs[kPieceCrossingMax + 1];
    pairs[kPieceCrossingMax] = {-7, -7};
    int32_t count = 0;
    Bezier::IntersectPiece(kSCurve, piece, 0.0, 1.0, pairs, count);
    // The count stops at exactly kPieceCrossingMax, with the sentinel slot left as it was.
    EXPECT_EQ(count, kPieceCrossingMax);
    EXPECT_EQ(pairs[kPieceCrossingMax].onFirst, -7);
}

TEST(MonotoneCrossingsTest, BadNumbersEndTheSearch) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN or infinite control point on the first curve must end the search with no pairs.
    EXPECT_TRUE(Intersect({{0, 0}, {nan, 1}, {2, 2}, {3, 0}}, Line({0, 3}, {3, 0})).empty());
    EXPECT_TRUE(Intersect({{0, 0}, {inf, 1}, {2, 2}, {3, 0}}, Line({0, 3}, {3, 0})).empty());
    // Curves too large to be halved down to 0.01 still end, with their crossing.
    const auto pairs = Intersect(Line({0, 0}, {1e18, 1e18}), Line({0, 1e18}, {1e18, 0}));
    ASSERT_GE(pairs.size(), 1u);
    EXPECT_NEAR(pairs[0].onFirst, 0.5, 1e-6);
}

}  // namespace
