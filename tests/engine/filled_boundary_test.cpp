// The band along a filled path's outline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render_layers.h"
#include "fused_engine_fixture.h"

namespace {

using engine_test::FusedEngineTest;

class FilledBoundaryTest : public FusedEngineTest {
public:
    // A square of 6 points whose pixel corners are (12, 8), (36, 8), (36, 32),
    // (12, 32); `positive` makes it turn the positive way in pixels (right,
    // then down).
    HostArt Square(bool positive, bool white) {
        std::vector<HostPoint> points{{3, 8}, {9, 8}, {9, 2}, {3, 2}};
        if (!positive) std::reverse(points.begin() + 1, points.end());
        const HostArt path = MakePath(LayerGroup(kLinesLayer), points, 0, true, true);
        Model(path).Path()->style.fillColor.components[0] = white ? 0.0 : 0.5;
        return path;
    }
    // The pixel at (dx, dy) from the corner (cx, cy), turned with the square so
    // that each corner reads the same place: dx runs along the outline into
    // the corner, dy away from the square.
    float AtCorner(int32_t corner, int32_t along, int32_t out) {
        static const int32_t cx[4] = {12, 36, 36, 12}, cy[4] = {8, 8, 32, 32};
        static const int32_t ux[4] = {1, 0, -1, 0}, uy[4] = {0, 1, 0, -1};  // direction into the corner
        const int32_t ox = uy[corner], oy = -ux[corner];                     // outward normal
        return Value(cx[corner] + along * ux[corner] + out * ox, cy[corner] + along * uy[corner] + out * oy);
    }
};

TEST_F(FilledBoundaryTest, APositiveSquareGetsItsBandAndFourRoundedCorners) {
    EXPECT_EQ(RenderFilledBoundary(engine, Square(true, false), 0), 0);
    // The band: 128 on the outline, one interval (8 pixels) wide.
    EXPECT_FLOAT_EQ(Value(24, 8), 128.0f);
    EXPECT_FLOAT_EQ(Value(36, 20), 128.0f);
    EXPECT_EQ(Value(24, 20), kNoLine) << "the band does not reach the middle";
    EXPECT_EQ(Value(24, 2), kNoLine) << "nor beyond half an interval";
    // Outside each corner, off both sides' quads, only a rounded corner
    // reaches; all four corners alike, the closing one (12, 8) included.
    for (int32_t corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        for (int32_t along = 1; along <= 3; ++along)
            for (int32_t out = 1; out <= 3; ++out) EXPECT_EQ(AtCorner(corner, along, out), AtCorner(0, along, out));
        EXPECT_NE(AtCorner(corner, 2, 2), kNoLine);
        EXPECT_LT(AtCorner(corner, 2, 2), 128.0f) << "toward the edge value 0";
    }
}

// Over the painted line of another path, where the writer weighs darker
// against lighter: the wedge that closes the band at the first corner must
// write as the wedges at the other three corners do.
TEST_F(FilledBoundaryTest, ANegativeSquareGetsWedgesTowardTheCoreAllAlike) {
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
        engine.m_value[k] = 200;
        engine.m_tag[k] = 0x0101;
    }
    engine.m_tagBase = 0x0100;
    engine.m_pathTag = 0x0102;
    EXPECT_EQ(RenderFilledBoundary(engine, Square(false, false), 0), 0);
    // Corners in the walk's order; the first is where the band closes.
    static const int32_t cx[4] = {12, 12, 36, 36}, cy[4] = {8, 32, 32, 8};
    for (int32_t corner = 1; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        const int32_t ox = cx[corner] == 12 ? -1 : 1, oy = cy[corner] == 8 ? -1 : 1;
        for (int32_t a = 1; a <= 3; ++a)
            for (int32_t b = 1; b <= 3; ++b)
                EXPECT_EQ(Value(cx[corner] + ox * a, cy[corner] + oy * b), Value(12 - a, 8 - b)) << a << "," << b;
    }
    EXPECT_GT(Value(10, 6), 200.0f) << "the core value lies outside a negative outline and is darker";
}

TEST_F(FilledBoundaryTest, AWhiteFillsBandLiesBelow128OnTheNSideOfEachChord) {
    EXPECT_EQ(RenderFilledBoundary(engine, Square(true, true), 1), 0);
    // Chord directions right, down, left, up: n = (-d.y, d.x) points inward.
    const struct {
        int32_t x, y, nx, ny;
    } sides[] = {{24, 8, 0, 1}, {36, 20, -1, 0}, {24, 32, 0, -1}, {12, 20, 1, 0}};
    for (const auto& s : sides) {
        EXPECT_LT(Value(s.x + 2 * s.nx, s.y + 2 * s.ny), 128.0f) << s.x << "," << s.y;
        EXPECT_GT(Value(s.x - 2 * s.nx, s.y - 2 * s.ny), 128.0f) << s.x << "," << s.y;
    }
}

TEST_F(FilledBoundaryTest, AnOpenPathIsBandedAlongTheChordBackToItsFirstAnchor) {
    const HostArt path = MakePath(LayerGroup(kLinesLayer), {{3, 8}, {15, 8}, {15, 2}}, 0, false, true);
    EXPECT_EQ(RenderFilledBoundary(engine, path, 0), 0);
    EXPECT_FLOAT_EQ(Value(36, 20), 128.0f) << "on the closing chord from (60, 32) to (12, 8)";
}

TEST_F(FilledBoundaryTest, DegenerateOutlinesDrawNothing) {
    for (const std::vector<HostPoint>& points :
         {std::vector<HostPoint>{{5, 5}}, std::vector<HostPoint>{{5, 5}, {5, 5}, {5, 5}},
          std::vector<HostPoint>{{100, 5}, {120, 5}, {110, 9}}}) {
        const HostArt path = MakePath(LayerGroup(kLinesLayer), points, 0, true, true);
        EXPECT_EQ(RenderFilledBoundary(engine, path, 0), 0);
    }
    int32_t written = 0;
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) written += engine.m_value[k] != kNoLine;
    EXPECT_EQ(written, 0);
}

}  // namespace
