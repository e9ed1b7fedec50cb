/*
 * Fills the band between a path and its linked partner with shaded triangles. RenderRibbon
 * flattens both link ranges into two polylines, kept in static storage and shared by every call.
 * RibbonValues then gives each point a value from its distance to the nearest point of the other
 * side. Finally the two polylines are zipped together: each step draws one triangle with an edge
 * on one side and its third point on the other, until both sides reach their last points.
 */
#include "engine/ribbon.h"

#include <algorithm>
#include <cmath>

#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/stroke_sampling.h"

namespace {

// The ribbon's two polylines, kept to reuse their memory.
PolylinePointArray& SideA() {
    static PolylinePointArray points;
    return points;
}
PolylinePointArray& SideB() {
    static PolylinePointArray points;
    return points;
}

double Distance2(const PolylinePoint& p, const PolylinePoint& q) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy;
}

Vec2 At(const PolylinePoint& p) { return Vec2{p.x, p.y}; }

// A triangle with the values of its three points.
void Triangle(HalftoneEngine& engine, const PolylinePoint& p1, const PolylinePoint& p2, const PolylinePoint& p3) {
    Vec2 b = At(p2), c = At(p3);
    FillTriangle(engine, At(p1), b, c, p1.value, p2.value, p3.value);
}

bool Usable(const PolylinePointArray& side) {
    return side.count >= 2 && side[side.count - 1].arc > 0 && std::isfinite(side[side.count - 1].arc);
}

}  // namespace

void RibbonValues(PolylinePointArray& A, const PolylinePointArray& B, double a, double b, double total,
                  int32_t white, int32_t own) {
    if (A.count == 0 || B.count == 0 || !(total > 0)) return;
    const double core = white ? 0.0 : 256.0;
    const double other = white ? 256.0 : 0.0;
    int32_t j = 0;
    for (int32_t i = 0; i < A.count; ++i) {
        PolylinePoint& p = A[i];
        // j only moves forward. For each A point it walks B while the next B point is no farther
        // than B[j], so B must run the same way as A. start is a squared distance.
        const double start = Distance2(p, B[j]);
        while (j + 1 < B.count && Distance2(p, B[j + 1]) <= start) ++j;
        const double l = std::sqrt(start);
        const double s = p.arc / total;
        // The floor of 0.1 keeps the division by m below finite.
        const double m = std::max(0.1, a + (b - a) * s);
        // The path drawing the ribbon grows its value toward its end (s near 1); the partner grows
        // toward its start.
        const double k = own ? s : 1 - s;
        // Example with white 0: core is 256 and other is 0. With m 2, l 3 and k 0.5, the value is
        // 256 · (2 + 0.5 · 1) / 2 = 320, beyond the core.
        p.value = l <= m ? core : other + (core - other) * (m + k * (l - m)) / m;
    }
}

int32_t RenderRibbon(HalftoneEngine& engine, int32_t white, const RibbonSpec& spec) {
    const double ppp = engine.m_pixelsPerPoint;
    // Example: widths 1 and 3 at 2 pixels per point give a tolerance of 2 pixels.
    const double tol = (spec.width + spec.partnerWidth) * 0.25 * ppp;
    if (!(tol > 0) || !std::isfinite(tol)) return 0;
    PolylinePointArray& A = SideA();
    PolylinePointArray& B = SideB();
    if (FlattenPathRange(engine, spec.path, spec.position, spec.endMarker, tol, A) != 0) return 0;
    // The partner's side runs from its matched end to its link position: in
    // the same direction as A, which runs from the point facing that end to
    // A's own linked end.
    if (FlattenPathRange(engine, spec.partner, spec.partnerEndMarker, spec.partnerPosition, tol, B) != 0) return 0;
    if (!Usable(A) || !Usable(B)) return 0;
    RibbonValues(A, B, ppp * spec.width, ppp * spec.partnerWidth, A[A.count - 1].arc, white, 1);
    // The partner gets the opposite colour, own 0 and its own length. The widths keep their order,
    // so m still goes from the path's width to the partner's along B's arc.
    RibbonValues(B, A, ppp * spec.width, ppp * spec.partnerWidth, B[B.count - 1].arc, !white, 0);
    int32_t i = 0, j = 0;
    const int32_t lastA = A.count - 1, lastB = B.count - 1;
    // Runs lastA + lastB times, one triangle per step.
    while (i < lastA || j < lastB) {
        bool advanceB;
        if (i == lastA) {
            advanceB = true;
        } else if (j == lastB) {
            advanceB = false;
        } else {
            // Step along the side whose next triangle is better shaped.
            const double E = std::sqrt(Distance2(A[i], B[j]));
            const double F = std::sqrt(Distance2(A[i + 1], B[j + 1]));
            const double H = Distance2(A[i], B[j + 1]);
            const double dA = A[i + 1].arc - A[i].arc;
            const double dB = B[j + 1].arc - B[j].arc;
            // H is the squared diagonal A[i]–B[j+1]. Arc steps stand in for chord lengths. Each
            // quotient is, by the law of cosines, the cosine of the angle facing that diagonal at
            // A[i+1] or at B[j]. Their sum is positive exactly when those angles add up to less
            // than 180°. In that case the diagonal is used and B advances.
            advanceB = (F * F + dA * dA - H) / (2 * dA * F) + (dB * dB + E * E - H) / (2 * E * dB) > 0;
        }
        if (advanceB) {
            Triangle(engine, A[i], B[j], B[j + 1]);
            ++j;
        } else {
            Triangle(engine, B[j], A[i], A[i + 1]);
            ++i;
        }
    }
    return 0;
}
