// The rasterizer's two phases. On the host's thread the traversal reads the
// art and records every fill primitive, in drawing order, with the drawing
// state it is drawn with and the rows it can reach. The replay then cuts the
// render's clip rectangle into bands of rows and draws each band's primitives
// in the recorded order, clipped to the band, the bands in parallel. A pixel
// sees the same writes in the same order as a serial drawing would make, so
// the fields come out the same byte for byte for any number of threads.
//
// Fills of host art (the inside of filled paths) read the host: they are
// drawn between the parallel stretches, on the calling thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/fill_primitives.h"
#include "engine/render_fields.h"
#include "geometry/matrix.h"
#include "sdk/host_types.h"

enum class PrimitiveKind : uint8_t {
    triangle,
    dashPiece,
    strokeQuad,
    boundaryQuad,
    roundJoin,
    wedge,
    roundCorner,
    dot,
    artInside,  // every pixel inside host art: no line value, the path's tag
};

struct Primitive {
    struct Triangle {
        Vec2 P1, P2, P3;
        double va, vb, vc;
    };
    struct DashPiece {
        Vec2 P0, P1, u;
        double L, strokeWidth;
        int32_t white;
    };
    struct Quad {
        StrokeQuad quad;
        double w;  // boundary quads
        int32_t flat, white, capZone, boundaryMode;
    };
    struct Sector {  // joins and wedges around O from A to B; corners with normals A, B
        Vec2 O, A, B;
        double r, value0, value1;
        int32_t flat, white, direction;
    };
    struct Dot {
        Vec2 c;
        double r, R;
        int32_t white;
    };
    struct ArtInside {
        HostArt art;
        Matrix matrix;
        int32_t rule;
        int16_t type;
    };
    union Args {
        Triangle triangle;
        DashPiece dashPiece;
        Quad quad;
        Sector sector;
        Dot dot;
        ArtInside artInside;
    };

    PrimitiveKind kind;
    int32_t state = 0;                 // index of its drawing state in the list
    int32_t top = 0, bottom = 0;       // the rows it can write: top .. bottom - 1
    Args args;
};

// Draws one primitive into the fields, with the fields' state. Art insides
// call the host: never from a parallel region.
void DrawPrimitive(RenderFields& f, const Primitive& p);

class PrimitiveList {
public:
    void Clear();
    // Appends the primitive with the engine's drawing state, when it can write
    // anything inside the engine's clip rectangle.
    void Add(const HalftoneEngine& engine, Primitive p);
    size_t Count() const { return m_items.size(); }

    // Draws every primitive into the fields, within their clip, in bands of
    // rows replayed in parallel by at most `threads` threads (0: as many as the
    // caller's OpenMP setting allows). Whole rows clearFirst..clearLast - 1 of
    // the six fields start without a line first, each band clearing its own.
    void Replay(const RenderFields& fields, int32_t clearFirst = 0, int32_t clearLast = 0, int threads = 0);

private:
    std::vector<Primitive> m_items;
    std::vector<DrawState> m_states;
    // Per run of the list and band (run-major), the indices of the run's
    // primitives that reach the band's rows, in order.
    std::vector<std::vector<uint32_t>> m_bands;
    // Per run, the indices of its fills of host art.
    std::vector<std::vector<size_t>> m_runStretchEnds;
};

// Every pixel inside the filled art loses its line value and takes the path's
// tag (recorded like the primitives; drawn at once when nothing records).
void FillArtInside(HalftoneEngine& engine, HostArt art, int16_t type, int32_t rule);
