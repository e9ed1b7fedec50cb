// An engine with a small grid whose render fields are bound and preset as a
// render presets them (values -32768, tags and flows 0), for the fill
// primitives and the pixel writers; and the geometry the brute-force checks of
// the primitives share.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/layer_line_settings.h"
#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/span_clip.h"

namespace engine_test {

class RenderFieldsTest : public ::testing::Test {
public:
    static constexpr int32_t kWidth = 48;
    static constexpr int32_t kHeight = 40;

    void SetUp() override {
        InstallSpanClipFunction();
        ASSERT_EQ(engine.ResizeGrid(kWidth, kHeight), 0);
        engine.BindRenderPlanes(0);
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
            engine.m_value[k] = kNoLine;
            engine.m_value2[k] = kNoLine;
            engine.m_tag[k] = engine.m_tag2[k] = 0;
            engine.m_flow[k] = engine.m_flow2[k] = 0;
        }
        engine.m_clipRect = IntRect{0, 0, kWidth, kHeight};
        SetInterval(8.0);
        engine.m_pixelsPerPoint = 4.0;
        engine.m_tagBase = 0x300;
        engine.m_pathTag = 0x305;
    }

    void SetInterval(double I) {
        engine.m_intervalPx = I;
        engine.m_halfIntervalPx = I / 2;
        engine.m_quarterIntervalPx = I / 4;
    }
    void SetMode(int32_t mode) { engine.m_layerSettings.drawingMode = mode; }

    int64_t K(int32_t x, int32_t y) const { return engine.PixelIndex(x, y); }
    float& Value(int32_t x, int32_t y) { return engine.m_value[K(x, y)]; }
    float& Value2(int32_t x, int32_t y) { return engine.m_value2[K(x, y)]; }
    uint16_t& Tag(int32_t x, int32_t y) { return engine.m_tag[K(x, y)]; }
    uint16_t& Tag2(int32_t x, int32_t y) { return engine.m_tag2[K(x, y)]; }
    int16_t& Flow(int32_t x, int32_t y) { return engine.m_flow[K(x, y)]; }
    int16_t& Flow2(int32_t x, int32_t y) { return engine.m_flow2[K(x, y)]; }

    // Every pixel of the value plane (and, unless the stencil clean-up has used
    // it as scratch, of the secondary one) is a finite number.
    void ExpectNoNaN(bool secondaryToo = true) {
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                ASSERT_TRUE(std::isfinite(Value(x, y))) << x << "," << y;
                if (secondaryToo) {
                    ASSERT_TRUE(std::isfinite(Value2(x, y))) << x << "," << y;
                }
            }
    }
    int CountWritten() {
        int n = 0;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) n += Value(x, y) != kNoLine;
        return n;
    }

    HalftoneEngine engine;
};

// The two signed bytes of a flow word.
struct FlowBytes {
    int x, y;
    bool operator==(const FlowBytes&) const = default;
};
inline FlowBytes Bytes(int16_t flow) {
    const auto w = static_cast<uint16_t>(flow);
    return {static_cast<int8_t>(w & 0xFF), static_cast<int8_t>(w >> 8)};
}
inline std::ostream& operator<<(std::ostream& os, const FlowBytes& f) { return os << "(" << f.x << "," << f.y << ")"; }

// A quad around the centre line P -> Q as the stroke renderer builds one:
// side A on n = (-d.y, d.x) with the right half-widths, side B with the left.
inline StrokeQuad MakeQuad(Vec2 P, Vec2 Q, double wA0, double wB0, double wA1, double wB1, double arc0 = 0,
                           double arc1 = 0) {
    const double len = Vec2::Distance(P, Q);
    const Vec2 d{(Q.x - P.x) / len, (Q.y - P.y) / len};
    const Vec2 n{-d.y, d.x};
    StrokeQuad q;
    q.P = P;
    q.A0 = {P.x + 2 * wA0 * n.x, P.y + 2 * wA0 * n.y};
    q.A1 = {Q.x + 2 * wA1 * n.x, Q.y + 2 * wA1 * n.y};
    q.B0 = {P.x - 2 * wB0 * n.x, P.y - 2 * wB0 * n.y};
    q.B1 = {Q.x - 2 * wB1 * n.x, Q.y - 2 * wB1 * n.y};
    q.d = d;
    q.wA0 = wA0;
    q.wB0 = wB0;
    q.wA1 = wA1;
    q.wB1 = wB1;
    q.arc0 = arc0;
    q.arc1 = arc1;
    return q;
}

// Whether pixel X lies in the convex polygon whose edges, taken in order, have
// the inside on their right in pixel coordinates (cross(Q - P, X - P) <= 0);
// nullopt when X lies so close to an edge that rounding decides.
inline std::optional<bool> InsideEdges(const std::vector<std::pair<Vec2, Vec2>>& edges, Vec2 X) {
    bool inside = true;
    for (const auto& [P, Q] : edges) {
        const double c = SegmentCross(P, Q, P, X);
        const double len = Vec2::Distance(P, Q);
        if (len > 0 && std::fabs(c) / len < 1e-7) return std::nullopt;
        if (c > 0) inside = false;
    }
    return inside;
}

// Whether pixel X lies within the box of the points (edges included).
inline bool InBox(const std::vector<Vec2>& points, Vec2 X) {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const Vec2& p : points) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
    }
    return X.x >= minX && X.x <= maxX && X.y >= minY && X.y <= maxY;
}

}  // namespace engine_test
