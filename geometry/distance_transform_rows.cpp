#include "geometry/distance_transform_rows.h"

#include <immintrin.h>

#include <cassert>

#include "shell/cpu_features.h"

namespace distance_rows {

namespace {

// One cell at a time, for the ends of rows and processors without AVX2. The
// halves of a cell are spelled out rather than taken from the header's helpers:
// the vector functions below share nothing inline with other files.
inline int32_t LowHalf(DistanceCell cell) { return static_cast<int16_t>(cell & 0xFFFFu); }
inline int32_t HighHalf(DistanceCell cell) { return static_cast<int16_t>(cell >> 16); }

inline uint32_t SquaredLength(DistanceCell cell) {
    const int32_t dx = LowHalf(cell), dy = HighHalf(cell);
    return static_cast<uint32_t>(dx * dx) + static_cast<uint32_t>(dy * dy);
}

// dx stepped by -1 to offer right, by +1 to offer left: (dx + step)^2 + dy^2.
inline uint32_t Offered(DistanceCell cell, uint32_t length, int32_t step) {
    const int32_t dx = LowHalf(cell);
    return dx + step < kCandidateLimit ? length + static_cast<uint32_t>(2 * step * dx + 1) : kNoOffer;
}

void GoingRightCell(DistanceCell own, DistanceCell above, uint32_t stepHigh, Figures& f, int32_t i) {
    const DistanceCell offer = (above & 0xFFFFu) | ((above + stepHigh) & 0xFFFF0000u);
    const uint32_t ownLength = SquaredLength(own), length = SquaredLength(offer);
    const bool take = (length < ownLength) & (HighHalf(offer) < kCandidateLimit);
    const DistanceCell shortest = take ? offer : own;
    const uint32_t shortestLength = take ? length : ownLength;
    f.shortest[static_cast<size_t>(i)] = shortest;
    f.key[static_cast<size_t>(i)] = shortestLength + (take ? 1u : 0u);
    f.offered[static_cast<size_t>(i)] = Offered(shortest, shortestLength, -1);
}

void OwnCell(DistanceCell own, int32_t step, Figures& f, int32_t i) {
    const uint32_t length = SquaredLength(own);
    f.key[static_cast<size_t>(i)] = length;
    f.offered[static_cast<size_t>(i)] = Offered(own, length, step);
}

// Eight cells at a time. vpmaddwd squares and adds both 16-bit halves of a cell
// at once; its one overflow, (-32768)^2 * 2 = 2^31, is still right read without
// a sign, and lengths are compared without a sign (the sign bit flipped).
__attribute__((target("avx2"), always_inline)) inline __m256i Dx(__m256i cells) {
    return _mm256_srai_epi32(_mm256_slli_epi32(cells, 16), 16);
}

// (dx + step)^2 + dy^2 = length + 2 step dx + 1, or kNoOffer (all bits) when dx
// + step reaches the limit.
__attribute__((target("avx2"), always_inline)) inline __m256i Offered(__m256i cells, __m256i length, int32_t step) {
    const __m256i dx = Dx(cells);
    const __m256i stepped = _mm256_add_epi32(length, _mm256_set1_epi32(1));
    const __m256i offered = step < 0 ? _mm256_sub_epi32(stepped, _mm256_slli_epi32(dx, 1))
                                     : _mm256_add_epi32(stepped, _mm256_slli_epi32(dx, 1));
    const __m256i carries = _mm256_cmpgt_epi32(_mm256_set1_epi32(kCandidateLimit - step), dx);
    return _mm256_or_si256(offered, _mm256_andnot_si256(carries, _mm256_set1_epi32(-1)));
}

__attribute__((target("avx2"))) int32_t GoingRightAvx2(const DistanceCell* row, const DistanceCell* across,
                                                       int acrossStepY, int32_t n, Figures& f) {
    const __m256i stepHigh = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(acrossStepY) << 16));
    const __m256i limit = _mm256_set1_epi32(kCandidateLimit);
    const __m256i bias = _mm256_set1_epi32(INT32_MIN);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i ownLength = _mm256_madd_epi16(own, own);
        __m256i shortest = own, length = ownLength, key = ownLength;
        if (across) {
            // The 16-bit addition steps dy alone, with the wrap of the stored form.
            const __m256i offer =
                _mm256_add_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(across + i)), stepHigh);
            const __m256i offerLength = _mm256_madd_epi16(offer, offer);
            const __m256i carries = _mm256_cmpgt_epi32(limit, _mm256_srai_epi32(offer, 16));
            const __m256i shorter =
                _mm256_cmpgt_epi32(_mm256_xor_si256(ownLength, bias), _mm256_xor_si256(offerLength, bias));
            const __m256i take = _mm256_and_si256(carries, shorter);
            shortest = _mm256_blendv_epi8(own, offer, take);
            length = _mm256_blendv_epi8(ownLength, offerLength, take);
            key = _mm256_sub_epi32(length, take);  // take is -1 where the offer won
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.shortest.data() + i), shortest);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.key.data() + i), key);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.offered.data() + i), Offered(shortest, length, -1));
    }
    return i;
}

__attribute__((target("avx2"))) int32_t GoingLeftAvx2(const DistanceCell* row, int32_t n, Figures& f) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i length = _mm256_madd_epi16(own, own);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.key.data() + i), length);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(f.offered.data() + i), Offered(own, length, +1));
    }
    return i;
}

}  // namespace

Figures::Figures(int32_t n)
    : shortest(static_cast<size_t>(n)), key(static_cast<size_t>(n)), offered(static_cast<size_t>(n)) {}

void GoingRight(const DistanceCell* row, const DistanceCell* across, int acrossStepY, int32_t n, Figures& f) {
    assert(static_cast<size_t>(n) <= f.key.size());
    int32_t i = HasAvx2() ? GoingRightAvx2(row, across, acrossStepY, n, f) : 0;
    if (across) {
        const uint32_t stepHigh = static_cast<uint32_t>(acrossStepY) << 16;
        for (; i < n; ++i) GoingRightCell(row[i], across[i], stepHigh, f, i);
    } else {
        for (; i < n; ++i) {
            f.shortest[static_cast<size_t>(i)] = row[i];
            OwnCell(row[i], -1, f, i);
        }
    }
}

void GoingLeft(const DistanceCell* row, int32_t n, Figures& f) {
    assert(static_cast<size_t>(n) <= f.key.size());
    int32_t i = HasAvx2() ? GoingLeftAvx2(row, n, f) : 0;
    for (; i < n; ++i) OwnCell(row[i], +1, f, i);
}

}  // namespace distance_rows
