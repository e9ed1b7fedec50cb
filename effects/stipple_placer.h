// Where the next stipple dot goes. Every pixel of the window has a 16-bit
// priority (0: no dot may go there); the pixels are grouped into square cells
// whose best pixels are kept in a max-heap by score. After each dot the pixels
// too close to it are cleared and those on a ring about one radius out are
// raised, so that the next dots settle at about one radius from the placed ones.
//
// Cells hold 32-bit pixel coordinates and heap indices, so windows of any
// number of cells work. The three arrays are host memory blocks.
//
// A dot changes the priorities of the pixels near it only, so a cell whose
// best pixel is known and was not cleared needs no new scan: its best is the
// better of that pixel and the best of the pixels the dot changed. A cell is
// scanned whole only when its best pixel was cleared or is not known yet.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

struct PlacerCell {
    int32_t bestX;
    int32_t bestY;
    int32_t heapIndex;
    int32_t score;      // the heap's key; 1: not in the heap
    int32_t bestScore;  // the score of (bestX, bestY) as the priorities stand; kBestUnknown: not scanned since
};

constexpr int32_t kStippleCellSize = 24;
constexpr int32_t kCellNotInHeap = 1;
constexpr int32_t kBestUnknown = -1;

class StipplePlacer {
public:
    StipplePlacer() = default;
    ~StipplePlacer() { Release(); }
    StipplePlacer(const StipplePlacer&) = delete;
    StipplePlacer& operator=(const StipplePlacer&) = delete;

    // Stores the sizes and allocates the priority grid, the cells and the heap.
    // A failed allocation releases what was obtained and is answered; sizes
    // that are not positive, or a window whose cell grid or score cannot be
    // held in 32 bits, answer kHostErrBadParam.
    HostErr Init(int32_t width, int32_t height, int32_t cellSize);
    // Scan cursor 0, every cell out of the heap, priority 1 where the byte is
    // not 0; whether any byte was.
    bool Reset(const uint8_t* bytes);
    // Starts the heap again with the cell of the next pixel that has a
    // priority; false when none is left.
    bool Seed();
    // The best pixel of the heap's root cell; false when the heap is empty.
    bool Top(int32_t& x, int32_t& y) const;
    // After a dot of radius r at (x, y) (window pixels, y down): clears and
    // raises priorities around it and re-scores the cells it touched.
    void Place(double x, double y, double r, const uint8_t* bytes);
    void SiftDown(int32_t index);
    // Releases the blocks that exist; the placer is empty afterwards.
    void Release();

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t HeapCount() const { return m_heapCount; }
    int32_t CellCount() const { return m_cellsPerRow * m_cellRows; }
    uint16_t Priority(int32_t x, int32_t y) const { return m_priority[Index(x, y)]; }
    const PlacerCell& Cell(int32_t index) const { return m_cells[index]; }
    const PlacerCell& HeapEntry(int32_t index) const { return *m_heap[index]; }

private:
    int64_t Index(int32_t x, int32_t y) const { return int64_t{y} * m_width + x; }
    PlacerCell& CellOf(int32_t x, int32_t y) { return m_cells[(y / m_cellSize) * m_cellsPerRow + x / m_cellSize]; }
    void SiftUp(int32_t index);
    void Swap(int32_t i, int32_t j);
    // The first pixel of the highest priority + 8 x row in the rectangle,
    // row by row, as (x, y, score); (x0, y0, 1) when no pixel scores above 1.
    struct Best {
        int32_t x, y, score;
    };
    Best ScanBest(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
    // Cell columns whose changed pixels are followed at once.
    static constexpr int32_t kCellsAtOnce = 8;
    // A placed dot and the squared distances of its effect.
    struct Dot {
        double x, y, r, exclusion2, ring2, u, v, s;
    };
    // Clears and raises the priorities of row l's columns c0 .. c1 (end
    // excluded) around the dot; bests[cx - firstCellX] becomes the best of
    // those it may have changed in cell column cx, when better.
    void SpreadRow(const Dot& dot, int32_t l, int32_t c0, int32_t c1, int32_t firstCellX, Best* bests,
                   const uint8_t* bytes);
    // The cell's best after a dot changed some of its pixels, the best of
    // which is `changed`.
    Best Rescore(const PlacerCell& cell, int32_t cellX, int32_t cellY, const Best& changed) const;
    void UpdateHeap(PlacerCell& cell, int32_t score);
    void Remove(PlacerCell& cell);

    int64_t m_cursor = 0;
    PlacerCell** m_heap = nullptr;
    PlacerCell* m_cells = nullptr;
    uint16_t* m_priority = nullptr;
    int32_t m_heapCount = 0;
    int32_t m_cellsPerRow = 0;
    int32_t m_cellRows = 0;
    int32_t m_cellSize = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
