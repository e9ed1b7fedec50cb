// The fill primitives of the line-art rasterizer: every line ends up as pixels
// written by one of these. Each scan-converts its shape over the engine's grid
// (within m_clipRect), computes a line value (and mostly a flow vector) at each
// pixel centre and hands them to a pixel writer (engine/pixel_writers.h).
//
// Pixel centres lie at integer grid coordinates, x to the right and y down.
// I is the line interval in pixels (m_intervalPx), I/2 m_halfIntervalPx; a
// half-width w is in pixels. Dark art has its core at 256 and its edge at 0,
// with an outer ramp falling below 0; white art the reverse (core 0, edge 256,
// ramp rising above 256). Flow words hold two signed bytes, x low and y high.
//
// Each primitive comes twice: drawn into a RenderFields (what a band of the
// rasterizer's replay calls, without any host call), and on the engine, which
// records it while the rasterizer records its primitives (m_primitives set)
// and otherwise draws it at once into the engine's fields.
//
// Degenerate input draws nothing: a shape with a coordinate or width that is not
// a finite number, a zero-length side or direction, a zero half-width, an empty
// clipped box. No primitive divides by zero or writes a value that is not a
// number.
#pragma once

#include <cstdint>

#include "engine/render_fields.h"
#include "geometry/vec2.h"

struct HalftoneEngine;

// One quad of a stroke, in pixels; arc positions in points. Side A lies on
// n = (-d.y, d.x), side B opposite; each side reaches out to twice its
// half-width so that the outer ramp has room. The polygon is A0, A1, B1, B0.
struct StrokeQuad {
    Vec2 P;       // centre-line start
    Vec2 A0, A1;  // side A corners: P + 2 wA0 n, Q + 2 wA1 n (Q the centre-line end)
    Vec2 B0, B1;  // side B corners: P - 2 wB0 n, Q - 2 wB1 n
    Vec2 d;       // unit direction from P to Q
    double wA0, wB0, wA1, wB1;  // half-widths of sides A and B at the start and the end
    double arc0, arc1;          // arc positions of the start and the end along the path
};

// A ribbon triangle with values at its corners, interpolated over it and held
// in 0..256. P2 and P3 come back moved 2 pixels further from P1 (their values
// extrapolated alike) so that neighbouring triangles overlap.
void FillTriangle(HalftoneEngine& engine, Vec2 P1, Vec2& P2, Vec2& P3, double va, double vb, double vc);
void FillTriangle(RenderFields& f, Vec2 P1, Vec2& P2, Vec2& P3, double va, double vb, double vc);
// The corners FillTriangle draws with: P2 and P3 moved 2 pixels further from
// P1, their values extrapolated alike; false for a side of no length.
bool ExtendTriangleSides(Vec2 P1, double va, Vec2& P2, double& vb, Vec2& P3, double& vc);

// The tapered bar of a dash piece from P0 to P1 (unit direction u, length L in
// pixels) of the given stroke width in points: full width over its middle,
// tapering to half width at its ends. Answers 0.
int32_t FillDashPiece(HalftoneEngine& engine, Vec2 P0, Vec2 P1, Vec2 u, double L, double strokeWidth,
                      int32_t white);
int32_t FillDashPiece(RenderFields& f, Vec2 P0, Vec2 P1, Vec2 u, double L, double strokeWidth, int32_t white);

// One quad of a variable-width stroke, its half-widths interpolated along it and,
// unless flat, scaled by the engine's width profile's taper factor. Flat quads
// paint the edge value throughout. In the cap zone the outer ramp keeps the
// room of the untapered width.
void FillStrokeQuad(HalftoneEngine& engine, const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone);
void FillStrokeQuad(RenderFields& f, const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone);

// A quad of constant half-width w. In boundary mode (the band along a filled
// shape's outline) the value runs linearly across it, 128 on the centre line,
// and goes to the two-level writer; otherwise it is a stroke with a flat core
// where w exceeds I/2, an inner ramp and an outer ramp out to I (none once w
// reaches I).
void FillBoundaryQuad(HalftoneEngine& engine, const StrokeQuad& quad, double w, int32_t white,
                      int32_t boundaryMode);
void FillBoundaryQuad(RenderFields& f, const StrokeQuad& quad, double w, int32_t white, int32_t boundaryMode);

// The round join of radius r around O in the sector from the ray O->A to the
// ray O->B.
void FillRoundJoin(HalftoneEngine& engine, Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white);
void FillRoundJoin(RenderFields& f, Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white);

// The gap at a turn of a filled shape's outline, in the sector from O->A to
// O->B: value0 + slope d out to r, value1 + slope d beyond, to I.
void FillWedge(HalftoneEngine& engine, Vec2 O, Vec2 A, Vec2 B, double r, double value0, double value1,
               int32_t direction);
void FillWedge(RenderFields& f, Vec2 O, Vec2 A, Vec2 B, double r, double value0, double value1, int32_t direction);

// A rounded corner of a filled shape's outline at O between two sides of unit
// normals nA and nB.
void FillRoundCorner(HalftoneEngine& engine, Vec2 O, Vec2 nA, Vec2 nB, double r, double value0, double value1,
                     int32_t direction);
void FillRoundCorner(RenderFields& f, Vec2 O, Vec2 nA, Vec2 nB, double r, double value0, double value1,
                     int32_t direction);

// A stipple dot around c: a disc of radius r whose value runs from the core at
// c to the edge at r, and beyond it, out to R (> r), an outer ramp whose flow
// points back toward c.
void FillDot(HalftoneEngine& engine, Vec2 c, double r, double R, int32_t white);
void FillDot(RenderFields& f, Vec2 c, double r, double R, int32_t white);
