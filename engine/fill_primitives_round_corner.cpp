// Rounded corners of the band along a filled shape's outline.
#include <algorithm>
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

void FillRoundCorner(RenderFields& f, Vec2 O, Vec2 nA, Vec2 nB, double r, double value0, double value1,
                     int32_t direction) {
    if (!CanDraw(f) || !AllFinite(O, nA, nB, r, value0, value1) || !(r > 0)) return;
    // Parallel sides meet nowhere: there is no corner to round.
    const double turn = Vec2::Cross(nB, nA);
    if (turn == 0) return;
    const double halfI = f.halfIntervalPx;

    // G1 and H2 lie at distance r along each normal from O; G1o and H2o lie a further half
    // interval out, where the outer ramp ends.
    const Vec2 G1{O.x + r * nA.x, O.y + r * nA.y};
    const Vec2 H2{O.x + r * nB.x, O.y + r * nB.y};
    const Vec2 G1o{G1.x + halfI * nA.x, G1.y + halfI * nA.y};
    const Vec2 H2o{H2.x + halfI * nB.x, H2.y + halfI * nB.y};
    // k is chosen so that moving from G1 along side A's line by k reaches side B's offset line.
    // Solving dot(Pc - H2, nB) = 0 gives dot(H2 - G1, nB) divided by turn.
    const double k = ((H2.x - G1.x) * nB.x + (H2.y - G1.y) * nB.y) / turn;
    // Where the two sides' offset lines meet, and the outer corners beyond.
    const Vec2 Pc{G1.x + k * nA.y, G1.y - k * nA.x};
    const Vec2 Q1{G1o.x + k * nA.y, G1o.y - k * nA.x};
    const Vec2 Q2{H2o.x - k * nB.y, H2o.y + k * nB.x};
    if (!AllFinite(Pc, Q1, Q2)) return;

    PixelBox bounds;
    for (const Vec2& p : {O, G1, G1o, Q1, H2, H2o, Q2}) bounds.Add(p);
    // The outer edge is an arc of radius halfI around Pc, so the box grows where that arc passes
    // the axes through O.
    bounds.AddArcCrossings(O, G1, H2, Pc, halfI);
    IntRect box;
    if (!ClippedBox(f, bounds, box)) return;

    const double slope = (value1 - value0) / r;
    // Beyond r the value keeps moving one unit per pixel in the direction it moves from value0 to
    // value1.
    const double step = value0 < value1 ? 1.0 : -1.0;
    const int16_t f1 = PackFlowRounded(nA.x * halfI, nA.y * halfI);
    const int16_t f2 = PackFlowRounded(nB.x * halfI, nB.y * halfI);

    ScanShape(f, box, {EdgeOf(O, G1o), EdgeOf(G1o, Q1), EdgeOf(Q2, H2o), EdgeOf(H2o, O)},
              [&](double x, double y, int64_t kk, bool) {
                  const Vec2 p{x - O.x, y - O.y};
                  const double a1 = Vec2::Dot(p, nA), a2 = Vec2::Dot(p, nB);
                  double a, c;
                  int16_t sideFlow;
                  // The pixel belongs to the side whose normal it lies further along.
                  if (a1 > a2) {
                      a = a1;
                      sideFlow = f1;
                      c = Vec2::Cross(p, nA);
                  } else {
                      a = a2;
                      sideFlow = f2;
                      c = Vec2::Cross(nB, p);
                  }
                  double value;
                  int16_t flow = 0;
                  // Up to k along its side, a pixel is in the straight band; past k it falls in
                  // the round outer part around Pc.
                  if (c <= k) {
                      if (a < r) {
                          value = value0 + a * slope;
                      } else {
                          value = value1 + (a - r) * step;
                          flow = sideFlow;
                      }
                  } else {
                      const double dx = Pc.x - x, dy = Pc.y - y;
                      const double dist = std::sqrt(dx * dx + dy * dy);
                      if (dist > halfI) return;
                      value = value1 + dist * step;
                      // The flow points from the pixel toward Pc with length halfI; a pixel
                      // exactly at Pc gets none.
                      if (dist > 0) flow = PackFlowRounded(dx * halfI / dist, dy * halfI / dist);
                  }
                  WritePixelTwoLevel(f, kk, static_cast<float>(value), flow, direction);
              });
}
