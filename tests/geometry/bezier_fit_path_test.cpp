// The fitter's write into a host path: a new path gets a start anchor and the
// fitted segments, a path ending where the points start is continued from its
// last anchor, and refused input or a full path leaves the path as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/bezier_fit.h"
#include "geometry/bezier_fit_path.h"
#include "path_geometry_fixture.h"
#include "shell/result_codes.h"

namespace geometry_tests {
namespace {

using FitBezierPathTest = HostGeometryTest;

// A quarter circle of radius 10 around the origin, n points.
std::vector<Vec2> Arc(int32_t n) {
    std::vector<Vec2> q;
    for (int32_t i = 0; i < n; ++i) {
        const double a = 1.5707963267948966 * i / (n - 1);
        q.push_back(Vec2{10 * std::cos(a), 10 * std::sin(a)});
    }
    return q;
}

TEST_F(FitBezierPathTest, ANewPathStartsAtTheFirstPointAndEndsAtTheLast) {
    const HostArt path = MakePath(LayerGroup(0), {});
    const std::vector<Vec2> q = Arc(200);
    ASSERT_EQ(FitBezierPath(q.data(), 200, path, 0.01), 0);
    const auto& a = Anchors(path);
    ASSERT_GE(a.size(), 2u);
    EXPECT_EQ(a.front().point.x, 10);
    EXPECT_EQ(a.front().point.y, 0);
    EXPECT_NEAR(a.back().point.x, 0, 1e-12);
    EXPECT_EQ(a.back().point.y, 10);
    // Every segment stays near the circle.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        const Bezier b{{a[i].point.x, a[i].point.y}, {a[i].out.x, a[i].out.y}, {a[i + 1].in.x, a[i + 1].in.y},
                       {a[i + 1].point.x, a[i + 1].point.y}};
        for (int k = 0; k <= 16; ++k) {
            Vec2 p;
            Bezier::PointAt(b, k / 16.0, p);
            EXPECT_NEAR(std::hypot(p.x, p.y), 10, 0.02);
        }
    }
}

TEST_F(FitBezierPathTest, APathEndingAtTheFirstPointIsContinued) {
    const HostPoint end{10, 0};
    const HostArt path = MakePath(LayerGroup(0), {host::Anchor{{0, 0}, {0, 0}, {0, 0}, 1},
                                                  host::Anchor{end, {5, 0}, end, 1}});
    const std::vector<Vec2> q = Arc(50);
    ASSERT_EQ(FitBezierPath(q.data(), 50, path, 0.01), 0);
    const auto& a = Anchors(path);
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a[1].point.x, 10) << "the old last anchor stays in place";
    EXPECT_EQ(a[1].in.x, 5) << "and keeps its in handle";
    EXPECT_GT(a[1].out.y, 0) << "its out handle now leads along the arc";
}

TEST_F(FitBezierPathTest, RefusedPointsAndAFullPathLeaveThePathAsItWas) {
    const HostArt path = MakePath(LayerGroup(0), {host::Anchor{{50, 50}, {50, 50}, {50, 50}, 1}});
    std::vector<Vec2> q = Arc(20);
    q[7].x = std::nan("");
    EXPECT_EQ(FitBezierPath(q.data(), 20, path, 0.01), kHostErrBadParam);
    EXPECT_EQ(Anchors(path).size(), 1u);
    EXPECT_EQ(FitBezierPath(q.data(), 1, path, 0.01), 0) << "one point fits nothing";
    EXPECT_EQ(Anchors(path).size(), 1u);

    host::AnchorList full(kMaxPathAnchors, host::Anchor{{1, 1}, {1, 1}, {1, 1}, 1});
    const HostArt crowded = MakePath(LayerGroup(0), full);
    q = Arc(20);
    EXPECT_EQ(FitBezierPath(q.data(), 20, crowded, 0.01), kErrSegmentCount);
    EXPECT_EQ(Anchors(crowded).size(), static_cast<size_t>(kMaxPathAnchors));
}

}  // namespace
}  // namespace geometry_tests
