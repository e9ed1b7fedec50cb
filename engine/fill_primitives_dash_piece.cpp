// The tapered bar of a dash piece.
#include <algorithm>
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

int32_t FillDashPiece(RenderFields& f, Vec2 P0, Vec2 P1, Vec2 u, double L, double strokeWidth,
                      int32_t white) {
    if (!CanDraw(f) || !AllFinite(P0, P1, u, L, strokeWidth)) return 0;
    const float h = static_cast<float>(L / 2);
    const float w = static_cast<float>(strokeWidth * 5 * f.pixelsPerPoint);
    // A piece of no length or no width has nothing to fill, and its taper no
    // slope.
    if (!(h > 0) || !(w > 0) || !std::isfinite(w) || (u.x == 0 && u.y == 0)) return 0;
    // Half-length of the middle part that keeps the full width.
    const float m = w > 0.6f * h ? 0.7f * h : h - w / 2;

    const Vec2 n{-u.y, u.x};
    const Vec2 L0{P0.x + 2 * w * n.x, P0.y + 2 * w * n.y};
    const Vec2 L1{P1.x + 2 * w * n.x, P1.y + 2 * w * n.y};
    const Vec2 R1{P1.x - 2 * w * n.x, P1.y - 2 * w * n.y};
    const Vec2 R0{P0.x - 2 * w * n.x, P0.y - 2 * w * n.y};
    PixelBox bounds;
    for (const Vec2& p : {L0, L1, R1, R0}) bounds.Add(p);
    IntRect box;
    if (!ClippedBox(f, bounds, box)) return 0;

    const float edge = white ? 256.0f : 0.0f;  // X
    const float axis = white ? 0.0f : 256.0f;  // W
    const int32_t direction = white ? -1 : 1;
    const int16_t flowA = PackFlow(u.y * w, -u.x * w);
    const int16_t flowB = NegateFlow(flowA);
    const Vec2 mid{(P0.x + P1.x) / 2, (P0.y + P1.y) / 2};

    ScanShape(f, box, {EdgeOf(L0, L1), EdgeOf(L1, R1), EdgeOf(R1, R0), EdgeOf(R0, L0)},
              [&](double x, double y, int64_t k, bool painted) {
                  const double dx = x - mid.x, dy = y - mid.y;
                  const float along = static_cast<float>(std::fabs(u.x * dx + u.y * dy));
                  const double perp = u.x * dy - u.y * dx;
                  const double a = std::fabs(perp);
                  // Tapering from the full width at m to half of it at the ends
                  // (h > m); held there should a pixel lie beyond an end.
                  float hw = w;
                  if (along > m) hw = std::max(w + (along - m) * (w / 2 - w) / (h - m), w / 2);
                  const float slope = (edge - axis) / hw;
                  float value;
                  int16_t flow = 0;
                  if (a <= hw) {
                      value = static_cast<float>(axis + slope * a);
                  } else if (a <= w) {
                      value = edge;
                  } else {
                      value = static_cast<float>(edge + slope * (a - w));
                      flow = perp > 0 ? flowA : flowB;
                  }
                  WritePixel(f, k, value, flow, direction, painted);
              });
    return 0;
}
