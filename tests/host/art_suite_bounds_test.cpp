// AI Art Suite functions 13 and 17: the bounds of art.
#include <gtest/gtest.h>

#include <random>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using ArtSuiteBoundsTest = GeometrySuitesTest;

// A rect holds bounds when right >= left and top >= bottom, top being the larger y; empty art
// answers a rect that fails this.
bool HasBounds(const HostRect& r) { return r.right >= r.left && r.top >= r.bottom; }

// Evaluates the cubic in Bernstein form at t in [0, 1]; at t = 0.5 the four points are weighted
// 1/8, 3/8, 3/8, 1/8.
HostPoint PointAt(const HostBezier& b, double t) {
    const double s = 1 - t;
    return {s * s * s * b.p0.x + 3 * s * s * t * b.p1.x + 3 * s * t * t * b.p2.x + t * t * t * b.p3.x,
            s * s * s * b.p0.y + 3 * s * s * t * b.p1.y + 3 * s * t * t * b.p2.y + t * t * t * b.p3.y};
}

TEST_F(ArtSuiteBoundsTest, PathBoundsMatchDenseSampling) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-200, 200);
    for (int i = 0; i < 100; ++i) {
        const HostBezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
        // Two anchors make one segment: the first anchor's outgoing handle and the second's
        // incoming handle are the curve's inner control points.
        const HostArt path = MakePathWith({host::Anchor{b.p0, b.p0, b.p1, 0}, host::Anchor{b.p3, b.p2, b.p3, 0}});
        HostRect exact;
        ASSERT_EQ(art->GetArtBounds(path, &exact), kHostOK);
        // Starting inverted lets the first sample set every side; samples only ever lie inside the
        // true curve, so exact left and right may reach just beyond them, and all four sides must
        // agree within 1e-3.
        HostRect sampled{1e300, -1e300, -1e300, 1e300};
        for (int k = 0; k <= 20000; ++k) {
            const HostPoint p = PointAt(b, k / 20000.0);
            sampled = {std::min(sampled.left, p.x), std::max(sampled.top, p.y), std::max(sampled.right, p.x),
                       std::min(sampled.bottom, p.y)};
        }
        EXPECT_LE(exact.left, sampled.left + 1e-9);
        EXPECT_GE(exact.right, sampled.right - 1e-9);
        EXPECT_NEAR(exact.left, sampled.left, 1e-3);
        EXPECT_NEAR(exact.top, sampled.top, 1e-3);
        EXPECT_NEAR(exact.right, sampled.right, 1e-3);
        EXPECT_NEAR(exact.bottom, sampled.bottom, 1e-3);
    }
}

TEST_F(ArtSuiteBoundsTest, ContainersRastersAndPluginArt) {
    const HostArt group = MakeGroup(LayerGroup(0));
    HostRect r;
    ASSERT_EQ(art->GetArtBounds(group, &r), kHostOK);
    EXPECT_FALSE(HasBounds(r)) << "an empty group";
    MakePath(group);
    ASSERT_EQ(art->GetArtBounds(group, &r), kHostOK);
    EXPECT_FALSE(HasBounds(r)) << "an empty path";

    // Scaled by 0.5, the 10 by 4 raster spans 5 wide and 2 high, with its left at 100 and its top
    // at 50, which puts its bottom at 48.
    const HostArt raster = Make(kHostArtRaster, kHostPlaceInsideLast, group);
    Model(raster).Raster()->Resize(10, 4);
    Model(raster).Raster()->matrix = {0.5, 0, 0, 0.5, 100, 50};
    ASSERT_EQ(art->GetArtBounds(raster, &r), kHostOK);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 105);
    EXPECT_EQ(r.bottom, 48);

    const HostArt plugin = MakePluginArt(group);
    // Art in the plug-in's edit group stays out of its bounds; once a path sits in the result
    // group, the group's bounds join its 90..95 by 40..60 with the raster's 100..105 by 48..50.
    Model(MakePath(EditGroup(plugin))).Path()->anchors = {host::Anchor{{-500, 0}, {-500, 0}, {-500, 0}, 1},
                                                          host::Anchor{{0, 0}, {0, 0}, {0, 0}, 1}};
    ASSERT_EQ(art->GetArtBounds(plugin, &r), kHostOK);
    EXPECT_FALSE(HasBounds(r)) << "only the result art counts";
    Model(MakePath(ResultGroup(plugin))).Path()->anchors = {host::Anchor{{90, 40}, {90, 40}, {90, 40}, 1},
                                                            host::Anchor{{95, 60}, {95, 60}, {95, 60}, 1}};
    ASSERT_EQ(art->GetArtBounds(group, &r), kHostOK);
    EXPECT_EQ(r.left, 90);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right, 105);
    EXPECT_EQ(r.bottom, 40);
}

TEST_F(ArtSuiteBoundsTest, TransformBoundsGoThroughTheMatrix) {
    const HostArt path =
        MakePathWith({host::Anchor{{0, 0}, {0, 0}, {0, 0}, 1}, host::Anchor{{10, 5}, {10, 5}, {10, 5}, 1}});
    // The matrix maps (x, y) to (-x + 3, 2y), so the corners (0, 0) and (10, 5) land on (3, 0) and
    // (-7, 10).
    const HostMatrix flip{-1, 0, 0, 2, 3, 0};
    HostRect r;
    ASSERT_EQ(art->GetArtTransformBounds(path, &flip, 1, &r), kHostOK);
    EXPECT_EQ(r.left, -7);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 0);
    // A null matrix leaves the art as it is, so right is the path's own 10.
    ASSERT_EQ(art->GetArtTransformBounds(path, nullptr, 1, &r), kHostOK);
    EXPECT_EQ(r.right, 10);

    HostRect untouched{1, 2, 3, 4};
    // An unknown art leaves the output rect as it was.
    EXPECT_EQ(art->GetArtTransformBounds(ForeignArt(), nullptr, 1, &untouched), kHostErrBadHandle);
    EXPECT_EQ(untouched.left, 1);
    EXPECT_EQ(art->GetArtBounds(path, nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
