// Transforming every leaf of an art tree through the host.
#include <gtest/gtest.h>

#include "geometry/art_geometry.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {
namespace {

using TransformTreeTest = HostGeometryTest;

// A shift by (10, -5); every expected value below is an original coordinate moved by this offset.
const Matrix kShift{1, 0, 0, 1, 10, -5};

// Paths at any depth, members of a compound path and a raster's matrix are all moved. A path
// beside the container in the same layer is not.
TEST_F(TransformTreeTest, TransformsEveryLeafBelowTheContainer) {
    const HostArt top = MakeGroup(LayerGroup(0));
    const HostArt direct = MakePath(top, {Corner(0, 0), Corner(1, 1)});
    const HostArt nested = MakePath(MakeGroup(MakeGroup(top)), {Smooth({2, 2}, {1, 2}, {3, 2})});
    const HostArt compound = Make(host::ArtType::compoundPath, top);
    const HostArt member = MakePath(compound, {Corner(4, 4)});
    const HostArt raster = Make(host::ArtType::raster, top);
    const HostArt outside = MakePath(LayerGroup(0), {Corner(7, 7)});

    ASSERT_EQ(TransformArtTree(top, kShift), 0);
    EXPECT_EQ(Anchors(direct)[1].point.x, 11);
    EXPECT_EQ(Anchors(direct)[1].point.y, -4);
    // The nested anchor's in handle x of 1 becomes 11 and its out handle y of 2 becomes -3, so the
    // handles move along with their points.
    EXPECT_EQ(Anchors(nested)[0].in.x, 11);
    EXPECT_EQ(Anchors(nested)[0].out.y, -3);
    EXPECT_EQ(Anchors(member)[0].point.x, 14);
    EXPECT_EQ(Model(raster).Raster()->matrix.tx, 10);
    EXPECT_EQ(Model(raster).Raster()->matrix.ty, -5);
    EXPECT_EQ(Anchors(outside)[0].point.x, 7) << "art outside the container stays";
}

TEST_F(TransformTreeTest, EmptyContainerTransformsNothing) {
    EXPECT_EQ(TransformArtTree(MakeGroup(LayerGroup(0)), kShift), 0);
}

TEST_F(TransformTreeTest, FirstFailingTransformEndsTheWalk) {
    const HostArt top = MakeGroup(LayerGroup(0));
    const HostArt first = MakePath(top, {Corner(0, 0)});
    const HostArt second = MakePath(top, {Corner(0, 0)});
    const HostArt third = MakePath(top, {Corner(0, 0)});
    {
        // The second TransformArt call fails. The first path is already moved, the walk stops with
        // the injected code, and the later siblings keep x 0.
        InjectFailure<&HostTransformArtSuite::TransformArt> fail(suites::TransformArt, 1);
        EXPECT_EQ(TransformArtTree(top, kShift), kInjectedFailure);
        EXPECT_EQ(fail.Calls(), 2);
    }
    EXPECT_EQ(Anchors(first)[0].point.x, 10);
    EXPECT_EQ(Anchors(second)[0].point.x, 0);
    EXPECT_EQ(Anchors(third)[0].point.x, 0);
}

// The host's refusals come back unchanged: a scale of 1e300 gives kHostErrBadParam, and a handle
// that names no art gives kHostErrBadHandle.
TEST_F(TransformTreeTest, HostRefusalsComeBack) {
    const HostArt top = MakeGroup(LayerGroup(0));
    MakePath(top, {Corner(0, 0)});
    const Matrix huge{1e300, 0, 0, 1, 0, 0};
    MakePath(top, {Corner(5, 0)});
    EXPECT_EQ(TransformArtTree(top, huge), kHostErrBadParam);
    EXPECT_EQ(TransformArtTree(reinterpret_cast<HostArt>(uintptr_t{0x17}), kShift), kHostErrBadHandle);
}

}  // namespace
}  // namespace geometry_tests
