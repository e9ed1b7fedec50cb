// The spiro blend's update: cross-curves spaced evenly in step units over the
// rails, corner rails, older int16 counts, and counts and sizes held in bounds.
#include <cmath>
#include <limits>

#include "spiro_blend_fixture.h"

namespace {

using spiro_blend_test::SpiroBlendTest;

class SpiroBlendUpdate : public SpiroBlendTest {
protected:
    // Two straight rails of two segments along x (x = 100 t on the first
    // segment, 100 + 100 t on the second), 50 points apart.
    host::Art& TwoSegmentBlend() {
        // The rail added first ends as the edit group's last child, which makes it rail 0. Knot 0
        // of each curve therefore lies on the y = 0 rail and knot 1 on the y = 50 rail.
        host::Art& blend = NewBlend();
        AddRail(blend, {{0, 0}, {100, 0}, {200, 0}});
        AddRail(blend, {{0, 50}, {100, 50}, {200, 50}});
        return blend;
    }
    // The x of every cross-curve's first knot, in the order made.
    std::vector<double> FirstKnotXs(host::Art& blend) {
        std::vector<double> xs;
        for (host::Art* curve : Curves(blend)) xs.push_back(Knot(*curve, 0).point.x);
        return xs;
    }
};

// ASSERT_EQ returns only from this helper, so a size mismatch skips the per-curve checks while the
// calling test goes on.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "curve " << i;
}

// Counts {2, 3} give 5 step units over the two segments. One curve for each unit plus the start
// makes 6 curves, and the curve at t = 1 of the first segment serves as t = 0 of the second.
TEST_F(SpiroBlendUpdate, CurvesAreEvenlySpacedInStepUnitsOverTheSegments) {
    host::Art& blend = TwoSegmentBlend();
    StoreFloatSteps(blend, {2, 3});
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    // t = 0, 0.5, 1 on the first segment, 1/3, 2/3, 1 on the second.
    ExpectNear(FirstKnotXs(blend), {0, 50, 100, 100 + 100.0 / 3, 100 + 200.0 / 3, 200});
    for (host::Art* curve : Curves(blend)) {
        EXPECT_EQ(KnotMap(*curve).size(), 2u) << "one knot a rail";
        EXPECT_NEAR(Knot(*curve, 1).point.y, 50, 1e-9);
        EXPECT_FALSE(curve->Path()->closed);
    }
}

TEST_F(SpiroBlendUpdate, MissingOrShortCountsFallBackToTenOrTheLastCount) {
    struct Case {
        const char* what;
        std::vector<float> steps;  // empty: no data at all
        size_t curves;
    };
    // The expected curves are the summed step units plus one: 10 + 10 + 1 = 21; 4 + 4 + 1 = 9 with
    // the one count reused; and 2.5 + 2.5 + 1 = 6.
    const Case cases[] = {
        {"no data: 10 a segment", {}, 21},
        {"one count serves both segments", {4}, 9},
        {"fractional counts", {2.5f, 2.5f}, 6},
    };
    for (const Case& c : cases) {
        host::Art& blend = TwoSegmentBlend();
        if (!c.steps.empty()) StoreFloatSteps(blend, c.steps);
        ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0) << c.what;
        EXPECT_EQ(Curves(blend).size(), c.curves) << c.what;
        // Steps() holds the counts as drawn. A missing count is filled in, so after the update
        // both segments have one even when one or none was stored.
        EXPECT_EQ(gSpiroBlendGroup.Steps().count, 2) << c.what << ": one count a segment visited";
    }
}

// The middle rail has one segment, so only the first segment is drawn, with count 2, giving x = 0,
// 50 and 100.
TEST_F(SpiroBlendUpdate, RailsOfDifferentAnchorCountsStopAtTheShortestRail) {
    host::Art& blend = NewBlend();
    AddRail(blend, {{0, 0}, {100, 0}, {200, 0}});
    AddRail(blend, {{0, 50}, {100, 50}});
    AddRail(blend, {{0, 90}, {100, 90}, {200, 90}});
    StoreFloatSteps(blend, {2, 3});
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    ExpectNear(FirstKnotXs(blend), {0, 50, 100});
}

TEST_F(SpiroBlendUpdate, ACornerTaggedRailMakesItsKnotACornerInEveryCurve) {
    for (const bool tagged : {false, true}) {
        host::Art& blend = NewBlend();
        AddRail(blend, {{0, 0}, {100, 0}});
        // The "[^]" tag in a rail's name marks its knot as a corner. The rail slants from (60, 50)
        // to (110, 60), so the knots of the three rails never fall in a line.
        AddRail(blend, {{60, 50}, {110, 60}}, tagged ? u"middle [^] rail" : u"middle rail");
        AddRail(blend, {{0, 100}, {100, 100}});
        StoreFloatSteps(blend, {4});
        ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
        ASSERT_EQ(Curves(blend).size(), 5u);
        for (host::Art* curve : Curves(blend)) {
            const host::Anchor middle = Knot(*curve, 1);
            EXPECT_EQ(middle.corner, tagged ? 1 : 0);
            if (tagged) {
                // Two straight runs meet at the corner: no handles, and the
                // runs' directions differ.
                EXPECT_TRUE(middle.in.x == middle.point.x && middle.in.y == middle.point.y);
                EXPECT_TRUE(middle.out.x == middle.point.x && middle.out.y == middle.point.y);
                const host::Anchor first = Knot(*curve, 0), last = Knot(*curve, 2);
                // The chord angle from the first knot to the corner and the one from the corner to
                // the last knot must differ by more than 0.1 radian.
                const double turn = std::atan2(last.point.y - middle.point.y, last.point.x - middle.point.x) -
                                    std::atan2(middle.point.y - first.point.y, middle.point.x - first.point.x);
                EXPECT_GT(std::fabs(turn), 0.1) << "the curve breaks its direction at the corner";
            } else {
                // For a smooth knot, the direction from the in handle to the point matches the one
                // from the point to the out handle.
                const double turn = std::atan2(middle.out.y - middle.point.y, middle.out.x - middle.point.x) -
                                    std::atan2(middle.point.y - middle.in.y, middle.point.x - middle.in.x);
                EXPECT_NEAR(turn, 0, 1e-6) << "a smooth knot keeps the tangent";
            }
        }
    }
}

TEST_F(SpiroBlendUpdate, OlderInt16CountsAreReadAndAnyWriteMakesThemFloatWithVersion) {
    host::Art& blend = TwoSegmentBlend();
    // The four bytes of int16 {2, 3} carry no version and are read as the older format, drawing
    // the same six curves as the float counts.
    StoreInt16Steps(blend, {2, 3});
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    ExpectNear(FirstKnotXs(blend), {0, 50, 100, 100 + 100.0 / 3, 100 + 200.0 / 3, 200});

    FloatArray steps;
    ASSERT_EQ(ReadBlendSteps(blend.Handle(), steps), 0);
    ASSERT_EQ(steps.count, 2);
    // Writing back what was read stores the counts as float32 and sets the art dictionary's
    // integer "version" to 1.
    ASSERT_EQ(WriteBlendSteps(blend.Handle(), steps), 0);
    EXPECT_EQ(blend.Plugin()->data.size(), 8u) << "two float32 values";
    HostDictionary dictionary = nullptr;
    ASSERT_EQ(suites::Art->GetDictionary(blend.Handle(), &dictionary), 0);
    int32_t version = 0;
    EXPECT_EQ(suites::Dictionary->GetInteger(dictionary, suites::Dictionary->MakeKey("version"), &version), 0);
    suites::Dictionary->ReleaseDictionary(dictionary);
    EXPECT_EQ(version, 1);
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    EXPECT_EQ(Curves(blend).size(), 6u) << "the same blend after the rewrite";
}

// Counts are held in 1 .. 400 when drawn; what is stored stays as it is.
TEST_F(SpiroBlendUpdate, StoredCountsOutsideTheDialogsRangeAreHeldInIt) {
    struct Case {
        const char* what;
        float steps;
        size_t curves;  // on one segment: floor(count) + 1
    };
    // One segment draws floor(count) + 1 curves after the count is held in 1 .. 400. Zero and
    // negative counts are drawn as 1, a billion and infinity as 400, and NaN takes the default of
    // 10.
    const Case cases[] = {
        {"zero", 0.0f, 2},
        {"negative", -5.0f, 2},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 11},
        {"a billion", 1e9f, 401},
        {"infinite", std::numeric_limits<float>::infinity(), 401},
    };
    for (const Case& c : cases) {
        host::Art& blend = NewBlend();
        AddRail(blend, {{0, 0}, {100, 0}});
        AddRail(blend, {{0, 50}, {100, 50}});
        StoreFloatSteps(blend, {c.steps});
        // Copies the stored bytes so the check below can show that the update holds the count only
        // while drawing and writes nothing back.
        const auto stored = blend.Plugin()->data;
        ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0) << c.what;
        EXPECT_EQ(Curves(blend).size(), c.curves) << c.what;
        EXPECT_EQ(blend.Plugin()->data, stored) << c.what << ": the stored count is kept";
        for (host::Art* curve : Curves(blend))
            for (const host::Anchor& a : curve->Path()->anchors) ASSERT_TRUE(std::isfinite(a.point.x)) << c.what;
    }
}

TEST_F(SpiroBlendUpdate, MoreRailsThanTheKnotBuffersHoldLeaveTheResultAsItWas) {
    host::Art& blend = NewBlend();
    // Each rail runs from (0, 2k) to (100, 2k + 1), so no two rails coincide, and
    // kSpiroMapCapacity rails fill the knot map exactly.
    for (int k = 0; k < kSpiroMapCapacity; ++k) AddRail(blend, {{0, k * 2.0}, {100, k * 2.0 + 1}});
    StoreFloatSteps(blend, {1});
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0) << "128 rails fit";
    ASSERT_EQ(Curves(blend).size(), 2u);
    EXPECT_EQ(KnotMap(*Curves(blend)[0]).size(), 128u);

    // With one more rail than the map holds, Update returns kErrTooManyRails, and the result group
    // keeps the two curves of the previous update.
    AddRail(blend, {{0, 300}, {100, 300}});
    EXPECT_EQ(gSpiroBlendGroup.Update(blend.Handle()), kErrTooManyRails);
    EXPECT_EQ(Curves(blend).size(), 2u) << "the curves of the last update stay";
}

// A read that fails empties the counts first, so the update never draws one
// blend with the counts of the blend updated before it.
TEST_F(SpiroBlendUpdate, AFailedReadLeavesNoCountsOfAnotherBlend) {
    FloatArray steps;
    // The preloaded 7 plays the counts left from a blend read earlier; the failed read must reset
    // count to zero rather than keep it.
    steps.Append(7);
    host::Art& path = Add(host::ArtType::path, Lines());
    EXPECT_NE(ReadBlendSteps(path.Handle(), steps), 0) << "a path has no plug-in data";
    EXPECT_EQ(steps.count, 0);
}

TEST_F(SpiroBlendUpdate, EmptyEditGroupMakesNoCurvesAndNonPathChildrenAreNoRails) {
    host::Art& blend = NewBlend();
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    EXPECT_TRUE(Curves(blend).empty());
    // The group is added before the rails, so it ends as the edit group's last child, where rail 0
    // would be. It is skipped, which leaves two rails and a two-knot map.
    Add(host::ArtType::group, *blend.Plugin()->editGroup);
    AddRail(blend, {{0, 0}, {100, 0}});
    AddRail(blend, {{0, 50}, {100, 50}});
    StoreFloatSteps(blend, {1});
    ASSERT_EQ(gSpiroBlendGroup.Update(blend.Handle()), 0);
    ASSERT_EQ(Curves(blend).size(), 2u);
    EXPECT_EQ(KnotMap(*Curves(blend)[0]).size(), 2u);
}

}  // namespace
