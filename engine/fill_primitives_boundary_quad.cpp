// Constant-width quads: plain strokes of one width, and the band along the
// outline of a filled shape.
#include <algorithm>
#include <cmath>

#include "engine/fill_boundary_ramp_avx2.h"
#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

namespace {

// Whether every column of the box's row y lies farther than `reach` from the
// quad's centre line, with room to spare for the rounding of each pixel's
// distance.
bool RowBeyondReach(const IntRect& box, const StrokeQuad& q, double reach, int32_t y) {
    const double across = q.d.x * (y - q.P.y);
    const double first = across - q.d.y * (box.left - q.P.x);
    const double last = across - q.d.y * (box.right - 1 - q.P.x);
    return std::min(first, last) > reach || std::max(first, last) < -reach;
}

// Takes off the top and bottom rows of the box that lie wholly beyond w from
// the centre line. False when no row is left.
bool TrimRowsBeyondReach(IntRect& box, const StrokeQuad& q, double w) {
    const double reach = w * (1 + 1e-6) + 1e-6;
    while (box.top < box.bottom && RowBeyondReach(box, q, reach, box.top)) ++box.top;
    while (box.top < box.bottom && RowBeyondReach(box, q, reach, box.bottom - 1)) --box.bottom;
    return box.top < box.bottom;
}

}  // namespace

void FillBoundaryQuad(RenderFields& f, const StrokeQuad& quad, double w, int32_t white,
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
    if (!boundaryMode && !outerRamp && !TrimRowsBeyondReach(box, quad, w)) return;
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
    ScanRows(f, box,
             {EdgeOf(quad.A0, quad.A1), EdgeOf(quad.A1, quad.B1), EdgeOf(quad.B1, quad.B0), EdgeOf(quad.B0, quad.A0)},
             [&](int32_t y, int32_t x0, int32_t x1) {
                 if (vectorRows) {
                     const int64_t rowStart = f.PixelIndex(0, y);
                     const BoundaryRampRow row{f.value + rowStart, f.tag + rowStart, f.flow + rowStart, y,
                                               f.stride - 1};
                     x0 = FillBoundaryRampRowAvx2(ramp, row, x0, x1);
                     if (x0 > x1) return;
                 }
                 ScanSpan(f, y, x0, x1, pixel);
             });
}
