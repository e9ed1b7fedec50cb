// The column pass's steps in phases, for a pair of groups of 8 columns in two
// 8-float vectors (AVX2) or one 16-float vector (AVX-512): every value is
// formed with the same operations in the same order at either width.
//
// Include only in the blur's kernel files: everything here has internal
// linkage (see engine/box_blur_vectors.h).
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/box_blur_lines.h"
#include "engine/box_blur_vectors.h"

namespace {

// Rows ahead that the column pass asks the memory for: its rows are a stride
// apart, where the hardware's prefetchers do not follow. More than a block of
// steps (kColumnBlockSteps), so that a pair of groups asks for rows it takes in
// its next block, after every other pair's turn, rather than a few steps later.
constexpr int32_t kPrefetchRows = 20;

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
// then sum 1's, 2's and 3's: 4N vectors a place. Two pairs stepped together
// in 16-float vectors keep their own places, `apart` bytes from each other.
struct ColumnDelays {
    char* begin;
    char* end;
    char* at;  // the place of the next step (of the first pair)
    ptrdiff_t apart;
};

// `steps` steps of the column pass in phase P for `N` (1 or 2) vectors of
// neighbouring groups, from rows `rows` on, rows `stepBytes` apart; with Prefetch each step
// asks for its entering row kPrefetchRows ahead. The sums stay in registers,
// and each value is computed as in a step of one position at a time: sum q's
// entering value the one sum q - 1 has just formed (sum 1's, once the first
// has ended, a zero of the line's tail), the fourth sum's, scaled, straight
// back to the plane.
template <int N, int W, bool Prefetch, typename P>
void ColumnSteps(int64_t steps, const ColumnRows& rows, ptrdiff_t stepBytes, typename Vectors<W>::V (&sum)[N][4],
                 ColumnDelays& delays, typename Vectors<W>::V scale) {
    using Op = Vectors<W>;
    using V = typename Op::V;
    constexpr int L = Op::kFloats;
    // One pointer walks down the rows; the rows read and written sit at fixed
    // distances from it.
    const char* const in = reinterpret_cast<const char*>(rows.in);
    const char* const leave = reinterpret_cast<const char*>(rows.leave);
    char* const out = reinterpret_cast<char*>(rows.out);
    constexpr bool kWalks = P::Rows || P::Leaving == kLeaveRow || P::Last == 4;
    char* row = P::Last == 4 ? out : const_cast<char*>(P::Rows ? in : leave);
    const ptrdiff_t inAt = P::Rows ? in - row : 0;
    const ptrdiff_t leaveAt = P::Leaving == kLeaveRow ? leave - row : 0;
    // Bytes from sum q's vector of a place to sum q + 1's, and from vector n's
    // to vector n + 1's.
    constexpr ptrdiff_t sumBytes = (W == 8 ? N : 1) * static_cast<ptrdiff_t>(sizeof(V));
    constexpr ptrdiff_t placeBytes = 4 * sumBytes;
    const ptrdiff_t vectorBytes = W == 8 ? static_cast<ptrdiff_t>(sizeof(V)) : delays.apart;
    const V zero = Op::Zero();
    char* place = delays.at;
    for (int64_t i = 0; i < steps; ++i) {
        if (Prefetch)
#pragma GCC unroll 2
            for (int n = 0; n < (W == 8 ? 1 : N); ++n)
                _mm_prefetch(row + inAt + kPrefetchRows * stepBytes + n * static_cast<ptrdiff_t>(sizeof(V)), _MM_HINT_T0);
#pragma GCC unroll 2
        for (int n = 0; n < N; ++n) {
            V entering = P::Rows ? Op::Load(reinterpret_cast<const float*>(row + inAt) + L * n) : zero;
            if (P::First == 1) entering = zero;
#pragma GCC unroll 4
            for (int q = 0; q < 4; ++q) {
                if (q < P::First || q > P::Last || (q == P::Last && !P::Gather)) continue;
                // Sum 0 keeps a line only where its leaving values are not read
                // from the plane.
                const bool kept = q > 0 || P::Leaving == kLeaveRing;
                float* const place_q = reinterpret_cast<float*>(place + q * sumBytes + n * vectorBytes);
                if (q == P::Last) {
                    if (kept) Op::Store(place_q, entering);
                    sum[n][q] = Op::Add(sum[n][q], entering);
                    continue;
                }
                V leaving = zero;
                if (q == 0 && P::Leaving == kLeaveRow)
                    leaving = Op::Load(reinterpret_cast<const float*>(row + leaveAt) + L * n);
                else if (kept)
                    leaving = Op::Load(place_q);
                sum[n][q] = Op::Add(Op::Sub(sum[n][q], leaving), entering);
                // Refilled once read, so that the read can fold into the subtraction.
                if (kept) Op::Store(place_q, entering);
                entering = sum[n][q];
                if (q == 3) Op::Store(reinterpret_cast<float*>(row) + L * n, Op::Mul(sum[n][3], scale));
            }
        }
        if (kWalks) row += stepBytes;
        place += placeBytes;
        if (place == delays.end) place = delays.begin;
    }
    delays.at = place;
}

// A block of the column pass in phase P for all the sweep's groups.
struct ColumnBlockWork {
    int64_t steps, prefetchSteps, slots;
    int64_t radius, placeIndex;  // the delay lines' length and the block's first place
    ColumnRows rows;             // of the sweep's first column; null where not read
    ptrdiff_t step;
    __m256* sums;
    __m256* ring;
    int32_t groups;
    float scale;

    ColumnRows RowsOf(int32_t g) const {
        return {rows.in ? rows.in + 8 * g : nullptr, rows.leave ? rows.leave + 8 * g : nullptr,
                rows.out ? rows.out + 8 * g : nullptr};
    }
};

// ColumnSteps over a whole block for the groups from `g` on, their sums taken
// into registers and put back, their delay lines from the ring of group g on
// (of a pair of groups, and of the next pair with two 16-float vectors), their
// place the block's first. A 16-float vector holds a pair of groups, whose
// sums, delay lines and columns lie side by side in memory just as the pair's
// 8-float vectors do.
template <int N, int W, typename P>
void ColumnBlock(const ColumnBlockWork& w, int32_t g) {
    using Op = Vectors<W>;
    using V = typename Op::V;
    constexpr int L = Op::kFloats;
    __m256* const sums = w.sums + g;
    V sum[N][4];
#pragma GCC unroll 2
    for (int n = 0; n < N; ++n)
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q) sum[n][q] = Op::Load(reinterpret_cast<const float*>(sums + q * w.groups) + L * n);
    char* const begin = reinterpret_cast<char*>(w.ring + g * w.slots);
    const ptrdiff_t placeBytes = 4 * (W == 8 ? N : 1) * static_cast<ptrdiff_t>(sizeof(V));
    const ptrdiff_t pairApart = 2 * w.slots * static_cast<ptrdiff_t>(sizeof(__m256));
    ColumnDelays delays{begin, begin + w.radius * placeBytes, begin + w.placeIndex * placeBytes, pairApart};
    const ptrdiff_t step = w.step, stepBytes = step * static_cast<ptrdiff_t>(sizeof(float));
    const ColumnRows rows = w.RowsOf(g);
    const int64_t ahead = P::Rows ? w.prefetchSteps : 0;
    const V scaleV = Op::Splat(w.scale);
    ColumnSteps<N, W, true, P>(ahead, rows, stepBytes, sum, delays, scaleV);
    const ColumnRows later{rows.in ? rows.in + ahead * step : nullptr, rows.leave ? rows.leave + ahead * step : nullptr,
                           rows.out ? rows.out + ahead * step : nullptr};
    ColumnSteps<N, W, false, P>(w.steps - ahead, later, stepBytes, sum, delays, scaleV);
#pragma GCC unroll 2
    for (int n = 0; n < N; ++n)
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q) Op::Store(reinterpret_cast<float*>(sums + q * w.groups) + L * n, sum[n][q]);
}

// The block for all the sweep's groups: with 16-float vectors two pairs at a
// time while four groups are left, each pair's running sums a chain of
// additions that the other's interleave; then pairs one at a time (two
// 8-float vectors or one of 16 floats, PairFloats), the lone last group on its
// own.
template <int PairFloats, typename P>
void ColumnPhaseBlock(const ColumnBlockWork& w) {
    static_assert(PairFloats == 8 || PairFloats == 16);
    int32_t g = 0;
    if constexpr (PairFloats == 16)
        for (; g + 4 <= w.groups; g += 4) ColumnBlock<2, 16, P>(w, g);
    for (; g + 2 <= w.groups; g += 2) ColumnBlock<16 / PairFloats, PairFloats, P>(w, g);
    if (g < w.groups) ColumnBlock<1, 8, P>(w, g);
}

// The head's phase q (0 .. 3: sums below q step, sum q gathers), rows
// entering or not.
template <int PairFloats, bool Rows, ColumnLeaving Leaving>
void ColumnHeadBlock(int q, const ColumnBlockWork& w) {
    switch (q) {
        case 0: ColumnPhaseBlock<PairFloats, ColumnPhase<0, 0, true, Rows, Leaving>>(w); break;
        case 1: ColumnPhaseBlock<PairFloats, ColumnPhase<0, 1, true, Rows, Leaving>>(w); break;
        case 2: ColumnPhaseBlock<PairFloats, ColumnPhase<0, 2, true, Rows, Leaving>>(w); break;
        default: ColumnPhaseBlock<PairFloats, ColumnPhase<0, 3, true, Rows, Leaving>>(w); break;
    }
}
template <int PairFloats, bool Rows>
void ColumnHeadBlock(int q, ColumnLeaving leaving, const ColumnBlockWork& w) {
    switch (leaving) {
        case kLeaveRing: ColumnHeadBlock<PairFloats, Rows, kLeaveRing>(q, w); break;
        case kLeaveRow: ColumnHeadBlock<PairFloats, Rows, kLeaveRow>(q, w); break;
        case kLeaveZero: ColumnHeadBlock<PairFloats, Rows, kLeaveZero>(q, w); break;
    }
}


// The steps of `sweep` from its next one on, in phases (its columns at least
// 2R - 2 long), up to the last whose entering rows are below `readyRows`;
// answers the step after them. `sums` and `ring` as the sweep's scratch holds
// them (StartColumnGroups).
template <int PairFloats>
int64_t StepColumnPhases(const ColumnSweep& sweep, float* plane, ptrdiff_t step, float scale, __m256* sums,
                         __m256* ring, int32_t readyRows) {
    const int32_t groups = sweep.groups;
    const int64_t r = sweep.radius, length = sweep.height;
    assert(length >= 2 * r - 2);
    const int64_t slots = ColumnRingSlots(length, r), head = 2 * r + 2;
    const int64_t count[4] = {length + 2 * r + 2, length + 2 * r, length + r, length};
    // From 4R on every sum is past its start, and until the first sum's end (the
    // others end later) before its end; up to head + length a row enters.
    const int64_t blocksEnd = std::min(count[0] + r, head + length);
    const int64_t end = length + 4 * r;
    // Columns at least 2R - 2 long take their steps in phases (ColumnPhase), a
    // block at a time: the head's four phases, the steady one while rows enter,
    // then the tail, where zeros enter and, once the first sum has ended, sums 1
    // .. 3 step; every block once all its rows are final. Shorter ones, whose
    // phases overlap, take the general step throughout. From R = 3 on,
    // the first sum's leaving values are read from the plane (or are zeros)
    // rather than kept in the ring: a store less a step.
    const bool ringKeeps = r < 3;
    const int64_t firstSumEnd = std::min(count[0] + r, end);
    // From this step on, until the first sum ends, its leaving value is a row.
    const int64_t leavesRows = head + r;
    int64_t t = sweep.t;
    while (t < end) {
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
        w.scale = scale;
        if (t < 4 * r) {
            if (rows)
                ColumnHeadBlock<PairFloats, true>(static_cast<int>(t / r), leaving, w);
            else
                ColumnHeadBlock<PairFloats, false>(static_cast<int>(t / r), leaving, w);
        } else if (rows) {
            if (ringKeeps)
                ColumnPhaseBlock<PairFloats, ColumnPhase<0, 4, false, true, kLeaveRing>>(w);
            else
                ColumnPhaseBlock<PairFloats, ColumnPhase<0, 4, false, true, kLeaveRow>>(w);
        } else if (t < firstSumEnd) {
            if (ringKeeps)
                ColumnPhaseBlock<PairFloats, ColumnPhase<0, 4, false, false, kLeaveRing>>(w);
            else
                ColumnPhaseBlock<PairFloats, ColumnPhase<0, 4, false, false, kLeaveRow>>(w);
        } else {
            if (ringKeeps)
                ColumnPhaseBlock<PairFloats, ColumnPhase<1, 4, false, false, kLeaveRing>>(w);
            else
                ColumnPhaseBlock<PairFloats, ColumnPhase<1, 4, false, false, kLeaveZero>>(w);
        }
        t += steps;
    }
    return t;
}

}  // namespace
