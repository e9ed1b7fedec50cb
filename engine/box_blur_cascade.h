// The row pass's four running box sums over scratch lines of 8-float (AVX2) or
// 16-float (AVX-512) vectors, one lane per row: every lane's values are formed
// with the same operations in the same order at either width.
//
// Include only in the blur's kernel files: everything here has internal
// linkage (see engine/box_blur_vectors.h).
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/box_blur_vectors.h"

namespace {

template <int W>
void ZeroVectors(typename Vectors<W>::Place* line, int64_t begin, int64_t end) {
    const typename Vectors<W>::V zero = Vectors<W>::Zero();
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
template <int W>
struct Cascade {
    typename Vectors<W>::Place* line;
    int64_t radius;
    int64_t count[4];
    typename Vectors<W>::V sum[4];
    typename Vectors<W>::V scale;
};

template <int W>
void CascadeStep(Cascade<W>& c, int q, int64_t t) {
    using Op = Vectors<W>;
    const int64_t k = t - (q + 1) * c.radius;
    if (k < -c.radius || k >= c.count[q]) return;
    if (k < 0) {
        c.sum[q] = Op::Add(c.sum[q], c.line[k + c.radius]);
        return;
    }
    c.sum[q] = Op::Add(Op::Sub(c.sum[q], c.line[k]), c.line[k + c.radius]);
    c.line[k] = q == 3 ? Op::Mul(c.sum[q], c.scale) : c.sum[q];
}

// The steps t = begin .. end - 1 of `N` lines in one phase of the cascade: sums
// First .. Last - 1 take full steps and, with Gather, sum Last (below 4)
// gathers its first inputs, the others doing nothing, as CascadeStep does at
// those times. The sums stay in registers. The entering value of sum q > First
// is the one sum q - 1 has just stored, so it is passed on in a register too;
// sum First's is the line's value at position t - First R. A gathering step
// adds the value a full step would take; each value is computed exactly as in
// CascadeStep, and no branch depends on the step.
template <int N, int W, int First, int Last, bool Gather>
void PhaseSteps(Cascade<W>* c, int64_t begin, int64_t end) {
    static_assert(First >= 0 && First <= Last && Last <= 4 && !(Gather && Last == 4));
    using Op = Vectors<W>;
    using V = typename Op::V;
    const int64_t r = c[0].radius;
    const V scale = c[0].scale;
    typename Op::Place* line[N];
    V sum[N][4];
    for (int n = 0; n < N; ++n) {
        line[n] = c[n].line;
        for (int q = 0; q < 4; ++q) sum[n][q] = c[n].sum[q];
    }
    for (int64_t t = begin; t < end; ++t)
#pragma GCC unroll 4
        for (int n = 0; n < N; ++n) {
            typename Op::Place* const l = line[n];
            V entering = l[t - First * r];
#pragma GCC unroll 4
            for (int q = 0; q < 4; ++q) {
                if (q < First || q >= Last) continue;
                const int64_t k = t - (q + 1) * r;
                sum[n][q] = Op::Add(Op::Sub(sum[n][q], l[k]), entering);
                l[k] = q == 3 ? Op::Mul(sum[n][q], scale) : sum[n][q];
                entering = sum[n][q];
            }
            if (Gather) sum[n][Last] = Op::Add(sum[n][Last], entering);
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
template <int N, int W>
void RunCascades(Cascade<W>* c, [[maybe_unused]] int64_t length, int64_t begin, int64_t end) {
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
                case 0: PhaseSteps<N, W, 0, 0, true>(c, t, stop); break;
                case 1: PhaseSteps<N, W, 0, 1, true>(c, t, stop); break;
                case 2: PhaseSteps<N, W, 0, 2, true>(c, t, stop); break;
                default: PhaseSteps<N, W, 0, 3, true>(c, t, stop); break;
            }
            t = stop;
        } else if (t < steadyEnd) {
            const int64_t stop = std::min(end, steadyEnd);
            PhaseSteps<N, W, 0, 4, false>(c, t, stop);
            t = stop;
        } else {
            PhaseSteps<N, W, 1, 4, false>(c, t, end);
            t = end;
        }
    }
}

// A line's cascade before its first step: sums at zero. Each sum moves the data
// one step left of centre, so after four the value for pixel i is found at
// position i of a line placed at 2R + 2. A sum need not go further than the
// next one reads; the first covers every position the line occupied, beyond
// which the trailing zeros are its (zero) result.
template <int W>
Cascade<W> StartCascade(typename Vectors<W>::Place* line, int64_t length, int32_t radius, float scale) {
    const int64_t r = radius;
    Cascade<W> c{line, r, {length + 2 * r + 2, length + 2 * r, length + r, length}, {}, Vectors<W>::Splat(scale)};
    for (auto& sum : c.sum) sum = Vectors<W>::Zero();
    return c;
}

// The four box sums over `N` lines of `length` pixels each, placed at 2R + 2,
// from the first step to the fourth sum's last.
template <int N, int W>
void BlurLines(typename Vectors<W>::Place* const* lines, int64_t length, int32_t radius, float scale) {
    Cascade<W> c[N];
    for (int n = 0; n < N; ++n) c[n] = StartCascade<W>(lines[n], length, radius, scale);
    RunCascades<N, W>(c, length, 0, length + 4 * int64_t{radius});
}


}  // namespace
