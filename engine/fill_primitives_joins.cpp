// Round joins between the quads of a stroke, and wedges in the band along a
// filled shape's outline: sectors around a point between two rays.
#include <algorithm>
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

namespace {

// The box of O, A and B, widened by `reach` on the sides where the arc between
// the rays O->A and O->B can pass beyond those points; edges only move outward.
PixelBox SectorBox(const Vec2& O, const Vec2& A, const Vec2& B, double reach) {
    PixelBox box;
    box.Add(O);
    box.Add(A);
    box.Add(B);
    box.AddArcCrossings(O, A, B, O, reach);
    return box;
}

}  // namespace

void FillRoundJoin(RenderFields& f, Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white) {
    // A join of no radius has no ramp to draw.
    if (!CanDraw(f) || !AllFinite(O, A, B, r) || !(r > 0)) return;
    const double I = f.intervalPx;
    const double halfI = f.halfIntervalPx;
    const double G = white ? 0.0 : 256.0;  // core
    const double H = white ? 256.0 : 0.0;  // edge
    const int32_t direction = white ? -1 : 1;
    // Flat core out to K, inner ramp to r, outer ramp to J. A join wider than I
    // reaches its full radius, with no outer ramp, as the quads beside it do.
    double K = 0, J = 2 * r, reachFlow = r;
    if (r > halfI) {
        K = r - halfI;
        J = std::max(I, r);
        reachFlow = halfI;
    }
    IntRect box;
    if (!ClippedBox(f, SectorBox(O, A, B, std::max(I, J)), box)) return;

    ScanShape(f, box, {EdgeOf(O, A), EdgeOf(B, O)}, [&](double x, double y, int64_t k, bool painted) {
        const double dx = x - O.x, dy = y - O.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!(d <= J)) return;
        double value;
        int16_t flow = 0;
        if (d > r) {  // so J > r
            value = H + (H - G) * (d - r) / (J - r);
            const float inv = FastInvSqrt(static_cast<float>(dx * dx + dy * dy));
            flow = PackFlowRounded(-dx * inv * reachFlow, -dy * inv * reachFlow);
        } else if (flat) {
            value = H;
        } else if (d < K) {
            value = G;
            if (d > 0) flow = PackFlowRounded(dx / d * halfI, dy / d * halfI);
        } else {
            value = G + (H - G) * (d - K) / (r - K);  // r - K is I/2 or r
        }
        WritePixel(f, k, static_cast<float>(value), flow, direction, painted);
    });
}

void FillWedge(RenderFields& f, Vec2 O, Vec2 A, Vec2 B, double r, double value0, double value1,
               int32_t direction) {
    if (!CanDraw(f) || !AllFinite(O, A, B, r, value0, value1)) return;
    const double I = f.intervalPx;
    const double halfI = f.halfIntervalPx;
    const double slope = (value1 - value0) / halfI;
    IntRect box;
    if (!ClippedBox(f, SectorBox(O, A, B, I), box)) return;

    ScanShape(f, box, {EdgeOf(O, A), EdgeOf(B, O)}, [&](double x, double y, int64_t k, bool) {
        const double dx = x - O.x, dy = y - O.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > I) return;
        double value;
        int16_t flow = 0;
        if (d <= r) {
            value = value0 + slope * d;
        } else {
            value = value1 + slope * d;
            if (d > 0) flow = PackFlowRounded(-dx * halfI / d, -dy * halfI / d);
        }
        WritePixelTwoLevel(f, k, static_cast<float>(value), flow, direction);
    });
}
