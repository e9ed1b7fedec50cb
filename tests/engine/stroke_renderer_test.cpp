// Drawing stroked paths and ranges of them into the render fields.
#include "engine/stroke_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"
#include "render_fields_fixture.h"

namespace {

using engine_test::EngineDocumentTest;

// The grid is 80 by 40 pixels, so at 4 pixels per point it covers document points 0 to 20 across
// and 0 to 10 up.
constexpr int32_t kW = 80;
constexpr int32_t kH = 40;

// An engine with an 80 x 40 grid, 4 pixels per point, I = 8 pixels and the
// document's y axis turned downward: point (x, y) is pixel (4x, 40 - 4y).
void SetUpEngine(HalftoneEngine& engine) {
    // The span clip is installed before any drawing because the fill primitives narrow their row
    // spans through gSpanClipFunction.
    ASSERT_EQ(InstallSpanClipFunction(), 0);
    ASSERT_EQ(engine.ResizeGrid(kW, kH), 0);
    engine.BindRenderPlanes(0);
    // Both planes start as kNoLine with zero tag and flow, so a test can count drawn pixels as
    // those that no longer hold kNoLine.
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
        engine.m_value[k] = engine.m_value2[k] = kNoLine;
        engine.m_tag[k] = engine.m_tag2[k] = 0;
        engine.m_flow[k] = engine.m_flow2[k] = 0;
    }
    engine.m_clipRect = engine.m_marginRect = IntRect{0, 0, kW, kH};
    engine.m_intervalPx = 8;
    engine.m_halfIntervalPx = 4;
    engine.m_quarterIntervalPx = 2;
    engine.m_pixelsPerPoint = 4;
    engine.m_lineInterval = 2;
    // With this matrix, point (2, 5) becomes pixel (8, 20) and point (18, 5) becomes pixel (72,
    // 20); point y = 2 lands on row 32 and y = 8 on row 8.
    engine.m_documentToPixel = Matrix{4, 0, 0, -4, 0, 40};
    engine.m_layerSettings.headCapShape = engine.m_layerSettings.tailCapShape = kCapSharp;
}

class StrokeRendererTest : public EngineDocumentTest {
public:
    StrokeRendererTest() { SetUpEngine(engine); }

    HostPathStyle StyleOf(HostArt art) {
        HostPathStyle style;
        EXPECT_EQ(suites::PathStyle->GetPathStyle(art, &style, nullptr), 0);
        return style;
    }
    HostArt Line(std::vector<HostPoint> points, double width, bool closed = false) {
        return MakePath(LayerGroup(kLinesLayer), points, width, closed);
    }
    // Only the first value plane is read, through PixelIndex.
    float Value(int32_t x, int32_t y) const { return engine.m_value[engine.PixelIndex(x, y)]; }
    int32_t CountWritten() const {
        int32_t n = 0;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) n += Value(x, y) != kNoLine;
        return n;
    }
    void ExpectFinite() const {
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) ASSERT_FALSE(std::isnan(Value(x, y))) << x << "," << y;
    }

    HalftoneEngine engine;
};

// The path runs along pixel row 20 from x 8 to 72, and the stroked result must match, byte for
// byte, a single boundary quad filled on a fresh engine set up the same way.
TEST_F(StrokeRendererTest, ConstantStraightStrokeIsOneBoundaryQuad) {
    const HostArt path = Line({{2, 5}, {18, 5}}, 0.1);
    RenderStroke(engine, path, StyleOf(path));

    HalftoneEngine direct;
    SetUpEngine(direct);
    // Half-width 0.05 pt engraved ten times wider: 0.05 x 10 x 4 = 2 pixels.
    FillBoundaryQuad(direct, engine_test::MakeQuad({8, 20}, {72, 20}, 2, 2, 2, 2), 2, 0, 0);
    EXPECT_EQ(std::memcmp(engine.m_value, direct.m_value, sizeof(float) * engine.m_pixelCount), 0);
    // The centre row reads 256, and row 18, two pixels above it and so at the edge of the 2-pixel
    // half-width, reads 0.
    EXPECT_EQ(Value(40, 20), 256.0f);
    EXPECT_EQ(Value(40, 18), 0.0f);
}

TEST_F(StrokeRendererTest, ProfileWithoutALeftHalfDrawsTheRightSideOnly) {
    const HostArt path = Line({{2, 5}, {18, 5}}, 0.2);
    Model(path).Path()->widthProfile.points = {{0, 0, 0.5}, {1, 0, 0.5}};
    RenderStroke(engine, path, StyleOf(path));
    // Side A (right) lies on n = (-d.y, d.x), downward here.
    for (int32_t y = 0; y < 19; ++y)
        for (int32_t x = 0; x < kW; ++x) ASSERT_EQ(Value(x, y), kNoLine) << x << "," << y;
    // Row 22 lies below the centre row 20, on side A, and holds a value in 0 to 256, while every
    // row above 19 stays untouched.
    EXPECT_GE(Value(40, 22), 0.0f);
    EXPECT_LE(Value(40, 22), 256.0f);
}

TEST_F(StrokeRendererTest, ClosedStrokeGetsAJoinWhereItMeetsItself) {
    const HostArt closed = Line({{5, 2}, {15, 2}, {10, 8}}, 0.1, true);
    RenderStroke(engine, closed, StyleOf(closed));
    // The closed triangle is counted against the same three points drawn open with the first point
    // repeated at the end.
    const int32_t closedCount = CountWritten();

    HalftoneEngine open;
    SetUpEngine(open);
    const HostArt same = Line({{5, 2}, {15, 2}, {10, 8}, {5, 2}}, 0.1);
    RenderStroke(open, same, StyleOf(same));
    int32_t openCount = 0;
    for (int64_t k = 0; k < open.m_pixelCount; ++k) openCount += open.m_value[k] != kNoLine;
    // The closed stroke writes more pixels because only it adds a join where its last segment
    // meets its first.
    EXPECT_GT(closedCount, openCount);
}

TEST_F(StrokeRendererTest, PartialRangeDrawsBetweenItsPositionsAndReportsItsEnds) {
    const HostArt path = Line({{2, 5}, {18, 5}}, 0.1);
    RenderStroke(engine, path, StyleOf(path));  // sets the profile up
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) engine.m_value[k] = kNoLine;

    PieceEnds ends{};
    // With t = 0.25, x = 8 + 64 (0.1875 - 0.03125) = 18, and with t = 0.75, x = 8 + 64 (1.6875 -
    // 0.84375) = 62.
    EXPECT_EQ(RenderStrokeRange(engine, path, StyleOf(path), 3, 0.25, 0.75, 0, 0, &ends), 0);
    // Corner anchors: x(t) = 8 + 64 (3t^2 - 2t^3).
    EXPECT_NEAR(ends.startPoint.x, 18.0, 1e-9);
    EXPECT_NEAR(ends.endPoint.x, 62.0, 1e-9);
    EXPECT_NEAR(ends.startDirection.x, 1.0, 1e-12);
    EXPECT_NEAR(ends.endDirection.x, 1.0, 1e-12);
    // Pixel 12 lies before 18 and pixel 68 beyond 62, so both stay unwritten, while pixel 40,
    // inside the range, is fully drawn.
    EXPECT_EQ(Value(12, 20), kNoLine);
    EXPECT_EQ(Value(68, 20), kNoLine);
    EXPECT_EQ(Value(40, 20), 256.0f);
}

TEST_F(StrokeRendererTest, DegenerateInputDrawsNothing) {
    const HostArt path = Line({{2, 5}, {18, 5}}, 0.1);
    RenderStroke(engine, path, StyleOf(path));
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) engine.m_value[k] = kNoLine;
    const HostPathStyle style = StyleOf(path);
    // A NaN start, an empty range from 0.5 to 0.5 and a far-out range each still return 0 and draw
    // nothing.
    EXPECT_EQ(RenderStrokeRange(engine, path, style, 3, NAN, 0.5, 0, 0, nullptr), 0);
    EXPECT_EQ(RenderStrokeRange(engine, path, style, 3, 0.5, 0.5, 0, 0, nullptr), 0);
    EXPECT_EQ(RenderStrokeRange(engine, path, style, 0, -1, 63366.0, 0, 0, nullptr), 0);
    EXPECT_EQ(CountWritten(), 0);

    // A path whose points all coincide draws nothing, and one at x 100 to 120 maps to pixels 400
    // to 480, past the 80-pixel grid.
    const HostArt point = Line({{5, 5}, {5, 5}, {5, 5}}, 0.1);
    RenderStroke(engine, point, StyleOf(point));
    const HostArt outside = Line({{100, 5}, {120, 5}}, 0.1);
    RenderStroke(engine, outside, StyleOf(outside));
    EXPECT_EQ(CountWritten(), 0);
    ExpectFinite();
}

TEST_F(StrokeRendererTest, CompoundStrokeDrawsEveryMemberWithItsOwnStyle) {
    const HostArt compound = Make(host::ArtType::compoundPath, LayerGroup(kLinesLayer));
    MakePath(compound, {{2, 2}, {18, 2}}, 0);
    MakePath(compound, {{2, 8}, {18, 8}}, 0);
    MakePath(compound, {{200, 8}, {300, 8}}, 0);  // misses the grid
    HostPathStyle style = StyleOf(compound);
    // The member paths were made with width 0, so the compound style supplies the stroke paint and
    // width.
    style.strokePaint = 1;
    style.strokeWidth = 0.1;
    RenderCompoundStroke(engine, compound, style);
    // Member y = 2 lands on row 32 and y = 8 on row 8; the member off the grid must leave no NaN
    // behind.
    EXPECT_EQ(Value(40, 32), 256.0f);
    EXPECT_EQ(Value(40, 8), 256.0f);
    ExpectFinite();
}

TEST_F(StrokeRendererTest, FusingLayerDrawsShortOpenPathsPlainly) {
    engine.m_layerSettings.fuseBlackWhite = 1;
    // The 100-point interval exceeds the 16-point path, yet the path is still drawn in full on row
    // 20.
    engine.m_lineInterval = 100;  // longer than the 16-point path
    const HostArt path = Line({{2, 5}, {18, 5}}, 0.1);
    RenderStroke(engine, path, StyleOf(path));
    EXPECT_EQ(Value(40, 20), 256.0f);
}

}  // namespace
