// The solver's per-pixel kernels in 16-float vectors. Compiled for AVX-512 F,
// VL, DQ and BW; only static functions and intrinsics are used here, as in the
// AVX2 kernels. Every multiply-add is an explicit fused one, and each lane's
// conversions, additions and selections are those of the AVX2 kernels.
#include "engine/tone_solver_kernels_avx512.h"

#include <immintrin.h>

#include <cassert>
#include <cstdint>

#include "engine/tone_solver_kernels.h"

namespace {

// 16 floats as two halves of 8 doubles, and back.
struct Doubles {
    __m512d lo, hi;
};
__m512 Narrow(Doubles d) {
    return _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(d.lo)), _mm512_cvtpd_ps(d.hi), 1);
}
Doubles LoadWide(const float* v) {
    return {_mm512_cvtps_pd(_mm256_loadu_ps(v)), _mm512_cvtps_pd(_mm256_loadu_ps(v + 8))};
}
Doubles LoadWideBytes(const uint8_t* o) {
    auto half = [](const uint8_t* b) {
        return _mm512_cvtepi32_pd(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b))));
    };
    return {half(o), half(o + 8)};
}

// The lanes where no line is, and those where the gradient would push a
// clamped pixel further out (as the AVX2 kernels' masks).
__mmask16 NoLine(const float* s) {
    return _mm512_cmp_ps_mask(_mm512_loadu_ps(s), _mm512_set1_ps(kKernelNoLine), _CMP_EQ_OQ);
}
__mmask16 PushesClamped(__m512 g, __m512 x) {
    const __m512 zero = _mm512_setzero_ps();
    const __mmask16 atBlack = _mm512_cmp_ps_mask(x, zero, _CMP_LE_OQ) & _mm512_cmp_ps_mask(g, zero, _CMP_GT_OQ);
    const __mmask16 atWhite =
        _mm512_cmp_ps_mask(x, _mm512_set1_ps(255.0f), _CMP_GE_OQ) & _mm512_cmp_ps_mask(g, zero, _CMP_LT_OQ);
    return atBlack | atWhite;
}

// As the AVX2 kernels' gradient: it asks for each plane's line this many
// pixels ahead of the one it reads.
constexpr uintptr_t kAheadPixels = 512;
template <typename T>
void Ahead(const T* at) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(at) + kAheadPixels * sizeof(T)),
                 _MM_HINT_T0);
}

template <bool Compensating>
void GradientRows(const TonePlanes& p, const IntRect& block, float stepFactor) {
    const __m512d k = _mm512_set1_pd(stepFactor), m = _mm512_set1_pd(-0.75);
    const int32_t width = block.right - block.left;
    for (int32_t y = block.top; y < block.bottom; ++y) {
        const int64_t row = int64_t{y} * p.stride + block.left;
        const float* const s = p.s + row;
        const float* const x = p.x + row;
        const uint8_t* const o = p.o + row;
        float* const r = p.r + row;
        float* const c = p.c + row;
        for (int32_t i = 0; i < width; i += 16) {
            Ahead(s + i);
            Ahead(x + i);
            Ahead(r + i);
            if (Compensating) Ahead(c + i);
            if (i % 64 == 0) Ahead(o + i);
            const __mmask16 noLine = NoLine(s + i);
            const Doubles rd = LoadWide(r + i);
            if (Compensating) {
                const __m512 cv = _mm512_loadu_ps(c + i);
                const Doubles cd = LoadWide(c + i);
                const __m512 compensated = Narrow({_mm512_fmadd_pd(m, rd.lo, cd.lo), _mm512_fmadd_pd(m, rd.hi, cd.hi)});
                _mm512_storeu_ps(c + i, _mm512_mask_blend_ps(noLine, compensated, cv));
            }
            const Doubles sd = LoadWide(s + i), od = LoadWideBytes(o + i);
            const __m512 pushed = Narrow({_mm512_fmadd_pd(k, _mm512_sub_pd(sd.lo, od.lo), rd.lo),
                                          _mm512_fmadd_pd(k, _mm512_sub_pd(sd.hi, od.hi), rd.hi)});
            const __mmask16 dropped = noLine | PushesClamped(pushed, _mm512_loadu_ps(x + i));
            _mm512_storeu_ps(r + i, _mm512_maskz_mov_ps(static_cast<__mmask16>(~dropped), pushed));
        }
    }
}

}  // namespace

void GradientBlockAvx512(const TonePlanes& p, const IntRect& block, float stepFactor, bool compensate) {
    assert(block.left % 8 == 0 && (block.right - block.left) % 16 == 0);
    if (compensate)
        GradientRows<true>(p, block, stepFactor);
    else
        GradientRows<false>(p, block, stepFactor);
}
