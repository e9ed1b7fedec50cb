#include "engine/fill_boundary_ramp_avx2.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace {

// A mask of four 64-bit lanes as four 32-bit lanes.
__attribute__((target("avx2"))) __m128i NarrowMask(__m256d mask) {
    const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(mask), lowHalves));
}

// The quad's terms in lanes, set up once.
struct RampLanes {
    __m256d across, dy, px, w, K, G, H, inner, outer;
    __m128 signBit, zero, full, middle, direction;
    __m128i outerRamp, fI, minusFI, fO, minusFO, pathTag;
};

__attribute__((target("avx2"))) RampLanes LanesOf(const BoundaryRamp& r) {
    RampLanes l;
    l.across = _mm256_setzero_pd();
    l.dy = _mm256_set1_pd(r.dy);
    l.px = _mm256_set1_pd(r.px);
    l.w = _mm256_set1_pd(r.w);
    l.K = _mm256_set1_pd(r.K);
    l.G = _mm256_set1_pd(r.G);
    l.H = _mm256_set1_pd(r.H);
    l.inner = _mm256_set1_pd(r.innerSlope);
    l.outer = _mm256_set1_pd(r.outerSlope);
    l.signBit = _mm_set1_ps(-0.0f);
    l.zero = _mm_setzero_ps();
    l.full = _mm_set1_ps(256.0f);
    l.middle = _mm_set1_ps(128.0f);
    l.direction = _mm_set1_ps(r.direction);
    l.outerRamp = _mm_set1_epi32(r.outerRamp ? -1 : 0);
    l.fI = _mm_set1_epi32(r.fI);
    l.minusFI = _mm_set1_epi32(r.minusFI);
    l.fO = _mm_set1_epi32(r.fO);
    l.minusFO = _mm_set1_epi32(r.minusFO);
    l.pathTag = _mm_set1_epi32(r.pathTag);
    return l;
}

// What four pixels become: their new value, tag and flow words, and which of
// them are written. Lane i is column X[i] of the row whose d.x (y - P.y) is
// across[i]; lanes outside `inSpan` are not written.
struct Shaded {
    __m128 v;
    __m128i write, tag, flow;
};

__attribute__((target("avx2"), always_inline)) inline Shaded Shade(const RampLanes& l, __m256d across, __m256d X,
                                                                   __m128i inSpan, __m128 old, __m128i oldTag,
                                                                   __m128i oldFlow) {
    const __m128 perp = _mm256_cvtpd_ps(_mm256_sub_pd(across, _mm256_mul_pd(l.dy, _mm256_sub_pd(X, l.px))));
    const __m128 a = _mm_andnot_ps(l.signBit, perp);
    const __m256d ad = _mm256_cvtps_pd(a);
    const __m256d inW = _mm256_cmp_pd(ad, l.w, _CMP_LE_OQ);
    const __m256d core = _mm256_and_pd(inW, _mm256_cmp_pd(ad, l.K, _CMP_LT_OQ));
    const __m256d rampValue = _mm256_add_pd(l.G, _mm256_mul_pd(_mm256_sub_pd(ad, l.K), l.inner));
    const __m256d outerValue = _mm256_add_pd(l.H, _mm256_mul_pd(_mm256_sub_pd(ad, l.w), l.outer));
    const __m256d lineValue = _mm256_blendv_pd(_mm256_blendv_pd(outerValue, rampValue, inW), l.G, core);
    const __m128 v = _mm256_cvtpd_ps(lineValue);

    const __m128i inWide = NarrowMask(inW), coreWide = NarrowMask(core);
    const __m128i positive = _mm_castps_si128(_mm_cmp_ps(perp, l.zero, _CMP_GT_OQ));
    const __m128i coreFlow = _mm_blendv_epi8(l.fI, l.minusFI, positive);
    const __m128i outerFlow = _mm_blendv_epi8(l.minusFO, l.fO, positive);
    __m128i flowWord = _mm_blendv_epi8(outerFlow, _mm_setzero_si128(), inWide);
    flowWord = _mm_blendv_epi8(flowWord, coreFlow, coreWide);
    const __m128i drawn = _mm_and_si128(_mm_or_si128(inWide, l.outerRamp), inSpan);

    // The writer: over a painted pixel when darker in the art's direction,
    // over an unpainted one when untagged or closer to the middle.
    const __m128 painted = _mm_and_ps(_mm_cmp_ps(old, l.zero, _CMP_GE_OQ), _mm_cmp_ps(old, l.full, _CMP_LE_OQ));
    const __m128 darker = _mm_cmp_ps(_mm_mul_ps(_mm_sub_ps(v, old), l.direction), l.zero, _CMP_GT_OQ);
    const __m128 untagged = _mm_castsi128_ps(_mm_cmpeq_epi32(oldTag, _mm_setzero_si128()));
    const __m128 closer = _mm_cmp_ps(_mm_andnot_ps(l.signBit, _mm_sub_ps(old, l.middle)),
                                     _mm_andnot_ps(l.signBit, _mm_sub_ps(v, l.middle)), _CMP_GT_OQ);
    const __m128 wins = _mm_blendv_ps(_mm_or_ps(untagged, closer), darker, painted);
    const __m128i write = _mm_and_si128(_mm_castps_si128(wins), drawn);
    return Shaded{v, write, _mm_blendv_epi8(oldTag, l.pathTag, write), _mm_blendv_epi8(oldFlow, flowWord, write)};
}

// Columns x .. x + 3 of a row, those from x + `count` on masked off; l.across
// holds d.x (y - P.y) of the row.
__attribute__((target("avx2"), always_inline)) inline void DrawGroup(const RampLanes& l, float* value,
                                                                     uint16_t* tag, int16_t* flow, int32_t x,
                                                                     int32_t count) {
    const __m128i inSpan = _mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3));
    const __m256d X = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(x)), _mm256_setr_pd(0, 1, 2, 3));
    float* const valueAt = value + x;
    const __m128 old = _mm_loadu_ps(valueAt);
    const __m128i oldTag = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(tag + x)));
    const __m128i oldFlow = _mm_cvtepi16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(flow + x)));
    const Shaded s = Shade(l, l.across, X, inSpan, old, oldTag, oldFlow);
    if (_mm_testz_si128(s.write, s.write)) return;

    // Columns not written keep what they hold: the row belongs to this band
    // alone, so writing their words back unchanged is safe.
    _mm_maskstore_ps(valueAt, s.write, s.v);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(tag + x), _mm_packus_epi32(s.tag, s.tag));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(flow + x), _mm_packs_epi32(s.flow, s.flow));
}

// Two rows of one or two pixels each in one group: lanes 0 and 1 are columns
// x0 and x0 + 1 of row y0 (across0), lanes 2 and 3 columns x1 and x1 + 1 of the
// next row (across1); n0 and n1 are how many of each row's two are in its span.
// Both rows reach column x + 1 in memory.
__attribute__((target("avx2"), always_inline)) inline void DrawPair(const RampLanes& l, float* value0,
                                                                    uint16_t* tag0, int16_t* flow0, float* value1,
                                                                    uint16_t* tag1, int16_t* flow1, double across0,
                                                                    double across1, int32_t x0, int32_t n0,
                                                                    int32_t x1, int32_t n1) {
    const __m128i inSpan = _mm_cmpgt_epi32(_mm_setr_epi32(n0, n0, n1, n1), _mm_setr_epi32(0, 1, 0, 1));
    const __m256d X = _mm256_cvtepi32_pd(_mm_setr_epi32(x0, x0 + 1, x1, x1 + 1));
    const __m256d across = _mm256_setr_pd(across0, across0, across1, across1);
    const auto words = [](const void* at0, const void* at1) {
        int32_t w0, w1;
        __builtin_memcpy(&w0, at0, 4);
        __builtin_memcpy(&w1, at1, 4);
        return _mm_setr_epi32(w0, w1, 0, 0);
    };
    // Eight-byte loads and stores that need no alignment.
    const __m128 old = _mm_castsi128_ps(
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(value0 + x0)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(value1 + x1))));
    const __m128i oldTag = _mm_cvtepu16_epi32(words(tag0 + x0, tag1 + x1));
    const __m128i oldFlow = _mm_cvtepi16_epi32(words(flow0 + x0, flow1 + x1));
    const Shaded s = Shade(l, across, X, inSpan, old, oldTag, oldFlow);
    if (_mm_testz_si128(s.write, s.write)) return;

    // As in DrawGroup, pixels not written get their own words back.
    const __m128i v = _mm_castps_si128(_mm_blendv_ps(old, s.v, _mm_castsi128_ps(s.write)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(value0 + x0), v);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(value1 + x1), _mm_unpackhi_epi64(v, v));
    const __m128i tags = _mm_packus_epi32(s.tag, s.tag), flows = _mm_packs_epi32(s.flow, s.flow);
    const int32_t tagWords[2] = {_mm_cvtsi128_si32(tags), _mm_extract_epi32(tags, 1)};
    const int32_t flowWords[2] = {_mm_cvtsi128_si32(flows), _mm_extract_epi32(flows, 1)};
    __builtin_memcpy(tag0 + x0, &tagWords[0], 4);
    __builtin_memcpy(tag1 + x1, &tagWords[1], 4);
    __builtin_memcpy(flow0 + x0, &flowWords[0], 4);
    __builtin_memcpy(flow1 + x1, &flowWords[1], 4);
}

// Draws x0 .. x1 of a row while each group of four lies within the row in
// memory; answers the first column not drawn.
__attribute__((target("avx2"), always_inline)) inline int32_t DrawColumns(const RampLanes& l, float* value,
                                                                          uint16_t* tag, int16_t* flow,
                                                                          int32_t lastColumn, int32_t x0,
                                                                          int32_t x1) {
    int32_t x = x0;
    for (; x <= x1 && x + 3 <= lastColumn; x += 4) DrawGroup(l, value, tag, flow, x, x1 - x + 1);
    return x > x1 ? x1 + 1 : x;
}

}  // namespace

// AVX2 only, without FMA: a product and a sum stay two roundings, as in the
// scalar code.
__attribute__((target("avx2"))) int32_t FillBoundaryRampRowAvx2(const BoundaryRamp& r, const BoundaryRampRow& row,
                                                                 int32_t x0, int32_t x1) {
    RampLanes l = LanesOf(r);
    l.across = _mm256_set1_pd(r.dx * (row.y - r.py));
    return DrawColumns(l, row.value, row.tag, row.flow, row.lastColumn, x0, x1);
}

__attribute__((target("avx2"))) bool FillBoundaryRampQuadAvx2(const BoundaryRamp& r, const BoundaryRampQuad& q,
                                                              int32_t fromRow, BoundaryRampRest& rest) {
    RampLanes l = LanesOf(r);
    // Each edge's terms in lanes; edges with c > 0 raise the span's lower end,
    // those with c < 0 lower its upper end, those with c = 0 leave it.
    __m256d a[4], b[4], c[4], raises[4], lowers[4];
    for (int e = 0; e < 4; ++e) {
        a[e] = _mm256_set1_pd(q.a[e]);
        b[e] = _mm256_set1_pd(q.b[e]);
        c[e] = _mm256_set1_pd(q.c[e]);
        raises[e] = _mm256_cmp_pd(c[e], _mm256_setzero_pd(), _CMP_GT_OQ);
        lowers[e] = _mm256_cmp_pd(c[e], _mm256_setzero_pd(), _CMP_LT_OQ);
    }
    const __m256d below = _mm256_set1_pd(-HUGE_VAL), above = _mm256_set1_pd(HUGE_VAL);
    const __m256d left = _mm256_set1_pd(q.left), right = _mm256_set1_pd(q.right - 1);
    const __m256d pastRight = _mm256_set1_pd(q.right), beforeLeft = _mm256_set1_pd(q.left - 1);
    const __m256d rowSteps = _mm256_setr_pd(0, 1, 2, 3);
    const int32_t lastColumn = q.lastColumn;
    // The spans of a stretch of rows first, four rows at a time, then their
    // pixels: the divisions run back to back, and the drawing knows its spans
    // ahead.
    constexpr int32_t kStretch = 32;
    alignas(16) int32_t x0s[kStretch], x1s[kStretch];
    for (int32_t top = fromRow; top < q.bottom; top += kStretch) {
        const int32_t rows = std::min(kStretch, q.bottom - top);
        for (int32_t i = 0; i < rows; i += 4) {
            const __m256d Y = _mm256_add_pd(_mm256_set1_pd(top + i), rowSteps);
            __m256d lows = below, highs = above;
            for (int e = 0; e < 4; ++e) {
                const __m256d s0 = _mm256_div_pd(_mm256_add_pd(_mm256_mul_pd(b[e], Y), a[e]), c[e]);
                // An edge moves an end only when s0 lies strictly inside it,
                // which takes no s0 that is not a number; the order of the
                // edges then does not matter to the columns.
                const __m256d ordered = _mm256_cmp_pd(s0, s0, _CMP_ORD_Q);
                lows = _mm256_max_pd(lows, _mm256_blendv_pd(below, s0, _mm256_and_pd(raises[e], ordered)));
                highs = _mm256_min_pd(highs, _mm256_blendv_pd(above, s0, _mm256_and_pd(lowers[e], ordered)));
            }
            // Held within left .. right + 1 and left - 1 .. right, an empty
            // span comes out as x0 > x1.
            const __m256d lower = _mm256_min_pd(_mm256_max_pd(left, lows), pastRight);
            const __m256d upper = _mm256_max_pd(_mm256_min_pd(right, highs), beforeLeft);
            _mm_store_si128(reinterpret_cast<__m128i*>(x0s + i),
                            _mm256_cvttpd_epi32(_mm256_round_pd(lower, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC)));
            _mm_store_si128(reinterpret_cast<__m128i*>(x1s + i),
                            _mm256_cvttpd_epi32(_mm256_round_pd(upper, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)));
        }
        for (int32_t i = 0; i < rows; ++i) {
            const int32_t x0 = x0s[i], x1 = x1s[i];
            if (x0 > x1) continue;
            const int32_t y = top + i;
            const int64_t rowStart = int64_t{y} * q.stride;
            // Rows of one or two pixels (most rows of a wavy line's quads) go
            // two to a group.
            if (i + 1 < rows && x1 - x0 <= 1 && x0 < lastColumn) {
                const int32_t nextX0 = x0s[i + 1], nextX1 = x1s[i + 1];
                if (nextX0 <= nextX1 && nextX1 - nextX0 <= 1 && nextX0 < lastColumn) {
                    const int64_t nextStart = rowStart + q.stride;
                    DrawPair(l, q.value + rowStart, q.tag + rowStart, q.flow + rowStart, q.value + nextStart,
                             q.tag + nextStart, q.flow + nextStart, r.dx * (y - r.py), r.dx * (y + 1 - r.py), x0,
                             x1 - x0 + 1, nextX0, nextX1 - nextX0 + 1);
                    ++i;
                    continue;
                }
            }
            l.across = _mm256_set1_pd(r.dx * (y - r.py));
            const int32_t x =
                DrawColumns(l, q.value + rowStart, q.tag + rowStart, q.flow + rowStart, lastColumn, x0, x1);
            if (x <= x1) {
                rest = BoundaryRampRest{y, x, x1};
                return true;
            }
        }
    }
    return false;
}
