// One quad of a variable-width stroke.
#include <algorithm>
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

void FillStrokeQuad(RenderFields& f, const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone) {
    if (!CanDraw(f) || !QuadIsDrawable(quad)) return;
    IntRect box;
    if (!StrokeQuadBox(f, quad, box)) return;

    const double I = f.intervalPx;
    const double halfI = f.halfIntervalPx;
    const double core = white ? 0.0 : 256.0;
    const double edge = white ? 256.0 : 0.0;
    const double sign = white ? 1.0 : -1.0;  // of the inner slope; the outer ramp moves on the same way
    const int32_t direction = white ? -1 : 1;
    const Vec2& d = quad.d;
    const int16_t fA = PackFlow(d.y * halfI, -d.x * halfI);
    const int16_t fB = NegateFlow(fA);
    // Arc positions in points over the quad's length in pixels. A quad of no arc
    // length (a piece lengthened by a factor of 1, say) has no widths along it
    // to interpolate: it draws nothing.
    const double arcSpan = (quad.arc1 - quad.arc0) * f.pixelsPerPoint;
    if (arcSpan == 0 || !std::isfinite(arcSpan)) return;

    ScanShape(f, box, {EdgeOf(quad.A0, quad.A1), EdgeOf(quad.A1, quad.B1), EdgeOf(quad.B1, quad.B0),
                            EdgeOf(quad.B0, quad.A0)},
              [&](double x, double y, int64_t k, bool painted) {
                  const double px = x - quad.P.x, py = y - quad.P.y;
                  const double perp = d.x * py - d.y * px;
                  const double a = std::fabs(perp);
                  const double t = std::clamp((px * d.x + py * d.y) / arcSpan, 0.0, 1.0);
                  const double w0 = perp > 0 ? quad.wA0 + t * (quad.wA1 - quad.wA0)
                                             : quad.wB0 + t * (quad.wB1 - quad.wB0);
                  double w = w0;
                  if (!flat) w *= f.state.taper.Factor(quad.arc0 + t * (quad.arc1 - quad.arc0));
                  if (!(w > 0)) return;  // no width here (a negative one neither)

                  double e = w - halfI;
                  double innerSlope;
                  if (e < 0) {
                      e = 0;
                      innerSlope = sign * 256.0 / w;
                  } else {
                      innerSlope = sign * 256.0 / halfI;
                  }

                  double value;
                  int16_t flow = 0;
                  if (a <= w) {
                      if (flat) {
                          value = edge;
                      } else if (a < e) {
                          value = core;
                          flow = perp > 0 ? fB : fA;
                      } else {
                          value = core + (a - e) * innerSlope;
                      }
                  } else {
                      const double wl = capZone ? w0 : w;
                      const double limit = std::min(I, 2 * wl);
                      if (a > limit) return;  // so limit > w here
                      value = edge + (a - w) * sign * 256.0 / (limit - w);
                      const double reach = w - e;
                      flow = perp > 0 ? PackFlowRounded(reach * d.y, -reach * d.x)
                                      : PackFlowRounded(-reach * d.y, reach * d.x);
                  }
                  WritePixel(f, k, static_cast<float>(value), flow, direction, painted);
              });
}
