// Exact bounds of path art read through the host.
#include <gtest/gtest.h>

#include <random>

#include "geometry/path_geometry.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {
namespace {

using PathBoundsTest = HostGeometryTest;

// Builds n smooth anchors whose point, in handle and out handle are each drawn independently from
// [-300, 300], so handles are not mirrored about their point and curves can loop.
host::AnchorList RandomAnchors(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> u(-300, 300);
    host::AnchorList anchors;
    for (int i = 0; i < n; ++i) anchors.push_back(Smooth({u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}));
    return anchors;
}

// Segment i runs from anchor i through its out handle and the next anchor's in handle; the modulo
// wraps the last segment of a closed path back to anchor 0, and with one anchor both ends are that
// same anchor.
Bezier CubicOf(const host::AnchorList& a, size_t i) {
    const host::Anchor& from = a[i];
    const host::Anchor& to = a[(i + 1) % a.size()];
    return {{from.point.x, from.point.y}, {from.out.x, from.out.y}, {to.in.x, to.in.y}, {to.point.x, to.point.y}};
}

// The union of densely sampled cubics of the path, each through the matrix.
Rect SampledPathBounds(const host::AnchorList& anchors, bool closed, const Matrix* m) {
    Rect r;
    Rect::SetEmpty(r);
    // A closed path has one cubic per anchor and an open one has one fewer; the random test always
    // passes at least two anchors.
    const size_t cubics = closed ? anchors.size() : anchors.size() - 1;
    for (size_t i = 0; i < cubics; ++i) {
        Bezier b = CubicOf(anchors, i);
        // The control points are mapped before sampling because an affine map of a cubic's control
        // points gives the mapped curve, whose box can be tighter than the mapped box of the
        // untransformed curve.
        if (m) Bezier::Transform(b, *m);
        Rect::Union(r, SampledBounds(b), r);
    }
    return r;
}

// Sixty paths of 2 to 6 anchors alternate open (even i) and closed (odd i); each is measured once
// untransformed and once through a matrix with linear terms in [-2, 2] and offsets in [-200, 200].
TEST_F(PathBoundsTest, RandomPathsMatchDenseSampling) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> count(2, 6);
    std::uniform_real_distribution<double> u(-2, 2);
    for (int i = 0; i < 60; ++i) {
        const bool closed = i % 2 == 1;
        const auto anchors = RandomAnchors(rng, count(rng));
        const HostArt path = MakePath(LayerGroup(0), anchors, closed);
        const Matrix m{u(rng), u(rng), u(rng), u(rng), 100 * u(rng), 100 * u(rng)};
        for (const Matrix* matrix : {static_cast<const Matrix*>(nullptr), &m}) {
            Rect exact;
            GetPathBounds(path, exact, matrix);
            ExpectBoundsNear(exact, SampledPathBounds(anchors, closed, matrix), 1e-3);
        }
    }
}

TEST_F(PathBoundsTest, PathsWithoutCubicsHaveNoBounds) {
    struct Case {
        const char* what;
        host::AnchorList anchors;
        bool closed;
    } cases[] = {
        {"no anchors, open", {}, false},
        {"no anchors, closed", {}, true},
        {"one anchor, open", {Corner(5, 5)}, false},
    };
    for (const Case& c : cases) {
        // Zeros go in first so a result of kNoBounds proves the call wrote the rect rather than
        // leaving it alone.
        Rect r{0, 0, 0, 0};
        GetPathBounds(MakePath(LayerGroup(0), c.anchors, c.closed), r, nullptr);
        ExpectSameRect(r, kNoBounds);
        EXPECT_FALSE(HasBounds(r)) << c.what;
    }
}

// One closed anchor loops from itself back to itself through its out handle (4, 8) then its in
// handle (-4, 8); y(t) = 24t(1 - t) peaks at 6 when t = 0.5, so a top above 5.9 shows the loop was
// measured.
TEST_F(PathBoundsTest, ClosedPathOfOneAnchorIsOneLoop) {
    const HostArt path = MakePath(LayerGroup(0), {Smooth({0, 0}, {-4, 8}, {4, 8})}, true);
    Rect r;
    GetPathBounds(path, r, nullptr);
    ExpectBoundsNear(r, SampledBounds({{0, 0}, {4, 8}, {-4, 8}, {0, 0}}), 1e-6);
    EXPECT_GT(r.top, 5.9);
}

TEST_F(PathBoundsTest, ArtThatIsNoPathHasNoBounds) {
    Rect r{0, 0, 0, 0};
    GetPathBounds(MakeGroup(LayerGroup(0)), r, nullptr);
    ExpectSameRect(r, kNoBounds);
}

// Three straight segments; the zero-based failing call index 2 makes the third read fail, so the
// box covers only (0,0), (10,0) and (10,10) and leaves out (50, 80), and three calls show no read
// follows the failure.
TEST_F(PathBoundsTest, FailingCubicReadKeepsTheBoundsGatheredSoFar) {
    const HostArt path = MakePath(LayerGroup(0), {Corner(0, 0), Corner(10, 0), Corner(10, 10), Corner(50, 80)});
    InjectFailure<&HostPathSuite::GetSegmentBezier> fail(suites::Path, 2);
    Rect r;
    GetPathBounds(path, r, nullptr);
    ExpectSameRect(r, {0, 10, 10, 0});
    EXPECT_EQ(fail.Calls(), 3);
}

}  // namespace
}  // namespace geometry_tests
