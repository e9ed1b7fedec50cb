// Constant-width quads: plain strokes of one width, and the band along the
// outline of a filled shape.
#include <algorithm>
#include <cmath>

#include "engine/fill_boundary_ramp_avx2.h"
#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

namespace {

// Takes off the rows of the box whose columns all lie farther than w from the
// quad's centre line: row y keeps a column x within reach where
// d.x (y - P.y) lies within reach of d.y (x - P.x). The reach leaves room to
// spare for the rounding of each pixel's distance and of these bounds. False
// when no row is left.
bool TrimRowsBeyondReach(IntRect& box, const StrokeQuad& q, double w) {
    const double reach = w * (1 + 1e-6) + 1e-6;
    if (q.d.x == 0) return true;  // the distance does not change from row to row
    const double atLeft = q.d.y * (box.left - q.P.x), atRight = q.d.y * (box.right - 1 - q.P.x);
    const double low = std::min(atLeft, atRight) - reach, high = std::max(atLeft, atRight) + reach;
    double first = q.P.y + low / q.d.x, last = q.P.y + high / q.d.x;
    if (q.d.x < 0) std::swap(first, last);
    // Within the box, also when a bound is far off or not a number.
    if (first > box.top) box.top = first < box.bottom ? static_cast<int32_t>(std::ceil(first)) : box.bottom;
    if (last < box.bottom - 1) box.bottom = last >= box.top ? static_cast<int32_t>(std::floor(last)) + 1 : box.top;
    return box.top < box.bottom;
}

// The quad drawn: its checks, its box and its terms, then its rows.
[[gnu::always_inline]] inline void DrawBoundaryQuad(RenderFields& f, const StrokeQuad& quad, double w, int32_t white,
                                                    int32_t boundaryMode) {
    // A quad of no width has no slope to draw with.
    if (!CanDraw(f) || !QuadIsDrawable(quad) || !std::isfinite(w) || !(w > 0)) return;
    IntRect box;
    if (!StrokeQuadBox(f, quad, box)) return;

    const double I = f.intervalPx;
    const double halfI = f.halfIntervalPx;
    const double G = white ? 0.0 : 256.0;  // core
    const double H = white ? 256.0 : 0.0;  // edge
    const int32_t direction = white ? -1 : 1;
    double K = 0, innerSlope = 0, outerSlope = 0;
    // The outer ramp runs from the edge at w out to I; a line as wide as I or
    // wider has none (its slope would divide by zero, or turn round and paint the
    // ramp as line).
    const bool outerRamp = w < I;
    if (w > halfI) {
        K = w - halfI;
        innerSlope = (H - G) / halfI;
        if (outerRamp) outerSlope = (H - G) / (I - w);
    } else {
        innerSlope = outerSlope = (H - G) / w;
    }
    const Vec2& d = quad.d;
    const int16_t fI = PackFlowRounded(halfI * d.y, -d.x * halfI);
    const double o = std::min(w, halfI);
    const int16_t fO = PackFlowRounded(o * d.y, -d.x * o);
    const int16_t minusFI = NegateFlow(fI);
    const int16_t minusFO = NegateFlow(fO);

    const auto pixel = [&](double x, double y, int64_t k, bool painted) {
        const float perp = static_cast<float>(d.x * (y - quad.P.y) - d.y * (x - quad.P.x));
        const float a = std::fabs(perp);
        if (boundaryMode) {
            const int16_t flow = perp > halfI ? minusFI : perp < -halfI ? fI : int16_t{0};
            WritePixelTwoLevel(f, k, static_cast<float>(128.0 - innerSlope * perp), flow, direction);
            return;
        }
        double value;
        int16_t flow = 0;
        if (a <= w && a < K) {
            value = G;
            flow = perp > 0 ? minusFI : fI;
        } else if (a <= w) {
            value = G + (a - K) * innerSlope;
        } else {
            if (!outerRamp) return;
            value = H + (a - w) * outerSlope;
            flow = perp > 0 ? fO : minusFO;
        }
        WritePixel(f, k, static_cast<float>(value), flow, direction, painted);
    };
    // A line as wide as I or wider has no outer ramp: the rows of the box where
    // the centre line lies farther than w from every column draw nothing.
    // (Measuring notes the whole box; the recorder bounds these rows itself.)
    if (!f.measuring && !boundaryMode && !outerRamp && !TrimRowsBeyondReach(box, quad, w)) return;
    // Plain strokes under the "Normal" mode go four pixels at a time where the
    // processor can; every other case one by one.
    const bool vectorRows = f.avx2 && !boundaryMode && f.state.drawingMode == kDrawNormal;
    const BoundaryRamp ramp{d.x,
                            d.y,
                            quad.P.x,
                            quad.P.y,
                            w,
                            K,
                            G,
                            H,
                            innerSlope,
                            outerSlope,
                            outerRamp ? 1 : 0,
                            fI,
                            minusFI,
                            fO,
                            minusFO,
                            static_cast<uint16_t>(f.state.pathTag),
                            static_cast<float>(direction)};
    const SpanEdge edges[4] = {EdgeOf(quad.A0, quad.A1), EdgeOf(quad.A1, quad.B1), EdgeOf(quad.B1, quad.B0),
                               EdgeOf(quad.B0, quad.A0)};
    const bool ownClip = gSpanClipFunction == nullptr || gSpanClipFunction == &ClipSpanToHalfPlane;
    // A group of pixels writes back the columns after a span's end: never beyond
    // the clip, where another thread of the replay may draw (engine/primitive_list.cpp).
    const int32_t lastColumn = std::min(f.clip.right, f.stride) - 1;
    if (vectorRows && ownClip && !f.measuring) {
        // Whole quads: spans and pixels eight at a time with AVX-512, else four
        // at a time, where the rare row that ends too close to the end of its
        // row in memory finishes one by one.
        // Every member set one by one: braces would clear the edges' arrays
        // first, a string store that costs more than the rest of the set-up.
        BoundaryRampQuad lanes;
        lanes.value = f.value;
        lanes.tag = f.tag;
        lanes.flow = f.flow;
        lanes.stride = f.stride;
        lanes.left = box.left;
        lanes.right = box.right;
        lanes.top = box.top;
        lanes.bottom = box.bottom;
        lanes.lastColumn = lastColumn;
        for (int i = 0; i < 4; ++i) {
            lanes.a[i] = edges[i].a;
            lanes.b[i] = edges[i].b;
            lanes.c[i] = edges[i].c;
        }
        if (f.avx512) {
            FillBoundaryRampQuadAvx512(ramp, lanes);
            return;
        }
        BoundaryRampRest rest{box.top - 1, 0, 0};
        while (FillBoundaryRampQuadAvx2(ramp, lanes, rest.y + 1, rest)) ScanSpan(f, rest.y, rest.x0, rest.x1, pixel);
        return;
    }
    ScanRows(f, box, {edges[0], edges[1], edges[2], edges[3]}, [&](int32_t y, int32_t x0, int32_t x1) {
        if (vectorRows) {
            const int64_t rowStart = f.PixelIndex(0, y);
            const BoundaryRampRow row{f.value + rowStart, f.tag + rowStart, f.flow + rowStart, y, lastColumn};
            x0 = FillBoundaryRampRowAvx2(ramp, row, x0, x1);
            if (x0 > x1) return;
        }
        ScanSpan(f, y, x0, x1, pixel);
    });
}

// The same compiled for a processor with AVX2 (without FMA, so every product
// and sum is rounded as in the baseline code): a quad's set-up is a chain of
// roundings, comparisons and divisions that the baseline instruction set
// spells out at length.
__attribute__((target("avx2"), flatten)) void DrawBoundaryQuadAvx2(RenderFields& f, const StrokeQuad& quad, double w,
                                                                    int32_t white, int32_t boundaryMode) {
    DrawBoundaryQuad(f, quad, w, white, boundaryMode);
}

}  // namespace

void FillBoundaryQuad(RenderFields& f, const StrokeQuad& quad, double w, int32_t white, int32_t boundaryMode) {
    if (f.avx2)
        DrawBoundaryQuadAvx2(f, quad, w, white, boundaryMode);
    else
        DrawBoundaryQuad(f, quad, w, white, boundaryMode);
}
