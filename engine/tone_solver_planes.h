// The planes the tone-compensation solver reads and writes, all `stride`
// elements per row and addressed from the grid's pixel (0, 0).
#pragma once

#include <cstdint>

struct TonePlanes {
    int32_t stride;
    const uint8_t* o;  // the original image on the grid
    int16_t* h;        // equal to o when the solver starts; the solved levels after it
    float* x;          // the gray level being solved for
    float* r;          // residual, blurred residual and gradient in turn
    float* Ap;         // the blurred gradient
    const float* s;    // the rendered line value, kNoLine where no line touched
    float* c;          // the compensation plane
};
