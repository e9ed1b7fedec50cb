// The few vector operations the blur's kernels take, for 8-float (AVX2) and,
// in a file compiled for AVX-512, 16-float vectors, so that one template of a
// kernel serves both widths. Each operation is the single instruction it names:
// a kernel forms every lane's value with the same operations at either width.
//
// Include only in the kernel files (cmake/VelmarModule.cmake): everything here
// has internal linkage, so each kernel file compiles its own copy for its own
// processor.
#pragma once

#include <immintrin.h>

namespace {

// Vectors<8> and Vectors<16>: the vector of that many floats (V), its place in
// scratch (Place) and its operations.
template <int Floats>
struct Vectors;

template <>
struct Vectors<8> {
    using V = __m256;
    static constexpr int kFloats = 8;
    using Place = __m256;  // a vector in scratch, 32-byte aligned
    static __m256 Load(const float* p) { return _mm256_loadu_ps(p); }
    static void Store(float* p, __m256 v) { _mm256_storeu_ps(p, v); }
    static __m256 Zero() { return _mm256_setzero_ps(); }
    static __m256 Splat(float f) { return _mm256_set1_ps(f); }
    static __m256 Add(__m256 a, __m256 b) { return _mm256_add_ps(a, b); }
    static __m256 Sub(__m256 a, __m256 b) { return _mm256_sub_ps(a, b); }
    static __m256 Mul(__m256 a, __m256 b) { return _mm256_mul_ps(a, b); }
};

#ifdef __AVX512F__
template <>
struct Vectors<16> {
    using V = __m512;
    static constexpr int kFloats = 16;
    using Place = __m512_u;  // a vector in scratch, which is only 32-byte aligned
    static __m512 Load(const float* p) { return _mm512_loadu_ps(p); }
    static void Store(float* p, __m512 v) { _mm512_storeu_ps(p, v); }
    static __m512 Zero() { return _mm512_setzero_ps(); }
    static __m512 Splat(float f) { return _mm512_set1_ps(f); }
    static __m512 Add(__m512 a, __m512 b) { return _mm512_add_ps(a, b); }
    static __m512 Sub(__m512 a, __m512 b) { return _mm512_sub_ps(a, b); }
    static __m512 Mul(__m512 a, __m512 b) { return _mm512_mul_ps(a, b); }
};
#endif

}  // namespace
