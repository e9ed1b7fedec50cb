// AI Transform Art Suite: moving art by a matrix.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using TransformArtSuiteTest = GeometrySuitesTest;

const HostMatrix kTurnAndShift{0, 1, -1, 0, 10, 20};  // (x, y) -> (10 - y, 20 + x)

TEST_F(TransformArtSuiteTest, PathsMoveTheirAnchorsAndDirectionPoints) {
    // Under kTurnAndShift the point (1, 2) goes to (8, 21), in (0, 2) to (8, 20) and out (3, 4) to
    // (6, 23), while the corner flag 0 is kept.
    const HostArt path = MakePathWith({host::Anchor{{1, 2}, {0, 2}, {3, 4}, 0}});
    const uintptr_t stamp = Stamp(path);
    ASSERT_EQ(transforms->TransformArt(path, &kTurnAndShift, 1.0, 1), kHostOK);
    const host::Anchor& a = Anchors(path)[0];
    EXPECT_EQ(a.point.x, 8);
    EXPECT_EQ(a.point.y, 21);
    EXPECT_EQ(a.in.x, 8);
    EXPECT_EQ(a.in.y, 20);
    EXPECT_EQ(a.out.x, 6);
    EXPECT_EQ(a.out.y, 23);
    EXPECT_EQ(a.corner, 0);
    // A changed path gets a larger stamp.
    EXPECT_GT(Stamp(path), stamp);
}

TEST_F(TransformArtSuiteTest, ContainersMoveEverythingTheyHold) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt inGroup = MakePath(MakeGroup(group));
    Model(inGroup).Path()->anchors = {host::Anchor{{1, 0}, {1, 0}, {1, 0}, 1}};
    const HostArt raster = Make(kHostArtRaster, kHostPlaceInsideLast, group);
    Model(raster).Raster()->matrix = {2, 0, 0, 2, 5, 5};
    const HostArt plugin = MakePluginArt(group);
    const HostArt edited = MakePath(EditGroup(plugin));
    Model(edited).Path()->anchors = {host::Anchor{{0, 1}, {0, 1}, {0, 1}, 1}};
    const HostArt shown = MakePath(ResultGroup(plugin));
    Model(shown).Path()->anchors = {host::Anchor{{0, 0}, {0, 0}, {0, 0}, 1}};

    ASSERT_EQ(transforms->TransformArt(group, &kTurnAndShift, 1.0, 1), kHostOK);
    // (1, 0) goes to (10, 21); the edit group's (0, 1) goes to (9, 20), and the result group's (0,
    // 0) to (10, 20).
    EXPECT_EQ(Anchors(inGroup)[0].point.x, 10);
    EXPECT_EQ(Anchors(inGroup)[0].point.y, 21);
    EXPECT_EQ(Anchors(edited)[0].point.x, 9);
    EXPECT_EQ(Anchors(shown)[0].point.y, 20);
    // The raster's pixels go through its matrix, then through the transform.
    const HostMatrix& m = Model(raster).Raster()->matrix;
    // Composed: x' = 10 - (2y + 5) = 5 - 2y and y' = 20 + (2x + 5) = 25 + 2x.
    const HostMatrix expected{0, 2, -2, 0, 5, 25};
    // memcmp compares the six numbers bit for bit.
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
}

TEST_F(TransformArtSuiteTest, AllOrNothingWhenANumberWouldLeaveTheFileRange) {
    const HostArt group = MakeGroup(LayerGroup(0));
    const HostArt near = MakePath(group);
    Model(near).Path()->anchors = {host::Anchor{{1, 1}, {1, 1}, {1, 1}, 1}};
    const HostArt far = MakePath(group);
    // Doubling 9e8 gives 1.8e9, out of range, so the call fails before any art changes: near stays
    // at 1 and the group's stamp is unchanged.
    Model(far).Path()->anchors = {host::Anchor{{1, 1}, {1, 1}, {9e8, 1}, 1}};
    const HostMatrix twice{2, 0, 0, 2, 0, 0};
    const uintptr_t stamp = Stamp(group);
    EXPECT_EQ(transforms->TransformArt(group, &twice, 1.0, 1), kHostErrBadParam);
    EXPECT_EQ(Anchors(near)[0].point.x, 1);
    EXPECT_EQ(Stamp(group), stamp);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const HostMatrix broken{1, 0, 0, 1, nan, 0};
    EXPECT_EQ(transforms->TransformArt(near, &broken, 1.0, 1), kHostErrBadParam);
    EXPECT_EQ(transforms->TransformArt(near, nullptr, 1.0, 1), kHostErrBadParam);
    // Art that is not a handle of this host is refused with kHostErrBadHandle, not
    // kHostErrBadParam.
    EXPECT_EQ(transforms->TransformArt(ForeignArt(), &twice, 1.0, 1), kHostErrBadHandle);
}

}  // namespace
}  // namespace host_tests
