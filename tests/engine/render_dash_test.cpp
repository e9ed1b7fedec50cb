// Dots, dash pieces and dash groups drawn from host art into the render
// fields: widths, piece factors, lengthened outer pieces, bridges, and the
// degenerate shapes that draw nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "document/name_tags.h"
#include "engine/render_layers.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"
#include "render_fields_fixture.h"

namespace {

using engine_test::EngineDocumentTest;

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

// Document points are pixels (the matrix is the identity) and there are 4
// pixels per point: a stroke width of w / 20 points is a half-width of w
// pixels.
class RenderDashTest : public EngineDocumentTest {
public:
    RenderDashTest() {
        EXPECT_EQ(InstallSpanClipFunction(), 0);
        EXPECT_EQ(engine.ResizeGrid(kWidth, kHeight), 0);
        engine.BindRenderPlanes(0);
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
            engine.m_value[k] = engine.m_value2[k] = kNoLine;
            engine.m_tag[k] = engine.m_tag2[k] = 0;
            engine.m_flow[k] = engine.m_flow2[k] = 0;
        }
        engine.m_clipRect = engine.m_marginRect = IntRect{0, 0, kWidth, kHeight};
        engine.m_documentToPixel = Matrix{1, 0, 0, 1, 0, 0};
        engine.m_intervalPx = 16;
        engine.m_halfIntervalPx = 8;
        engine.m_quarterIntervalPx = 4;
        engine.m_pixelsPerPoint = 4;
        engine.m_tagBase = 0x100;
        engine.m_pathTag = 0x101;
    }

    // A two-anchor path named by the tag, of half-width w pixels and the
    // piece factor.
    HostArt Piece(HostArt parent, HostPoint a, HostPoint b, double w, double factor, const char16_t* tag = u"[-]") {
        const HostArt path = MakePath(parent, {a, b}, w / 20);
        Model(path).Path()->style.miterLimit = factor;
        Doc().Rename(Model(path), tag);
        return path;
    }
    HostPathStyle Style(HostArt path) {
        HostPathStyle style{};
        EXPECT_EQ(suites::PathStyle->GetPathStyle(path, &style, nullptr), 0);
        return style;
    }
    float Value(int32_t x, int32_t y) const { return engine.m_value[engine.PixelIndex(x, y)]; }
    int16_t Flow(int32_t x, int32_t y) const { return engine.m_flow[engine.PixelIndex(x, y)]; }
    int Written() const {
        int n = 0;
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) n += engine.m_value[k] != kNoLine;
        return n;
    }
    void ExpectFinite() const {
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) ASSERT_TRUE(std::isfinite(engine.m_value[k])) << k;
    }

    HalftoneEngine engine;
};

TEST_F(RenderDashTest, APieceTenPixelsLongWithHalfWidthFourKeepsItsWidthOverItsMiddleSevenPixels) {
    const HostArt piece = Piece(LayerGroup(kLinesLayer), {10, 20}, {20, 20}, 4, 1.25);
    PieceEnds ends{};
    ASSERT_EQ(RenderDashPiece(engine, piece, Style(piece), &ends), 0);
    EXPECT_EQ(ends.startPoint.x, 10);
    EXPECT_EQ(ends.endPoint.x, 20);
    EXPECT_EQ(ends.startDirection.x, 1);
    // Three pixels off the axis: 256 (1 - 3/4) where the full width holds
    // (along <= 3.5 from the middle, x = 12..18), less beyond.
    for (int32_t x = 12; x <= 18; ++x) EXPECT_NEAR(Value(x, 23), 64, 1e-3) << x;
    EXPECT_LT(Value(11, 23), 64);
    EXPECT_LT(Value(19, 23), 64);
}

TEST_F(RenderDashTest, ADotRampsOutToItsPieceFactorWithFlowTowardItsCentre) {
    const HostArt dot = Piece(LayerGroup(kLinesLayer), {30, 24}, {30.01, 24}, 4, 1.5, u"[.]");
    ASSERT_EQ(RenderDot(engine, dot, Style(dot)), 0);
    EXPECT_EQ(Value(30, 24), 256);                    // core
    EXPECT_NEAR(Value(34, 24), 0, 1e-3);              // rim at r = 4
    EXPECT_NEAR(Value(35, 24), -64, 1e-3);            // ramp beyond r
    EXPECT_NEAR(Value(36, 24), -128, 1e-3);           // reaches 1.5 r = 6
    EXPECT_EQ(Value(37, 24), kNoLine);
    EXPECT_EQ(Value(30, 31), kNoLine);
    // Toward the centre, a third of the distance: (-5/3, 0) rounded.
    EXPECT_EQ(static_cast<int8_t>(Flow(35, 24) & 0xFF), -2);
    EXPECT_EQ(static_cast<int8_t>(Flow(35, 24) >> 8), 0);
    EXPECT_EQ(Flow(33, 24), 0);

    // With factor 1 only the disc; a white dot runs from 0 at its centre to 256.
    const HostArt plain = Piece(LayerGroup(kLinesLayer), {10, 10}, {10, 10}, 4, 1.0, u"[.]");
    Model(plain).Path()->style.strokeColor = host::Color{host::kColorGray, {0, 0, 0, 0}};
    ASSERT_EQ(RenderDot(engine, plain, Style(plain)), 0);
    EXPECT_EQ(Value(10, 10), 0);
    EXPECT_NEAR(Value(14, 10), 256, 1e-3);
    EXPECT_EQ(Value(15, 10), kNoLine);
}

TEST_F(RenderDashTest, DegenerateDotsAndPiecesDrawNothing) {
    const HostArt group = LayerGroup(kLinesLayer);
    const HostArt shapes[] = {
        Piece(group, {20, 20}, {20, 20}, 4, 1.5),                   // no length
        Piece(group, {20, 20}, {30, 20}, 0, 1.5),                   // no width
        Piece(group, {20, 20}, {20, 20}, 0, 1.5, u"[.]"),           // a dot of radius 0
        Piece(group, {20, 20}, {20, 20}, std::nan(""), 1.5, u"[.]"),
    };
    PieceEnds ends{};
    for (HostArt shape : shapes) {
        if (IsDashPiece(shape))
            EXPECT_EQ(RenderDashPiece(engine, shape, Style(shape), &ends), 0);
        else
            EXPECT_EQ(RenderDot(engine, shape, Style(shape)), 0);
    }
    EXPECT_EQ(Written(), 0);
    // A dot whose factor is below 1 or not a number draws its disc alone.
    const HostArt odd = Piece(group, {20, 20}, {20, 20}, 4, std::nan(""), u"[.]");
    EXPECT_EQ(RenderDot(engine, odd, Style(odd)), 0);
    EXPECT_EQ(Value(25, 20), kNoLine);
    EXPECT_NE(Value(24, 20), kNoLine);
}

// Two pieces along y = 20, the first (the group's last child) from 10 to 20,
// the second from 40 to 50, both of factor 1.25: each is lengthened by a
// quarter of its length at the group's outer ends, and the gap between them
// is bridged.
TEST_F(RenderDashTest, AGroupLengthensItsOuterPiecesAndBridgesTheGap) {
    const HostArt group = Make(host::ArtType::group, LayerGroup(kLinesLayer));
    Piece(group, {40, 20}, {50, 20}, 2, 1.25);
    Piece(group, {10, 20}, {20, 20}, 2, 1.25);
    ASSERT_EQ(RenderDashGroup(engine, group), 0);
    ExpectFinite();
    // Lengthened: flat quads paint the edge value on the axis out to 2.5
    // pixels beyond each outer end; nothing further.
    EXPECT_EQ(Value(8, 20), 0);
    EXPECT_EQ(Value(52, 20), 0);
    EXPECT_EQ(Value(7, 20), kNoLine);
    EXPECT_EQ(Value(53, 20), kNoLine);
    // The inner ends are not lengthened but bridged: the bridge paints the
    // edge value on the axis between them.
    EXPECT_EQ(Value(30, 20), 0);
}

TEST_F(RenderDashTest, ABridgeNarrowsFromOneMembersWidthToTheNext) {
    const HostArt group = Make(host::ArtType::group, LayerGroup(kLinesLayer));
    Piece(group, {30, 20}, {40, 20}, 2, 1.0);  // the far member, half-width 2
    Piece(group, {10, 20}, {20, 20}, 4, 1.0);  // the near member, half-width 4
    ASSERT_EQ(RenderDashGroup(engine, group), 0);
    // At x = 26, 60 % of the way, the bridge's half-width is 2.8: four pixels
    // off the axis lie in its outer ramp, out to min(I, 5.6) = 5.6.
    EXPECT_NEAR(Value(26, 24), -(4 - 2.8) * 256 / (5.6 - 2.8), 1e-3);
    // A factor of 1 lengthens nothing.
    EXPECT_EQ(Value(9, 20), kNoLine);
}

TEST_F(RenderDashTest, AbuttingMembersGetNoBridgeAndAMissedMemberNone) {
    const HostArt group = Make(host::ArtType::group, LayerGroup(kLinesLayer));
    Piece(group, {200, 20}, {210, 20}, 2, 1.0);  // outside the grid
    Piece(group, {20, 20}, {30, 20}, 2, 1.0);
    Piece(group, {10, 20}, {20, 20}, 2, 1.0);
    ASSERT_EQ(RenderDashGroup(engine, group), 0);
    ExpectFinite();
    for (int32_t x = 31; x < kWidth; ++x) EXPECT_EQ(Value(x, 20), kNoLine) << x;
}

TEST_F(RenderDashTest, AGroupWhoseLastChildIsAGroupDrawsNothing) {
    const HostArt group = Make(host::ArtType::group, LayerGroup(kLinesLayer));
    Piece(group, {10, 20}, {20, 20}, 2, 1.25);
    Make(host::ArtType::group, group);
    ASSERT_EQ(RenderDashGroup(engine, group), 0);
    EXPECT_EQ(Written(), 0);
}

TEST_F(RenderDashTest, AStretchMemberIsDrawnAsAStrokeAndJoined) {
    const HostArt group = Make(host::ArtType::group, LayerGroup(kLinesLayer));
    Piece(group, {40, 20}, {50, 20}, 2, 1.25);
    MakePath(group, {{10, 20}, {30, 20}}, 0.05);  // a solid stretch, engraved half-width 2
    ASSERT_EQ(RenderDashGroup(engine, group), 0);
    ExpectFinite();
    EXPECT_EQ(Value(20, 20), 256);  // the stroke's core
    EXPECT_EQ(Value(35, 20), 0);    // the bridge
}

}  // namespace
