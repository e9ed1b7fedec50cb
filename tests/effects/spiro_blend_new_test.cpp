// "New" of the spiro blend: rails joining the knots of two cross-curves, the
// source paths kept when they carry no knot map; knot maps read in bounds.
#include "effects/spiro_knot_map.h"
#include "shell/result_codes.h"
#include "spiro_blend_fixture.h"

namespace {

using spiro_blend_test::SpiroBlendTest;

class SpiroBlendNew : public SpiroBlendTest {
protected:
    // A path with anchors at the points and the map naming them as knots.
    host::Art& KnottedPath(const std::vector<HostPoint>& points, const std::vector<int16_t>& map) {
        host::Art& path = Add(host::ArtType::path, Lines());
        for (const HostPoint& p : points) path.Path()->anchors.push_back(host::Anchor{p, p, p, 0});
        if (!map.empty()) {
            EXPECT_EQ(WriteSpiroMap(path.Handle(), map.data(), static_cast<int32_t>(map.size())), 0);
        }
        return path;
    }
    int ChildCount(host::Art& parent) {
        int n = 0;
        for (host::Art* a = parent.FirstChild(); a; a = a->Next()) ++n;
        return n;
    }
};

TEST_F(SpiroBlendNew, RailsJoinTheKnotsPairwiseAndTheCurvesPassThroughThem) {
    // Three knots on each path; the second path's middle knot sits on anchor 2.
    host::Art& first = KnottedPath({{0, 0}, {50, 10}, {100, 0}}, {0, 1, 2});
    host::Art& second = KnottedPath({{0, 100}, {20, 100}, {50, 120}, {100, 100}}, {0, 2, 3});
    const HostArt firstHandle = first.Handle(), secondHandle = second.Handle();
    ASSERT_EQ(gSpiroBlendGroup.MakeSpiroBlendArt(secondHandle, firstHandle, 4.0f), 0);
    EXPECT_EQ(Doc().FindArt(firstHandle), nullptr) << "the source paths are taken into the blend";
    EXPECT_EQ(Doc().FindArt(secondHandle), nullptr);

    ASSERT_EQ(ChildCount(Lines()), 1);
    host::Art& blend = *Lines().FirstChild();
    ASSERT_EQ(blend.Type(), host::ArtType::plugin);
    ASSERT_EQ(ChildCount(*blend.Plugin()->editGroup), 3);
    // Rail 0 (the last child) joins the knots 0: from the second path's to the first's.
    const host::Art& rail0 = *blend.Plugin()->editGroup->LastChild();
    ASSERT_EQ(rail0.Path()->anchors.size(), 2u);
    EXPECT_EQ(rail0.Path()->anchors[0].point.y, 100);
    EXPECT_EQ(rail0.Path()->anchors[1].point.y, 0);
    EXPECT_NEAR(rail0.Path()->anchors[0].out.y, 100 - 0.3333 * 100, 1e-9);

    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    const std::vector<host::Art*> curves = Curves(blend);
    ASSERT_EQ(curves.size(), 5u);
    EXPECT_NEAR(Knot(*curves.front(), 1).point.y, 120, 1e-9) << "the first curve runs through the second path's knots";
    EXPECT_NEAR(Knot(*curves.back(), 1).point.x, 50, 1e-9) << "the last through the first path's";
    EXPECT_NEAR(Knot(*curves.back(), 1).point.y, 10, 1e-9);
}

// Paths that are no cross-curves: the user's paths stay and nothing is made.
TEST_F(SpiroBlendNew, PathsWithoutKnotMapsAreKeptAndNothingIsMade) {
    host::Art& first = KnottedPath({{0, 0}, {100, 0}}, {});
    host::Art& second = KnottedPath({{0, 100}, {100, 100}}, {0, 1});
    EXPECT_EQ(gSpiroBlendGroup.MakeSpiroBlendArt(first.Handle(), second.Handle(), 10.0f), kErrBadArt);
    EXPECT_EQ(ChildCount(Lines()), 2);
    EXPECT_NE(Doc().FindArt(first.Handle()), nullptr);
    EXPECT_NE(Doc().FindArt(second.Handle()), nullptr);
}

TEST_F(SpiroBlendNew, KnotMapsAreReadUpToTheBuffersSize) {
    struct Case {
        size_t stored;
        int32_t read;
    };
    for (const Case c : {Case{0, 0}, Case{5, 5}, Case{128, 128}, Case{300, 128}}) {
        std::vector<int16_t> map(c.stored);
        for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<int16_t>(i);
        host::Art& path = KnottedPath({{0, 0}, {1, 1}}, map);
        std::vector<int16_t> buffer(kSpiroMapCapacity + 8, -7);
        int32_t count = -1;
        EXPECT_EQ(ReadSpiroMap(path.Handle(), buffer.data(), count), 0);
        EXPECT_EQ(count, c.read) << c.stored << " stored";
        for (size_t i = kSpiroMapCapacity; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], -7) << "no write past the buffer";
    }
}

}  // namespace
