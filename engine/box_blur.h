// BoxBlur4: a separable blur made of four box filters of width R per axis, whose
// combined kernel is symmetric, spans offsets -(2R - 2) .. 2R - 2 and sums to 1
// (for R = 2: 1 4 6 4 1 over 16; R = 1 is the identity). Values outside the
// rectangle count as zero, so the blur loses weight near its edges.
//
// It runs in one parallel region with the thread count the next region gets:
// along rows in bands of 8 rows, then, after a barrier, along columns in groups
// of 8 columns taken up to four at a time (one sweep down the rows for 32
// columns); bands and sweeps are dealt to the threads in turn. Every band and group is
// blurred by one thread alone and in the same way, so the result does not depend
// on the thread count. The work uses AVX2: call it only after the processor check
// has answered yes.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// 1 / R^4 as a float, R^4 formed in double: a 32-bit R^4 would overflow from
// R = 216 on.
float BoxBlurScale(int32_t radius);

// Blurs the width x height rectangle starting at `src` into the one starting at
// `dst` (the same plane, or another with the same stride). Width and height are
// multiples of 8; rows are `stride` floats apart. A radius below 1 blurs as 1.
// Answers 0, or 'MEMO' with `dst` untouched when the threads' scratch space cannot
// be had; it is taken before the region starts and released before the call
// returns, through the engine's plane allocator (one block per thread).
HostErr BoxBlur4(const float* src, float* dst, int32_t stride, int32_t width, int32_t height, int32_t radius);

// The scratch bytes BoxBlur4 takes for a rectangle, a radius and a thread count.
uint64_t BoxBlurScratchBytes(int32_t width, int32_t height, int32_t radius, int32_t threads);
