// The distance transform's row passes in AVX2 lanes. Which cells of a row take
// the offer passed along it comes in long runs: along a run the offer is one
// seed's offset stepped a cell at a time, so eight cells of a run are compared
// with their keys at once; between runs eight cells at a time are checked for
// where the next run starts (a cell's own offer beating the next cell's key).
// The cells and their order of decisions are those of distance_transform.cpp's
// one-cell-at-a-time passes.
#include <immintrin.h>

#include <cstddef>

#include "geometry/distance_transform_rows.h"

namespace distance_rows {

namespace {

// A run's offer at a cell: dx (as carried, not narrowed to 16 bits) and dy in the
// high half of a cell; its squared length is dx^2 + dy^2, exact in 32 bits
// without a sign while the run lasts (see RowPasses in distance_transform.cpp).
struct RunOffer {
    int32_t dx;
    DistanceCell dyHigh;
};

__attribute__((target("avx2"), always_inline)) inline __m256i Load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"), always_inline)) inline void Store(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
// a < b without a sign, as a lane mask.
__attribute__((target("avx2"), always_inline)) inline __m256i Below(__m256i a, __m256i b) {
    const __m256i bias = _mm256_set1_epi32(INT32_MIN);
    return _mm256_cmpgt_epi32(_mm256_xor_si256(b, bias), _mm256_xor_si256(a, bias));
}
__attribute__((target("avx2"), always_inline)) inline uint32_t Bits(__m256i mask) {
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(mask)));
}
__attribute__((target("avx2"), always_inline)) inline __m256i Dx(__m256i cells) {
    return _mm256_srai_epi32(_mm256_slli_epi32(cells, 16), 16);
}
// (dx + step)^2 + dy^2 = length + 2 step dx + 1, or kNoOffer when dx + step
// reaches the limit.
__attribute__((target("avx2"), always_inline)) inline __m256i OfferedLanes(__m256i cells, __m256i length, int32_t step) {
    const __m256i dx = Dx(cells);
    const __m256i stepped = _mm256_add_epi32(length, _mm256_set1_epi32(1));
    const __m256i offered = step < 0 ? _mm256_sub_epi32(stepped, _mm256_slli_epi32(dx, 1))
                                     : _mm256_add_epi32(stepped, _mm256_slli_epi32(dx, 1));
    const __m256i carries = _mm256_cmpgt_epi32(_mm256_set1_epi32(kCandidateLimit - step), dx);
    return _mm256_or_si256(offered, _mm256_andnot_si256(carries, _mm256_set1_epi32(-1)));
}
// Going right: each cell of the row becomes the first shortest of its own offset
// and the row across's offer (vpmaddwd squares and adds both halves of a cell;
// its one overflow, 2^31, is right read without a sign), with its key and what
// it offers the next cell.
__attribute__((target("avx2"))) void FiguresGoingRight(DistanceCell* row, const DistanceCell* across, int acrossStepY,
                                                        int32_t n, Figures& f) {
    const uint32_t stepHigh = static_cast<uint32_t>(acrossStepY) << 16;
    const __m256i stepLanes = _mm256_set1_epi32(static_cast<int32_t>(stepHigh));
    const __m256i limit = _mm256_set1_epi32(kCandidateLimit);
    uint32_t* key = f.key.data();
    uint32_t* offered = f.offered.data();
    // The row after this one in the sweep (as far past this one as the row
    // across is before it; maybe past the grid: a prefetch never faults), fetched
    // while this one is worked on.
    const uintptr_t here = reinterpret_cast<uintptr_t>(row);
    const char* next = across ? reinterpret_cast<const char*>(2 * here - reinterpret_cast<uintptr_t>(across)) : nullptr;
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        if (next) _mm_prefetch(next + 4 * i, _MM_HINT_T0);
        const __m256i own = Load(row + i);
        const __m256i ownLength = _mm256_madd_epi16(own, own);
        __m256i shortest = own, length = ownLength, keys = ownLength;
        if (across) {
            // The 16-bit addition steps dy alone, with the wrap of the stored form.
            const __m256i offer = _mm256_add_epi16(Load(across + i), stepLanes);
            const __m256i offerLength = _mm256_madd_epi16(offer, offer);
            const __m256i carries = _mm256_cmpgt_epi32(limit, _mm256_srai_epi32(offer, 16));
            const __m256i take = _mm256_and_si256(carries, Below(offerLength, ownLength));
            shortest = _mm256_blendv_epi8(own, offer, take);
            length = _mm256_blendv_epi8(ownLength, offerLength, take);
            keys = _mm256_sub_epi32(length, take);  // take is -1 where the offer won
            Store(row + i, shortest);
        }
        Store(key + i, keys);
        Store(offered + i, OfferedLanes(shortest, length, -1));
    }
    for (; i < n; ++i) {
        const uint32_t ownLength = SquaredLength(row[i]);
        const FirstShortest shortest =
            across ? OwnOrAcross(row[i], across[i], stepHigh) : FirstShortest{row[i], ownLength, ownLength};
        row[i] = shortest.cell;
        key[i] = shortest.key;
        offered[i] = Offered(shortest.cell, shortest.length, -1);
    }
}

// The first cell from `i` on whose left neighbour's offer beats its key, or n.
__attribute__((target("avx2"))) int32_t NextRunGoingRight(const Figures& f, int32_t i, int32_t n) {
    const uint32_t* key = f.key.data();
    const uint32_t* offered = f.offered.data();
    for (; i + 8 <= n; i += 8) {
        if (const uint32_t bits = Bits(Below(Load(offered + i - 1), Load(key + i)))) {
            return i + __builtin_ctz(bits);
        }
    }
    for (; i < n; ++i)
        if (offered[i - 1] < key[i]) return i;
    return n;
}

// Going left the cells not yet passed hold their own offsets, from which their
// lengths and offers are worked out as needed.
//
// The last cell from `i` down whose right neighbour's offer beats its own length,
// or -1.
__attribute__((target("avx2"))) int32_t NextRunGoingLeft(const DistanceCell* row, int32_t i) {
    for (; i >= 7; i -= 8) {
        const __m256i cells = Load(row + i - 7), right = Load(row + i - 6);
        const __m256i offered = OfferedLanes(right, _mm256_madd_epi16(right, right), +1);
        if (const uint32_t bits = Bits(Below(offered, _mm256_madd_epi16(cells, cells)))) {
            return i - 7 + (31 - __builtin_clz(bits));
        }
    }
    for (; i >= 0; --i)
        if (Offered(row[i + 1], SquaredLength(row[i + 1]), +1) < SquaredLength(row[i])) return i;
    return -1;
}

// Cells from `i` on take the run's offer while it is shorter than their key;
// dx falls by one a cell and never reaches the limit. Gives the first cell that
// does not take it (or n), `o` as offered to that cell.
__attribute__((target("avx2"))) int32_t RunGoingRight(DistanceCell* row, const Figures& f, int32_t i, int32_t n,
                                                     RunOffer& o) {
    const uint32_t* key = f.key.data();
    const uint32_t dy2 = Square(HighHalf(o.dyHigh));
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i dyHigh = _mm256_set1_epi32(static_cast<int32_t>(o.dyHigh));
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    for (; i + 8 <= n; i += 8, o.dx -= 8) {
        const __m256i dx = _mm256_sub_epi32(_mm256_set1_epi32(o.dx), steps);
        const __m256i length = _mm256_add_epi32(_mm256_mullo_epi32(dx, dx), _mm256_set1_epi32(static_cast<int32_t>(dy2)));
        const uint32_t taken = Bits(Below(length, Load(key + i)));
        const __m256i cells = _mm256_or_si256(_mm256_and_si256(dx, low), dyHigh);
        if (taken == 0xFF) {
            Store(row + i, cells);
            continue;
        }
        const int32_t count = __builtin_ctz(~taken);
        for (int32_t k = 0; k < count; ++k) row[i + k] = static_cast<uint16_t>(o.dx - k) | o.dyHigh;
        o.dx -= count;
        return i + count;
    }
    for (; i < n; ++i, --o.dx) {
        if (!(Square(o.dx) + dy2 < key[i])) return i;
        row[i] = static_cast<uint16_t>(o.dx) | o.dyHigh;
    }
    return n;
}

// The same going left from `i` down: dx grows by one a cell, and the offer
// carries nothing once dx reaches the limit. Gives the first cell that does not
// take it, or -1.
__attribute__((target("avx2"))) int32_t RunGoingLeft(DistanceCell* row, int32_t i, RunOffer o) {
    const uint32_t dy2 = Square(HighHalf(o.dyHigh));
    // Lane l holds cell i - 7 + l, whose dx is o.dx + 7 - l.
    const __m256i steps = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i dyHigh = _mm256_set1_epi32(static_cast<int32_t>(o.dyHigh));
    const __m256i low = _mm256_set1_epi32(0xFFFF);
    const __m256i limit = _mm256_set1_epi32(kCandidateLimit);
    for (; i >= 7; i -= 8, o.dx += 8) {
        const __m256i own = Load(row + i - 7);
        const __m256i dx = _mm256_add_epi32(_mm256_set1_epi32(o.dx), steps);
        const __m256i length = _mm256_add_epi32(_mm256_mullo_epi32(dx, dx), _mm256_set1_epi32(static_cast<int32_t>(dy2)));
        const __m256i take =
            _mm256_and_si256(_mm256_cmpgt_epi32(limit, dx), Below(length, _mm256_madd_epi16(own, own)));
        const uint32_t taken = Bits(take);
        const __m256i cells = _mm256_or_si256(_mm256_and_si256(dx, low), dyHigh);
        if (taken == 0xFF) {
            Store(row + i - 7, cells);
            continue;
        }
        const int32_t count = __builtin_clz(~(taken << 24));
        for (int32_t k = 0; k < count; ++k) row[i - k] = static_cast<uint16_t>(o.dx + k) | o.dyHigh;
        return i - count;
    }
    for (; i >= 0; --i, ++o.dx) {
        if (!(o.dx < kCandidateLimit && Square(o.dx) + dy2 < SquaredLength(row[i]))) return i;
        row[i] = static_cast<uint16_t>(o.dx) | o.dyHigh;
    }
    return -1;
}

}  // namespace

__attribute__((target("avx2"))) void RowPassesAvx2(DistanceCell* row, const DistanceCell* across, int acrossStepY,
                                                   int32_t n, Figures& f) {
    // Left to right: the row holds the first shortest of own and across; runs
    // of cells take the offer from the left. `last` is the last cell's offset as
    // carried (dx not narrowed).
    FiguresGoingRight(row, across, acrossStepY, n, f);
    RunOffer last{LowHalf(row[0]), row[0] & 0xFFFF0000u};
    for (int32_t i = 1;;) {
        i = NextRunGoingRight(f, i, n);
        if (i >= n) {
            last = RunOffer{LowHalf(row[n - 1]), row[n - 1] & 0xFFFF0000u};
            break;
        }
        RunOffer o{LowHalf(row[i - 1]) - 1, row[i - 1] & 0xFFFF0000u};
        i = RunGoingRight(row, f, i, n, o);
        if (i >= n) {
            last = RunOffer{o.dx + 1, o.dyHigh};
            break;
        }
        ++i;  // cell i keeps its own: the next run starts after it
    }
    if (n < 2) return;
    // Right to left: first the last cell's offer as carried, then runs.
    int32_t i = RunGoingLeft(row, n - 2, RunOffer{last.dx + 1, last.dyHigh});
    while (i > 0) {
        i = NextRunGoingLeft(row, i - 1);
        if (i < 0) break;
        i = RunGoingLeft(row, i, RunOffer{LowHalf(row[i + 1]) + 1, row[i + 1] & 0xFFFF0000u});
    }
}

}  // namespace distance_rows
