// Paths on a fusing layer: trimmed at their links, with one ribbon per linked
// pair, and drawn whole when they have no links.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/blend_links.h"
#include "engine/ribbon.h"
#include "engine/stroke_renderer.h"
#include "fused_engine_fixture.h"

namespace {

using engine_test::FusedEngineTest;

class FusedStrokeTest : public FusedEngineTest {
public:
    FusedStrokeTest() { engine.m_layerSettings.fuseBlackWhite = 1; }
    // Stores the raw in-memory bytes of the BlendLink, including its partner handle, under the
    // dictionary key for `slot`. That is the form the renderer reads links back in.
    void StoreLink(HostArt path, int32_t slot, const BlendLink& link) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&link);
        Model(path).Dict().Set(BlendLinkKey(slot), host::Bytes(bytes, bytes + sizeof link));
    }
    // The path drawn on an engine without fusing: the profile set up as
    // RenderStroke sets it, the fields cleared again.
    void PrepareProfile(HalftoneEngine& e, HostArt path) {
        // The RenderStrokeRange calls made after this rely on e.m_widthProfile, which stays in
        // place after Clear wipes the pixels.
        e.m_layerSettings.fuseBlackWhite = 0;
        RenderStroke(e, path, StyleOf(path));
        Clear(e);
    }
};

TEST_F(FusedStrokeTest, APathWithoutLinksIsOneStrokeRangeOfTheWholePath) {
    // The path spans document x 2 to 18, which is pixels 8 to 72.
    const HostArt path = Line({{2, 5}, {8, 5.5}, {18, 5}}, false, 0.1);
    RenderStroke(engine, path, StyleOf(path));
    // The fixture constructor sets fuseBlackWhite only on `engine`; SetUpEngine leaves `plain` as
    // constructed, so it gives the unfused reference.
    HalftoneEngine plain;
    SetUpEngine(plain);
    RenderStroke(plain, path, StyleOf(path));
    EXPECT_TRUE(SameValues(engine, plain));
    int32_t painted = 0;
    // Values from 0 to 256 count as drawn line pixels. More than 60 means most of the 64 columns
    // the path crosses were painted.
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) painted += engine.m_value[k] >= 0 && engine.m_value[k] <= 256;
    EXPECT_GT(painted, 60) << "the line is drawn";
}

TEST_F(FusedStrokeTest, ALeftStartLinkDrawsBothSidesAfterItAndTheRightSideBefore) {
    // Link positions run from 0 at the first point to 3 at the last, one unit per segment.
    // Position 1.5 is therefore document x 8.
    const HostArt path = Line({{2, 5}, {6, 5}, {10, 5}, {14, 5}}, false, 0.1);
    const HostArt partner = Line({{2, 9}, {14, 9}}, true, 0.1);  // made later: it draws the ribbon
    // Distance 1: the pinch (0.1) stays above the half-width 0.05.
    StoreLink(path, 0, BlendLink{1.5, 1, 0.2, 1, 0, 0, partner});
    RenderStroke(engine, path, StyleOf(path));

    HalftoneEngine direct;
    SetUpEngine(direct);
    PrepareProfile(direct, path);
    StrokeWidthProfile::DisableTapers(direct.m_widthProfile, 1, 0);
    // The left start link removes the left side before 1.5. So both sides are drawn from 1.5 to 3,
    // and only the right side from 0 to 1.5.
    RenderStrokeRange(direct, path, StyleOf(path), kStrokeSideLeft | kStrokeSideRight, 1.5, 3, 0, 0, nullptr);
    RenderStrokeRange(direct, path, StyleOf(path), kStrokeSideRight, 0, 1.5, 0, 0, nullptr);
    EXPECT_TRUE(SameValues(engine, direct));
    // One side is missing before 1.5 (x < 24), none after it.
    int32_t before = 0, after = 0;
    // Rows 12 to 27 lie around the line's row 20 (document y 5). Column 14 (document x 3.5) falls
    // before the link, and column 40 (document x 10) after it.
    for (int32_t y = 12; y < 28; ++y) {
        before += Value(14, y) != kNoLine;
        after += Value(40, y) != kNoLine;
    }
    EXPECT_GT(after, before);
}

TEST_F(FusedStrokeTest, AClosePartnerPinchesTheLinkedSideAndAFarOneDoesNot) {
    const HostArt path = Line({{2, 5}, {6, 5}, {10, 5}, {14, 5}}, false, 0.2);
    const HostArt partner = Line({{2, 9}, {14, 9}}, true, 0.1);
    auto painted = [&](double distance) {
        // Clearing the dictionary and the pixels each time keeps each count free of the previous
        // call's link and drawing.
        Model(path).Dict().Clear();
        StoreLink(path, 0, BlendLink{1.5, distance, 0.2, distance, 0, 0, partner});
        Clear(engine);
        RenderStroke(engine, path, StyleOf(path));
        int32_t n = 0;
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) n += engine.m_value[k] >= 0 && engine.m_value[k] <= 256;
        return n;
    };
    // Half-width 0.1: a link distance of 2 (0.2 > 0.1) leaves it, 0.3 (0.03)
    // narrows the left side to 0.03 at the link.
    const int32_t far = painted(2), farther = painted(5), close = painted(0.3);
    // Once the pinch exceeds the half-width, a larger distance changes nothing, so distances 2 and
    // 5 paint the same number of pixels.
    EXPECT_EQ(far, farther);
    EXPECT_LT(close, far);
}

TEST_F(FusedStrokeTest, LinksThatCrossOrNameNoLivePathAreHandledSafely) {
    const HostArt path = Line({{2, 5}, {6, 5}, {10, 5}, {14, 5}}, false, 0.1);
    const HostArt partner = Line({{2, 9}, {14, 9}}, true, 0.1);
    const struct {
        const char* name;
        int32_t slot;
        BlendLink link;
    } cases[] = {
        {"gone partner", 0, {1.5, 1, 0.2, 1, 0, 0, reinterpret_cast<HostArt>(uintptr_t{0x7fff0000})}},
        {"position beyond the path", 1, {7.0, 1, 0.2, 1, 1, 0, partner}},
        {"position not a number", 0, {NAN, 1, 0.2, 1, 0, 0, partner}},
        {"partner position huge", 0, {0.5, 1, 1e300, 1, 0, 0, partner}},
        {"negative distance", 0, {0.5, -3, 0.2, 1, 0, 0, partner}},
    };
    HalftoneEngine plain;
    SetUpEngine(plain);
    RenderStroke(plain, path, StyleOf(path));
    // Each case must render exactly like `plain`, the path drawn without any link.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model(path).Dict().Clear();
        StoreLink(path, c.slot, c.link);
        Clear(engine);
        RenderStroke(engine, path, StyleOf(path));
        EXPECT_TRUE(SameValues(engine, plain)) << "drawn as if unlinked";
    }
    // A left start at 2.5 and a left end at 1.0: that side draws nothing.
    Model(path).Dict().Clear();
    // The left side's start at 2.5 comes after its end at 1.0, so its range is empty and only the
    // right side is drawn.
    StoreLink(path, 0, BlendLink{2.5, 1, 0.2, 1, 0, 0, partner});
    StoreLink(path, 1, BlendLink{1.0, 1, 0.2, 1, 1, 0, partner});
    Clear(engine);
    RenderStroke(engine, path, StyleOf(path));
    HalftoneEngine right;
    SetUpEngine(right);
    PrepareProfile(right, path);
    StrokeWidthProfile::DisableTapers(right.m_widthProfile, 1, 1);
    // The expected result is the right side alone over the whole path, from 0 to 3.
    RenderStrokeRange(right, path, StyleOf(path), kStrokeSideRight, 0, 3, 0, 0, nullptr);
    EXPECT_TRUE(SameValues(engine, right));
}

// A black above a white line, anti-parallel, 4 points apart (16 pixels).
class RibbonTest : public FusedStrokeTest {
public:
    RibbonTest() {
        // A runs rightward along pixel row 32 and B leftward along row 16. ComputeBlendLinks then
        // stores in each path the links the tests read back.
        a = Line({{2, 2}, {18, 2}}, false, 0.4);
        b = Line({{18, 6}, {2, 6}}, true, 0.4);
        EXPECT_EQ(ComputeBlendLinks(Lines()), 0);
    }
    HostArt a = nullptr, b = nullptr;
};

TEST_F(RibbonTest, ExactlyOneOfThePairDrawsTheRibbon) {
    int32_t drawers = 0;
    // The real pair order renders `engine`. `without` is rendered after GetPathPairOrder is forced
    // to report 0 for any pair. The one path whose pixels change under that override is counted as
    // the ribbon's drawer.
    for (HostArt path : {a, b}) {
        Clear(engine);
        RenderStroke(engine, path, StyleOf(path));
        HalftoneEngine without;
        SetUpEngine(without);
        without.m_layerSettings.fuseBlackWhite = 1;
        engine_test::SuiteOverride<HostArtSuite> art(suites::Art);
        art.Slots().GetPathPairOrder = [](HostArt, HostArt, int16_t* order) -> HostErr {
            *order = 0;
            return 0;
        };
        RenderStroke(without, path, StyleOf(path));
        drawers += !SameValues(engine, without);
    }
    EXPECT_EQ(drawers, 1);
}

TEST_F(RibbonTest, TheRibbonFillsTheBandFromOneLinesValueToTheOthers) {
    BlendLink links[kBlendSlotCount];
    ASSERT_EQ(ReadBlendLinks(a, links), 0);
    ASSERT_EQ(links[0].partner, b);
    PrepareProfile(engine, a);
    // The spec runs from A's link position to the partner position B holds for it.
    const RibbonSpec spec{a, b, links[0].position, 0, links[0].partnerPosition, 0, 2, 4, 2, 4};
    EXPECT_EQ(RenderRibbon(engine, 0, spec), 0);
    // Rows 17..31 lie between B (row 16) and A (row 32); columns 12..68 inside
    // the stretch the two share.
    for (int32_t x = 12; x <= 68; x += 4) {
        // The first value, at row 31 next to A, may be at most 256. Going up towards B, each row
        // must be no larger than the row below it.
        float below = 256.0f;
        for (int32_t y = 31; y >= 17; --y) {
            const float v = Value(x, y);
            ASSERT_GE(v, 0.0f) << x << "," << y;
            ASSERT_LE(v, below) << x << "," << y << ": the band runs from A's value to B's";
            below = v;
        }
        // Near A (row 30) the value stays close to A's 256, and near B (row 18) close to 0.
        EXPECT_GT(Value(x, 30), 200.0f) << x;
        EXPECT_LT(Value(x, 18), 56.0f) << x;
    }
}

TEST_F(RibbonTest, ARibbonWithoutLengthDrawsNothing) {
    PrepareProfile(engine, a);
    // The link position on the very end the polyline runs to.
    for (const RibbonSpec& spec : {RibbonSpec{a, b, 0.0, 0, 1.0, 0, 2, 4, 2, 4},
                                   RibbonSpec{a, b, 1.0, -1, 0.0, -1, 2, 4, 2, 4},
                                   RibbonSpec{a, b, 1e-9, 0, 1.0, 0, 2, 4, 2, 4}}) {
        EXPECT_EQ(RenderRibbon(engine, 0, spec), 0);
    }
    int32_t written = 0;
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) written += engine.m_value[k] != kNoLine;
    EXPECT_EQ(written, 0);

    PolylinePointArray empty, one, two;
    one.Append(PolylinePoint{0, 0, 0, 0});
    two.Append(PolylinePoint{0, 0, 0, 0});
    two.Append(PolylinePoint{3, 4, 5, 0});
    // Against an empty other line, and from a single point, the values stay at their initial 0.
    RibbonValues(two, empty, 2, 2, 5, 0, 1);
    RibbonValues(one, two, 2, 2, 0, 0, 1);
    EXPECT_EQ(two[1].value, 0);
    EXPECT_EQ(one[0].value, 0);
    // two[0] lies on `one`'s only point at distance 0, inside the width 2.
    RibbonValues(two, one, 2, 2, 5, 0, 1);
    EXPECT_EQ(two[0].value, 256) << "within the width of the other line: the own core value";
}

}  // namespace
