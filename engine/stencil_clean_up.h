// The stencil clean-up after a render, in two halves: the rows a replay reports
// drawn get their seeds marked and, in row order, the distance transform's
// forward sweep, while other rows are still being drawn; Finish does what is
// left: the rows not reported, the backward sweep and the dropping of fringes.
// The result is HalftoneEngine::CleanStencil's. Only fringe pixels read the
// transform: while no marked row holds one the sweeps wait, and a rectangle
// without a fringe pixel is left as it is (its cells then hold the marks, not
// the transform).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/rows_drawn.h"
#include "geometry/distance_transform_sweeps.h"
#include "geometry/rect.h"

struct HalftoneEngine;

class StencilCleanUp final : public RowsDrawn {
public:
    // Cleans `plane` over `rect` (clipped to the grid), with the engine's m_x as
    // the transform's cells and its m_flow.
    StencilCleanUp(HalftoneEngine& engine, float* plane, const IntRect& rect);

    void Drawn(int32_t top, int32_t bottom) override;
    // On the calling thread, after the replay.
    void Finish();

private:
    // Per row of the rectangle: 0 until drawn, then kDrawn and what it holds.
    enum RowState : uint8_t { kNotDrawn = 0, kDrawn = 1, kHoldsSeeds = 2, kHoldsFringes = 4 };

    void MarkSeeds(int32_t y);
    // Sweeps the rows drawn next in order, unless another thread is at it.
    void SweepDrawnRows();
    void DropFringes();

    HalftoneEngine& m_engine;
    float* m_plane;
    IntRect m_rect;
    DistanceCell* m_cells;
    std::unique_ptr<std::atomic<uint8_t>[]> m_rows;
    std::atomic<int64_t> m_seeds{0};
    std::atomic<int64_t> m_fringes{0};  // fringe pixels that are not seeds
    std::atomic<int32_t> m_rowsMarked{0};
    std::atomic<bool> m_sweeping{false};
    // The next row to sweep; read and advanced by the thread that holds m_sweeping.
    int32_t m_next;
    bool m_seedAbove = false;  // a row swept so far held a seed
    distance_sweeps::RowSweep m_forward;
};
