#include "engine/fill_boundary_ramp_avx2.h"

#include <immintrin.h>

namespace {

// A mask of four 64-bit lanes as four 32-bit lanes.
__attribute__((target("avx2"))) __m128i NarrowMask(__m256d mask) {
    const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(mask), lowHalves));
}

}  // namespace

// AVX2 only, without FMA: a product and a sum stay two roundings, as in the
// scalar code.
__attribute__((target("avx2"))) int32_t FillBoundaryRampRowAvx2(const BoundaryRamp& r, const BoundaryRampRow& row,
                                                                 int32_t x0, int32_t x1) {
    const __m256d lane = _mm256_setr_pd(0, 1, 2, 3);
    const __m256d across = _mm256_set1_pd(r.dx * (row.y - r.py)), dy = _mm256_set1_pd(r.dy);
    const __m256d px = _mm256_set1_pd(r.px);
    const __m256d w = _mm256_set1_pd(r.w), K = _mm256_set1_pd(r.K);
    const __m256d G = _mm256_set1_pd(r.G), H = _mm256_set1_pd(r.H);
    const __m256d inner = _mm256_set1_pd(r.innerSlope), outer = _mm256_set1_pd(r.outerSlope);
    const __m128 signBit = _mm_set1_ps(-0.0f), zero = _mm_setzero_ps(), full = _mm_set1_ps(256.0f);
    const __m128 middle = _mm_set1_ps(128.0f), direction = _mm_set1_ps(r.direction);
    const __m128i outerRamp = _mm_set1_epi32(r.outerRamp ? -1 : 0);
    const __m128i fI = _mm_set1_epi32(r.fI), minusFI = _mm_set1_epi32(r.minusFI);
    const __m128i fO = _mm_set1_epi32(r.fO), minusFO = _mm_set1_epi32(r.minusFO);
    const __m128i pathTag = _mm_set1_epi32(r.pathTag);
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);

    int32_t x = x0;
    // Whole groups, then a last one with the columns beyond x1 masked off while
    // its four columns lie within the row.
    for (; x <= x1 && x + 3 <= row.lastColumn; x += 4) {
        const __m128i inSpan = _mm_cmpgt_epi32(_mm_set1_epi32(x1 - x + 1), laneIndex);
        const __m256d X = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(x)), lane);
        const __m128 perp = _mm256_cvtpd_ps(_mm256_sub_pd(across, _mm256_mul_pd(dy, _mm256_sub_pd(X, px))));
        const __m128 a = _mm_andnot_ps(signBit, perp);
        const __m256d ad = _mm256_cvtps_pd(a);
        const __m256d inW = _mm256_cmp_pd(ad, w, _CMP_LE_OQ);
        const __m256d core = _mm256_and_pd(inW, _mm256_cmp_pd(ad, K, _CMP_LT_OQ));
        const __m256d rampValue = _mm256_add_pd(G, _mm256_mul_pd(_mm256_sub_pd(ad, K), inner));
        const __m256d outerValue = _mm256_add_pd(H, _mm256_mul_pd(_mm256_sub_pd(ad, w), outer));
        const __m256d value = _mm256_blendv_pd(_mm256_blendv_pd(outerValue, rampValue, inW), G, core);
        const __m128 v = _mm256_cvtpd_ps(value);

        const __m128i inWide = NarrowMask(inW), coreWide = NarrowMask(core);
        const __m128i positive = _mm_castps_si128(_mm_cmp_ps(perp, zero, _CMP_GT_OQ));
        const __m128i coreFlow = _mm_blendv_epi8(fI, minusFI, positive);
        const __m128i outerFlow = _mm_blendv_epi8(minusFO, fO, positive);
        __m128i flow = _mm_blendv_epi8(outerFlow, _mm_setzero_si128(), inWide);
        flow = _mm_blendv_epi8(flow, coreFlow, coreWide);
        const __m128i drawn = _mm_and_si128(_mm_or_si128(inWide, outerRamp), inSpan);

        // The writer: over a painted pixel when darker in the art's direction,
        // over an unpainted one when untagged or closer to the middle.
        float* const valueAt = row.value + x;
        const __m128 old = _mm_loadu_ps(valueAt);
        const __m128i oldTag = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.tag + x)));
        const __m128i oldFlow = _mm_cvtepi16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.flow + x)));
        const __m128 painted = _mm_and_ps(_mm_cmp_ps(old, zero, _CMP_GE_OQ), _mm_cmp_ps(old, full, _CMP_LE_OQ));
        const __m128 darker = _mm_cmp_ps(_mm_mul_ps(_mm_sub_ps(v, old), direction), zero, _CMP_GT_OQ);
        const __m128 untagged = _mm_castsi128_ps(_mm_cmpeq_epi32(oldTag, _mm_setzero_si128()));
        const __m128 closer = _mm_cmp_ps(_mm_andnot_ps(signBit, _mm_sub_ps(old, middle)),
                                         _mm_andnot_ps(signBit, _mm_sub_ps(v, middle)), _CMP_GT_OQ);
        const __m128 wins = _mm_blendv_ps(_mm_or_ps(untagged, closer), darker, painted);
        const __m128i write = _mm_and_si128(_mm_castps_si128(wins), drawn);
        if (_mm_testz_si128(write, write)) continue;

        // Columns not written keep what they hold: the row belongs to this
        // band alone, so writing their words back unchanged is safe.
        _mm_maskstore_ps(valueAt, write, v);
        const __m128i tag = _mm_blendv_epi8(oldTag, pathTag, write);
        const __m128i flowWord = _mm_blendv_epi8(oldFlow, flow, write);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row.tag + x), _mm_packus_epi32(tag, tag));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row.flow + x), _mm_packs_epi32(flowWord, flowWord));
    }
    return x > x1 ? x1 + 1 : x;
}
