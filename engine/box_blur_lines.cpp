// Running box sums over a scratch line of 8-float vectors, and the 8 x 8
// transposes that turn a band of rows into such a line and back. Compiled for
// AVX2 and FMA.
//
// Only static functions and intrinsics live here: an inline function shared with
// other files, compiled here, could be the copy the linker keeps for everyone and
// run AVX2 instructions before the processor check.
#include "engine/box_blur_lines.h"

#include <immintrin.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace {

// Rows ahead that the column pass asks the memory for: its rows are a stride
// apart, where the hardware's prefetchers do not follow.
constexpr int32_t kPrefetchRows = 12;

// The 8 x 8 transpose without moves across 128-bit halves: with a[i] holding
// rows i and i + 4 of four columns (row i in the low half), and a[i + 4] the same
// rows' next four columns, r[j] becomes: the row-major block's column j in the
// direction of loading (into a scratch line), or, read the other way, half-row
// pairs that the caller stores as two halves. The halves go through the load and
// store units instead of the lane-crossing shuffles.
void TransposeHalves(const __m256 a[8], __m256 r[8]) {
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

void ZeroVectors(__m256* line, int64_t begin, int64_t end) {
    const __m256 zero = _mm256_setzero_ps();
    for (int64_t i = begin; i < end; ++i) line[i] = zero;
}

// The four running box sums, pipelined in one sweep over the line. Sum q
// (0 .. 3) computes, in place, line[k] = sum of line[j] for j = k + 1 .. k + R over
// the previous sum's results, for k = 0 .. count[q] - 1; the fourth is multiplied
// by the scale. At time t, sum q works on k = t - (q + 1) R: it reads position
// k + R, which sum q - 1 wrote in the same step, and position k, which sum q - 1
// wrote R steps before and nothing has touched since. For k = -R .. -1 it only
// gathers its first R inputs. Each sum drops the leaving value before taking the
// entering one, which keeps R = 1 an exact shift.
struct Cascade {
    __m256* line;
    int64_t radius;
    int64_t count[4];
    __m256 sum[4];
    __m256 scale;
};

void CascadeStep(Cascade& c, int q, int64_t t) {
    const int64_t k = t - (q + 1) * c.radius;
    if (k < -c.radius || k >= c.count[q]) return;
    if (k < 0) {
        c.sum[q] = _mm256_add_ps(c.sum[q], c.line[k + c.radius]);
        return;
    }
    c.sum[q] = _mm256_add_ps(_mm256_sub_ps(c.sum[q], c.line[k]), c.line[k + c.radius]);
    c.line[k] = q == 3 ? _mm256_mul_ps(c.sum[q], c.scale) : c.sum[q];
}

// The four steps of every line for t = begin .. end - 1, where every sum is past
// its start and before its end, with the sums held in registers. Sum q's
// entering value, position k + R, is the one sum q - 1 has just stored there, so
// it is passed on in a register too; each value is computed exactly as in
// CascadeStep.
template <int N>
void SteadySteps(Cascade* c, int64_t begin, int64_t end) {
    const int64_t r = c[0].radius;
    const __m256 scale = c[0].scale;
    __m256* line[N];
    __m256 sum[N][4];
    for (int n = 0; n < N; ++n) {
        line[n] = c[n].line;
        for (int q = 0; q < 4; ++q) sum[n][q] = c[n].sum[q];
    }
    for (int64_t t = begin; t < end; ++t)
#pragma GCC unroll 4
        for (int n = 0; n < N; ++n) {
            __m256* const l = line[n];
            __m256 entering = l[t];
#pragma GCC unroll 3
            for (int q = 0; q < 3; ++q) {
                const int64_t k = t - (q + 1) * r;
                sum[n][q] = _mm256_add_ps(_mm256_sub_ps(sum[n][q], l[k]), entering);
                l[k] = sum[n][q];
                entering = sum[n][q];
            }
            const int64_t k = t - 4 * r;
            sum[n][3] = _mm256_add_ps(_mm256_sub_ps(sum[n][3], l[k]), entering);
            l[k] = _mm256_mul_ps(sum[n][3], scale);
        }
    for (int n = 0; n < N; ++n)
        for (int q = 0; q < 4; ++q) c[n].sum[q] = sum[n][q];
}

// The four box sums over `N` lines of `length` pixels each, placed at 2R + 2.
// Each sum moves the data one step left of centre, so after four the value for
// pixel i is found at position i. A sum need not go further than the next one
// reads; the first covers every position the line occupied, beyond which the
// trailing zeros are its (zero) result.
//
// The lines advance together, one step of each in turn: a sum's additions
// depend on each other from step to step, and the lines' independent chains
// keep the processor's adders busy meanwhile. Each line sees exactly the
// operations it would see alone.
template <int N>
void BlurLines(__m256* const* lines, int64_t length, int32_t radius, float scale) {
    const int64_t r = radius;
    Cascade c[N];
    for (int n = 0; n < N; ++n) {
        c[n] = Cascade{lines[n], r, {length + 2 * r + 2, length + 2 * r, length + r, length}, {}, _mm256_set1_ps(scale)};
        for (__m256& sum : c[n].sum) sum = _mm256_setzero_ps();
    }
    int64_t steadyEnd = c[0].count[0] + r;
    for (int q = 1; q < 4; ++q)
        if (c[0].count[q] + (q + 1) * r < steadyEnd) steadyEnd = c[0].count[q] + (q + 1) * r;
    const int64_t end = length + 4 * r;  // the fourth sum's last step
    int64_t t = 0;
    for (; t < end && (t < 4 * r || t >= steadyEnd); ++t)
        for (int n = 0; n < N; ++n)
            for (int q = 0; q < 4; ++q) CascadeStep(c[n], q, t);
    if (t < steadyEnd) {
        SteadySteps<N>(c, t, steadyEnd);
        t = steadyEnd;
    }
    for (; t < end; ++t)
        for (int n = 0; n < N; ++n)
            for (int q = 0; q < 4; ++q) CascadeStep(c[n], q, t);
}

// BlurLines on `count` (1 or 2) lines.
void BlurSomeLines(__m256* const* lines, int32_t count, int64_t length, int32_t radius, float scale) {
    if (count == 1) {
        BlurLines<1>(lines, length, radius, scale);
    } else {
        assert(count == 2);
        BlurLines<2>(lines, length, radius, scale);
    }
}

}  // namespace

void BlurRowBands(const float* src, float* dst, int32_t stride, int32_t width, int32_t bands, int32_t radius,
                  float scale, float* lines) {
    assert(width % 8 == 0 && radius >= 1 && bands >= 1 && bands <= kRowBandsAtOnce);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    const ptrdiff_t step = stride;
    __m256* v[kRowBandsAtOnce] = {};
    for (int32_t b = 0; b < bands; ++b) {
        v[b] = reinterpret_cast<__m256*>(lines) + b * size;
        const float* band = src + 8 * b * step;
        ZeroVectors(v[b], 0, head);
        for (int32_t x = 0; x < width; x += 8) {
            // a[i]: rows i and i + 4, columns x .. x + 3; a[i + 4]: columns x + 4 .. x + 7.
            __m256 a[8];
            for (int i = 0; i < 4; ++i)
                for (int h = 0; h < 2; ++h)
                    a[i + 4 * h] = _mm256_insertf128_ps(
                        _mm256_castps128_ps256(_mm_loadu_ps(band + i * step + x + 4 * h)),
                        _mm_loadu_ps(band + (i + 4) * step + x + 4 * h), 1);
            TransposeHalves(a, v[b] + head + x);
        }
        ZeroVectors(v[b], head + width, size);
    }
    BlurSomeLines(v, bands, width, radius, scale);
    for (int32_t b = 0; b < bands; ++b) {
        float* band = dst + 8 * b * step;
        for (int32_t x = 0; x < width; x += 8) {
            // The same transpose from columns: out[i] holds rows i and i + 4 of
            // columns x .. x + 3, out[i + 4] of columns x + 4 .. x + 7.
            __m256 out[8];
            TransposeHalves(v[b] + x, out);
            for (int i = 0; i < 4; ++i)
                for (int h = 0; h < 2; ++h) {
                    _mm_storeu_ps(band + i * step + x + 4 * h, _mm256_castps256_ps128(out[i + 4 * h]));
                    _mm_storeu_ps(band + (i + 4) * step + x + 4 * h, _mm256_extractf128_ps(out[i + 4 * h], 1));
                }
        }
    }
}

int64_t ColumnRingSlots(int64_t height, int64_t radius) { return std::min(4 * radius + 1, height + 4 * radius); }

void BlurColumnGroups(float* plane, int32_t stride, int32_t height, int32_t groups, int32_t radius, float scale,
                      float* scratch) {
    assert(radius >= 1 && groups >= 1 && groups <= kColumnGroupsPerSweep && height % 8 == 0);
    const int64_t r = radius, length = height;
    const int64_t slots = ColumnRingSlots(length, r), head = 2 * r + 2;
    const int64_t count[4] = {length + 2 * r + 2, length + 2 * r, length + r, length};
    // From 4R on every sum is past its start, and until the first sum's end (the
    // others end later) before its end.
    const int64_t steadyEnd = count[0] + r;
    const int64_t end = length + 4 * r;
    const ptrdiff_t step = stride;
    __m256* const sums = reinterpret_cast<__m256*>(scratch);
    __m256* const ring = sums + 4 * groups;
    for (int64_t i = 0; i < 4 * groups; ++i) sums[i] = _mm256_setzero_ps();
    const __m256 zero = _mm256_setzero_ps(), scaleV = _mm256_set1_ps(scale);
    // at[j]: the ring slot of position t - jR, kept up to date as t advances.
    int64_t at[5];
    for (int j = 0; j < 5; ++j) at[j] = ((-j * r) % slots + slots) % slots;
    for (int64_t t = 0; t < end; ++t) {
        // Position t enters the ring: a pixel of the groups' columns, or a zero
        // of the line's head and tail.
        __m256* in = ring + at[0] * groups;
        const int64_t y = t - head;
        if (y >= 0 && y < length) {
            const float* row = plane + y * step;
            if (y + kPrefetchRows < length)
                for (int32_t g = 0; g < groups; g += 2)
                    _mm_prefetch(reinterpret_cast<const char*>(row + kPrefetchRows * step + 8 * g), _MM_HINT_T0);
            for (int32_t g = 0; g < groups; ++g) in[g] = _mm256_loadu_ps(row + 8 * g);
        } else {
            for (int32_t g = 0; g < groups; ++g) in[g] = zero;
        }
        const int64_t out = t - 4 * r;
        if (t >= 4 * r && t < steadyEnd) {
            // Every sum past its start and before its end: each group's four steps
            // in turn, sum q's entering value the one sum q - 1 has just stored
            // (see SteadySteps), and position t - 4R straight back to the plane.
            __m256* const leaving[4] = {ring + at[1] * groups, ring + at[2] * groups, ring + at[3] * groups,
                                        ring + at[4] * groups};
            float* row = plane + out * step;
            for (int32_t g = 0; g < groups; ++g) {
                __m256 entering = in[g];
#pragma GCC unroll 3
                for (int q = 0; q < 3; ++q) {
                    const __m256 next = _mm256_add_ps(_mm256_sub_ps(sums[q * groups + g], leaving[q][g]), entering);
                    sums[q * groups + g] = next;
                    leaving[q][g] = next;
                    entering = next;
                }
                const __m256 last = _mm256_add_ps(_mm256_sub_ps(sums[3 * groups + g], leaving[3][g]), entering);
                sums[3 * groups + g] = last;
                const __m256 result = _mm256_mul_ps(last, scaleV);
                leaving[3][g] = result;
                _mm256_storeu_ps(row + 8 * g, result);
            }
            for (int64_t& slot : at)
                if (++slot == slots) slot = 0;
            continue;
        }
        // The four sums' steps at time t, as on a whole line (see CascadeStep).
        for (int q = 0; q < 4; ++q) {
            const int64_t k = t - (q + 1) * r;
            if (k < -r || k >= count[q]) continue;
            __m256* sum = sums + q * groups;
            const __m256* ahead = ring + at[q] * groups;
            if (k < 0) {
                for (int32_t g = 0; g < groups; ++g) sum[g] = _mm256_add_ps(sum[g], ahead[g]);
                continue;
            }
            __m256* leaving = ring + at[q + 1] * groups;
            for (int32_t g = 0; g < groups; ++g) {
                sum[g] = _mm256_add_ps(_mm256_sub_ps(sum[g], leaving[g]), ahead[g]);
                leaving[g] = q == 3 ? _mm256_mul_ps(sum[g], scaleV) : sum[g];
            }
        }
        // Position t - 4R is final: its row goes back to the plane.
        if (out >= 0) {
            const __m256* result = ring + at[4] * groups;
            float* row = plane + out * step;
            for (int32_t g = 0; g < groups; ++g) _mm256_storeu_ps(row + 8 * g, result[g]);
        }
        for (int64_t& slot : at)
            if (++slot == slots) slot = 0;
    }
}
