// The fill primitives on the engine: recorded while the rasterizer records,
// else drawn at once into the engine's fields.
#include "engine/fill_primitives.h"
#include "engine/halftone_engine.h"
#include "engine/primitive_list.h"

namespace {

// Value-initialised, so every argument field a builder leaves unset is zero; only the kind is set
// here.
Primitive NewPrimitive(PrimitiveKind kind) {
    Primitive p{};
    p.kind = kind;
    return p;
}

// A join (flat, white) or a wedge or corner (value0, value1, direction)
// around O.
Primitive SectorPrimitive(PrimitiveKind kind, Vec2 O, Vec2 A, Vec2 B, double r, double value0, double value1,
                          int32_t flat, int32_t white, int32_t direction) {
    Primitive p = NewPrimitive(kind);
    p.args.sector = Primitive::Sector{O, A, B, r, value0, value1, flat, white, direction};
    return p;
}

}  // namespace

// While the engine holds a primitive list, the primitive goes to that list together with the
// engine and nothing is drawn; otherwise fields are taken from the engine and the primitive is
// drawn at once.
void DrawOrRecord(HalftoneEngine& engine, const Primitive& p) {
    if (engine.m_primitives) {
        engine.m_primitives->Add(engine, p);
        return;
    }
    RenderFields f = RenderFieldsOf(engine);
    DrawPrimitive(f, p);
}

// Writes into an existing primitive in place; the boundary width and boundary mode slots are set
// to 0.
void MakeStrokeQuad(Primitive& p, const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone) {
    p.kind = PrimitiveKind::strokeQuad;
    p.args.quad = Primitive::Quad{quad, 0, flat, white, capZone, 0};
}

// The flat and capZone slots are 0, since a boundary quad takes a width and mode instead.
void MakeBoundaryQuad(Primitive& p, const StrokeQuad& quad, double w, int32_t white, int32_t boundaryMode) {
    p.kind = PrimitiveKind::boundaryQuad;
    p.args.quad = Primitive::Quad{quad, w, 0, white, 0, boundaryMode};
}

// value0, value1 and direction are 0; only wedges and corners use them.
void MakeRoundJoin(Primitive& p, Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white) {
    p.kind = PrimitiveKind::roundJoin;
    p.args.sector = Primitive::Sector{O, A, B, r, 0, 0, flat, white, 0};
}

// Each builder starts from a zeroed primitive and reuses the in-place writer above, so both paths
// fill the same fields.
Primitive StrokeQuadPrimitive(const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone) {
    Primitive p = NewPrimitive(PrimitiveKind::strokeQuad);
    MakeStrokeQuad(p, quad, flat, white, capZone);
    return p;
}

Primitive BoundaryQuadPrimitive(const StrokeQuad& quad, double w, int32_t white, int32_t boundaryMode) {
    Primitive p = NewPrimitive(PrimitiveKind::boundaryQuad);
    MakeBoundaryQuad(p, quad, w, white, boundaryMode);
    return p;
}

Primitive RoundJoinPrimitive(Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white) {
    Primitive p = NewPrimitive(PrimitiveKind::roundJoin);
    MakeRoundJoin(p, O, A, B, r, flat, white);
    return p;
}

// The primitive keeps the corners as given. Only afterwards are the caller's P2 and P3 moved 2
// pixels further from P1; the extrapolated values stay local. If P1P2 has no length, neither
// corner moves, because the second side is never reached.
void FillTriangle(HalftoneEngine& engine, Vec2 P1, Vec2& P2, Vec2& P3, double va, double vb, double vc) {
    Primitive p = NewPrimitive(PrimitiveKind::triangle);
    p.args.triangle = Primitive::Triangle{P1, P2, P3, va, vb, vc};
    DrawOrRecord(engine, p);
    ExtendTriangleSides(P1, va, P2, vb, P3, vc);
}

// Always returns 0, whether recorded or drawn.
int32_t FillDashPiece(HalftoneEngine& engine, Vec2 P0, Vec2 P1, Vec2 u, double L, double strokeWidth,
                      int32_t white) {
    Primitive p = NewPrimitive(PrimitiveKind::dashPiece);
    p.args.dashPiece = Primitive::DashPiece{P0, P1, u, L, strokeWidth, white};
    DrawOrRecord(engine, p);
    return 0;
}

void FillStrokeQuad(HalftoneEngine& engine, const StrokeQuad& quad, int32_t flat, int32_t white, int32_t capZone) {
    DrawOrRecord(engine, StrokeQuadPrimitive(quad, flat, white, capZone));
}

void FillBoundaryQuad(HalftoneEngine& engine, const StrokeQuad& quad, double w, int32_t white,
                      int32_t boundaryMode) {
    DrawOrRecord(engine, BoundaryQuadPrimitive(quad, w, white, boundaryMode));
}

void FillRoundJoin(HalftoneEngine& engine, Vec2 O, Vec2 A, Vec2 B, double r, int32_t flat, int32_t white) {
    DrawOrRecord(engine, RoundJoinPrimitive(O, A, B, r, flat, white));
}

void FillWedge(HalftoneEngine& engine, Vec2 O, Vec2 A, Vec2 B, double r, double value0, double value1,
               int32_t direction) {
    DrawOrRecord(engine, SectorPrimitive(PrimitiveKind::wedge, O, A, B, r, value0, value1, 0, 0, direction));
}

// The side normals nA and nB travel in the A and B slots of the sector; a corner has no flat or
// white flag.
void FillRoundCorner(HalftoneEngine& engine, Vec2 O, Vec2 nA, Vec2 nB, double r, double value0, double value1,
                     int32_t direction) {
    DrawOrRecord(engine, SectorPrimitive(PrimitiveKind::roundCorner, O, nA, nB, r, value0, value1, 0, 0, direction));
}

void FillDot(HalftoneEngine& engine, Vec2 c, double r, double R, int32_t white) {
    Primitive p = NewPrimitive(PrimitiveKind::dot);
    p.args.dot = Primitive::Dot{c, r, R, white};
    DrawOrRecord(engine, p);
}

// The engine's document-to-pixel transform is taken at call time together with the art, the fill
// rule and the type.
void FillArtInside(HalftoneEngine& engine, HostArt art, int16_t type, int32_t rule) {
    Primitive p = NewPrimitive(PrimitiveKind::artInside);
    p.args.artInside = Primitive::ArtInside{art, engine.m_documentToPixel, rule, type};
    DrawOrRecord(engine, p);
}
