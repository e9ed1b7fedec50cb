// The solver's per-pixel kernels in 16-float vectors, for processors with
// AVX-512: each pixel's value is formed with the same operations in the same
// order as by the AVX2 kernels (engine/tone_solver_kernels.h), so the results
// are the same byte for byte.
//
// Compiled for AVX-512 F, VL, DQ and BW; call only when HasAvx512() answers 1.
#pragma once

#include "engine/tone_solver_planes.h"
#include "geometry/rect.h"

// GradientBlock over a block whose left edge is a multiple of 8 and whose
// width is a multiple of 16.
void GradientBlockAvx512(const TonePlanes& p, const IntRect& block, float stepFactor, bool compensate);
