// The quad kernel of engine/fill_boundary_ramp_avx2.cpp in 512-bit vectors:
// eight pixels a group (eight doubles in one vector), the lanes chosen by
// opmasks, so that a group's loads and stores touch only the pixels of its
// spans. The same arithmetic in the same precision and order: this file is
// compiled without contracting products and sums (no fused multiply-adds).

// GCC 12's AVX-512 intrinsics start their results from a vector left
// undefined on purpose, which its uninitialized-use check takes for a fault.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/fill_boundary_ramp_avx2.h"

#define VELMAR_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw")))
#define VELMAR_AVX512_INLINE __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"), always_inline)) inline

namespace {

// The quad's terms in lanes, set up once.
struct RampLanes {
    __m512d dy, px, w, K, G, H, inner, outer;
    __m256 signBit, zero, full, middle, direction;
    __m128i fI, minusFI, fO, minusFO, pathTag;  // eight words
    __mmask8 outerRamp;
};

VELMAR_AVX512 RampLanes LanesOf(const BoundaryRamp& r) {
    RampLanes l;
    l.dy = _mm512_set1_pd(r.dy);
    l.px = _mm512_set1_pd(r.px);
    l.w = _mm512_set1_pd(r.w);
    l.K = _mm512_set1_pd(r.K);
    l.G = _mm512_set1_pd(r.G);
    l.H = _mm512_set1_pd(r.H);
    l.inner = _mm512_set1_pd(r.innerSlope);
    l.outer = _mm512_set1_pd(r.outerSlope);
    l.signBit = _mm256_set1_ps(-0.0f);
    l.zero = _mm256_setzero_ps();
    l.full = _mm256_set1_ps(256.0f);
    l.middle = _mm256_set1_ps(128.0f);
    l.direction = _mm256_set1_ps(r.direction);
    l.fI = _mm_set1_epi16(r.fI);
    l.minusFI = _mm_set1_epi16(r.minusFI);
    l.fO = _mm_set1_epi16(r.fO);
    l.minusFO = _mm_set1_epi16(r.minusFO);
    l.pathTag = _mm_set1_epi16(static_cast<int16_t>(r.pathTag));
    l.outerRamp = r.outerRamp ? 0xFF : 0;
    return l;
}

// What eight pixels become: their value and flow words, and which are written.
struct Shaded {
    __m256 v;
    __m128i flow;
    __mmask8 write;
};

// Lane i is column X[i] of the row whose d.x (y - P.y) is across[i]; lanes
// outside `inSpan` are not written. As the AVX2 kernel's Shade, lane for lane.
VELMAR_AVX512_INLINE Shaded Shade(const RampLanes& l, __m512d across, __m512d X, __mmask8 inSpan, __m256 old,
                                  __m128i oldTag) {
    const __m256 perp = _mm512_cvtpd_ps(_mm512_sub_pd(across, _mm512_mul_pd(l.dy, _mm512_sub_pd(X, l.px))));
    const __m512d ad = _mm512_cvtps_pd(_mm256_andnot_ps(l.signBit, perp));
    const __mmask8 inW = _mm512_cmp_pd_mask(ad, l.w, _CMP_LE_OQ);
    const __mmask8 core = _mm512_mask_cmp_pd_mask(inW, ad, l.K, _CMP_LT_OQ);
    const __m512d rampValue = _mm512_add_pd(l.G, _mm512_mul_pd(_mm512_sub_pd(ad, l.K), l.inner));
    const __m512d outerValue = _mm512_add_pd(l.H, _mm512_mul_pd(_mm512_sub_pd(ad, l.w), l.outer));
    const __m512d lineValue = _mm512_mask_blend_pd(core, _mm512_mask_blend_pd(inW, outerValue, rampValue), l.G);
    const __m256 v = _mm512_cvtpd_ps(lineValue);

    const __mmask8 positive = _mm256_cmp_ps_mask(perp, l.zero, _CMP_GT_OQ);
    const __m128i coreFlow = _mm_mask_blend_epi16(positive, l.fI, l.minusFI);
    const __m128i outerFlow = _mm_mask_blend_epi16(positive, l.minusFO, l.fO);
    const __m128i flow = _mm_mask_mov_epi16(_mm_maskz_mov_epi16(static_cast<__mmask8>(~inW), outerFlow), core, coreFlow);
    const __mmask8 drawn = static_cast<__mmask8>((inW | l.outerRamp) & inSpan);

    // The writer: over a painted pixel when darker in the art's direction,
    // over an unpainted one when untagged or closer to the middle.
    const __mmask8 painted = _mm256_mask_cmp_ps_mask(_mm256_cmp_ps_mask(old, l.zero, _CMP_GE_OQ), old, l.full, _CMP_LE_OQ);
    const __mmask8 darker =
        _mm256_cmp_ps_mask(_mm256_mul_ps(_mm256_sub_ps(v, old), l.direction), l.zero, _CMP_GT_OQ);
    const __mmask8 untagged = _mm_testn_epi16_mask(oldTag, oldTag);
    const __mmask8 closer = _mm256_cmp_ps_mask(_mm256_andnot_ps(l.signBit, _mm256_sub_ps(old, l.middle)),
                                               _mm256_andnot_ps(l.signBit, _mm256_sub_ps(v, l.middle)), _CMP_GT_OQ);
    const __mmask8 wins = static_cast<__mmask8>((painted & darker) | (~painted & (untagged | closer)));
    return Shaded{v, flow, static_cast<__mmask8>(wins & drawn)};
}

// `at` moved by `elements`, also before the first element of the fields: such
// an address is only ever used with the lanes before it masked off.
template <class T>
T* Moved(T* at, int64_t elements) {
    return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(at) + static_cast<uintptr_t>(elements) * sizeof(T));
}

// What a group needs of each row of a stretch: its span's first column and
// length, where that column lies in the fields, and d.x (y - P.y).
struct StretchRows {
    static constexpr int32_t kRows = 64;
    // A group reads up to three rows past the stretch's last: they are empty.
    alignas(64) int64_t offsets[kRows + 8];
    alignas(64) double across[kRows + 8];
    alignas(32) int32_t x0s[kRows + 8];
    alignas(32) int32_t counts[kRows + 8];
};

// How far right of a row's span its cache lines are prefetched.
constexpr int kPrefetchBytes = 64;

// A group of eight lanes: kRows rows of kLanes columns each, lane j being
// column xs[r] + j % kLanes of row r (r = j / kLanes), at offsets[r] + j % kLanes
// in the fields, drawn when j % kLanes < counts[r]. Rows with a count of 0
// (empty, or past the quad) are neither read nor written.
template <int kLanes>
VELMAR_AVX512_INLINE void DrawGroup(const RampLanes& l, const BoundaryRampQuad& q, const int64_t* offsets,
                                    const double* acrossRows, const int32_t* xs, const int32_t* counts) {
    constexpr int kRows = 8 / kLanes;
    const __m256i rowOf = _mm256_setr_epi32(0 / kLanes, 1 / kLanes, 2 / kLanes, 3 / kLanes, 4 / kLanes, 5 / kLanes,
                                            6 / kLanes, 7 / kLanes);
    const __m256i columnOf = _mm256_setr_epi32(0 % kLanes, 1 % kLanes, 2 % kLanes, 3 % kLanes, 4 % kLanes,
                                               5 % kLanes, 6 % kLanes, 7 % kLanes);
    __m128i rowXs, rowCounts;
    __m256d rowAcross;
    if constexpr (kRows == 4) {
        rowXs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(xs));
        rowCounts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(counts));
        rowAcross = _mm256_loadu_pd(acrossRows);
    } else if constexpr (kRows == 2) {
        rowXs = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(xs));
        rowCounts = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(counts));
        rowAcross = _mm256_castpd128_pd256(_mm_loadu_pd(acrossRows));
    } else {
        rowXs = _mm_cvtsi32_si128(xs[0]);
        rowCounts = _mm_cvtsi32_si128(counts[0]);
        rowAcross = _mm256_set1_pd(acrossRows[0]);
    }
    const __m256i laneX =
        _mm256_add_epi32(_mm256_permutexvar_epi32(rowOf, _mm256_castsi128_si256(rowXs)), columnOf);
    const __mmask8 inSpan =
        _mm256_cmpgt_epi32_mask(_mm256_permutexvar_epi32(rowOf, _mm256_castsi128_si256(rowCounts)), columnOf);
    const __m512d X = _mm512_cvtepi32_pd(laneX);
    const __m512d across = _mm512_permutexvar_pd(_mm512_cvtepi32_epi64(rowOf), _mm512_castpd256_pd512(rowAcross));

    // Row r's lanes start at lane r kLanes: its addresses are moved back by as
    // many elements, and its lanes alone are unmasked.
    __mmask8 rowSpans[kRows];
    int64_t at[kRows];
#pragma GCC unroll 4
    for (int r = 0; r < kRows; ++r) {
        at[r] = offsets[r] - r * kLanes;
        rowSpans[r] = static_cast<__mmask8>(inSpan & (((1u << kLanes) - 1) << (r * kLanes)));
    }
    // Each row's words loaded apart and put together, so that no load waits
    // for another.
    __m256 rowOld[kRows];
    __m128i rowTag[kRows];
#pragma GCC unroll 4
    for (int r = 0; r < kRows; ++r) {
        rowOld[r] = _mm256_maskz_loadu_ps(rowSpans[r], Moved(q.value, at[r]));
        rowTag[r] = _mm_maskz_loadu_epi16(rowSpans[r], Moved(q.tag, at[r]));
    }
#pragma GCC unroll 4
    for (int step = 1; step < kRows; step *= 2) {
        for (int r = 0; r + step < kRows; r += 2 * step) {
            rowOld[r] = _mm256_or_ps(rowOld[r], rowOld[r + step]);
            rowTag[r] = _mm_or_si128(rowTag[r], rowTag[r + step]);
        }
    }
    // The line's next quads reach the columns to the right: their cache lines
    // are asked for now (a row's cache lines at a row's stride apart escape
    // the processor's own prefetching).
#pragma GCC unroll 4
    for (int r = 0; r < kRows; ++r) {
        _mm_prefetch(reinterpret_cast<const char*>(Moved(q.value, offsets[r])) + kPrefetchBytes, _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(Moved(q.tag, offsets[r])) + kPrefetchBytes, _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(Moved(q.flow, offsets[r])) + kPrefetchBytes, _MM_HINT_T0);
    }
    const Shaded s = Shade(l, across, X, inSpan, rowOld[0], rowTag[0]);
    if (s.write == 0) return;
#pragma GCC unroll 4
    for (int r = 0; r < kRows; ++r) {
        const __mmask8 written = static_cast<__mmask8>(s.write & rowSpans[r]);
        _mm256_mask_storeu_ps(Moved(q.value, at[r]), written, s.v);
        _mm_mask_storeu_epi16(Moved(q.tag, at[r]), written, l.pathTag);
        _mm_mask_storeu_epi16(Moved(q.flow, at[r]), written, s.flow);
    }
}

}  // namespace

// The spans of a stretch of rows first, eight rows at a time, then their
// pixels in groups of eight lanes: four rows of up to two pixels, two rows of
// up to four, or one row eight columns at a time.
VELMAR_AVX512 void FillBoundaryRampQuadAvx512(const BoundaryRamp& r, const BoundaryRampQuad& q) {
    const RampLanes l = LanesOf(r);
    // Each edge's terms in lanes; edges with c > 0 raise the span's lower end,
    // those with c < 0 lower its upper end, those with c = 0 leave it.
    __m512d a[4], b[4], c[4];
    __mmask8 raises[4], lowers[4];
    for (int e = 0; e < 4; ++e) {
        a[e] = _mm512_set1_pd(q.a[e]);
        b[e] = _mm512_set1_pd(q.b[e]);
        c[e] = _mm512_set1_pd(q.c[e]);
        raises[e] = _mm512_cmp_pd_mask(c[e], _mm512_setzero_pd(), _CMP_GT_OQ);
        lowers[e] = _mm512_cmp_pd_mask(c[e], _mm512_setzero_pd(), _CMP_LT_OQ);
    }
    const __m512d below = _mm512_set1_pd(-HUGE_VAL), above = _mm512_set1_pd(HUGE_VAL);
    const __m512d left = _mm512_set1_pd(q.left), right = _mm512_set1_pd(q.right - 1);
    const __m512d pastRight = _mm512_set1_pd(q.right), beforeLeft = _mm512_set1_pd(q.left - 1);
    const __m512d rowSteps = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i rowIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512i rowStrides = _mm512_mullo_epi64(_mm512_set1_epi64(q.stride), _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
    constexpr int32_t kStretch = StretchRows::kRows;
    StretchRows rows;
    for (int32_t top = q.top; top < q.bottom; top += kStretch) {
        const int32_t count = std::min(kStretch, q.bottom - top);
        for (int32_t i = 0; i < count; i += 8) {
            const __m512d Y = _mm512_add_pd(_mm512_set1_pd(top + i), rowSteps);
            __m512d lows = below, highs = above;
            for (int e = 0; e < 4; ++e) {
                const __m512d s0 = _mm512_div_pd(_mm512_add_pd(_mm512_mul_pd(b[e], Y), a[e]), c[e]);
                // An edge moves an end only when s0 lies strictly inside it,
                // which takes no s0 that is not a number.
                const __mmask8 ordered = _mm512_cmp_pd_mask(s0, s0, _CMP_ORD_Q);
                lows = _mm512_mask_max_pd(lows, raises[e] & ordered, lows, s0);
                highs = _mm512_mask_min_pd(highs, lowers[e] & ordered, highs, s0);
            }
            // Held within left .. right + 1 and left - 1 .. right, an empty
            // span comes out as x0 > x1, a count of 0.
            const __m512d lower = _mm512_min_pd(_mm512_max_pd(left, lows), pastRight);
            const __m512d upper = _mm512_max_pd(_mm512_min_pd(right, highs), beforeLeft);
            const __m256i x0 = _mm512_cvt_roundpd_epi32(lower, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
            const __m256i x1 = _mm512_cvt_roundpd_epi32(upper, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
            const __mmask8 inQuad = _mm256_cmpgt_epi32_mask(_mm256_set1_epi32(count - i), rowIndex);
            const __m256i n = _mm256_maskz_max_epi32(
                inQuad, _mm256_setzero_si256(), _mm256_add_epi32(_mm256_sub_epi32(x1, x0), _mm256_set1_epi32(1)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(rows.x0s + i), x0);
            _mm256_store_si256(reinterpret_cast<__m256i*>(rows.counts + i), n);
            const __m512i rowStart = _mm512_add_epi64(_mm512_set1_epi64(int64_t{top + i} * q.stride), rowStrides);
            _mm512_store_si512(rows.offsets + i, _mm512_add_epi64(rowStart, _mm512_cvtepi32_epi64(x0)));
            // d.x (y - P.y), as the scalar code rounds it.
            _mm512_store_pd(rows.across + i, _mm512_mul_pd(_mm512_set1_pd(r.dx), _mm512_sub_pd(Y, _mm512_set1_pd(r.py))));
        }
        // The rows a last group reads past the stretch's: empty.
        const int32_t filled = (count + 7) & ~7;
        _mm256_store_si256(reinterpret_cast<__m256i*>(rows.counts + filled), _mm256_setzero_si256());
        _mm256_store_si256(reinterpret_cast<__m256i*>(rows.x0s + filled), _mm256_setzero_si256());
        _mm512_store_si512(rows.offsets + filled, _mm512_setzero_si512());
        _mm512_store_pd(rows.across + filled, _mm512_setzero_pd());

        for (int32_t i = 0; i < count;) {
            const int32_t n = rows.counts[i];
            if (n == 0) {
                ++i;
                continue;
            }
            const int32_t widestOfTwo = std::max(n, rows.counts[i + 1]);
            if (std::max(widestOfTwo, std::max(rows.counts[i + 2], rows.counts[i + 3])) <= 2) {
                DrawGroup<2>(l, q, rows.offsets + i, rows.across + i, rows.x0s + i, rows.counts + i);
                i += 4;
            } else if (widestOfTwo <= 4) {
                DrawGroup<4>(l, q, rows.offsets + i, rows.across + i, rows.x0s + i, rows.counts + i);
                i += 2;
            } else {
                int64_t offset = rows.offsets[i];
                for (int32_t x = rows.x0s[i], left8 = n; left8 > 0; x += 8, left8 -= 8, offset += 8)
                    DrawGroup<8>(l, q, &offset, rows.across + i, &x, &left8);
                ++i;
            }
        }
    }
}
