// What the fill primitives share: the clipped pixel box of a shape, the row spans
// its polygon edges leave (through the engine's span clip), the per-pixel
// painted test, and the packing of flow vectors into words.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/pixel_writers.h"
#include "engine/render_fields.h"
#include "engine/span_clip.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"

namespace fill_scan {

// The bounding box of a shape's corner points, in pixel coordinates.
struct PixelBox {
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;

    void Add(const Vec2& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }

    // Widens the box where an arc around `centre` of radius `reach`, turning at
    // O from the side of A to the side of B, crosses the horizontal or the
    // vertical through O.
    void AddArcCrossings(const Vec2& O, const Vec2& A, const Vec2& B, const Vec2& centre, double reach) {
        if ((B.y - O.y) * (O.y - A.y) > 0) {
            if (A.y < O.y)
                minX = std::min(minX, centre.x - reach);
            else
                maxX = std::max(maxX, centre.x + reach);
        }
        if ((B.x - O.x) * (O.x - A.x) > 0) {
            if (A.x < O.x)
                maxY = std::max(maxY, centre.y + reach);
            else
                minY = std::min(minY, centre.y - reach);
        }
    }
};

// The coefficients a polygon edge from P to Q hands to the span clip: a pixel X
// lies on the inner side when cross(Q - P, X - P) <= 0.
struct SpanEdge {
    double a, b, c;
};

inline SpanEdge EdgeOf(const Vec2& P, const Vec2& Q) { return SpanEdge{Vec2::Cross(P, Q), Q.x - P.x, Q.y - P.y}; }

inline bool IsFinite(double v) { return std::isfinite(v); }
inline bool IsFinite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

template <class... T>
bool AllFinite(const T&... values) {
    return (IsFinite(values) && ...);
}

// Whether the fields can be drawn into: planes bound and a positive line
// interval.
inline bool CanDraw(const RenderFields& f) {
    return f.value && f.tag && f.flow && f.intervalPx > 0 && f.halfIntervalPx > 0 && std::isfinite(f.intervalPx) &&
           std::isfinite(f.halfIntervalPx);
}

// The pixels of the box: columns ceil(minX)..floor(maxX) and rows
// ceil(minY)..floor(maxY), within the fields' clip and the grid, as a
// half-open rectangle. False when nothing is left or a side is not a finite
// number.
inline bool ClippedBox(const RenderFields& f, const PixelBox& box, IntRect& out) {
    const IntRect& clip = f.clip;
    const auto real = [](int32_t v) { return static_cast<double>(v); };
    const double left = std::max({std::ceil(box.minX), real(clip.left), 0.0});
    const double right = std::min({std::floor(box.maxX), real(clip.right) - 1, real(f.width) - 1});
    const double top = std::max({std::ceil(box.minY), real(clip.top), 0.0});
    const double bottom = std::min({std::floor(box.maxY), real(clip.bottom) - 1, real(f.height) - 1});
    // NaN sides fail these tests too.
    if (!(left <= right) || !(top <= bottom)) return false;
    out = IntRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right) + 1,
                  static_cast<int32_t>(bottom) + 1};
    return true;
}

// Whether every field of the quad is a finite number, its direction is not the
// zero vector and its polygon has an area.
inline bool QuadIsDrawable(const StrokeQuad& q) {
    if (!AllFinite(q.P, q.A0, q.A1, q.B0, q.B1, q.d, q.wA0, q.wB0, q.wA1, q.wB1, q.arc0, q.arc1)) return false;
    if (q.d.x == 0 && q.d.y == 0) return false;
    // Twice the polygon's signed area: a quad whose ends coincide has none, and
    // only pixels exactly on its one line would pass its edges.
    const double area = Vec2::Cross(q.A0, q.A1) + Vec2::Cross(q.A1, q.B1) + Vec2::Cross(q.B1, q.B0) +
                        Vec2::Cross(q.B0, q.A0);
    return area != 0;
}

// The clipped box of the quad's four corners.
inline bool StrokeQuadBox(const RenderFields& f, const StrokeQuad& quad, IntRect& box) {
    PixelBox bounds;
    bounds.Add(quad.A0);
    bounds.Add(quad.A1);
    bounds.Add(quad.B0);
    bounds.Add(quad.B1);
    return ClippedBox(f, bounds, box);
}

// Narrows [lower, upper] on row y to the inner side of the edge.
void ClipSpan(double& lower, double& upper, const SpanEdge& edge, double y);

// Visits every row of the box with the span of columns x0..x1 (both included,
// x0 <= x1) that lies on the inner side of every edge: row(y, x0, x1). Fields
// that are measuring note the box's rows and visit nothing.
template <class RowFn>
void ScanRows(RenderFields& f, const IntRect& box, std::initializer_list<SpanEdge> edges, RowFn&& row) {
    if (f.measuring) {
        f.measuredTop = box.top;
        f.measuredBottom = box.bottom;
        return;
    }
    assert(f.value && f.tag);
    // The engine's own span clip is inlined; another installed one is called.
    const bool ownClip = gSpanClipFunction == nullptr || gSpanClipFunction == &ClipSpanToHalfPlane;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        double lower = box.left, upper = box.right - 1;
        if (ownClip) {
            for (const SpanEdge& edge : edges) ClipSpanToHalfPlane(lower, upper, edge.a, edge.b, edge.c, y);
        } else {
            for (const SpanEdge& edge : edges) ClipSpan(lower, upper, edge, y);
        }
        if (!(lower <= upper)) continue;
        const int32_t x0 = static_cast<int32_t>(std::ceil(lower));
        const int32_t x1 = static_cast<int32_t>(std::floor(upper));
        if (x0 <= x1) row(y, x0, x1);
    }
}

// The pixels of a span that pass the painted test: pixel(x, y, k, painted),
// x and y the pixel centre.
template <class PixelFn>
void ScanSpan(RenderFields& f, int32_t y, int32_t x0, int32_t x1, PixelFn&& pixel) {
    for (int32_t x = x0; x <= x1; ++x) {
        const int64_t k = f.PixelIndex(x, y);
        const bool painted = IsPaintedValue(f.value[k]);
        if (PassesPixelOver(f, k, painted)) continue;
        pixel(static_cast<double>(x), static_cast<double>(y), k, painted);
    }
}

// Visits every pixel of the box that lies on the inner side of every edge and
// passes the painted test: pixel(x, y, k, painted), x and y the pixel centre.
// Fields that are measuring note the box's rows and visit nothing.
template <class PixelFn>
void ScanShape(RenderFields& f, const IntRect& box, std::initializer_list<SpanEdge> edges, PixelFn&& pixel) {
    ScanRows(f, box, edges, [&](int32_t y, int32_t x0, int32_t x1) { ScanSpan(f, y, x0, x1, pixel); });
}

// The low 8 bits of the integer part of a component (truncated toward zero);
// 0 for one that is not a finite number.
uint32_t LowByteOfInteger(double v);

// A flow word from two components: each truncated toward zero (or rounded, by
// the caller, first), keeping its low 8 bits; x in the low byte.
inline int16_t PackFlow(double x, double y) {
    const auto lowByte = [](double v) {
        // Within 32 bits the integer's own low byte is the one to keep.
        if (std::fabs(v) < 2147483648.0) return static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFu;
        return LowByteOfInteger(v);
    };
    const uint32_t word = lowByte(x) | (lowByte(y) << 8);
    return static_cast<int16_t>(static_cast<uint16_t>(word));
}

// The nearest integer, halves away from zero: what std::round answers, without
// a call into the math library (v - trunc(v) is exact).
inline double RoundHalfAway(double v) {
    const double t = std::trunc(v);
    return std::fabs(v - t) >= 0.5 ? t + std::copysign(1.0, v) : t;
}

// The same with each component rounded to the nearest integer first.
inline int16_t PackFlowRounded(double x, double y) { return PackFlow(RoundHalfAway(x), RoundHalfAway(y)); }
// Both bytes negated, each on its own.
inline int16_t NegateFlow(int16_t flow) {
    const auto word = static_cast<uint16_t>(flow);
    const uint32_t x = (0x100u - (word & 0xFFu)) & 0xFFu;
    const uint32_t y = (0x100u - (word >> 8)) & 0xFFu;
    return static_cast<int16_t>(static_cast<uint16_t>(x | (y << 8)));
}

}  // namespace fill_scan
