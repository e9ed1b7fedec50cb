// The solver's kernels on whole 8-float vectors. Compiled for AVX2 and FMA;
// where the processor has AVX-512, the gradient hands its whole 16-float
// vectors to its kernel in tone_solver_kernels_avx512.h.
//
// Only static functions and intrinsics are used here (no inline function shared
// with other files), so that no AVX2 code can be picked by the linker for callers
// outside these kernels. Every multiply-add is written as an explicit fused one,
// so the results do not depend on how the compiler contracts expressions.
#include "engine/tone_solver_kernels.h"

#include <immintrin.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/tone_solver_kernels_avx512.h"
#include "shell/cpu_features.h"

namespace {

int64_t Index(const TonePlanes& p, int32_t x, int32_t y) { return int64_t{y} * p.stride + x; }

__m256 LoadLevels(const int16_t* h) {
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
    return _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(packed));
}

// max(x, 0) then min(x, 255): a NaN fails both comparisons and becomes 0.
__m256 Clamp255(__m256 x) {
    return _mm256_min_ps(_mm256_max_ps(x, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
}

__m256 NoLineMask(const float* s) {
    return _mm256_cmp_ps(_mm256_loadu_ps(s), _mm256_set1_ps(kKernelNoLine), _CMP_EQ_OQ);
}

// The 8 floats as two halves of 4 doubles, and back.
struct Doubles {
    __m256d lo, hi;
};
__m256 Narrow(Doubles d) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(d.lo)), _mm256_cvtpd_ps(d.hi), 1);
}

// The gradient is dropped where it would push a clamped pixel further out.
__m256 HoldClamped(__m256 g, __m256 x) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 atBlack = _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_LE_OQ), _mm256_cmp_ps(g, zero, _CMP_GT_OQ));
    const __m256 atWhite = _mm256_and_ps(_mm256_cmp_ps(x, _mm256_set1_ps(255.0f), _CMP_GE_OQ),
                                         _mm256_cmp_ps(g, zero, _CMP_LT_OQ));
    return _mm256_andnot_ps(_mm256_or_ps(atBlack, atWhite), g);
}

// The gradient streams four or five planes at once from the shared cache or
// memory (a solve's planes are larger than a core's own cache), and its loads
// kept it waiting: it asks for the line kAheadPixels pixels ahead of the one
// it reads in each plane, so that it finds its rows in the first-level cache.
// Asking beyond a plane's end is harmless: a prefetch never faults.
constexpr uintptr_t kAheadPixels = 512;
template <typename T>
void Ahead(const T* at) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(at) + kAheadPixels * sizeof(T)),
                 _MM_HINT_T0);
}

}  // namespace

void ToFloatBlock(const TonePlanes& p, const IntRect& block) {
    assert(block.left % 8 == 0 && (block.right - block.left) % 8 == 0);
    for (int32_t y = block.top; y < block.bottom; ++y)
        for (int32_t x = block.left; x < block.right; x += 8) {
            const int64_t i = Index(p, x, y);
            _mm256_storeu_ps(p.x + i, LoadLevels(p.h + i));
        }
}

namespace {

// A row's planes from one element on.
struct ResidualRow {
    const int16_t* h;
    const float* c;
    const float* s;
    float* x;
    float* r;
};
ResidualRow RowAt(const TonePlanes& p, int64_t row) { return {p.h + row, p.c + row, p.s + row, p.x + row, p.r + row}; }

// The residual of the row's 8 pixels from i on, given their x: x clamped to
// 0 .. 255 and stored, and r = x - h, or with the compensation r = x - (h + c),
// 0 where no line is.
template <bool Compensated>
[[gnu::always_inline]] inline void ResidualVector(const ResidualRow& row, int64_t i, __m256 x) {
    const __m256 xv = Clamp255(x);
    _mm256_storeu_ps(row.x + i, xv);
    if (Compensated) {
        const __m256 target = _mm256_add_ps(LoadLevels(row.h + i), _mm256_loadu_ps(row.c + i));
        _mm256_storeu_ps(row.r + i, _mm256_andnot_ps(NoLineMask(row.s + i), _mm256_sub_ps(xv, target)));
    } else {
        _mm256_storeu_ps(row.r + i, _mm256_sub_ps(xv, LoadLevels(row.h + i)));
    }
}

template <bool Compensated>
void ResidualRows(const TonePlanes& p, const IntRect& block) {
    assert(block.left % 8 == 0 && (block.right - block.left) % 8 == 0);
    const int32_t width = block.right - block.left;
    for (int32_t y = block.top; y < block.bottom; ++y) {
        const ResidualRow row = RowAt(p, Index(p, block.left, y));
        for (int32_t i = 0; i < width; i += 8) ResidualVector<Compensated>(row, i, _mm256_loadu_ps(row.x + i));
    }
}

}  // namespace

void ResidualBlock(const TonePlanes& p, const IntRect& block) { ResidualRows<false>(p, block); }
void ResidualCompensatedBlock(const TonePlanes& p, const IntRect& block) { ResidualRows<true>(p, block); }

namespace {

// 8 floats from memory as two halves of 4 doubles, each half converted as it is
// loaded.
Doubles LoadWide(const float* v) { return {_mm256_cvtps_pd(_mm_loadu_ps(v)), _mm256_cvtps_pd(_mm_loadu_ps(v + 4))}; }
Doubles LoadWideBytes(const uint8_t* o) {
    auto half = [](const uint8_t* b) {
        int32_t four;
        std::memcpy(&four, b, sizeof four);
        return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)));
    };
    return {half(o), half(o + 4)};
}

// GradientBlock's rows, with the compensation decided once for the block: c -
// 0.75 r and r + k (s - o) in double, each with one fused multiply-add, the
// halves of r, s, c and o widened as they are loaded.
template <bool Compensating>
void GradientRows(const TonePlanes& p, const IntRect& block, float stepFactor) {
    const __m256d k = _mm256_set1_pd(stepFactor), m = _mm256_set1_pd(-0.75);
    const int32_t width = block.right - block.left;
    for (int32_t y = block.top; y < block.bottom; ++y) {
        const int64_t row = Index(p, block.left, y);
        const float* const s = p.s + row;
        const float* const x = p.x + row;
        const uint8_t* const o = p.o + row;
        float* const r = p.r + row;
        float* const c = p.c + row;
        for (int32_t i = 0; i < width; i += 8) {
            if (i % 16 == 0) {
                Ahead(s + i);
                Ahead(x + i);
                Ahead(r + i);
                if (Compensating) Ahead(c + i);
                if (i % 64 == 0) Ahead(o + i);
            }
            const __m256 noLine = NoLineMask(s + i);
            const Doubles rd = LoadWide(r + i);
            if (Compensating) {
                const __m256 cv = _mm256_loadu_ps(c + i);
                const Doubles cd = LoadWide(c + i);
                const __m256 compensated = Narrow({_mm256_fmadd_pd(m, rd.lo, cd.lo), _mm256_fmadd_pd(m, rd.hi, cd.hi)});
                _mm256_storeu_ps(c + i, _mm256_blendv_ps(compensated, cv, noLine));
            }
            const Doubles sd = LoadWide(s + i), od = LoadWideBytes(o + i);
            const __m256 pushed = Narrow({_mm256_fmadd_pd(k, _mm256_sub_pd(sd.lo, od.lo), rd.lo),
                                          _mm256_fmadd_pd(k, _mm256_sub_pd(sd.hi, od.hi), rd.hi)});
            _mm256_storeu_ps(r + i, _mm256_andnot_ps(noLine, HoldClamped(pushed, _mm256_loadu_ps(x + i))));
        }
    }
}

}  // namespace

void GradientBlock(const TonePlanes& p, const IntRect& block, float stepFactor, bool compensate) {
    assert(block.left % 8 == 0 && (block.right - block.left) % 8 == 0);
    IntRect rest = block;
    if (HasAvx512()) {
        // Whole 16-float vectors there, and the last 8 columns, if any, here.
        rest.left = block.right - (block.right - block.left) % 16;
        if (rest.left > block.left) GradientBlockAvx512(p, {block.left, block.top, rest.left, block.bottom}, stepFactor, compensate);
        if (rest.left == block.right) return;
    }
    if (compensate)
        GradientRows<true>(p, rest, stepFactor);
    else
        GradientRows<false>(p, rest, stepFactor);
}

void TileRunLaneSums(const TonePlanes& p, const TileRun& run, float* rr, float* rAp) {
    assert(run.tiles >= 1 && run.edges[0] % 8 == 0);
    for (int32_t k = 0; k < run.tiles; ++k) {
        _mm256_storeu_ps(rr + 8 * k, _mm256_setzero_ps());
        _mm256_storeu_ps(rAp + 8 * k, _mm256_setzero_ps());
    }
    // Rows in memory order; in a row each tile's lanes take its columns in
    // order (a tile two vectors wide, the usual one, without a loop).
    const int32_t left = run.edges[0];
    const int32_t span = run.edges[run.tiles] - left;
    for (int32_t y = run.top; y < run.bottom; ++y) {
        const float* const rRow = p.r + Index(p, left, y);
        const float* const aRow = p.Ap + Index(p, left, y);
        // The descent that follows reads x here: ask for it now, while the sums
        // wait on r and Ap.
        const float* const xRow = p.x + Index(p, left, y);
        for (int32_t i = 0; i < span; i += 16) _mm_prefetch(reinterpret_cast<const char*>(xRow + i), _MM_HINT_T1);
        for (int32_t k = 0; k < run.tiles; ++k) {
            const int32_t end = run.edges[k + 1] - left;
            __m256 e = _mm256_loadu_ps(rr + 8 * k), f = _mm256_loadu_ps(rAp + 8 * k);
            const int32_t begin = run.edges[k] - left;
            if (end - begin == 16) {
                const __m256 r0 = _mm256_loadu_ps(rRow + begin), r1 = _mm256_loadu_ps(rRow + begin + 8);
                e = _mm256_fmadd_ps(r0, r0, e);
                f = _mm256_fmadd_ps(r0, _mm256_loadu_ps(aRow + begin), f);
                e = _mm256_fmadd_ps(r1, r1, e);
                f = _mm256_fmadd_ps(r1, _mm256_loadu_ps(aRow + begin + 8), f);
            } else {
                for (int32_t x = begin; x < end; x += 8) {
                    const __m256 rv = _mm256_loadu_ps(rRow + x);
                    e = _mm256_fmadd_ps(rv, rv, e);
                    f = _mm256_fmadd_ps(rv, _mm256_loadu_ps(aRow + x), f);
                }
            }
            _mm256_storeu_ps(rr + 8 * k, e);
            _mm256_storeu_ps(rAp + 8 * k, f);
        }
    }
}

namespace {

// TileRunDescend's steps, each pixel's x then going on, still in a register,
// into the residual of ResidualVector.
template <bool Compensated>
void DescendResidualRows(const TonePlanes& p, const TileRun& run, const float* alpha, const uint8_t* step) {
    const int32_t left = run.edges[0];
    for (int32_t y = run.top; y < run.bottom; ++y) {
        const ResidualRow row = RowAt(p, Index(p, left, y));
        for (int32_t k = 0; k < run.tiles; ++k) {
            const int32_t begin = run.edges[k] - left, end = run.edges[k + 1] - left;
            if (!step[k]) {
                for (int32_t i = begin; i < end; i += 8)
                    ResidualVector<Compensated>(row, i, _mm256_loadu_ps(row.x + i));
                continue;
            }
            const __m256 a = _mm256_broadcast_ss(alpha + k);
            for (int32_t i = begin; i < end; i += 8)
                ResidualVector<Compensated>(row, i,
                                            _mm256_fmadd_ps(a, _mm256_loadu_ps(row.r + i), _mm256_loadu_ps(row.x + i)));
        }
    }
}

}  // namespace

void TileRunDescendResidual(const TonePlanes& p, const TileRun& run, const float* alpha, const uint8_t* step,
                            bool compensated) {
    assert(run.tiles >= 1 && run.edges[0] % 8 == 0);
    if (compensated)
        DescendResidualRows<true>(p, run, alpha, step);
    else
        DescendResidualRows<false>(p, run, alpha, step);
}

void StoreLevelVectors(const TonePlanes& p, const IntRect& block) {
    assert((block.right - block.left) % 8 == 0);
    const __m256 zero = _mm256_setzero_ps(), white = _mm256_set1_ps(255.0f);
    const __m256d half = _mm256_set1_pd(0.5);
    for (int32_t y = block.top; y < block.bottom; ++y)
        for (int64_t i = Index(p, block.left, y); i < Index(p, block.right, y); i += 8) {
            const __m256 x = _mm256_loadu_ps(p.x + i);
            // x + 0.5 in double, truncated: half up; 255 from 255 up, 0 from 0
            // down and for a NaN (which fails x > 0).
            const __m128i lo = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(x)), half));
            const __m128i hi = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)), half));
            __m256i level = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
            level = _mm256_and_si256(level, _mm256_castps_si256(_mm256_cmp_ps(x, zero, _CMP_GT_OQ)));
            level = _mm256_blendv_epi8(level, _mm256_set1_epi32(255),
                                       _mm256_castps_si256(_mm256_cmp_ps(x, white, _CMP_GE_OQ)));
            const __m256i line = _mm256_castps_si256(_mm256_cmp_ps(_mm256_loadu_ps(p.s + i),
                                                                   _mm256_set1_ps(kKernelNoLine), _CMP_NEQ_UQ));
            // Levels 0 .. 255 and the masks' -1 and 0 pack to 16 bits unchanged.
            const __m128i levels = _mm_packs_epi32(_mm256_castsi256_si128(level), _mm256_extracti128_si256(level, 1));
            const __m128i mask = _mm_packs_epi32(_mm256_castsi256_si128(line), _mm256_extracti128_si256(line, 1));
            __m128i* const h = reinterpret_cast<__m128i*>(p.h + i);
            _mm_storeu_si128(h, _mm_blendv_epi8(_mm_loadu_si128(h), levels, mask));
        }
}

void TileRunDescend(const TonePlanes& p, const TileRun& run, const float* alpha, const uint8_t* step) {
    assert(run.tiles >= 1 && run.edges[0] % 8 == 0);
    const int32_t left = run.edges[0];
    for (int32_t y = run.top; y < run.bottom; ++y) {
        const float* const rRow = p.r + Index(p, left, y);
        float* const xRow = p.x + Index(p, left, y);
        for (int32_t k = 0; k < run.tiles; ++k) {
            if (!step[k]) continue;
            const __m256 a = _mm256_broadcast_ss(alpha + k);
            const int32_t begin = run.edges[k] - left, end = run.edges[k + 1] - left;
            if (end - begin == 16) {
                const __m256 x0 = _mm256_fmadd_ps(a, _mm256_loadu_ps(rRow + begin), _mm256_loadu_ps(xRow + begin));
                const __m256 x1 =
                    _mm256_fmadd_ps(a, _mm256_loadu_ps(rRow + begin + 8), _mm256_loadu_ps(xRow + begin + 8));
                _mm256_storeu_ps(xRow + begin, x0);
                _mm256_storeu_ps(xRow + begin + 8, x1);
            } else {
                for (int32_t x = begin; x < end; x += 8)
                    _mm256_storeu_ps(xRow + x, _mm256_fmadd_ps(a, _mm256_loadu_ps(rRow + x), _mm256_loadu_ps(xRow + x)));
            }
        }
    }
}
