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

// The 4 x 4 transposes within each 128-bit quarter of four vectors: quarter
// q of out[j] takes element j of quarter q of in[0] .. in[3], in that order.
// Inline, so that the vectors stay in registers.
[[gnu::always_inline]] inline void TransposeInQuarters(const __m512 in[4], __m512 out[4]) {
    const __m512 t0 = _mm512_unpacklo_ps(in[0], in[1]), t1 = _mm512_unpackhi_ps(in[0], in[1]);
    const __m512 t2 = _mm512_unpacklo_ps(in[2], in[3]), t3 = _mm512_unpackhi_ps(in[2], in[3]);
    out[0] = _mm512_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    out[1] = _mm512_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    out[2] = _mm512_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    out[3] = _mm512_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// Columns x0 .. x1 - 1 (multiples of 8) of two bands of 8 rows `step` floats
// apart, from `rows` on, transposed into line[x0 .. x1 - 1]: one vector per
// column, lane i from row i. Each row's 8 floats are loaded whole: a[i] holds
// rows i and i + 4 (i < 4), a[4 + i] rows 8 + i and 12 + i, so that after the
// transposes within quarters b[j] holds columns j (quarters 0, 2) and j + 4
// (quarters 1, 3) of rows 0 .. 7, c[j] of rows 8 .. 15, and one step across
// quarters gathers each column's 16 rows in order.
void LoadPairColumns(const float* rows, ptrdiff_t step, int64_t x0, int64_t x1, PairPlace* line) {
    for (int64_t x = x0; x < x1; x += 8) {
        __m512 a[8];
#pragma GCC unroll 2
        for (int band = 0; band < 2; ++band)
#pragma GCC unroll 4
            for (int i = 0; i < 4; ++i) {
                const float* at = rows + (8 * band + i) * step + x;
                a[4 * band + i] = _mm512_insertf32x8(_mm512_castps256_ps512(_mm256_loadu_ps(at)),
                                                     _mm256_loadu_ps(at + 4 * step), 1);
            }
        __m512 b[4], c[4];
        TransposeInQuarters(a, b);
        TransposeInQuarters(a + 4, c);
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            line[x + j] = _mm512_shuffle_f32x4(b[j], c[j], _MM_SHUFFLE(2, 0, 2, 0));
            line[x + j + 4] = _mm512_shuffle_f32x4(b[j], c[j], _MM_SHUFFLE(3, 1, 3, 1));
        }
    }
}

// line[x0 .. x1 - 1] transposed back into columns x0 .. x1 - 1 of the two
// bands, the same steps the other way: b[j] gathers columns j and j + 4 of
// rows 0 .. 7 (quarters: column j rows 0 .. 3, column j + 4 rows 0 .. 3, then
// rows 4 .. 7), c[j] of rows 8 .. 15; after the transposes within quarters,
// vector i holds row i's 8 floats and row i + 4's, each stored whole.
void StorePairColumns(const PairPlace* line, int64_t x0, int64_t x1, float* rows, ptrdiff_t step) {
    const __m512i low = _mm512_setr_epi32(0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23);
    const __m512i high = _mm512_setr_epi32(8, 9, 10, 11, 24, 25, 26, 27, 12, 13, 14, 15, 28, 29, 30, 31);
    for (int64_t x = x0; x < x1; x += 8) {
        __m512 b[4], c[4];
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            const __m512 column = line[x + j], next = line[x + j + 4];
            b[j] = _mm512_permutex2var_ps(column, low, next);
            c[j] = _mm512_permutex2var_ps(column, high, next);
        }
        __m512 out[8];
        TransposeInQuarters(b, out);
        TransposeInQuarters(c, out + 4);
#pragma GCC unroll 2
        for (int band = 0; band < 2; ++band)
#pragma GCC unroll 4
            for (int i = 0; i < 4; ++i) {
                float* at = rows + (8 * band + i) * step + x;
                const __m512 v = out[4 * band + i];
                _mm256_storeu_ps(at, _mm512_castps512_ps256(v));
                _mm256_storeu_ps(at + 4 * step, _mm512_extractf32x8_ps(v, 1));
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

namespace {

// `N` pairs of bands, 16 rows apart from `src` on, in N lines of 16-float
// vectors (each of BoxBlurLineVectors(width, radius) vectors, which take the
// place of two lines of 8 floats), their running sums side by side.
template <int N>
void BlurRowPairs(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                  float* lines) {
    assert(width % 8 == 0 && radius >= 1);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    const ptrdiff_t pair = ptrdiff_t{16} * stride;
    PairPlace* line[N];
    for (int n = 0; n < N; ++n) {
        line[n] = reinterpret_cast<PairPlace*>(lines) + n * size;
        ZeroVectors<16>(line[n], 0, head);
        LoadPairColumns(src + n * pair, stride, 0, width, line[n] + head);
        ZeroVectors<16>(line[n], head + width, size);
    }
    BlurLines<N, 16>(line, width, radius, scale);
    for (int n = 0; n < N; ++n) StorePairColumns(line[n], 0, width, dst + n * pair, stride);
}

}  // namespace

void BlurRowPairAvx512(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                       float* lines) {
    BlurRowPairs<1>(src, dst, stride, width, radius, scale, lines);
}

void BlurRowTwoPairsAvx512(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                           float* lines) {
    BlurRowPairs<2>(src, dst, stride, width, radius, scale, lines);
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
