// The blur's kernels in 16-float vectors. Compiled for AVX-512 F, VL, DQ and
// BW; only static functions, templates of internal linkage and intrinsics live
// here, as in the AVX2 kernels' file.
//
// The row pass takes its two bands of 8 rows in one scratch line of 16-float
// vectors, band 0's rows in the low half and band 1's in the high half, in
// the place of the two lines of 8-float vectors the AVX2 kernels use; the
// states its strips hand on keep each band's own layout.
#include "engine/box_blur_lines_avx512.h"

#include <cassert>

#include "engine/box_blur_cascade.h"
#include "engine/box_blur_column_phases.h"

namespace {

using Pair = Vectors<16>;
using PairPlace = Pair::Place;

// The 8 x 8 transposes of the AVX2 kernels, on both bands at once: with a[i]
// holding rows i, i + 4, i + 8 and i + 12 of four columns (one per 128-bit
// quarter), and a[i + 4] the same rows' next four columns, r[j] becomes the
// block's column j, rows 0 .. 15 in order; read the other way, quarter-row
// quadruples that the caller stores as four quarters.
[[gnu::always_inline]] inline void TransposeQuarters(const __m512 a[8], __m512 r[8]) {
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
        const __m512* in = a + 4 * h;
        const __m512 t0 = _mm512_unpacklo_ps(in[0], in[1]), t1 = _mm512_unpackhi_ps(in[0], in[1]);
        const __m512 t2 = _mm512_unpacklo_ps(in[2], in[3]), t3 = _mm512_unpackhi_ps(in[2], in[3]);
        __m512* out = r + 4 * h;
        out[0] = _mm512_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
        out[1] = _mm512_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        out[2] = _mm512_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
        out[3] = _mm512_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    }
}

// Columns x0 .. x1 - 1 (multiples of 8) of two bands of 8 rows `step` floats
// apart, from `rows` on, transposed into line[x0 .. x1 - 1]: one vector per
// column, lane i from row i.
void LoadPairColumns(const float* rows, ptrdiff_t step, int64_t x0, int64_t x1, PairPlace* line) {
    for (int64_t x = x0; x < x1; x += 8) {
        __m512 a[8];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h) {
                const float* at = rows + i * step + x + 4 * h;
                __m512 v = _mm512_castps128_ps512(_mm_loadu_ps(at));
                v = _mm512_insertf32x4(v, _mm_loadu_ps(at + 4 * step), 1);
                v = _mm512_insertf32x4(v, _mm_loadu_ps(at + 8 * step), 2);
                a[i + 4 * h] = _mm512_insertf32x4(v, _mm_loadu_ps(at + 12 * step), 3);
            }
        __m512 r[8];
        TransposeQuarters(a, r);
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j) line[x + j] = r[j];
    }
}

// line[x0 .. x1 - 1] transposed back into columns x0 .. x1 - 1 of the two bands.
void StorePairColumns(const PairPlace* line, int64_t x0, int64_t x1, float* rows, ptrdiff_t step) {
    for (int64_t x = x0; x < x1; x += 8) {
        __m512 a[8], out[8];
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j) a[j] = line[x + j];
        TransposeQuarters(a, out);
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h) {
                float* at = rows + i * step + x + 4 * h;
                const __m512 v = out[i + 4 * h];
                _mm_storeu_ps(at, _mm512_castps512_ps128(v));
                _mm_storeu_ps(at + 4 * step, _mm512_extractf32x4_ps(v, 1));
                _mm_storeu_ps(at + 8 * step, _mm512_extractf32x4_ps(v, 2));
                _mm_storeu_ps(at + 12 * step, _mm512_extractf32x4_ps(v, 3));
            }
    }
}

// A vector of both bands from the 8 floats of each band's state at `at`,
// `bandFloats` apart, and back.
__m512 JoinBands(const float* at, int64_t bandFloats) {
    return _mm512_insertf32x8(_mm512_castps256_ps512(_mm256_loadu_ps(at)), _mm256_loadu_ps(at + bandFloats), 1);
}
void SplitBands(__m512 v, float* at, int64_t bandFloats) {
    _mm256_storeu_ps(at, _mm512_castps512_ps256(v));
    _mm256_storeu_ps(at + bandFloats, _mm512_extractf32x8_ps(v, 1));
}

}  // namespace

int64_t StepColumnPhasesAvx512(const ColumnSweep& sweep, float* plane, ptrdiff_t step, float scale, __m256* sums,
                               __m256* ring, int32_t readyRows) {
    return StepColumnPhases<16>(sweep, plane, step, scale, sums, ring, readyRows);
}

void BlurRowPairAvx512(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                       float* lines) {
    assert(width % 8 == 0 && radius >= 1);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    PairPlace* const line = reinterpret_cast<PairPlace*>(lines);
    ZeroVectors<16>(line, 0, head);
    LoadPairColumns(src, stride, 0, width, line + head);
    ZeroVectors<16>(line, head + width, size);
    BlurLines<1, 16>(&line, width, radius, scale);
    StorePairColumns(line, 0, width, dst, stride);
}

void LoadRowStripPairAvx512(const float* src, int32_t stride, int32_t width, int32_t radius, const RowStrip& strip,
                            float* lines) {
    assert(width % 8 == 0 && radius >= 1 && strip.inBegin % 8 == 0 && strip.inEnd % 8 == 0);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    PairPlace* const line = reinterpret_cast<PairPlace*>(lines);
    if (strip.inBegin == 0) ZeroVectors<16>(line, 0, head);
    LoadPairColumns(src, stride, strip.inBegin, strip.inEnd, line + head);
    if (strip.inEnd == width) ZeroVectors<16>(line, head + width, size);
}

void StepRowStripPairAvx512(int32_t width, int32_t radius, float scale, const RowStrip& strip, const float* stateIn,
                            float* stateOut, float* lines) {
    assert((stateIn == nullptr) == (strip.stepBegin == 0) && (stateOut == nullptr) == (strip.inEnd == width));
    const int64_t stateFloats = RowStripStateFloats(radius);
    PairPlace* const line = reinterpret_cast<PairPlace*>(lines);
    Cascade<16> c = StartCascade<16>(line, width, radius, scale);
    if (stateIn) {
        // As StepRowStrip takes each band's state.
        for (int q = 0; q < 4; ++q) c.sum[q] = JoinBands(stateIn + 8 * q, stateFloats);
        for (int64_t k = strip.outBegin; k < strip.stepBegin; ++k)
            line[k] = JoinBands(stateIn + 8 * (4 + k - strip.outBegin), stateFloats);
    }
    RunCascades<1, 16>(&c, width, strip.stepBegin, strip.stepEnd);
    if (!stateOut) return;
    for (int q = 0; q < 4; ++q) SplitBands(c.sum[q], stateOut + 8 * q, stateFloats);
    for (int64_t k = strip.outEnd; k < strip.stepEnd; ++k)
        SplitBands(line[k], stateOut + 8 * (4 + k - strip.outEnd), stateFloats);
}

void StoreRowStripPairAvx512(const float* lines, const RowStrip& strip, float* dst, int32_t stride) {
    StorePairColumns(reinterpret_cast<const PairPlace*>(lines), strip.outBegin, strip.outEnd, dst, stride);
}
