// Ribbon triangles: corner values interpolated over the triangle.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/fill_primitives.h"
#include "engine/fill_primitives_scan.h"

using namespace fill_scan;

namespace {

// Moves P 2 pixels further from the apex and extrapolates its value alike;
// false for a side of no length.
bool ExtendSide(const Vec2& apex, double apexValue, Vec2& P, double& value) {
    const double length = Vec2::Distance(P, apex);
    if (!(length > 0)) return false;
    const double f = 2.0 / length;
    P.x += (P.x - apex.x) * f;
    P.y += (P.y - apex.y) * f;
    value += (value - apexValue) * f;
    return true;
}

}  // namespace

bool ExtendTriangleSides(Vec2 P1, double va, Vec2& P2, double& vb, Vec2& P3, double& vc) {
    return ExtendSide(P1, va, P2, vb) && ExtendSide(P1, va, P3, vc);
}

void FillTriangle(RenderFields& f, Vec2 P1, Vec2& P2, Vec2& P3, double va, double vb, double vc) {
    if (!CanDraw(f) || !AllFinite(P1, P2, P3, va, vb, vc)) return;
    // The sides from the apex are clipped on the lines through the corners as
    // given: the triangle beside this one (a ribbon's next one) clips the side
    // they share through the same two points the other way round, with exactly
    // the negated coefficients, so a pixel centre on that side is inside one of
    // them at least. The moved corners lie on the same lines but would give
    // coefficients rounded otherwise, and such a pixel could fall out of both.
    Vec2 S2 = P2, S3 = P3;
    if (!ExtendTriangleSides(P1, va, P2, vb, P3, vc)) return;
    // The caller sees its corners moved, not swapped.
    Vec2 C2 = P2, C3 = P3;
    if (SegmentCross(P1, C2, P1, C3) > 0) {
        std::swap(C2, C3);
        std::swap(S2, S3);
        std::swap(vb, vc);
    }
    // Twice the signed area: the barycentric weights sum to it. A flat triangle
    // has no inside to fill.
    const double area = SegmentCross(P1, C2, P1, C3);
    if (!(area < 0) || !AllFinite(C2, C3, vb, vc)) return;

    PixelBox bounds;
    bounds.Add(P1);
    bounds.Add(C2);
    bounds.Add(C3);
    IntRect box;
    if (!ClippedBox(f, bounds, box)) return;
    ScanShape(f, box, {EdgeOf(P1, S2), EdgeOf(C2, C3), EdgeOf(S3, P1)},
              [&](double x, double y, int64_t k, bool painted) {
                  const Vec2 X{x, y};
                  const double a1 = SegmentCross(X, C2, X, C3);
                  const double a2 = SegmentCross(X, C3, X, P1);
                  const double a3 = SegmentCross(X, P1, X, C2);
                  // The weights sum to the area; a sliver's weights may overflow.
                  const double value = (a1 * va + a2 * vb + a3 * vc) / area;
                  if (std::isnan(value)) return;
                  WritePixel(f, k, static_cast<float>(std::clamp(value, 0.0, 256.0)), 0, 1, painted);
              });
}
