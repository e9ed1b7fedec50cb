// The kernels of constant-width stroke quads under the "Normal" drawing mode,
// four pixels (or four polygon edges) at a time with AVX2: the same arithmetic
// as the scalar code, in the same precision and order (no fused multiply-adds),
// so the fields come out the same byte for byte. Call them only when HasAvx2().
#pragma once

#include <cstdint>

// A quad's terms, set up once for all its rows, and the path's tag.
struct BoundaryRamp {
    double dx, dy;  // d
    double px, py;  // P
    double w, K, G, H, innerSlope, outerSlope;
    int32_t outerRamp;  // the ramp beyond w is drawn
    int16_t fI, minusFI, fO, minusFO;
    uint16_t pathTag;
    float direction;  // +1 dark, -1 white
};

// One row of the fields: its first elements, its row number, and the last
// column a group of pixels may read and write back: the last of the row in
// memory, or of the columns the calling thread draws when others draw beside it.
struct BoundaryRampRow {
    float* value;
    uint16_t* tag;
    int16_t* flow;
    int32_t y;
    int32_t lastColumn;
};

// Draws columns x0, x0 + 1, ... x1 (included) in groups of four; a last group
// that reaches beyond x1 is drawn with the columns beyond masked off, when it
// stays within the row in memory. Answers the first column it did not draw
// (x1 + 1 when it drew them all).
int32_t FillBoundaryRampRowAvx2(const BoundaryRamp& ramp, const BoundaryRampRow& row, int32_t x0, int32_t x1);

// The fields and the pixel box a whole quad is drawn into, with the quad's
// four polygon edges as the span clip takes them (a + b y over c).
struct BoundaryRampQuad {
    float* value;
    uint16_t* tag;
    int16_t* flow;
    int32_t stride;
    int32_t left, right;  // columns left .. right - 1
    int32_t top, bottom;  // rows top .. bottom - 1
    double a[4], b[4], c[4];
    int32_t lastColumn;  // as in BoundaryRampRow
};

// A row the quad kernel left to the caller: columns x0 .. x1 of row y.
struct BoundaryRampRest {
    int32_t y, x0, x1;
};

// Draws the quad's rows from `fromRow` on: each row's span between the four
// edges (the span clip's arithmetic, four edges at once), then its pixels four
// at a time. Stops at the first row whose last columns it cannot reach within
// the row in memory and answers them in `rest`; false when it drew every row.
bool FillBoundaryRampQuadAvx2(const BoundaryRamp& ramp, const BoundaryRampQuad& quad, int32_t fromRow,
                              BoundaryRampRest& rest);

// The same in 512-bit vectors (engine/fill_boundary_ramp_avx512.cpp), eight
// pixels at a time; its masked loads and stores touch only the pixels of the
// spans, so it draws every row itself (`lastColumn` is not needed). Call it
// only when HasAvx512().
void FillBoundaryRampQuadAvx512(const BoundaryRamp& ramp, const BoundaryRampQuad& quad);
