// The blur's kernels in 16-float vectors, for processors with AVX-512: each
// value is formed with the same operations in the same order as by the AVX2
// kernels (engine/box_blur_lines.h), so the results are the same byte for byte.
//
// Compiled for AVX-512 F, VL, DQ and BW; call only when HasAvx512() answers 1.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "engine/box_blur_lines.h"

// StepColumnPhases (engine/box_blur_column_phases.h) with each pair of groups
// in one vector.
int64_t StepColumnPhasesAvx512(const ColumnSweep& sweep, float* plane, ptrdiff_t step, float scale, __m256* sums,
                               __m256* ring, int32_t readyRows);

// BlurRowBands, LoadRowStrip, StepRowStrip and StoreRowStrip on two bands, in
// the same scratch and states.
void BlurRowPairAvx512(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                       float* lines);
// BlurRowBandsTwoLines: two pairs of bands, each in a line of 16-float
// vectors, their running sums side by side.
void BlurRowTwoPairsAvx512(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                           float* lines);
void LoadRowStripPairAvx512(const float* src, int32_t stride, int32_t width, int32_t radius, const RowStrip& strip,
                            float* lines);
void StepRowStripPairAvx512(int32_t width, int32_t radius, float scale, const RowStrip& strip, const float* stateIn,
                            float* stateOut, float* lines);
void StoreRowStripPairAvx512(const float* lines, const RowStrip& strip, float* dst, int32_t stride);
