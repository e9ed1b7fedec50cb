#include "engine/stencil_clean_up.h"

#include <omp.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cassert>

#include "engine/halftone_engine.h"
#include "engine/work_threads.h"

namespace {

bool IsFringe(float value) { return value < 0.0f || value > 256.0f; }

IntRect InGrid(const HalftoneEngine& e, const IntRect& rect) {
    return IntRect{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, e.m_width),
                   std::min(rect.bottom, e.m_height)};
}

}  // namespace

StencilCleanUp::StencilCleanUp(HalftoneEngine& engine, float* plane, const IntRect& rect)
    : m_engine(engine),
      m_plane(plane),
      m_rect(InGrid(engine, rect)),
      m_cells(reinterpret_cast<DistanceCell*>(engine.m_x)),
      m_rows(IntRect::IsEmpty(m_rect) ? nullptr : new std::atomic<uint8_t>[static_cast<size_t>(m_rect.bottom - m_rect.top)]),
      m_next(m_rect.top),
      m_forward(m_cells, m_rect, engine.m_stride, -1) {
    if (!m_rows) return;
    assert(plane && engine.m_x && engine.m_flow && plane != engine.m_x);
    for (int32_t y = m_rect.top; y < m_rect.bottom; ++y) m_rows[y - m_rect.top].store(kNotDrawn);
}

// Line-free pixels are the seeds; the row also counts its fringe pixels.
void StencilCleanUp::MarkSeeds(int32_t y) {
    const int64_t row = m_engine.PixelIndex(0, y);
    const float* const values = m_plane + row;
    DistanceCell* const cells = m_cells + row;
    const int32_t right = m_rect.right;
    int32_t x = m_rect.left, seeds = 0, fringes = 0;
#if defined(__SSE2__)
    // Four pixels at a time; the lanes count down by their all-ones masks.
    const __m128 noLine = _mm_set1_ps(kNoLine), zero = _mm_setzero_ps(), full = _mm_set1_ps(256.0f);
    const __m128i far = _mm_set1_epi32(static_cast<int32_t>(kDistanceFar));
    __m128i seedLanes = _mm_setzero_si128(), fringeLanes = _mm_setzero_si128();
    for (; x + 4 <= right; x += 4) {
        const __m128 value = _mm_loadu_ps(values + x);
        const __m128i seed = _mm_castps_si128(_mm_cmpeq_ps(value, noLine));
        const __m128i outside = _mm_castps_si128(_mm_or_ps(_mm_cmplt_ps(value, zero), _mm_cmpgt_ps(value, full)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + x), _mm_andnot_si128(seed, far));
        seedLanes = _mm_sub_epi32(seedLanes, seed);
        fringeLanes = _mm_sub_epi32(fringeLanes, _mm_andnot_si128(seed, outside));
    }
    alignas(16) int32_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), seedLanes);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes + 4), fringeLanes);
    seeds = lanes[0] + lanes[1] + lanes[2] + lanes[3];
    fringes = lanes[4] + lanes[5] + lanes[6] + lanes[7];
#endif
    for (; x < right; ++x) {
        const float value = values[x];
        const bool seed = value == kNoLine;
        cells[x] = seed ? kDistanceSeed : kDistanceFar;
        seeds += seed;
        fringes += !seed && IsFringe(value);
    }
    if (seeds > 0) m_seeds += seeds;
    if (fringes > 0) m_fringes += fringes;
    const int state = kDrawn | (seeds > 0 ? kHoldsSeeds : 0) | (fringes > 0 ? kHoldsFringes : 0);
    m_rows[y - m_rect.top].store(static_cast<uint8_t>(state));
    ++m_rowsMarked;
}

void StencilCleanUp::Drawn(int32_t top, int32_t bottom) {
    if (!m_rows) return;
    const int32_t from = std::max(top, m_rect.top), to = std::min(bottom, m_rect.bottom);
    for (int32_t y = from; y < to; ++y) MarkSeeds(y);
    if (from < to) SweepDrawnRows();
}

// One thread at a time sweeps, rows in order, as far as they are drawn; a thread
// that finds another at it leaves its rows to that one. The rows above the first
// seed stay far and are not swept. Until a marked row holds a fringe pixel nobody
// sweeps (Finish sweeps what is left). The atomics keep their default (total)
// order: a row marked while the sweeping thread lets go is seen by one or the
// other.
void StencilCleanUp::SweepDrawnRows() {
    for (;;) {
        if (m_fringes.load() == 0 || m_sweeping.exchange(true)) return;
        int32_t y = m_next;
        for (; y < m_rect.bottom; ++y) {
            const uint8_t state = m_rows[y - m_rect.top].load();
            if (state == kNotDrawn) break;
            m_seedAbove = m_seedAbove || (state & kHoldsSeeds) != 0;
            if (m_seedAbove) m_forward.Sweep(y);
        }
        m_next = y;
        m_sweeping.store(false);
        if (y >= m_rect.bottom || m_rows[y - m_rect.top].load() == kNotDrawn) return;
    }
}

void StencilCleanUp::Finish() {
    if (!m_rows) return;
    const int32_t rows = m_rect.bottom - m_rect.top;
    // The rows no replay reported (each row is its own work; marking only
    // streams them), then the rest of the forward sweep.
    if (m_rowsMarked < rows) {
        const int32_t threads = ChooseStreamThreads(int64_t{m_rect.right - m_rect.left} * rows, rows);
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int32_t y = m_rect.top; y < m_rect.bottom; ++y) {
            if (m_rows[y - m_rect.top].load() == kNotDrawn) MarkSeeds(y);
        }
    }
    // Without a line-free pixel every cell stays far, and without a fringe pixel
    // no cell is read: nothing is dropped.
    if (m_seeds == 0 || m_fringes == 0) return;
    SweepDrawnRows();
    assert(m_next == m_rect.bottom);
    distance_sweeps::Backward(m_cells, m_rect, m_engine.m_stride);
    DropFringes();
}

// Fringe values near a seed go; each row is its own work again, and only rows
// holding a fringe pixel are read.
void StencilCleanUp::DropFringes() {
    const IntRect r = m_rect;
    const int32_t rows = r.bottom - r.top;
    const int32_t threads = ChooseWorkThreads(int64_t{r.right - r.left} * rows, rows);
    const DistanceCell* cells = m_cells;
    float* plane = m_plane;
    int16_t* flow = m_engine.m_flow;
    const double reach = m_engine.m_halfIntervalPx * m_engine.m_halfIntervalPx;
    const HalftoneEngine& e = m_engine;
    const std::atomic<uint8_t>* const states = m_rows.get();
#pragma omp parallel for num_threads(threads) schedule(static) default(none) \
    shared(r, e, plane, cells, flow, reach, states)
    for (int32_t y = r.top; y < r.bottom; ++y) {
        if ((states[y - r.top].load(std::memory_order_relaxed) & kHoldsFringes) == 0) continue;
        const int64_t row = e.PixelIndex(0, y);
        for (int32_t x = r.left; x < r.right; ++x) {
            const int64_t k = row + x;
            const DistanceCell cell = cells[k];
            if (cell == kDistanceSeed || cell == kDistanceFar || !IsFringe(plane[k])) continue;
            const double dx = DistanceCellDx(cell), dy = DistanceCellDy(cell);
            if (dx * dx + dy * dy < reach) {
                plane[k] = kNoLine;
                flow[k] = 0;
            }
        }
    }
}
