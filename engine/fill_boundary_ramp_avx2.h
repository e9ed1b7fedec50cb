// The row kernel of constant-width stroke quads under the "Normal" drawing
// mode, four pixels at a time with AVX2: the same arithmetic as the scalar
// per-pixel code, in the same precision and order (no fused multiply-adds), so
// the fields come out the same byte for byte. Call it only when HasAvx2().
#pragma once

#include <cstdint>

// One row of a quad: its fields' first elements, the quad's terms and the
// path's tag.
struct BoundaryRampRow {
    float* value;
    uint16_t* tag;
    int16_t* flow;
    double across;  // d.x (y - P.y) of the row
    double dy;      // d.y
    double px;      // P.x
    double w, K, G, H, innerSlope, outerSlope;
    int32_t outerRamp;  // the ramp beyond w is drawn
    int16_t fI, minusFI, fO, minusFO;
    uint16_t pathTag;
    float direction;  // +1 dark, -1 white
};

// Draws columns x0, x0 + 1, ... in groups of four while a whole group lies
// within x1 (included); answers the first column it did not draw.
int32_t FillBoundaryRampRowAvx2(const BoundaryRampRow& row, int32_t x0, int32_t x1);
