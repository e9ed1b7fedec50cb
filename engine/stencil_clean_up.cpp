#include "engine/stencil_clean_up.h"

#include <omp.h>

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

// Line-free pixels are the seeds.
void StencilCleanUp::MarkSeeds(int32_t y) {
    const int64_t row = m_engine.PixelIndex(0, y);
    int64_t seeds = 0;
    for (int32_t x = m_rect.left; x < m_rect.right; ++x) {
        const bool seed = m_plane[row + x] == kNoLine;
        m_cells[row + x] = seed ? kDistanceSeed : kDistanceFar;
        seeds += seed;
    }
    if (seeds > 0) m_seeds += seeds;
    m_rows[y - m_rect.top].store(seeds > 0 ? kDrawnWithSeeds : kDrawnWithoutSeeds);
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
// seed stay far and are not swept. The atomics keep their default (total) order:
// a row marked while the sweeping thread lets go is seen by one or the other.
void StencilCleanUp::SweepDrawnRows() {
    for (;;) {
        if (m_sweeping.exchange(true)) return;
        int32_t y = m_next;
        for (; y < m_rect.bottom; ++y) {
            const uint8_t state = m_rows[y - m_rect.top].load();
            if (state == kNotDrawn) break;
            m_seedAbove = m_seedAbove || state == kDrawnWithSeeds;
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
    const int32_t threads = ChooseWorkThreads(int64_t{m_rect.right - m_rect.left} * rows, rows);
    // The rows no replay reported (each row is its own work), then the rest of the
    // forward sweep.
    if (m_rowsMarked < rows) {
#pragma omp parallel for num_threads(threads) schedule(static)
        for (int32_t y = m_rect.top; y < m_rect.bottom; ++y) {
            if (m_rows[y - m_rect.top].load() == kNotDrawn) MarkSeeds(y);
        }
    }
    SweepDrawnRows();
    assert(m_next == m_rect.bottom);
    // Without a line-free pixel every cell stays far: nothing is dropped.
    if (m_seeds == 0) return;
    distance_sweeps::Backward(m_cells, m_rect, m_engine.m_stride);
    DropFringes();
}

// Fringe values near a seed go; each row is its own work again.
void StencilCleanUp::DropFringes() {
    const IntRect r = m_rect;
    const int32_t rows = r.bottom - r.top;
    const int32_t threads = ChooseWorkThreads(int64_t{r.right - r.left} * rows, rows);
    const DistanceCell* cells = m_cells;
    float* plane = m_plane;
    int16_t* flow = m_engine.m_flow;
    const double reach = m_engine.m_halfIntervalPx * m_engine.m_halfIntervalPx;
    const HalftoneEngine& e = m_engine;
#pragma omp parallel for num_threads(threads) schedule(static) default(none) shared(r, e, plane, cells, flow, reach)
    for (int32_t y = r.top; y < r.bottom; ++y) {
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
