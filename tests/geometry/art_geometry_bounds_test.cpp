// Bounds of art trees read through the host.
#include <gtest/gtest.h>

#include <random>

#include "geometry/art_geometry.h"
#include "geometry/path_geometry.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {
namespace {

using ArtBoundsTest = HostGeometryTest;

// Paths with no anchors or a single anchor, and empty groups, add nothing, so the bounds stay
// kNoBounds. An empty layer gives the same.
TEST_F(ArtBoundsTest, EmptyPathsAndGroupsGiveNoBounds) {
    const HostArt group = MakeGroup(LayerGroup(0));
    MakePath(group, {});
    MakePath(group, {Corner(3, 3)});
    MakeGroup(group);
    Rect r{0, 0, 0, 0};
    GetArtBounds(group, r, nullptr);
    ExpectSameRect(r, kNoBounds);
    GetArtBounds(LayerGroup(1), r, nullptr);
    ExpectSameRect(r, kNoBounds);
}

TEST_F(ArtBoundsTest, UnitesPathsNestedGroupsCompoundPathsAndOtherLeaves) {
    const HostArt layer = LayerGroup(0);
    MakePath(layer, {Corner(0, 0), Corner(10, 5)});
    MakePath(MakeGroup(MakeGroup(layer)), {Corner(-20, 1), Corner(-10, 2)});
    const HostArt compound = Make(host::ArtType::compoundPath, layer);
    MakePath(compound, {Corner(5, 40), Corner(6, 41)});
    MakePath(layer, {});  // skipped
    const HostArt raster = Make(host::ArtType::raster, layer);
    Model(raster).Raster()->Resize(4, 2);
    Model(raster).Raster()->matrix = {1, 0, 0, 1, 30, -3};  // pixels (0..4, 0..-2) at (30, -3)

    Rect r;
    GetArtBounds(layer, r, nullptr);
    // Left is -20, from the doubly nested path. Top is 41, from the compound path's member. Right
    // is 34 and bottom -5, from the raster: it is 4 pixels wide from x 30 and 2 rows deep, running
    // down from y -3.
    ExpectSameRect(r, {-20, 41, 34, -5});

    const Matrix twice{2, 0, 0, 2, 1, 0};
    GetArtBounds(layer, r, &twice);
    // Under x to 2x + 1 and y to 2y, the rect -20, 41, 34, -5 becomes -39, 82, 69, -10, so the
    // matrix is applied to the geometry.
    ExpectSameRect(r, {-39, 82, 69, -10});
}

// A plugin art with empty groups gives no bounds. Once both groups hold paths, only the result
// group's path at 1..3 by 2..4 counts, and the edit group's path at 100..200 is left out.
TEST_F(ArtBoundsTest, PluginArtCountsWithItsResultArt) {
    const HostArt plugin = Make(host::ArtType::plugin, LayerGroup(0));
    Rect r;
    GetArtBounds(LayerGroup(0), r, nullptr);
    ExpectSameRect(r, kNoBounds);
    MakePath(Model(plugin).Plugin()->editGroup->Handle(), {Corner(100, 100), Corner(200, 200)});
    MakePath(Model(plugin).Plugin()->resultGroup->Handle(), {Corner(1, 2), Corner(3, 4)});
    GetArtBounds(LayerGroup(0), r, nullptr);
    ExpectSameRect(r, {1, 4, 3, 2});
}

// Each of ten rounds builds eight random cubic segments, each as a two-anchor path, and opens a
// nested group before the third and sixth. It then checks the exact bounds against those found by
// densely sampling each curve, to within 1e-3.
TEST_F(ArtBoundsTest, RandomTreesMatchDenseSampling) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-500, 500);
    for (int round = 0; round < 10; ++round) {
        const HostArt top = MakeGroup(LayerGroup(0));
        Rect sampled;
        Rect::SetEmpty(sampled);
        HostArt parent = top;
        for (int i = 0; i < 8; ++i) {
            if (i % 3 == 2) parent = MakeGroup(parent);
            const Bezier b{{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}};
            MakePath(parent, {Smooth({b.p0.x, b.p0.y}, {0, 0}, {b.p1.x, b.p1.y}),
                              Smooth({b.p3.x, b.p3.y}, {b.p2.x, b.p2.y}, {0, 0})});
            Rect::Union(sampled, SampledBounds(b), sampled);
        }
        Rect exact;
        GetArtBounds(top, exact, nullptr);
        ExpectBoundsNear(exact, sampled, 1e-3);
    }
}

TEST_F(ArtBoundsTest, FailingWalkKeepsTheBoundsGathered) {
    const HostArt group = MakeGroup(LayerGroup(0));
    MakePath(group, {Corner(0, 0), Corner(1, 1)});
    MakePath(group, {Corner(5, 5), Corner(9, 9)});
    InjectFailure<&HostArtSuite::GetArtSibling> fail(suites::Art, 0);
    Rect r;
    GetArtBounds(group, r, nullptr);
    ExpectSameRect(r, {0, 1, 1, 0});
}

}  // namespace
}  // namespace geometry_tests
