#include "effects/stipple_placer.h"

#include <emmintrin.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "sdk/result_codes.h"
#include "shell/suites.h"

namespace {

HostErr AllocateArray(size_t bytes, void** out) {
    HostBlock block = nullptr;
    if (HostErr err = suites::Blocks->AllocateBlock(bytes, "", &block)) return err;
    if (!block) return kHostErrNoMemory;
    *out = block;
    return 0;
}

template <class T>
void FreeArray(T*& array) {
    if (array) suites::Blocks->FreeBlock(array);
    array = nullptr;
}

// The highest of the priorities row[x0 .. x1), eight at a time: the vector
// compare takes 16-bit numbers as signed, so they are compared with their top
// bit flipped.
uint16_t RowTop(const uint16_t* row, int32_t x0, int32_t x1) {
    int32_t x = x0;
    uint16_t top = 0;
    if (x1 - x0 >= 8) {
        const __m128i flip = _mm_set1_epi16(static_cast<int16_t>(0x8000));
        __m128i best = flip;  // 0, flipped
        for (; x + 8 <= x1; x += 8)
            best = _mm_max_epi16(best, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), flip));
        best = _mm_max_epi16(best, _mm_srli_si128(best, 8));
        best = _mm_max_epi16(best, _mm_srli_si128(best, 4));
        best = _mm_max_epi16(best, _mm_srli_si128(best, 2));
        top = static_cast<uint16_t>((_mm_cvtsi128_si32(best) & 0xFFFF) ^ 0x8000);
    }
    for (; x < x1; ++x) top = std::max(top, row[x]);
    return top;
}

}  // namespace

HostErr StipplePlacer::Init(int32_t width, int32_t height, int32_t cellSize) {
    Release();
    if (width <= 0 || height <= 0 || cellSize <= 0) return kHostErrBadParam;
    const int64_t perRow = (int64_t{width} + cellSize - 1) / cellSize;
    const int64_t rows = (int64_t{height} + cellSize - 1) / cellSize;
    // A score is a priority plus 8 per row: it must stay a 32-bit number.
    if (perRow * rows > INT32_MAX || int64_t{height} * 8 + 65536 > INT32_MAX) return kHostErrBadParam;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t cells = static_cast<size_t>(perRow * rows);
    m_width = width;
    m_height = height;
    m_cellSize = cellSize;
    m_cellsPerRow = static_cast<int32_t>(perRow);
    m_cellRows = static_cast<int32_t>(rows);
    void* priority = nullptr;
    void* cellBlock = nullptr;
    void* heap = nullptr;
    HostErr err = AllocateArray(pixels * sizeof(uint16_t), &priority);
    if (err == 0) err = AllocateArray(cells * sizeof(PlacerCell), &cellBlock);
    if (err == 0) err = AllocateArray(cells * sizeof(PlacerCell*), &heap);
    m_priority = static_cast<uint16_t*>(priority);
    m_cells = static_cast<PlacerCell*>(cellBlock);
    m_heap = static_cast<PlacerCell**>(heap);
    if (err != 0) Release();
    return err;
}

void StipplePlacer::Release() {
    FreeArray(m_priority);
    FreeArray(m_cells);
    FreeArray(m_heap);
    m_heapCount = 0;
    m_cursor = 0;
    m_width = m_height = m_cellsPerRow = m_cellRows = m_cellSize = 0;
}

bool StipplePlacer::Reset(const uint8_t* bytes) {
    assert(m_priority && m_cells);
    m_cursor = 0;
    m_heapCount = 0;
    const int32_t cells = CellCount();
    for (int32_t i = 0; i < cells; ++i) m_cells[i] = PlacerCell{0, 0, 0, kCellNotInHeap, kBestUnknown};
    const int64_t pixels = int64_t{m_width} * m_height;
    bool any = false;
    for (int64_t i = 0; i < pixels; ++i) {
        m_priority[i] = bytes[i] != 0 ? 1 : 0;
        any = any || bytes[i] != 0;
    }
    return any;
}

bool StipplePlacer::Seed() {
    const int64_t pixels = int64_t{m_width} * m_height;
    while (m_cursor < pixels && m_priority[m_cursor] == 0) ++m_cursor;
    if (m_cursor >= pixels) return false;
    const int32_t x = static_cast<int32_t>(m_cursor % m_width);
    const int32_t y = static_cast<int32_t>(m_cursor / m_width);
    PlacerCell& cell = CellOf(x, y);
    cell.bestX = x;
    cell.bestY = y;
    cell.score = 2;
    cell.bestScore = kBestUnknown;  // the heap's best, not the scanned one
    cell.heapIndex = 0;
    m_heap[0] = &cell;
    m_heapCount = 1;
    return true;
}

bool StipplePlacer::Top(int32_t& x, int32_t& y) const {
    if (m_heapCount == 0) return false;
    x = m_heap[0]->bestX;
    y = m_heap[0]->bestY;
    return true;
}

void StipplePlacer::Swap(int32_t i, int32_t j) {
    std::swap(m_heap[i], m_heap[j]);
    m_heap[i]->heapIndex = i;
    m_heap[j]->heapIndex = j;
}

void StipplePlacer::SiftUp(int32_t index) {
    while (index > 0) {
        const int32_t parent = (index - 1) / 2;
        if (m_heap[parent]->score >= m_heap[index]->score) return;
        Swap(parent, index);
        index = parent;
    }
}

// The parent wins ties, and the left child a tie with the right one.
void StipplePlacer::SiftDown(int32_t index) {
    while (index < m_heapCount - 1) {
        int32_t best = index;
        const int32_t left = 2 * index + 1, right = left + 1;
        if (left < m_heapCount && m_heap[left]->score > m_heap[best]->score) best = left;
        if (right < m_heapCount && m_heap[right]->score > m_heap[best]->score) best = right;
        if (best == index) return;
        Swap(index, best);
        index = best;
    }
}

// The last entry takes the slot and moves up or down to where it belongs.
void StipplePlacer::Remove(PlacerCell& cell) {
    const int32_t slot = cell.heapIndex;
    cell.score = kCellNotInHeap;
    --m_heapCount;
    if (slot == m_heapCount) return;
    m_heap[slot] = m_heap[m_heapCount];
    m_heap[slot]->heapIndex = slot;
    if (slot > 0 && m_heap[(slot - 1) / 2]->score < m_heap[slot]->score)
        SiftUp(slot);
    else
        SiftDown(slot);
}

void StipplePlacer::UpdateHeap(PlacerCell& cell, int32_t score) {
    const int32_t old = cell.score;
    if (old != kCellNotInHeap) {
        if (score == kCellNotInHeap) {
            Remove(cell);
        } else if (score < old) {
            cell.score = score;
            SiftDown(cell.heapIndex);
        } else if (score > old) {
            cell.score = score;
            SiftUp(cell.heapIndex);
        }
    } else if (score > kCellNotInHeap) {
        cell.score = score;
        cell.heapIndex = m_heapCount;
        m_heap[m_heapCount++] = &cell;
        SiftUp(cell.heapIndex);
    }
}

// Within a row every pixel adds the same 8 x row, so the row's best is the
// first pixel of its highest priority; a row takes the lead only with a
// strictly higher score.
StipplePlacer::Best StipplePlacer::ScanBest(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    Best best{x0, y0, kCellNotInHeap};
    for (int32_t y = y0; y < y1; ++y) {
        const uint16_t* row = m_priority + Index(0, y);
        const uint16_t top = RowTop(row, x0, x1);
        if (top == 0 || top + 8 * y <= best.score) continue;
        int32_t x = x0;
        while (row[x] != top) ++x;
        best = Best{x, y, top + 8 * y};
    }
    return best;
}

void StipplePlacer::SpreadRow(const Dot& dot, int32_t l, int32_t c0, int32_t c1, int32_t firstCellX, Best* bests,
                              const uint8_t* bytes) {
    uint16_t* priority = m_priority + Index(0, l);
    const uint8_t* row = bytes + Index(0, l);
    const double x = dot.x, r = dot.r, exclusion2 = dot.exclusion2, ring2 = dot.ring2;
    const double u = dot.u, v = dot.v, s = dot.s, nearest = dot.v / 255;
    const double dy2 = (l - dot.y) * (l - dot.y);
    // A row beyond the ring keeps its priorities: no pixel of it is nearer.
    if (dy2 > ring2) return;
    for (int32_t c = c0, cx = c0 / m_cellSize; c < c1; ++cx) {
        const int32_t end = std::min(c1, (cx + 1) * m_cellSize);
        Best best = bests[cx - firstCellX];
        for (; c < end; ++c) {
            const uint16_t q = priority[c];
            if (q == 0) continue;
            const double d2 = (c - x) * (c - x) + dy2;
            const uint8_t b = row[c];
            // v / (255 - b) is at least v / 255, rounded alike: nearer than
            // that, the pixel is cleared whatever its byte, without a division.
            if (d2 <= exclusion2 && (d2 < nearest || b == 255 || d2 < v / (255 - b))) {
                priority[c] = 0;
                continue;
            }
            if (d2 > ring2) continue;
            const double t = std::sqrt(d2) - r;
            const int32_t g = static_cast<int32_t>((t * t - u) * s);
            // A priority raised past its 16 bits stays at the top rather
            // than wrapping round to a low one (or to 0, which would bar the
            // pixel for good).
            if (-g < 0) continue;
            const int32_t now = std::min(int32_t{q} - g, 65535);
            priority[c] = static_cast<uint16_t>(now);
            if (now + 8 * l > best.score) best = Best{c, l, now + 8 * l};
        }
        bests[cx - firstCellX] = best;
    }
}

// Only the pixels of `changed` differ from when the cell's best was found, and
// a priority only drops by being cleared: unless the best was cleared, no
// other pixel of the cell can have overtaken it.
StipplePlacer::Best StipplePlacer::Rescore(const PlacerCell& cell, int32_t cellX, int32_t cellY,
                                           const Best& changed) const {
    const int32_t x0 = cellX * m_cellSize, y0 = cellY * m_cellSize;
    const int32_t x1 = std::min(x0 + m_cellSize, m_width), y1 = std::min(y0 + m_cellSize, m_height);
    if (cell.bestScore == kBestUnknown) return ScanBest(x0, y0, x1, y1);
    Best kept{x0, y0, kCellNotInHeap};
    if (cell.bestScore != kCellNotInHeap) {
        const uint16_t q = m_priority[Index(cell.bestX, cell.bestY)];
        if (q == 0) return ScanBest(x0, y0, x1, y1);
        kept = Best{cell.bestX, cell.bestY, q + 8 * cell.bestY};
    }
    // Equal scores go to the pixel met first row by row.
    const bool first = changed.y < kept.y || (changed.y == kept.y && changed.x < kept.x);
    if (changed.score > kept.score || (changed.score == kept.score && changed.score != kCellNotInHeap && first))
        return changed;
    return kept;
}

void StipplePlacer::Place(double x, double y, double r, const uint8_t* bytes) {
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(x) || !std::isfinite(y)) return;
    const Dot dot{x, y, r, (0.8 * r) * (0.8 * r), (1.4 * r) * (1.4 * r), 0.16 * r * r, 162.3 * r * r, 4096 / (r * r)};
    const double top = std::max(0.0, std::ceil(y - 1.5 * r));
    const double bottom = std::min(m_height - 1.0, std::floor(y + 1.5 * r));
    const double left = std::max(0.0, std::ceil(x - 1.5 * r));
    const double right = std::min(m_width - 1.0, std::floor(x + 1.5 * r));
    if (top > bottom || left > right) return;
    const int32_t row0 = static_cast<int32_t>(top), row1 = static_cast<int32_t>(bottom);
    const int32_t col0 = static_cast<int32_t>(left), col1 = static_cast<int32_t>(right);
    // A pixel's new priority depends on that pixel alone, so the box is
    // changed a row of cells and a few cell columns at a time, and the cells
    // meet the heap in the same order as ever: row by row, left to right.
    const int32_t lastCellX = col1 / m_cellSize;
    for (int32_t cy = row0 / m_cellSize; cy <= row1 / m_cellSize; ++cy) {
        const int32_t y0 = std::max(row0, cy * m_cellSize), y1 = std::min(row1 + 1, (cy + 1) * m_cellSize);
        for (int32_t first = col0 / m_cellSize; first <= lastCellX; first += kCellsAtOnce) {
            const int32_t last = std::min(lastCellX, first + kCellsAtOnce - 1);
            Best changed[kCellsAtOnce];
            for (int32_t k = 0; k <= last - first; ++k) changed[k] = Best{0, 0, kCellNotInHeap};
            const int32_t c0 = std::max(col0, first * m_cellSize), c1 = std::min(col1 + 1, (last + 1) * m_cellSize);
            for (int32_t l = y0; l < y1; ++l) SpreadRow(dot, l, c0, c1, first, changed, bytes);
            for (int32_t cx = first; cx <= last; ++cx) {
                PlacerCell& cell = m_cells[cy * m_cellsPerRow + cx];
                const Best best = Rescore(cell, cx, cy, changed[cx - first]);
                cell.bestX = best.x;
                cell.bestY = best.y;
                cell.bestScore = best.score;
                UpdateHeap(cell, best.score);
            }
        }
    }
}
