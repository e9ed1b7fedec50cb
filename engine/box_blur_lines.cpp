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
// apart, where the hardware's prefetchers do not follow. More than a block of
// steps (kColumnBlockSteps), so that a pair of groups asks for rows it takes in
// its next block, after every other pair's turn, rather than a few steps later.
constexpr int32_t kPrefetchRows = 20;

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

// The steps t = begin .. end - 1 of `N` lines in one phase of the cascade: sums
// First .. Last - 1 take full steps and, with Gather, sum Last (below 4)
// gathers its first inputs, the others doing nothing, as CascadeStep does at
// those times. The sums stay in registers. The entering value of sum q > First
// is the one sum q - 1 has just stored, so it is passed on in a register too;
// sum First's is the line's value at position t - First R. A gathering step
// adds the value a full step would take; each value is computed exactly as in
// CascadeStep, and no branch depends on the step.
template <int N, int First, int Last, bool Gather>
void PhaseSteps(Cascade* c, int64_t begin, int64_t end) {
    static_assert(First >= 0 && First <= Last && Last <= 4 && !(Gather && Last == 4));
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
            __m256 entering = l[t - First * r];
#pragma GCC unroll 4
            for (int q = 0; q < 4; ++q) {
                if (q < First || q >= Last) continue;
                const int64_t k = t - (q + 1) * r;
                sum[n][q] = _mm256_add_ps(_mm256_sub_ps(sum[n][q], l[k]), entering);
                l[k] = q == 3 ? _mm256_mul_ps(sum[n][q], scale) : sum[n][q];
                entering = sum[n][q];
            }
            if (Gather) sum[n][Last] = _mm256_add_ps(sum[n][Last], entering);
        }
    for (int n = 0; n < N; ++n)
        for (int q = 0; q < 4; ++q) c[n].sum[q] = sum[n][q];
}

// The steps t = begin .. end - 1 of the four box sums over `N` lines of `length`
// pixels each, in the cascades' state after the steps before `begin`. The
// steps fall into phases, each taken by PhaseSteps without a branch per step:
// for t in qR .. (q + 1)R - 1 (q = 0 .. 3), sums 0 .. q - 1 step and sum q
// gathers; from 4R every sum steps; from the first sum's end (count[0] + R,
// the others all end at the last step) sums 1 .. 3 step, sum 1 taking the
// trailing zeros the first sum left. Lines too short for that order (shorter
// than about R) take CascadeStep throughout. Where a run of steps is cut does
// not change any value.
//
// The lines advance together, one step of each in turn: a sum's additions
// depend on each other from step to step, and the lines' independent chains
// keep the processor's adders busy meanwhile. Each line sees exactly the
// operations it would see alone.
template <int N>
void RunCascades(Cascade* c, [[maybe_unused]] int64_t length, int64_t begin, int64_t end) {
    const int64_t r = c[0].radius;
    int64_t steadyEnd = c[0].count[0] + r;
    for (int q = 1; q < 4; ++q)
        if (c[0].count[q] + (q + 1) * r < steadyEnd) steadyEnd = c[0].count[q] + (q + 1) * r;
    assert(begin >= 0 && end <= length + 4 * r && steadyEnd <= length + 4 * r);
    if (steadyEnd < 4 * r) {
        for (int64_t t = begin; t < end; ++t)
            for (int n = 0; n < N; ++n)
                for (int q = 0; q < 4; ++q) CascadeStep(c[n], q, t);
        return;
    }
    // Every sum but the first ends at the last step.
    assert(c[0].count[1] + 2 * r == length + 4 * r && c[0].count[3] + 4 * r == length + 4 * r);
    for (int64_t t = begin; t < end;) {
        if (t < 4 * r) {
            const int64_t stop = std::min(end, (t / r + 1) * r);
            switch (t / r) {
                case 0: PhaseSteps<N, 0, 0, true>(c, t, stop); break;
                case 1: PhaseSteps<N, 0, 1, true>(c, t, stop); break;
                case 2: PhaseSteps<N, 0, 2, true>(c, t, stop); break;
                default: PhaseSteps<N, 0, 3, true>(c, t, stop); break;
            }
            t = stop;
        } else if (t < steadyEnd) {
            const int64_t stop = std::min(end, steadyEnd);
            PhaseSteps<N, 0, 4, false>(c, t, stop);
            t = stop;
        } else {
            PhaseSteps<N, 1, 4, false>(c, t, end);
            t = end;
        }
    }
}

// A line's cascade before its first step: sums at zero. Each sum moves the data
// one step left of centre, so after four the value for pixel i is found at
// position i of a line placed at 2R + 2. A sum need not go further than the
// next one reads; the first covers every position the line occupied, beyond
// which the trailing zeros are its (zero) result.
Cascade StartCascade(__m256* line, int64_t length, int32_t radius, float scale) {
    const int64_t r = radius;
    Cascade c{line, r, {length + 2 * r + 2, length + 2 * r, length + r, length}, {}, _mm256_set1_ps(scale)};
    for (__m256& sum : c.sum) sum = _mm256_setzero_ps();
    return c;
}

// The four box sums over `N` lines of `length` pixels each, placed at 2R + 2,
// from the first step to the fourth sum's last.
template <int N>
void BlurLines(__m256* const* lines, int64_t length, int32_t radius, float scale) {
    Cascade c[N];
    for (int n = 0; n < N; ++n) c[n] = StartCascade(lines[n], length, radius, scale);
    RunCascades<N>(c, length, 0, length + 4 * int64_t{radius});
}

// Where the first sum's leaving value, position t - R, comes from: its delay
// line, where each step keeps its entering value; or the plane's row itself,
// read again R steps after it entered (the pass writes that row back only at
// step t + R - 2, later from R = 3 on), or a zero of the line's head or tail.
enum ColumnLeaving { kLeaveRing, kLeaveRow, kLeaveZero };

// The column pass's phases, as the row pass's (PhaseSteps): sums First ..
// Last - 1 take full steps and, with Gather, sum Last gathers; with Rows a row
// of the plane enters, else a zero of the line's head or tail; the first sum's
// leaving value from Leaving.
template <int FirstSum, int LastSum, bool Gathers, bool RowsEnter, ColumnLeaving Leaves>
struct ColumnPhase {
    static_assert(FirstSum >= 0 && FirstSum <= LastSum && LastSum <= 4 && !(Gathers && LastSum == 4));
    static constexpr int First = FirstSum, Last = LastSum;
    static constexpr bool Gather = Gathers, Rows = RowsEnter;
    static constexpr ColumnLeaving Leaving = Leaves;
};

// The rows a block of the column pass reads and writes, from its first step on:
// the entering one (used only when rows enter), the first sum's leaving one
// (only when read from the plane) and the fourth sum's (only when it steps).
struct ColumnRows {
    const float* in;
    const float* leave;
    float* out;
};

// The phased column pass keeps, for each sum of a group, the values that
// entered it in the last R steps: its delay line. Sum q's leaving value at
// step t is the one that entered it at step t - R, so all four sums read and
// refill the same place of their lines, t mod R, and one pointer a step finds
// them all. A group's (or a pair's, woven together) lines are kept as R
// places one after the other, each holding sum 0's vector (one per group),
// then sum 1's, 2's and 3's: 4N vectors a place.
struct ColumnDelays {
    char* begin;
    char* end;
    char* at;  // the place of the next step
};

// `steps` steps of the column pass in phase P for `N` (1 or 2) neighbouring
// groups, from rows `rows` on, rows `stepBytes` apart; with Prefetch each step
// asks for its entering row kPrefetchRows ahead. The sums stay in registers,
// and each value is computed as in a step of one position at a time: sum q's
// entering value the one sum q - 1 has just formed (sum 1's, once the first
// has ended, a zero of the line's tail), the fourth sum's, scaled, straight
// back to the plane.
template <int N, bool Prefetch, typename P>
void ColumnSteps(int64_t steps, const ColumnRows& rows, ptrdiff_t stepBytes, __m256 (&sum)[N][4],
                 ColumnDelays& delays, __m256 scale) {
    // One pointer walks down the rows; the rows read and written sit at fixed
    // distances from it.
    const char* const in = reinterpret_cast<const char*>(rows.in);
    const char* const leave = reinterpret_cast<const char*>(rows.leave);
    char* const out = reinterpret_cast<char*>(rows.out);
    constexpr bool kWalks = P::Rows || P::Leaving == kLeaveRow || P::Last == 4;
    char* row = P::Last == 4 ? out : const_cast<char*>(P::Rows ? in : leave);
    const ptrdiff_t inAt = P::Rows ? in - row : 0;
    const ptrdiff_t leaveAt = P::Leaving == kLeaveRow ? leave - row : 0;
    constexpr ptrdiff_t placeBytes = 4 * N * static_cast<ptrdiff_t>(sizeof(__m256));
    const __m256 zero = _mm256_setzero_ps();
    char* place = delays.at;
    for (int64_t i = 0; i < steps; ++i) {
        if (Prefetch) _mm_prefetch(row + inAt + kPrefetchRows * stepBytes, _MM_HINT_T0);
        __m256* const line = reinterpret_cast<__m256*>(place);
#pragma GCC unroll 2
        for (int n = 0; n < N; ++n) {
            __m256 entering = P::Rows ? _mm256_loadu_ps(reinterpret_cast<const float*>(row + inAt) + 8 * n) : zero;
            if (P::First == 1) entering = zero;
#pragma GCC unroll 4
            for (int q = 0; q < 4; ++q) {
                if (q < P::First || q > P::Last || (q == P::Last && !P::Gather)) continue;
                // Sum 0 keeps a line only where its leaving values are not read
                // from the plane.
                const bool kept = q > 0 || P::Leaving == kLeaveRing;
                __m256& place_q = line[q * N + n];
                if (q == P::Last) {
                    if (kept) place_q = entering;
                    sum[n][q] = _mm256_add_ps(sum[n][q], entering);
                    continue;
                }
                __m256 leaving = zero;
                if (q == 0 && P::Leaving == kLeaveRow)
                    leaving = _mm256_loadu_ps(reinterpret_cast<const float*>(row + leaveAt) + 8 * n);
                else if (kept)
                    leaving = place_q;
                sum[n][q] = _mm256_add_ps(_mm256_sub_ps(sum[n][q], leaving), entering);
                // Refilled once read, so that the read can fold into the subtraction.
                if (kept) place_q = entering;
                entering = sum[n][q];
                if (q == 3) _mm256_storeu_ps(reinterpret_cast<float*>(row) + 8 * n, _mm256_mul_ps(sum[n][3], scale));
            }
        }
        if (kWalks) row += stepBytes;
        place += placeBytes;
        if (place == delays.end) place = delays.begin;
    }
    delays.at = place;
}

// ColumnSteps over a whole block, the sums `groups` apart from `sums` taken
// into registers and put back, the delay lines from `ring` on, their place
// `placeIndex` the block's first.
template <int N, typename P>
void ColumnBlock(int64_t steps, int64_t prefetchSteps, const ColumnRows& rows, ptrdiff_t step, __m256* sums,
                 int32_t groups, __m256* ring, int64_t radius, int64_t placeIndex, __m256 scale) {
    __m256 sum[N][4];
#pragma GCC unroll 2
    for (int n = 0; n < N; ++n)
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q) sum[n][q] = sums[q * groups + n];
    char* const begin = reinterpret_cast<char*>(ring);
    const ptrdiff_t placeBytes = 4 * N * static_cast<ptrdiff_t>(sizeof(__m256));
    ColumnDelays delays{begin, begin + radius * placeBytes, begin + placeIndex * placeBytes};
    const ptrdiff_t stepBytes = step * static_cast<ptrdiff_t>(sizeof(float));
    const int64_t ahead = P::Rows ? prefetchSteps : 0;
    ColumnSteps<N, true, P>(ahead, rows, stepBytes, sum, delays, scale);
    const ColumnRows later{rows.in ? rows.in + ahead * step : nullptr, rows.leave ? rows.leave + ahead * step : nullptr,
                           rows.out ? rows.out + ahead * step : nullptr};
    ColumnSteps<N, false, P>(steps - ahead, later, stepBytes, sum, delays, scale);
#pragma GCC unroll 2
    for (int n = 0; n < N; ++n)
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q) sums[q * groups + n] = sum[n][q];
}

// A block of the column pass in phase P for all the sweep's groups, one pair
// after the other, the lone last group on its own.
struct ColumnBlockWork {
    int64_t steps, prefetchSteps, slots;
    int64_t radius, placeIndex;  // the delay lines' length and the block's first place
    ColumnRows rows;             // of the sweep's first column; null where not read
    ptrdiff_t step;
    __m256* sums;
    __m256* ring;
    int32_t groups;
    __m256 scale;

    ColumnRows RowsOf(int32_t g) const {
        return {rows.in ? rows.in + 8 * g : nullptr, rows.leave ? rows.leave + 8 * g : nullptr,
                rows.out ? rows.out + 8 * g : nullptr};
    }
};
template <typename P>
void ColumnPhaseBlock(const ColumnBlockWork& w) {
    int32_t g = 0;
    for (; g + 2 <= w.groups; g += 2)
        ColumnBlock<2, P>(w.steps, w.prefetchSteps, w.RowsOf(g), w.step, w.sums + g, w.groups, w.ring + g * w.slots,
                          w.radius, w.placeIndex, w.scale);
    if (g < w.groups)
        ColumnBlock<1, P>(w.steps, w.prefetchSteps, w.RowsOf(g), w.step, w.sums + g, w.groups, w.ring + g * w.slots,
                          w.radius, w.placeIndex, w.scale);
}

// The head's phase q (0 .. 3: sums below q step, sum q gathers), rows
// entering or not.
template <bool Rows, ColumnLeaving Leaving>
void ColumnHeadBlock(int q, const ColumnBlockWork& w) {
    switch (q) {
        case 0: ColumnPhaseBlock<ColumnPhase<0, 0, true, Rows, Leaving>>(w); break;
        case 1: ColumnPhaseBlock<ColumnPhase<0, 1, true, Rows, Leaving>>(w); break;
        case 2: ColumnPhaseBlock<ColumnPhase<0, 2, true, Rows, Leaving>>(w); break;
        default: ColumnPhaseBlock<ColumnPhase<0, 3, true, Rows, Leaving>>(w); break;
    }
}
template <bool Rows>
void ColumnHeadBlock(int q, ColumnLeaving leaving, const ColumnBlockWork& w) {
    switch (leaving) {
        case kLeaveRing: ColumnHeadBlock<Rows, kLeaveRing>(q, w); break;
        case kLeaveRow: ColumnHeadBlock<Rows, kLeaveRow>(q, w); break;
        case kLeaveZero: ColumnHeadBlock<Rows, kLeaveZero>(q, w); break;
    }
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
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    const ptrdiff_t step = stride;
    __m256* v[kRowBandsAtOnce] = {};
    for (int32_t b = 0; b < bands; ++b) {
        v[b] = reinterpret_cast<__m256*>(lines) + b * size;
        ZeroVectors(v[b], 0, head);
        LoadBandColumns(src + 8 * b * step, step, 0, width, v[b] + head);
        ZeroVectors(v[b], head + width, size);
    }
    BlurSomeLines(v, bands, width, radius, scale);
    for (int32_t b = 0; b < bands; ++b) StoreBandColumns(v[b], 0, width, dst + 8 * b * step, step);
}

void LoadRowStrip(const float* src, int32_t stride, int32_t width, int32_t radius, const RowStrip& strip,
                  int32_t bands, float* lines) {
    assert(width % 8 == 0 && radius >= 1 && strip.inBegin % 8 == 0 && strip.inEnd % 8 == 0);
    assert(bands >= 1 && bands <= kRowBandsAtOnce);
    const int64_t head = 2 * int64_t{radius} + 2, size = BoxBlurLineVectors(width, radius);
    for (int32_t b = 0; b < bands; ++b) {
        __m256* const v = reinterpret_cast<__m256*>(lines) + b * size;
        if (strip.inBegin == 0) ZeroVectors(v, 0, head);
        LoadBandColumns(src + ptrdiff_t{8} * b * stride, stride, strip.inBegin, strip.inEnd, v + head);
        if (strip.inEnd == width) ZeroVectors(v, head + width, size);
    }
}

void StepRowStrip(int32_t width, int32_t radius, float scale, const RowStrip& strip, int32_t bands,
                  const float* stateIn, float* stateOut, float* lines) {
    assert((stateIn == nullptr) == (strip.stepBegin == 0) && (stateOut == nullptr) == (strip.inEnd == width));
    assert(bands >= 1 && bands <= kRowBandsAtOnce);
    const int64_t size = BoxBlurLineVectors(width, radius), stateFloats = RowStripStateFloats(radius);
    Cascade c[kRowBandsAtOnce];
    for (int32_t b = 0; b < bands; ++b) {
        __m256* const v = reinterpret_cast<__m256*>(lines) + b * size;
        c[b] = StartCascade(v, width, radius, scale);
        if (!stateIn) continue;
        // The sums, then positions outBegin .. stepBegin - 1 as the strip before
        // left them: all that the steps from stepBegin on read below stepBegin.
        const float* const state = stateIn + b * stateFloats;
        for (int q = 0; q < 4; ++q) c[b].sum[q] = _mm256_loadu_ps(state + 8 * q);
        for (int64_t k = strip.outBegin; k < strip.stepBegin; ++k)
            v[k] = _mm256_loadu_ps(state + 8 * (4 + k - strip.outBegin));
    }
    if (bands == 1)
        RunCascades<1>(c, width, strip.stepBegin, strip.stepEnd);
    else
        RunCascades<2>(c, width, strip.stepBegin, strip.stepEnd);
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
    // From 4R on every sum is past its start, and until the first sum's end (the
    // others end later) before its end; up to head + length a row enters.
    const int64_t blocksEnd = std::min(count[0] + r, head + length);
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
    // Columns at least 2R - 2 long take their steps in phases (ColumnPhase), a
    // block at a time: the head's four phases, the steady one while rows enter,
    // then the tail, where zeros enter and, once the first sum has ended, sums 1
    // .. 3 step; every block once all its rows are final. Shorter ones, whose
    // phases overlap, take the general step below throughout. From R = 3 on,
    // the first sum's leaving values are read from the plane (or are zeros)
    // rather than kept in the ring: a store less a step.
    const bool phased = length >= 2 * r - 2;
    const bool ringKeeps = r < 3;
    const int64_t firstSumEnd = std::min(count[0] + r, end);
    // From this step on, until the first sum ends, its leaving value is a row.
    const int64_t leavesRows = head + r;
    int64_t t = sweep.t;
    while (phased && t < end) {
        const bool rows = t >= head && t < blocksEnd;
        const bool leaveRow = !ringKeeps && t >= leavesRows && t < firstSumEnd;
        const ColumnLeaving leaving = ringKeeps ? kLeaveRing : leaveRow ? kLeaveRow : kLeaveZero;
        int64_t stop = end;
        if (t < 4 * r)
            stop = std::min({(t / r + 1) * r, t < head ? head : end, !ringKeeps && t < leavesRows ? leavesRows : end});
        else if (t < blocksEnd)
            stop = blocksEnd;
        else if (t < firstSumEnd)
            stop = firstSumEnd;
        const int64_t steps = std::min<int64_t>(kColumnBlockSteps, stop - t);
        if (rows && t - head + steps > readyRows) break;
        ColumnBlockWork w{};
        w.steps = steps;
        w.prefetchSteps = rows ? std::clamp<int64_t>(length - kPrefetchRows - (t - head), 0, steps) : 0;
        w.slots = slots;
        w.radius = r;
        w.placeIndex = t % r;
        w.rows.in = rows ? plane + (t - head) * step : nullptr;
        w.rows.leave = leaveRow ? plane + (t - leavesRows) * step : nullptr;
        w.rows.out = t >= 4 * r ? plane + (t - 4 * r) * step : nullptr;
        w.step = step;
        w.sums = sums;
        w.ring = ring;
        w.groups = groups;
        w.scale = scaleV;
        if (t < 4 * r) {
            if (rows)
                ColumnHeadBlock<true>(static_cast<int>(t / r), leaving, w);
            else
                ColumnHeadBlock<false>(static_cast<int>(t / r), leaving, w);
        } else if (rows) {
            if (ringKeeps)
                ColumnPhaseBlock<ColumnPhase<0, 4, false, true, kLeaveRing>>(w);
            else
                ColumnPhaseBlock<ColumnPhase<0, 4, false, true, kLeaveRow>>(w);
        } else if (t < firstSumEnd) {
            if (ringKeeps)
                ColumnPhaseBlock<ColumnPhase<0, 4, false, false, kLeaveRing>>(w);
            else
                ColumnPhaseBlock<ColumnPhase<0, 4, false, false, kLeaveRow>>(w);
        } else {
            if (ringKeeps)
                ColumnPhaseBlock<ColumnPhase<1, 4, false, false, kLeaveRing>>(w);
            else
                ColumnPhaseBlock<ColumnPhase<1, 4, false, false, kLeaveZero>>(w);
        }
        t += steps;
    }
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
