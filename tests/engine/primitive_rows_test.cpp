// The rows a primitive is recorded with, from its geometry alone, against the
// rows its own scan measures: for many random primitives of every kind, under
// random clip rectangles and intervals, the recorded range must hold every
// measured row (the replay clips to bands, so a larger range changes nothing,
// a smaller one loses writes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "engine/primitive_list.h"
#include "engine/primitive_rows.h"
#include "engine/render_fields.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

class PrimitiveRowsTest : public RenderFieldsTest {
public:
    // Any coordinate; now and then one far outside the grid or not a number.
    double Coordinate() {
        std::uniform_int_distribution<int> pick(0, 199);
        const int k = pick(random);
        if (k == 0) return std::numeric_limits<double>::quiet_NaN();
        if (k == 1) return 1e12;
        if (k == 2) return -1e12;
        if (k < 10) return std::uniform_real_distribution<double>(-400, 400)(random);
        return std::uniform_real_distribution<double>(-20, 60)(random);
    }
    Vec2 Point() { return Vec2{Coordinate(), Coordinate()}; }
    double Positive(double most) { return std::uniform_real_distribution<double>(0, most)(random); }
    Vec2 Unit() {
        const double angle = Positive(2 * std::numbers::pi);
        return Vec2{std::cos(angle), std::sin(angle)};
    }
    int32_t Flag() { return std::uniform_int_distribution<int32_t>(0, 1)(random); }

    Primitive RandomPrimitive(PrimitiveKind kind) {
        Primitive p{};
        p.kind = kind;
        switch (kind) {
            case PrimitiveKind::triangle:
                p.args.triangle = {Point(), Point(), Point(), Positive(300), Positive(300), Positive(300)};
                break;
            case PrimitiveKind::dashPiece: {
                const Vec2 P0 = Point(), u = Unit();
                const double L = Positive(40);
                p.args.dashPiece = {P0, Vec2{P0.x + L * u.x, P0.y + L * u.y}, u, L, Positive(3), Flag()};
                break;
            }
            case PrimitiveKind::strokeQuad:
            case PrimitiveKind::boundaryQuad: {
                p.args.quad = {RandomQuad(), Positive(12), Flag(), Flag(), Flag(), Flag()};
                break;
            }
            case PrimitiveKind::roundJoin:
            case PrimitiveKind::wedge:
            case PrimitiveKind::roundCorner: {
                const Vec2 O = Point();
                Vec2 A = Point(), B = Point();
                if (kind == PrimitiveKind::roundCorner) A = Unit(), B = Unit();
                p.args.sector = {O, A, B, Positive(14), Positive(256), Positive(256), Flag(), Flag(), Flag() ? 1 : -1};
                break;
            }
            case PrimitiveKind::dot: {
                const double r = Positive(10);
                p.args.dot = {Point(), r, r + Positive(10), Flag()};
                break;
            }
            case PrimitiveKind::artInside:
                break;
        }
        return p;
    }

    // A quad as the stroke renderer builds one, or, now and then, four
    // unrelated corners.
    StrokeQuad RandomQuad() {
        StrokeQuad q{};
        const Vec2 P = Point(), d = Unit();
        const double length = Positive(30);
        const Vec2 Q{P.x + length * d.x, P.y + length * d.y};
        const Vec2 n{-d.y, d.x};
        q.P = P;
        q.d = d;
        q.wA0 = Positive(10), q.wB0 = Positive(10), q.wA1 = Positive(10), q.wB1 = Positive(10);
        q.A0 = Vec2{P.x + 2 * q.wA0 * n.x, P.y + 2 * q.wA0 * n.y};
        q.A1 = Vec2{Q.x + 2 * q.wA1 * n.x, Q.y + 2 * q.wA1 * n.y};
        q.B0 = Vec2{P.x - 2 * q.wB0 * n.x, P.y - 2 * q.wB0 * n.y};
        q.B1 = Vec2{Q.x - 2 * q.wB1 * n.x, Q.y - 2 * q.wB1 * n.y};
        if (Positive(1) < 0.1) q.A0 = Point(), q.A1 = Point(), q.B0 = Point(), q.B1 = Point();
        q.arc0 = Positive(100);
        q.arc1 = q.arc0 + length;
        return q;
    }

    // A clip rectangle somewhere in the grid, now and then the whole grid.
    IntRect RandomClip() {
        if (Positive(1) < 0.3) return IntRect{0, 0, kWidth, kHeight};
        std::uniform_int_distribution<int32_t> x(0, kWidth), y(0, kHeight);
        int32_t left = x(random), right = x(random), top = y(random), bottom = y(random);
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        return IntRect{left, top, right, bottom};
    }

    RowLimits Limits() const {
        return RowLimits{engine.m_clipRect.top, engine.m_clipRect.bottom, engine.m_height,
                         engine.m_intervalPx,   engine.m_halfIntervalPx, engine.m_pixelsPerPoint};
    }

    // The rows the primitive's scan visits, measured as the scan itself sets
    // them up.
    RowRange Measured(const Primitive& p) const {
        RenderFields f = RenderFieldsOf(engine);
        f.measuring = true;
        DrawPrimitive(f, p);
        return RowRange{f.measuredTop, f.measuredBottom};
    }

    // The rows the primitive writes when drawn into preset fields.
    RowRange Written(const Primitive& p) {
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
            engine.m_value[k] = engine.m_value2[k] = kNoLine;
            engine.m_tag[k] = engine.m_tag2[k] = 0;
            engine.m_flow[k] = engine.m_flow2[k] = 0;
        }
        RenderFields f = RenderFieldsOf(engine);
        DrawPrimitive(f, p);
        RowRange rows{kHeight, 0};
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const int64_t k = K(x, y);
                if (engine.m_value[k] != kNoLine || engine.m_tag[k] != 0 || engine.m_flow[k] != 0 ||
                    engine.m_value2[k] != kNoLine || engine.m_tag2[k] != 0 || engine.m_flow2[k] != 0) {
                    rows.top = std::min(rows.top, y);
                    rows.bottom = std::max(rows.bottom, y + 1);
                }
            }
        return rows;
    }

    std::mt19937 random{2112};
};

// Wide constant-width quads (no outer ramp) write only near their centre line:
// their range may be narrower than the scan's box, never narrower than what
// they write. Every other kind gets its scan's own box.
bool IsWideQuad(const Primitive& p, double I) {
    return p.kind == PrimitiveKind::boundaryQuad && !p.args.quad.boundaryMode && p.args.quad.w >= I;
}

TEST_F(PrimitiveRowsTest, HoldEveryRowThePrimitiveWritesForEveryKind) {
    const PrimitiveKind kinds[] = {PrimitiveKind::triangle,     PrimitiveKind::dashPiece, PrimitiveKind::strokeQuad,
                                   PrimitiveKind::boundaryQuad, PrimitiveKind::roundJoin, PrimitiveKind::wedge,
                                   PrimitiveKind::dot};
    const double intervals[] = {3.0, 7.5, 8.0, 13.3};
    for (const PrimitiveKind kind : kinds) {
        int measuredSome = 0, extraRows = 0, narrower = 0;
        for (int i = 0; i < 6000; ++i) {
            engine.m_clipRect = RandomClip();
            SetInterval(intervals[i % 4]);
            engine.m_pixelsPerPoint = i % 3 == 0 ? 1.0 : 4.0;
            SetMode(i % 7 == 0 ? kDrawCover : kDrawNormal);
            const Primitive p = RandomPrimitive(kind);
            const RowRange measured = Measured(p);
            const RowRange written = Written(p);
            RowRange rows;
            ASSERT_TRUE(PrimitiveRows(p, Limits(), rows)) << "kind " << static_cast<int>(kind);
            if (!rows.IsEmpty()) {
                EXPECT_GE(rows.top, engine.m_clipRect.top);
                EXPECT_LE(rows.bottom, engine.m_clipRect.bottom);
            }
            if (!written.IsEmpty()) {
                ASSERT_FALSE(rows.IsEmpty()) << "kind " << static_cast<int>(kind) << " case " << i;
                ASSERT_LE(rows.top, written.top) << "kind " << static_cast<int>(kind) << " case " << i;
                ASSERT_GE(rows.bottom, written.bottom) << "kind " << static_cast<int>(kind) << " case " << i;
            }
            if (measured.IsEmpty()) continue;
            ++measuredSome;
            if (IsWideQuad(p, engine.m_intervalPx)) {
                if (rows.IsEmpty()) continue;
                ASSERT_LE(measured.top, rows.top) << "case " << i;
                ASSERT_GE(measured.bottom, rows.bottom) << "case " << i;
                narrower += measured.bottom - measured.top > rows.bottom - rows.top;
                continue;
            }
            ASSERT_LE(rows.top, measured.top) << "kind " << static_cast<int>(kind) << " case " << i;
            ASSERT_GE(rows.bottom, measured.bottom) << "kind " << static_cast<int>(kind) << " case " << i;
            extraRows += (measured.top - rows.top) + (rows.bottom - measured.bottom);
        }
        EXPECT_GT(measuredSome, 600) << "kind " << static_cast<int>(kind) << ": too few cases reach the grid";
        // The range is the scan's own box, not a loose guess.
        EXPECT_EQ(extraRows, 0) << "kind " << static_cast<int>(kind);
        if (kind == PrimitiveKind::boundaryQuad) {
            EXPECT_GT(narrower, 30) << "wide quads keep to their centre line";
        }
    }
}

// A line as wide as the interval, drawn with quads whose sides reach twice
// its half-width for a ramp it does not have: its rows are those within the
// half-width of the centre line.
TEST_F(PrimitiveRowsTest, AQuadAsWideAsTheIntervalKeepsToItsHalfWidth) {
    SetInterval(4.0);
    const double w = 4.0;
    StrokeQuad q{};
    q.P = Vec2{10, 20};
    q.d = Vec2{1, 0};
    q.A0 = Vec2{10, 20 + 2 * w}, q.A1 = Vec2{14, 20 + 2 * w};
    q.B0 = Vec2{10, 20 - 2 * w}, q.B1 = Vec2{14, 20 - 2 * w};
    q.wA0 = q.wB0 = q.wA1 = q.wB1 = w;
    q.arc1 = 1;
    Primitive p{};
    p.kind = PrimitiveKind::boundaryQuad;
    p.args.quad = {q, w, 0, 0, 0, 0};
    RowRange rows;
    ASSERT_TRUE(PrimitiveRows(p, Limits(), rows));
    EXPECT_EQ(rows.top, 16);
    EXPECT_EQ(rows.bottom, 25);
    const RowRange written = Written(p);
    EXPECT_EQ(written.top, 16);
    EXPECT_EQ(written.bottom, 25);
    EXPECT_EQ(Measured(p).top, 12) << "the scan's box reaches the corners";
}

TEST_F(PrimitiveRowsTest, KindsWithoutACheapBoundAreLeftToTheScan) {
    RowRange rows;
    EXPECT_FALSE(PrimitiveRows(RandomPrimitive(PrimitiveKind::roundCorner), Limits(), rows));
    EXPECT_FALSE(PrimitiveRows(RandomPrimitive(PrimitiveKind::artInside), Limits(), rows));
}

TEST_F(PrimitiveRowsTest, ShapesOutsideTheClipRowsOrNotANumberHaveNoRows) {
    engine.m_clipRect = IntRect{0, 10, kWidth, 20};
    Primitive dot{};
    dot.kind = PrimitiveKind::dot;
    const Vec2 centres[] = {{20, 2}, {20, 30}, {20, std::nan("")}};
    for (const Vec2& c : centres) {
        dot.args.dot = {c, 1.0, 2.0, 0};
        RowRange rows;
        ASSERT_TRUE(PrimitiveRows(dot, Limits(), rows));
        EXPECT_TRUE(rows.IsEmpty()) << c.x << ", " << c.y;
    }
    dot.args.dot = {Vec2{20, 9}, 1.0, 2.5, 0};
    RowRange rows;
    ASSERT_TRUE(PrimitiveRows(dot, Limits(), rows));
    EXPECT_EQ(rows.top, 10);
    EXPECT_EQ(rows.bottom, 12);
}

}  // namespace
}  // namespace engine_test
