#include "engine/primitive_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/fill_primitives_scan.h"
#include "engine/primitive_list.h"

namespace {

// The rows ceil(minY) .. floor(maxY) within the clip and the grid; empty for a
// side that is not a number.
RowRange RowsBetween(double minY, double maxY, const RowLimits& limits) {
    // Clamped first, the sides are small and not negative: truncation floors.
    const double lo = std::max(minY, static_cast<double>(std::max(limits.clipTop, 0)));
    const double hi = std::min(maxY, static_cast<double>(std::min(limits.clipBottom, limits.height) - 1));
    if (!(lo <= hi)) return RowRange{};  // NaN fails too
    int32_t top = static_cast<int32_t>(lo);
    if (top < lo) ++top;
    const int32_t bottom = static_cast<int32_t>(hi) + 1;
    return top < bottom ? RowRange{top, bottom} : RowRange{};
}

template <class... V>
RowRange RowsOfPoints(const RowLimits& limits, const V&... points) {
    return RowsBetween(std::min({points.y...}), std::max({points.y...}), limits);
}

// A sector around O between the rays to A and B, reaching `reach` where its arc
// crosses the vertical through O.
RowRange SectorRows(const Primitive::Sector& s, double reach, const RowLimits& limits) {
    fill_scan::PixelBox box;
    box.Add(s.O);
    box.Add(s.A);
    box.Add(s.B);
    box.AddArcCrossings(s.O, s.A, s.B, s.O, reach);
    return RowsBetween(box.minY, box.maxY, limits);
}

RowRange TriangleRows(const Primitive::Triangle& t, const RowLimits& limits) {
    Vec2 P2 = t.P2, P3 = t.P3;
    double vb = t.vb, vc = t.vc;
    if (!ExtendTriangleSides(t.P1, t.va, P2, vb, P3, vc)) return RowRange{};
    return RowsOfPoints(limits, t.P1, P2, P3);
}

RowRange DashPieceRows(const Primitive::DashPiece& d, const RowLimits& limits) {
    // The bar reaches twice its width (a single-precision number) to each side.
    const float w = static_cast<float>(d.strokeWidth * 5 * limits.pixelsPerPoint);
    const double ny = d.u.x;
    const Vec2 L0{d.P0.x, d.P0.y + 2 * w * ny}, L1{d.P1.x, d.P1.y + 2 * w * ny};
    const Vec2 R0{d.P0.x, d.P0.y - 2 * w * ny}, R1{d.P1.x, d.P1.y - 2 * w * ny};
    return RowsOfPoints(limits, L0, L1, R1, R0);
}

// A constant-width quad as wide as the interval or wider has no outer ramp:
// it writes only pixels within w of its centre line, where the distance
// perp = d.x (y - P.y) - d.y (x - P.x) (taken a little wider for the single
// precision the pixels test it in). Its rows are those of the corners' box
// where some column of the box is that near.
RowRange WideQuadRows(const StrokeQuad& q, double w, const RowLimits& limits) {
    const double minX = std::min({q.A0.x, q.A1.x, q.B0.x, q.B1.x});
    const double maxX = std::max({q.A0.x, q.A1.x, q.B0.x, q.B1.x});
    double minY = std::min({q.A0.y, q.A1.y, q.B0.y, q.B1.y});
    double maxY = std::max({q.A0.y, q.A1.y, q.B0.y, q.B1.y});
    const double reach = w + 1e-3 + 1e-6 * w;
    // Over the box's columns the x part of perp runs from lo to hi; a row y
    // has a near column when -reach - hi <= d.x (y - P.y) <= reach - lo.
    const double e0 = -q.d.y * (minX - q.P.x), e1 = -q.d.y * (maxX - q.P.x);
    const double lo = std::min(e0, e1), hi = std::max(e0, e1);
    const double below = -reach - hi, above = reach - lo;
    if (!(below <= above)) return RowRange{};
    if (q.d.x > 0) {
        minY = std::max(minY, q.P.y + below / q.d.x);
        maxY = std::min(maxY, q.P.y + above / q.d.x);
    } else if (q.d.x < 0) {
        minY = std::max(minY, q.P.y + above / q.d.x);
        maxY = std::min(maxY, q.P.y + below / q.d.x);
    } else if (!(below <= 0 && 0 <= above)) {
        return RowRange{};
    }
    return RowsBetween(minY, maxY, limits);
}

// How far a round join reaches from its centre: its outer ramp, and at least
// the interval.
double JoinReach(double r, const RowLimits& limits) {
    const double I = limits.intervalPx;
    const double J = r > limits.halfIntervalPx ? std::max(I, r) : 2 * r;
    return std::max(I, J);
}

}  // namespace

bool PrimitiveRows(const Primitive& p, const RowLimits& limits, RowRange& rows) {
    const Primitive::Args& a = p.args;
    switch (p.kind) {
        case PrimitiveKind::triangle:
            rows = TriangleRows(a.triangle, limits);
            return true;
        case PrimitiveKind::dashPiece:
            rows = DashPieceRows(a.dashPiece, limits);
            return true;
        case PrimitiveKind::strokeQuad:
        case PrimitiveKind::boundaryQuad: {
            const StrokeQuad& q = a.quad.quad;
            const Primitive::Quad& quad = a.quad;
            const bool wide = p.kind == PrimitiveKind::boundaryQuad && !quad.boundaryMode && quad.w >= limits.intervalPx &&
                              std::isfinite(quad.w) && fill_scan::AllFinite(q.A0, q.A1, q.B0, q.B1, q.P, q.d);
            rows = wide ? WideQuadRows(q, quad.w, limits) : RowsOfPoints(limits, q.A0, q.A1, q.B0, q.B1);
            return true;
        }
        case PrimitiveKind::roundJoin:
            rows = SectorRows(a.sector, JoinReach(a.sector.r, limits), limits);
            return true;
        case PrimitiveKind::wedge:
            rows = SectorRows(a.sector, limits.intervalPx, limits);
            return true;
        case PrimitiveKind::dot:
            rows = RowsBetween(a.dot.c.y - a.dot.R, a.dot.c.y + a.dot.R, limits);
            return true;
        case PrimitiveKind::roundCorner:
        case PrimitiveKind::artInside:
            return false;
    }
    return false;
}
