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
bool CanDraw(const RenderFields& f);

// The pixels of the box: columns ceil(minX)..floor(maxX) and rows
// ceil(minY)..floor(maxY), within the fields' clip and the grid, as a
// half-open rectangle. False when nothing is left or a side is not a finite
// number.
bool ClippedBox(const RenderFields& f, const PixelBox& box, IntRect& out);

// Whether every field of the quad is a finite number, its direction is not the
// zero vector and its polygon has an area.
bool QuadIsDrawable(const StrokeQuad& quad);
// The clipped box of the quad's four corners.
bool StrokeQuadBox(const RenderFields& f, const StrokeQuad& quad, IntRect& box);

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

// A flow word from two components: each truncated toward zero (or rounded, by
// the caller, first), keeping its low 8 bits; x in the low byte.
int16_t PackFlow(double x, double y);
// The same with each component rounded to the nearest integer first.
int16_t PackFlowRounded(double x, double y);
// Both bytes negated, each on its own.
int16_t NegateFlow(int16_t flow);

}  // namespace fill_scan
