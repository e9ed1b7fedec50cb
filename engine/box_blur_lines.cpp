// Running box sums over a scratch line of 8-float vectors, and the 8 x 8
// transposes that turn a band of rows into such a line and back. Compiled for
// AVX2 and FMA; where the processor has AVX-512, the passes hand pairs of bands
// and of column groups to their 16-float kernels (box_blur_lines_avx512.h).
//
// Only static functions, templates of internal linkage and intrinsics live
// here: an inline function shared with other files, compiled here, could be the
// copy the linker keeps for everyone and run AVX2 instructions before the
// processor check.
#include "engine/box_blur_lines.h"

#include <immintrin.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "engine/box_blur_cascade.h"
#include "engine/box_blur_column_phases.h"
#include "engine/box_blur_lines_avx512.h"
#include "shell/cpu_features.h"

namespace {

// The 8 x 8 transpose without moves across 128-bit halves: with a[i] holding
// rows i and i + 4 of four columns (row i in the low half), and a[i + 4] the same
// rows' next four columns, r[j] becomes: the row-major block's column j in the
// direction of loading (into a scratch line), or, read the other way, half-row
// pairs that the caller stores as two halves. The halves go through the load and
// store units instead of the lane-crossing shuffles. Inline, so that its
// vectors stay in registers rather than go through the stack both ways.
[[gnu::always_inline]] inline void TransposeHalves(const __m256 a[8], __m256 r[8]) {
#pragma GCC unroll 2
    for (int h = 0; h < 2; ++h) {
        const __m256* in = a + 4 * h;
        const __m256 t0 = _mm256_unpacklo_ps(in[0], in[1]), t1 = _mm256_unpackhi_ps(in[0], in[1]);
        const __m256 t2 = _mm256_unpacklo_ps(in[2], in[3]), t3 = _mm256_unpackhi_ps(in[2], in[3]);
        __m256* out = r + 4 * h;
        out[0] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
        out[1] = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
        out[2] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
        out[3] = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    }
}

// BlurLines on `count` (1 or 2) lines.
void BlurSomeLines(__m256* const* lines, int32_t count, int64_t length, int32_t radius, float scale) {
    if (count == 1) {
        BlurLines<1, 8>(lines, length, radius, scale);
    } else {
        assert(count == 2);
        BlurLines<2, 8>(lines, length, radius, scale);
    }
}

// Columns x0 .. x1 - 1 (multiples of 8) of a band of 8 rows `step` floats apart,
// transposed into line[x0 .. x1 - 1]: one vector per column, lane i from row i.
void LoadBandColumns(const float* band, ptrdiff_t step, int64_t x0, int64_t x1, __m256* line) {
    for (int64_t x = x0; x < x1; x += 8) {
        // a[i]: rows i and i + 4, columns x .. x + 3; a[i + 4]: columns x + 4 .. x + 7.
        __m256 a[8];
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h)
                a[i + 4 * h] =
                    _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(band + i * step + x + 4 * h)),
                                         _mm_loadu_ps(band + (i + 4) * step + x + 4 * h), 1);
        TransposeHalves(a, line + x);
    }
}

// line[x0 .. x1 - 1] transposed back into columns x0 .. x1 - 1 of a band.
void StoreBandColumns(const __m256* line, int64_t x0, int64_t x1, float* band, ptrdiff_t step) {
    for (int64_t x = x0; x < x1; x += 8) {
        // The same transpose from columns: out[i] holds rows i and i + 4 of
        // columns x .. x + 3, out[i + 4] of columns x + 4 .. x + 7.
        __m256 out[8];
        TransposeHalves(line + x, out);
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h) {
                _mm_storeu_ps(band + i * step + x + 4 * h, _mm256_castps256_ps128(out[i + 4 * h]));
                _mm_storeu_ps(band + (i + 4) * step + x + 4 * h, _mm256_extractf128_ps(out[i + 4 * h], 1));
            }
    }
}

}  // namespace

void BlurRowBands(const float* src, float* dst, int32_t stride, int32_t width, int32_t bands, int32_t radius,
                  float scale, float* lines) {
    assert(width % 8 == 0 && radius >= 1 && bands >= 1 && bands <= kRowBandsAtOnce);
    if (bands == 2 && HasAvx512()) return BlurRowPairAvx512(src, dst, stride, width, radius, scale, lines);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    const ptrdiff_t step = stride;
    __m256* v[kRowBandsAtOnce] = {};
    for (int32_t b = 0; b < bands; ++b) {
        v[b] = reinterpret_cast<__m256*>(lines) + b * size;
        ZeroVectors<8>(v[b], 0, head);
        LoadBandColumns(src + 8 * b * step, step, 0, width, v[b] + head);
        ZeroVectors<8>(v[b], head + width, size);
    }
    BlurSomeLines(v, bands, width, radius, scale);
    for (int32_t b = 0; b < bands; ++b) StoreBandColumns(v[b], 0, width, dst + 8 * b * step, step);
}

void BlurRowBandsTwoLines(const float* src, float* dst, int32_t stride, int32_t width, int32_t radius, float scale,
                          float* lines) {
    if (HasAvx512()) return BlurRowTwoPairsAvx512(src, dst, stride, width, radius, scale, lines);
    const ptrdiff_t pair = ptrdiff_t{8} * kRowBandsAtOnce * stride;
    for (int32_t half = 0; half < 2; ++half)
        BlurRowBands(src + half * pair, dst + half * pair, stride, width, kRowBandsAtOnce, radius, scale, lines);
}

void LoadRowStrip(const float* src, int32_t stride, int32_t width, int32_t radius, const RowStrip& strip,
                  int32_t bands, float* lines) {
    assert(width % 8 == 0 && radius >= 1 && strip.inBegin % 8 == 0 && strip.inEnd % 8 == 0);
    assert(bands >= 1 && bands <= kRowBandsAtOnce);
    if (bands == 2 && HasAvx512()) return LoadRowStripPairAvx512(src, stride, width, radius, strip, lines);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    for (int32_t b = 0; b < bands; ++b) {
        __m256* const v = reinterpret_cast<__m256*>(lines) + b * size;
        if (strip.inBegin == 0) ZeroVectors<8>(v, 0, head);
        LoadBandColumns(src + ptrdiff_t{8} * b * stride, stride, strip.inBegin, strip.inEnd, v + head);
        if (strip.inEnd == width) ZeroVectors<8>(v, head + width, size);
    }
}

void StepRowStrip(int32_t width, int32_t radius, float scale, const RowStrip& strip, int32_t bands,
                  const float* stateIn, float* stateOut, float* lines) {
    assert((stateIn == nullptr) == (strip.stepBegin == 0) && (stateOut == nullptr) == (strip.inEnd == width));
    assert(bands >= 1 && bands <= kRowBandsAtOnce);
    if (bands == 2 && HasAvx512()) return StepRowStripPairAvx512(width, radius, scale, strip, stateIn, stateOut, lines);
    const int64_t size = BoxBlurLineVectors(width, radius), stateFloats = RowStripStateFloats(radius);
    Cascade<8> c[kRowBandsAtOnce];
    for (int32_t b = 0; b < bands; ++b) {
        __m256* const v = reinterpret_cast<__m256*>(lines) + b * size;
        c[b] = StartCascade<8>(v, width, radius, scale);
        if (!stateIn) continue;
        // The sums, then positions outBegin .. stepBegin - 1 as the strip before
        // left them: all that the steps from stepBegin on read below stepBegin.
        const float* const state = stateIn + b * stateFloats;
        for (int q = 0; q < 4; ++q) c[b].sum[q] = _mm256_loadu_ps(state + 8 * q);
        for (int64_t k = strip.outBegin; k < strip.stepBegin; ++k)
            v[k] = _mm256_loadu_ps(state + 8 * (4 + k - strip.outBegin));
    }
    if (bands == 1)
        RunCascades<1, 8>(c, width, strip.stepBegin, strip.stepEnd);
    else
        RunCascades<2, 8>(c, width, strip.stepBegin, strip.stepEnd);
    if (!stateOut) return;
    for (int32_t b = 0; b < bands; ++b) {
        float* const state = stateOut + b * stateFloats;
        for (int q = 0; q < 4; ++q) _mm256_storeu_ps(state + 8 * q, c[b].sum[q]);
        for (int64_t k = strip.outEnd; k < strip.stepEnd; ++k)
            _mm256_storeu_ps(state + 8 * (4 + k - strip.outEnd), c[b].line[k]);
    }
}

void StoreRowStrip(const float* lines, int32_t width, int32_t radius, const RowStrip& strip, int32_t bands,
                   float* dst, int32_t stride) {
    if (bands == 2 && HasAvx512()) return StoreRowStripPairAvx512(lines, strip, dst, stride);
    const int64_t size = BoxBlurLineVectors(width, radius);
    for (int32_t b = 0; b < bands; ++b)
        StoreBandColumns(reinterpret_cast<const __m256*>(lines) + b * size, strip.outBegin, strip.outEnd,
                         dst + ptrdiff_t{8} * b * stride, stride);
}

void StartColumnGroups(ColumnSweep& sweep, int32_t height, int32_t groups, int32_t radius, float* scratch) {
    assert(radius >= 1 && groups >= 1 && groups <= kColumnGroupsPerSweep && height % 8 == 0);
    const int64_t r = radius, slots = ColumnRingSlots(height, r);
    // sums[q * groups + g]: sum q of group g; then each group's `slots`
    // vectors. Those of groups 2p and 2p + 1 are used together from ring + 2p *
    // slots: as the pair's delay lines where the columns take their steps in
    // phases (ColumnDelays), else as a ring of positions, slot s of the first
    // group followed by slot s of the second; a lone last group has its own.
    __m256* const sums = reinterpret_cast<__m256*>(scratch);
    for (int64_t i = 0; i < 4 * groups; ++i) sums[i] = _mm256_setzero_ps();
    sweep.height = height;
    sweep.groups = groups;
    sweep.radius = radius;
    sweep.t = 0;
    // at[j]: the ring slot of position t - jR, kept up to date as t advances.
    for (int j = 0; j < 5; ++j) sweep.at[j] = ((-j * r) % slots + slots) % slots;
}

int32_t AdvanceColumnGroups(ColumnSweep& sweep, float* plane, int32_t stride, float scale, float* scratch,
                            int32_t readyRows) {
    const int32_t groups = sweep.groups;
    const int64_t r = sweep.radius, length = sweep.height;
    assert(readyRows >= 0 && readyRows <= length);
    const int64_t slots = ColumnRingSlots(length, r), head = 2 * r + 2;
    const int64_t count[4] = {length + 2 * r + 2, length + 2 * r, length + r, length};
    const int64_t end = length + 4 * r;
    const ptrdiff_t step = stride;
    __m256* const sums = reinterpret_cast<__m256*>(scratch);
    __m256* const ring = sums + 4 * groups;
    const __m256 zero = _mm256_setzero_ps(), scaleV = _mm256_set1_ps(scale);
    int64_t* const at = sweep.at;
    auto advance = [&] {
        for (int j = 0; j < 5; ++j)
            if (++at[j] == slots) at[j] = 0;
    };
    // Columns at least 2R - 2 long take their steps in phases, a block at a
    // time (StepColumnPhases), with AVX-512 a pair of groups in one vector;
    // shorter ones, whose phases overlap, take the general step below
    // throughout.
    const bool phased = length >= 2 * r - 2;
    int64_t t = sweep.t;
    if (phased)
        t = HasAvx512() ? StepColumnPhasesAvx512(sweep, plane, step, scale, sums, ring, readyRows)
                        : StepColumnPhases<8>(sweep, plane, step, scale, sums, ring, readyRows);
    for (; !phased && t < end; ++t) {
        // Position t enters the ring: a pixel of the groups' columns, or a zero
        // of the line's head and tail. Then each group's four steps at time t,
        // as on a whole line (see CascadeStep), and position t - 4R, once final,
        // back to the plane.
        const int64_t y = t - head, out = t - 4 * r;
        if (y >= readyRows && y < length) break;
        const float* inRow = y >= 0 && y < length ? plane + y * step : nullptr;
        float* outRow = out >= 0 ? plane + out * step : nullptr;
        if (inRow && y + kPrefetchRows < length)
            for (int32_t g = 0; g < groups; g += 2)
                _mm_prefetch(reinterpret_cast<const char*>(inRow + kPrefetchRows * step + 8 * g), _MM_HINT_T0);
        for (int32_t g = 0; g < groups; ++g) {
            const int32_t first = g & ~1;
            const int64_t weave = first + 1 < groups ? 2 : 1;
            __m256* const own = ring + first * slots + (g & 1);
            auto slot = [&](int j) -> __m256& { return own[weave * at[j]]; };
            slot(0) = inRow ? _mm256_loadu_ps(inRow + 8 * g) : zero;
            for (int q = 0; q < 4; ++q) {
                const int64_t k = t - (q + 1) * r;
                if (k < -r || k >= count[q]) continue;
                __m256& sum = sums[q * groups + g];
                if (k < 0) {
                    sum = _mm256_add_ps(sum, slot(q));
                    continue;
                }
                __m256& leaving = slot(q + 1);
                sum = _mm256_add_ps(_mm256_sub_ps(sum, leaving), slot(q));
                leaving = q == 3 ? _mm256_mul_ps(sum, scaleV) : sum;
            }
            if (outRow) _mm256_storeu_ps(outRow + 8 * g, slot(4));
        }
        advance();
    }
    sweep.t = t;
    return static_cast<int32_t>(std::clamp<int64_t>(t - 4 * r, 0, length));
}

void BlurColumnGroups(float* plane, int32_t stride, int32_t height, int32_t groups, int32_t radius, float scale,
                      float* scratch) {
    ColumnSweep sweep;
    StartColumnGroups(sweep, height, groups, radius, scratch);
    AdvanceColumnGroups(sweep, plane, stride, scale, scratch, height);
    assert(sweep.t == height + 4 * int64_t{radius});
}
