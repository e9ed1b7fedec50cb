// One render of the preview: checksums, dirty rectangle, rasterizer, stencil
// copy, tone solver, and the write of the changed rectangle into the raster.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "document/line_interval.h"
#include "engine/blend_link_updates.h"
#include "engine/halftone_engine.h"
#include "engine/preview_memory.h"
#include "engine/preview_driver_raster.h"
#include "engine/tone_solver.h"
#include "engine/work_threads.h"

namespace {

// Copies rows top..bottom - 1, columns left..right - 1, of one plane into
// another.
template <class T>
void CopyRows(const T* from, T* to, int32_t stride, const IntRect& r) {
    if (IntRect::IsEmpty(r)) return;
    const size_t count = static_cast<size_t>(r.right - r.left);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const int64_t k = int64_t{y} * stride + r.left;
        std::memcpy(to + k, from + k, count * sizeof(T));
    }
}

// The same, rows in parallel when they are many.
template <class T>
void CopyRect(const T* from, T* to, int32_t stride, const IntRect& r) {
    if (IntRect::IsEmpty(r)) return;
    const int32_t threads = ChooseStreamThreads(int64_t{r.right - r.left} * (r.bottom - r.top), r.bottom - r.top);
#pragma omp parallel for num_threads(threads) schedule(static) default(none) shared(from, to, stride, r)
    for (int32_t y = r.top; y < r.bottom; ++y) CopyRows(from, to, stride, IntRect{r.left, y, r.right, y + 1});
}

// to[j] = from[j] for j in begin..end - 1, the value converted; the planes do
// not overlap. In blocks of a fixed count, which the compiler's cheapest
// vectorizing (-O2) takes whole.
template <class From, class To>
void ConvertElements(const From* __restrict from, To* __restrict to, int64_t begin, int64_t end) {
    constexpr int64_t kBlock = 32;
    int64_t j = begin;
    for (; j + kBlock <= end; j += kBlock)
        for (int64_t k = 0; k < kBlock; ++k) to[j + k] = static_cast<To>(from[j + k]);
    for (; j < end; ++j) to[j] = static_cast<To>(from[j]);
}

// The update's streaming steps on the solve's rows, done by the solve's threads
// as they come to them (engine/tone_solver.h): before the solve, the rectangle
// drawn apart and changed copied as the last render (its rows lie within the
// solver's), and the original's bytes widened into levels; after it, the
// output rows' levels narrowed to bytes into the residual plane, which the
// solve is done with and the next render or solve writes before it reads.
class UpdateRowWork final : public SolveRowWork {
public:
    UpdateRowWork(const HalftoneEngine& e, const IntRect* copied)
        : e_(e), copied_(copied), bytes_(reinterpret_cast<uint8_t*>(e.m_r)) {}
    void BeforeSolverRows(int32_t top, int32_t bottom) const override {
        if (copied_) {
            const IntRect rows{copied_->left, std::max(top, copied_->top), copied_->right,
                               std::min(bottom, copied_->bottom)};
            CopyRows(e_.m_value, e_.m_stencile0, e_.m_stride, rows);
            CopyRows(e_.m_flow, e_.m_flow0, e_.m_stride, rows);
        }
        ConvertElements(e_.m_originalData, e_.m_halftoneData, int64_t{top} * e_.m_stride,
                        int64_t{bottom} * e_.m_stride);
    }
    void AfterOutputRows(int32_t top, int32_t bottom) const override {
        ConvertElements(static_cast<const int16_t*>(e_.m_halftoneData), bytes_, int64_t{top} * e_.m_stride,
                        int64_t{bottom} * e_.m_stride);
    }
    const uint8_t* Bytes() const { return bytes_; }

private:
    const HalftoneEngine& e_;
    const IntRect* copied_;  // null: nothing to copy (a whole render drew into the last render's planes)
    uint8_t* bytes_;
};

}  // namespace

HostErr HalftoneEngine::RenderPreview(HostArt previewRaster, int32_t full) {
    ReadStrokeInterval(m_lineInterval);
    const double I = m_pixelsPerPoint * m_lineInterval;
    m_intervalPx = I;
    m_halfIntervalPx = I * 0.5;
    m_quarterIntervalPx = I * 0.25;
    // A grid the view shows none of the image on has nothing to render.
    if (m_width <= 0 || m_height <= 0) return 0;

    StepClock clock;
    // A render that failed after its checksums became the previous ones left
    // levels unsolved or unwritten that no change would show again: redraw all.
    if (m_renderOwed) full = 1;
    // The fusing links the rasterizer reads are brought up to date first. A
    // document the notifiers have not seen change (one open when the plug-in
    // started, or one whose stored partners name art of an earlier run) would
    // be drawn unfused, and writing links moves no stamp: no later update would
    // redraw those lines. Unchanged layers cost a look at their paths' stamps.
    UpdateBlendLinksOfAllLayers();
    ChecksumDocument();
    if (full) {
        m_dirtyRect = IntRect{0, 0, m_width, m_height};
    } else if (!FindDirtyRect(m_dirtyRect)) {
        return 0;
    }
    clock.Lap(m_stepTimes.checksums);
    SetRenderRects();
    // A render of the whole grid draws straight into the last render's planes:
    // every pixel of them is drawn afresh, and a copy would move every byte
    // again. A part is drawn apart, to be compared with the last render.
    const int32_t target = full ? 1 : 0;
    if (HostErr err = RenderLayers(target)) {
        // Planes drawn in part no longer hold the last render: redraw all.
        if (target == 1) m_renderOwed = 1;
        return err;
    }
    clock.Restart();  // the rasterizer timed its own steps
    // Only a render that succeeded makes these checksums the previous ones, so
    // that an area a failed render missed stays marked as changed.
    SwapChecksums();

    m_dirtyRect = m_outputRect;
    if (!full && ShrinkToChanges(m_dirtyRect) == 0) return 0;
    SetSolverRects();
    // The changed rectangle is copied as the last render by the solve's threads
    // when its rows are the solver's, as they are whenever it is not empty.
    const bool copyApart = target == 0 && !IntRect::IsEmpty(m_dirtyRect) &&
                           (IntRect::IsEmpty(m_solverRect) || m_dirtyRect.top < m_solverRect.top ||
                            m_dirtyRect.bottom > m_solverRect.bottom);
    if (copyApart) {
        CopyRect(m_value, m_stencile0, m_stride, m_dirtyRect);
        CopyRect(m_flow, m_flow0, m_stride, m_dirtyRect);
    }
    const UpdateRowWork rowWork(*this, target == 0 && !copyApart ? &m_dirtyRect : nullptr);
    clock.Lap(m_stepTimes.copies);

    // The solver reads and writes levels only inside the solver rectangle and
    // the raster takes bytes only from the output rectangle, which lies inside
    // it: their whole rows suffice, so an incremental update does not pay for
    // the whole grid. A full update covers every row either way.
    // The solver's scratch lines are bounded like the grid: beyond the bound
    // the preview stays as it was, and the user is told why.
    const uint64_t scratch = ToneSolverScratchBytes(m_solverRect, static_cast<float>(I));
    if (const uint64_t bound = PreviewMemoryBound(); scratch > bound) {
        // The last render is still what was drawn, for the next update to compare.
        if (!copyApart && target == 0) {
            CopyRect(m_value, m_stencile0, m_stride, m_dirtyRect);
            CopyRect(m_flow, m_flow0, m_stride, m_dirtyRect);
        }
        return AlertPreviewTooLarge(scratch, bound);
    }
    // The solve widens the levels and narrows them again on its rows
    // (UpdateRowWork): both steps are counted in its time.
    clock.Lap(m_stepTimes.levels);
    if (HostErr err = SolveToneCompensation(m_stride, m_outputRect, m_solverRect, static_cast<float>(I),
                                            static_cast<float>(I / 64), m_originalData, m_halftoneData, m_x, m_r,
                                            m_Ap, m_stencile0, m_shaddingCompansition, &m_solverScratch,
                                            &rowWork)) {
        m_renderOwed = 1;
        return err;
    }
    clock.Lap(m_stepTimes.solve);
    if (IntRect::IsEmpty(m_outputRect)) {
        m_renderOwed = 0;
        return 0;
    }
    assert(m_outputRect.top >= m_solverRect.top && m_outputRect.bottom <= m_solverRect.bottom);
    clock.Lap(m_stepTimes.narrow);
    if (HostErr err = WriteChangedGrayRows(previewRaster, rowWork.Bytes(), m_stride, m_outputRect)) {
        m_renderOwed = 1;
        return err;
    }
    clock.Lap(m_stepTimes.write);
    m_renderOwed = 0;
    return 0;
}
