// Points on path art: at a fractional segment position, and nearest to a point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/path_geometry.h"
#include "path_geometry_fixture.h"
#include "shell/result_codes.h"

namespace geometry_tests {
namespace {

using PathPointTest = HostGeometryTest;

// An open path of three cubics: an arch, then a horizontal and a vertical line
// with their handles at the thirds.
class ThreeCubics : public HostGeometryTest {
protected:
    // Each cubic runs from one anchor's point, through its out handle and the next anchor's in
    // handle, to the next point, so four anchors on an open path give segments 0 to 2: the arch,
    // then (30,0) to (60,0) and (60,0) to (60,-40), both with handles at the thirds, which makes
    // the point along them linear in t.
    HostArt path = MakePath(LayerGroup(0),
                            {Smooth({0, 0}, {0, 0}, {10, 20}), Smooth({30, 0}, {20, 20}, {40, 0}),
                             Smooth({60, 0}, {50, 0}, {60, -40.0 / 3}), Smooth({60, -40}, {60, -80.0 / 3}, {60, -40})});
    // The arch as segment 0, for positions whose point is not linear in t.
    const Bezier first{{0, 0}, {10, 20}, {20, 20}, {30, 0}};
};

TEST_F(ThreeCubics, PathPointAtTakesSegmentAndFraction) {
    struct Case {
        double position;
        Vec2 expected;
    } cases[] = {{0.0, {0, 0}}, {1.5, {45, 0}}, {2.25, {60, -10}}, {2.0, {60, 0}}};
    for (const Case& c : cases) {
        // Starts at -1 so that an unwritten result fails.
        Vec2 p{-1, -1};
        ASSERT_EQ(PathPointAt(path, c.position, p), 0) << c.position;
        EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.position;
        EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.position;
    }
    Vec2 p{-1, -1}, expected;
    ASSERT_EQ(PathPointAt(path, 0.3, p), 0);
    Bezier::PointAt(first, 0.3, expected);
    EXPECT_NEAR(p.x, expected.x, 1e-12);
    EXPECT_NEAR(p.y, expected.y, 1e-12);
}

TEST_F(ThreeCubics, PathPointAtBeyondTheSegmentsFailsAndWritesNothing) {
    // 3.0 equals the segment count, so even the far end of the last cubic is refused; negative,
    // NaN and infinite positions are refused too, and p keeps its -1.
    const double positions[] = {
        3.0, 7.5, -0.5, 40000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double position : positions) {
        Vec2 p{-1, -1};
        EXPECT_NE(PathPointAt(path, position, p), 0) << position;
        EXPECT_EQ(p.x, -1) << position;
    }
    Vec2 p;
    EXPECT_EQ(PathPointAt(path, std::numeric_limits<double>::quiet_NaN(), p), kErrBadSegment);
    // 70000 lies beyond the int16 range, yet it must give the same bad-segment code as NaN.
    EXPECT_EQ(PathPointAt(path, 70000.0, p), kErrBadSegment) << "not wrapped into an int16 index";
}

TEST_F(ThreeCubics, NearestPointFindsTheNearestCubicInTheSquare) {
    struct Case {
        Vec2 q;
        int16_t segment;
        double t;
    } cases[] = {{{45, 3}, 1, 0.5}, {{62, -30}, 2, 0.75}, {{15, 16}, 0, 0.5}};
    for (const Case& c : cases) {
        Vec2 p;
        int16_t segment = 99;
        double t = -1;
        ASSERT_TRUE(NearestPointOnPath(path, c.q, 5, &p, segment, t)) << c.q.x;
        EXPECT_EQ(segment, c.segment) << c.q.x;
        EXPECT_NEAR(t, c.t, 1e-6) << c.q.x;
        Vec2 at;
        // Segment plus t, used as a position, must give back the output point.
        ASSERT_EQ(PathPointAt(path, segment + t, at), 0);
        EXPECT_NEAR(p.x, at.x, 1e-9);
        EXPECT_NEAR(p.y, at.y, 1e-9);
    }
}

TEST_F(ThreeCubics, NearestPointWithoutOutputPointStillAnswers) {
    int16_t segment = 99;
    double t = -1;
    // A null output point still leaves segment and t filled in.
    EXPECT_TRUE(NearestPointOnPath(path, {45, 1}, 2, nullptr, segment, t));
    EXPECT_EQ(segment, 1);
}

TEST_F(ThreeCubics, SquareMeetingNoControlBoxFindsNothing) {
    Vec2 p{-1, -1};
    int16_t segment = 99;
    double t = -1;
    // No cubic's control box meets the square around (200,200): segment is set to -1 while p is
    // left as it was.
    EXPECT_FALSE(NearestPointOnPath(path, {200, 200}, 10, &p, segment, t));
    EXPECT_EQ(segment, -1);
    EXPECT_EQ(t, -1);
    EXPECT_EQ(p.x, -1);
}

TEST_F(PathPointTest, FirstCubicIsTakenWhateverItsDistanceLaterOnesOnlyWithinTheLimit) {
    // Both cubics lie far from q; a huge square meets both control boxes.
    const HostArt path = MakePath(LayerGroup(0), {Corner(0, 20000), Corner(10, 20000), Corner(10, 30000)});
    int16_t segment = 99;
    double t = -1;
    // Segment 0's nearest point (0,20000) is 20000 from q, yet it is taken.
    EXPECT_TRUE(NearestPointOnPath(path, {0, 0}, 1e6, nullptr, segment, t));
    EXPECT_EQ(segment, 0);

    // Without the first cubic in the square, a far one is never taken.
    const HostArt far = MakePath(LayerGroup(0), {Corner(-1e6, 0), Corner(-1e6, 1), Corner(0, 20000)});
    segment = 99;
    // The first cubic lies near x = -1e6, outside the square; the second's control box meets the
    // square, but the cubic passes nearly 20000 from q, and nothing is found.
    EXPECT_FALSE(NearestPointOnPath(far, {0, 0}, 25000, nullptr, segment, t));
    EXPECT_EQ(segment, -1);
}

TEST_F(PathPointTest, ZeroLengthCubicsGiveFiniteAnswers) {
    const HostArt path = MakePath(LayerGroup(0), {Corner(5, 5), Corner(5, 5)});
    Vec2 p;
    int16_t segment = 99;
    double t = -1;
    // A cubic with all four points at (5,5) must still give a finite t and the point itself.
    ASSERT_TRUE(NearestPointOnPath(path, {6, 6}, 2, &p, segment, t));
    EXPECT_EQ(segment, 0);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
}

}  // namespace
}  // namespace geometry_tests
