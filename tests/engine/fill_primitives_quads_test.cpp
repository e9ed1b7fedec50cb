// Stroke quads and constant-width quads: their values and flows against a
// per-pixel evaluation of the line profile, the cases worked by hand, and the
// widths at and beyond one line interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "engine/fill_primitives.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

using FillQuadTest = RenderFieldsTest;

// What one pixel should hold: nothing drawn, or a value and a flow.
struct Expected {
    bool drawn = false;
    float value = kNoLine;
    FlowBytes flow{0, 0};
};

// Flow byte of a component computed in doubles: truncated, or rounded first.
int Trunc8(double v) { return static_cast<int8_t>(static_cast<uint8_t>(static_cast<int32_t>(std::trunc(v)) & 0xFF)); }
int Round8(double v) { return Trunc8(std::round(v)); }

std::vector<std::pair<Vec2, Vec2>> QuadEdges(const StrokeQuad& q) {
    return {{q.A0, q.A1}, {q.A1, q.B1}, {q.B1, q.B0}, {q.B0, q.A0}};
}

// The stroke-quad profile at a signed distance from the centre line, written
// out from the line's shape: a flat core to w - I/2 (when w > I/2), a ramp to
// the edge at w, an outer ramp to min(I, 2 w) (2 w0 in the cap zone).
Expected StrokeProfile(double perp, double w, double w0, double I, bool white, bool flat, bool capZone, Vec2 d) {
    Expected e;
    if (!(w > 0)) return e;
    const double core = white ? 0 : 256, edge = white ? 256 : 0;
    const double a = std::fabs(perp);
    const double coreEnd = std::max(0.0, w - I / 2);
    if (a <= w) {
        e.drawn = true;
        if (flat) {
            e.value = static_cast<float>(edge);
        } else if (a < coreEnd) {
            e.value = static_cast<float>(core);
            const double s = perp > 0 ? 1 : -1;  // outward along n = (-d.y, d.x)
            e.flow = {-Trunc8(s * d.y * I / 2), -Trunc8(-s * d.x * I / 2)};
        } else {
            // The ramp spans w - coreEnd pixels and covers the full 256.
            e.value = static_cast<float>(core + (edge - core) * (a - coreEnd) / (w - coreEnd));
        }
        return e;
    }
    const double limit = std::min(I, 2 * (capZone ? w0 : w));
    if (a > limit) return e;
    e.drawn = true;
    e.value = static_cast<float>(edge + (edge - core) * (a - w) / (limit - w));
    const double f = w - coreEnd;
    const double s = perp > 0 ? 1 : -1;  // inward: -s n
    e.flow = {Round8(s * f * d.y), Round8(-s * f * d.x)};
    return e;
}

// Compares the fields over the grid with the expectation, skipping pixels so
// close to the quad's outline that rounding decides.
// Answers how many pixels were expected to be drawn.
template <class Expect>
int CompareWithQuad(RenderFieldsTest& t, const StrokeQuad& q, Expect&& expect, float tolerance, const char* what) {
    const std::vector<Vec2> corners{q.A0, q.A1, q.B0, q.B1};
    int drawn = 0;
    for (int32_t y = 0; y < RenderFieldsTest::kHeight; ++y)
        for (int32_t x = 0; x < RenderFieldsTest::kWidth; ++x) {
            const Vec2 X{double(x), double(y)};
            const std::optional<bool> inside = InsideEdges(QuadEdges(q), X);
            if (!inside) continue;
            Expected e;
            if (*inside && InBox(corners, X)) e = expect(X);
            const float got = t.engine.m_value[t.engine.PixelIndex(x, y)];
            const FlowBytes flow = Bytes(t.engine.m_flow[t.engine.PixelIndex(x, y)]);
            drawn += e.drawn;
            if (!e.drawn) {
                EXPECT_EQ(got, kNoLine) << what << " at " << x << "," << y;
                continue;
            }
            EXPECT_NEAR(got, e.value, tolerance) << what << " at " << x << "," << y;
            EXPECT_EQ(flow, e.flow) << what << " at " << x << "," << y;
        }
    return drawn;
}

TEST_F(FillQuadTest, StrokeQuadsMatchTheLineProfileAtEveryPixel) {
    std::mt19937 random(20240917);
    std::uniform_real_distribution<double> coord(-4, 52), unit(0, 1);
    int drawn = 0;
    for (int trial = 0; trial < 200 && !HasFailure(); ++trial) {
        SetUp();
        const double I = 4 + 8 * unit(random);
        SetInterval(I);
        const Vec2 P{coord(random), coord(random)}, Q{coord(random), coord(random)};
        if (Vec2::Distance(P, Q) < 1) continue;
        const auto width = [&] { return unit(random) < 0.1 ? 0.0 : 1.3 * I * unit(random); };
        const double arc0 = 3 * unit(random);
        const double arc1 = arc0 + Vec2::Distance(P, Q) / engine.m_pixelsPerPoint;
        const StrokeQuad q = MakeQuad(P, Q, width(), width(), width(), width(), arc0, arc1);
        const bool white = trial % 2, flat = trial % 5 == 0, capZone = trial % 3 == 0;
        // Tapers over the quad's arc range, round at the start, sharp at the end.
        StrokeWidthProfile& profile = engine.m_widthProfile;
        profile.m_pathLength = arc1 + 1;
        profile.m_startTaper = 2 * unit(random);
        profile.m_endTaper = 6 * unit(random);
        profile.m_startCapShape = kCapRound;
        profile.m_endCapShape = kCapSharp;

        FillStrokeQuad(engine, q, flat, white, capZone);
        drawn += CompareWithQuad(
            *this, q,
            [&](Vec2 X) {
                const Vec2 v{X.x - P.x, X.y - P.y};
                const double perp = Vec2::Cross(q.d, v);
                const double t = std::clamp(Vec2::Dot(v, q.d) / Vec2::Distance(P, Q), 0.0, 1.0);
                const double w0 = perp > 0 ? q.wA0 + t * (q.wA1 - q.wA0) : q.wB0 + t * (q.wB1 - q.wB0);
                const double taper = flat ? 1.0 : profile.TaperFactor(arc0 + t * (arc1 - arc0));
                return StrokeProfile(perp, w0 * taper, w0, I, white, flat, capZone, q.d);
            },
            0.01f, "stroke quad");
    }
    EXPECT_GT(drawn, 20000);
}

TEST_F(FillQuadTest, AStrokeQuadNarrowerThanHalfAnIntervalHasNoFlatCore) {
    SetInterval(10);  // w = 3 = 0.3 I
    FillStrokeQuad(engine, MakeQuad({5, 20}, {40, 20}, 3, 3, 3, 3, 0, 35 / 4.0), 0, 0, 0);
    EXPECT_EQ(Value(20, 20), 256.0f);
    EXPECT_NEAR(Value(20, 21), 256 - 256 / 3.0, 1e-3);
    EXPECT_EQ(Value(20, 23), 0.0f);     // the edge at w
    EXPECT_EQ(Value(20, 26), -256.0f);  // the outer ramp ends at 2 w
    EXPECT_EQ(Value(20, 27), kNoLine);
    EXPECT_EQ(Value(20, 14), -256.0f);
    EXPECT_EQ(Bytes(Flow(20, 25)), (FlowBytes{0, -3}));  // back toward the line, length w
    EXPECT_EQ(Bytes(Flow(20, 15)), (FlowBytes{0, 3}));
}

TEST_F(FillQuadTest, AStrokeQuadOneIntervalWideIsFlatToHalfAnInterval) {
    SetInterval(10);  // w = I
    FillStrokeQuad(engine, MakeQuad({5, 20}, {40, 20}, 10, 10, 10, 10, 0, 35 / 4.0), 0, 0, 0);
    for (int y = 16; y < 25; ++y) EXPECT_EQ(Value(20, y), 256.0f) << y;
    EXPECT_EQ(Bytes(Flow(20, 22)), (FlowBytes{0, 5}));  // outward, length I/2
    EXPECT_EQ(Bytes(Flow(20, 18)), (FlowBytes{0, -5}));
    EXPECT_NEAR(Value(20, 27), 256 - 2 * 256 / 5.0, 1e-3);
    EXPECT_EQ(Value(20, 30), 0.0f);  // the edge at w = I: no outer ramp beyond
    EXPECT_EQ(Value(20, 31), kNoLine);
    EXPECT_EQ(Value(20, 9), kNoLine);
}

TEST_F(FillQuadTest, AFlatStrokeQuadPaintsTheEdgeValue) {
    SetInterval(10);
    FillStrokeQuad(engine, MakeQuad({5, 20}, {40, 20}, 4, 4, 4, 4, 0, 35 / 4.0), 1, 1, 0);
    for (int y = 16; y <= 24; ++y) EXPECT_EQ(Value(20, y), 256.0f) << y;  // white edge
    EXPECT_EQ(Value(20, 25), 256.0f + 256 / 4.0f);
}

TEST_F(FillQuadTest, TaperZonesNarrowTheQuadAndTheCapZoneKeepsTheRamp) {
    SetInterval(10);
    StrokeWidthProfile& profile = engine.m_widthProfile;
    profile.m_pathLength = 10;
    profile.m_startTaper = 4;
    profile.m_endTaper = 0;
    profile.m_startCapShape = kCapSharp;
    // Pixel x = 4 + 8 t lies at arc 2 t... the quad runs from arc 0 to arc 2.
    const StrokeQuad q = MakeQuad({4, 20}, {12, 20}, 4, 4, 4, 4, 0, 2);
    FillStrokeQuad(engine, q, 0, 0, 0);
    // At x = 8 (t = 0.5, arc 1): the sharp taper leaves 1/4 of the width.
    EXPECT_EQ(Value(8, 21), 0.0f);
    EXPECT_EQ(Value(8, 22), -256.0f);  // outer ramp to 2 x 1
    EXPECT_EQ(Value(8, 23), kNoLine);
    SetUp();
    SetInterval(10);
    profile.m_pathLength = 10;
    profile.m_startTaper = 4;
    profile.m_startCapShape = kCapSharp;
    FillStrokeQuad(engine, q, 0, 0, 1);
    // In the cap zone the ramp runs out to 2 x the untapered width, up to I.
    EXPECT_EQ(Value(8, 21), 0.0f);
    EXPECT_NEAR(Value(8, 23), -2 * 256 / 7.0, 1e-3);
    EXPECT_NEAR(Value(8, 28), -256.0f * 7 / 7, 1e-3);
}

// The constant-width quad's line profile: flat core to K = w - I/2, inner ramp
// to the edge at w, outer ramp beyond. Only widths below I have an outer ramp.
Expected BoundaryProfile(double perp, double w, double I, bool white, Vec2 d) {
    Expected e;
    const double G = white ? 0 : 256, H = white ? 256 : 0;
    const double a = std::fabs(perp);
    const double K = std::max(0.0, w - I / 2);
    const double s = perp > 0 ? 1 : -1;
    e.drawn = true;
    if (a <= w && a < K) {
        e.value = static_cast<float>(G);
        e.flow = {Round8(-s * I / 2 * d.y), Round8(s * d.x * I / 2)};
    } else if (a <= w) {
        e.value = static_cast<float>(G + (H - G) * (a - K) / (w - K));
    } else if (w < I) {
        const double rampEnd = w > I / 2 ? I : 2 * w;
        e.value = static_cast<float>(H + (H - G) * (a - w) / (rampEnd - w));
        const double o = std::min(w, I / 2);
        e.flow = {Round8(s * o * d.y), Round8(-s * d.x * o)};
    } else {
        e.drawn = false;
    }
    return e;
}

TEST_F(FillQuadTest, ConstantWidthQuadsMatchTheLineProfileAtEveryPixel) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(-4, 52), unit(0, 1);
    int drawn = 0;
    for (int trial = 0; trial < 200 && !HasFailure(); ++trial) {
        SetUp();
        const double I = 4 + 8 * unit(random);
        SetInterval(I);
        const Vec2 P{coord(random), coord(random)}, Q{coord(random), coord(random)};
        if (Vec2::Distance(P, Q) < 1) continue;
        // Widths on both sides of I/2 and of I.
        const double w = std::max(0.05, 1.4 * I * unit(random));
        const StrokeQuad q = MakeQuad(P, Q, w, w, w, w);
        const bool white = trial % 2;
        FillBoundaryQuad(engine, q, w, white, 0);
        drawn += CompareWithQuad(
            *this, q,
            [&](Vec2 X) {
                const double perp = Vec2::Cross(q.d, {X.x - P.x, X.y - P.y});
                return BoundaryProfile(static_cast<float>(perp), w, I, white, q.d);
            },
            0.05f, "constant-width quad");
        ExpectNoNaN();
    }
    EXPECT_GT(drawn, 20000);
}

TEST_F(FillQuadTest, BoundaryModeRampsAcrossTheOutlineThroughTheTwoLevelWriter) {
    SetInterval(8);
    const StrokeQuad q = MakeQuad({4, 20}, {40, 20}, 2, 2, 2, 2);  // sides I/2 from the chord
    FillBoundaryQuad(engine, q, 8, 0, 1);
    // Dark art: 128 on the chord, rising by 256 / (I/2) per pixel toward the n
    // side (down), falling toward the other.
    for (int y = 16; y <= 24; ++y) EXPECT_EQ(Value(20, y), 128.0f + 64.0f * (y - 20)) << y;
    EXPECT_EQ(Bytes(Flow(20, 20)), (FlowBytes{0, 0}));
    EXPECT_EQ(Tag(20, 20), 0x0305);
    // A second path's darker band takes the primary and moves the first down.
    engine.m_pathTag = 0x0306;
    FillBoundaryQuad(engine, MakeQuad({4, 19}, {40, 19}, 2, 2, 2, 2), 8, 0, 1);
    EXPECT_EQ(Value(20, 21), 256.0f);
    EXPECT_EQ(Value2(20, 21), 192.0f);
    EXPECT_EQ(Tag(20, 21), 0x0306);
    EXPECT_EQ(Tag2(20, 21), 0x0305);
    // Over the first band's outer ramp the value closer to 128 takes the primary.
    EXPECT_EQ(Value(20, 17), 0.0f);
    EXPECT_EQ(Value2(20, 17), -64.0f);
    EXPECT_EQ(Tag2(20, 17), 0x0305);
}

TEST_F(FillQuadTest, AWhiteBandLiesBelow128OnTheNormalSide) {
    SetInterval(8);
    FillBoundaryQuad(engine, MakeQuad({4, 20}, {40, 20}, 2, 2, 2, 2), 8, 1, 1);
    EXPECT_EQ(Value(20, 22), 0.0f);
    EXPECT_EQ(Value(20, 18), 256.0f);
}

TEST_F(FillQuadTest, TheFlatGrayFixtureLineGivesTheDocumentedRows) {
    // A 0.1 pt black line at 4 pixels per point and a 1 pt interval: w = 2 = I/2.
    SetInterval(4);
    FillBoundaryQuad(engine, MakeQuad({4, 20}, {40, 20}, 2, 2, 2, 2), 2, 0, 0);
    const float rows[] = {-256, -128, 0, 128, 256, 128, 0, -128, -256};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Value(20, 16 + i), rows[i]) << 16 + i;
    engine.CleanStencil(engine.m_value, engine.m_clipRect);
    EXPECT_EQ(Value(20, 16), kNoLine);  // within I/2 of a free pixel: dropped
    EXPECT_EQ(Value(20, 17), -128.0f);
    EXPECT_EQ(Value(20, 24), kNoLine);
}

TEST_F(FillQuadTest, ALineAtTheWidthCapOfOneIntervalStaysFinite) {
    // The single-path cap of 0.2 x interval gives w = I exactly: the outer
    // ramp's slope (H - G) / (I - w) would be infinite.
    SetInterval(6);
    FillBoundaryQuad(engine, MakeQuad({4, 20}, {40, 20}, 6, 6, 6, 6), 6, 0, 0);
    ExpectNoNaN();
    EXPECT_EQ(Value(20, 26), 0.0f);  // the edge
    EXPECT_EQ(Value(20, 27), kNoLine);
    EXPECT_EQ(Value(20, 13), kNoLine);
    engine.CleanStencil(engine.m_value, engine.m_clipRect);
    ExpectNoNaN(false);
}

TEST_F(FillQuadTest, ALineWiderThanOneIntervalIsDrawnAtItsOwnWidth) {
    // w > I turned the outer slope round and painted the ramp: twice the width.
    SetInterval(6);
    FillBoundaryQuad(engine, MakeQuad({4, 20}, {40, 20}, 9, 9, 9, 9), 9, 0, 0);
    int painted = 0;
    for (int y = 0; y < kHeight; ++y) painted += Value(20, y) >= 0 && Value(20, y) <= 256;
    EXPECT_EQ(painted, 19);  // rows 11..29
    EXPECT_EQ(CountWritten(), 19 * 37);
    // The same width drawn as a stroke quad agrees.
    SetUp();
    SetInterval(6);
    FillStrokeQuad(engine, MakeQuad({4, 20}, {40, 20}, 9, 9, 9, 9, 0, 9), 0, 0, 0);
    EXPECT_EQ(CountWritten(), 19 * 37);
}

TEST_F(FillQuadTest, DegenerateQuadsDrawNothing) {
    const double nan = std::nan("");
    StrokeQuad noLength = MakeQuad({10, 10}, {30, 10}, 3, 3, 3, 3, 0, 5);
    // A piece lengthened by a factor of 1: both ends at P, no arc length.
    noLength.A1 = noLength.A0;
    noLength.B1 = noLength.B0;
    noLength.arc1 = noLength.arc0;
    StrokeQuad noDirection = MakeQuad({10, 10}, {30, 10}, 3, 3, 3, 3, 0, 5);
    noDirection.d = {nan, nan};  // a bridge between abutting members: 0 / 0
    StrokeQuad zeroDirection = noDirection;
    zeroDirection.d = {0, 0};
    StrokeQuad nanCorner = MakeQuad({10, 10}, {30, 10}, 3, 3, 3, 3, 0, 5);
    nanCorner.A1.x = nan;
    const StrokeQuad noWidth = MakeQuad({10, 10}, {30, 10}, 0, 0, 0, 0, 0, 5);
    const StrokeQuad negativeWidth = MakeQuad({10, 10}, {30, 10}, -2, -2, -2, -2, 0, 5);
    for (const StrokeQuad& q : {noLength, noDirection, zeroDirection, nanCorner, noWidth, negativeWidth}) {
        FillStrokeQuad(engine, q, 0, 0, 0);
        FillStrokeQuad(engine, q, 1, 1, 1);
        FillBoundaryQuad(engine, q, q.wA0, 0, 0);
        FillBoundaryQuad(engine, q, q.wA0, 0, 1);
    }
    FillBoundaryQuad(engine, MakeQuad({10, 10}, {30, 10}, 3, 3, 3, 3), 0, 0, 0);
    FillBoundaryQuad(engine, MakeQuad({10, 10}, {30, 10}, 3, 3, 3, 3), nan, 0, 1);
    EXPECT_EQ(CountWritten(), 0);
    ExpectNoNaN();
}

TEST_F(FillQuadTest, QuadsStayInsideTheClipRectangle) {
    engine.m_clipRect = IntRect{10, 12, 20, 18};
    FillStrokeQuad(engine, MakeQuad({-5, 15}, {60, 15}, 6, 6, 6, 6, 0, 65 / 4.0), 0, 0, 0);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool inClip = x >= 10 && x < 20 && y >= 12 && y < 18;
            EXPECT_EQ(Value(x, y) != kNoLine, inClip) << x << "," << y;
        }
    // A clip rectangle beyond the grid is held to the grid.
    SetUp();
    engine.m_clipRect = IntRect{-100, -100, 1000, 1000};
    FillBoundaryQuad(engine, MakeQuad({-50, 15}, {200, 15}, 6, 6, 6, 6), 6, 0, 0);
    EXPECT_GT(CountWritten(), 0);
}

}  // namespace
}  // namespace engine_test
