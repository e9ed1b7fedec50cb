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
// another; rows in parallel when they are many.
template <class T>
void CopyRect(const T* from, T* to, int32_t stride, const IntRect& r) {
    if (IntRect::IsEmpty(r)) return;
    const size_t count = static_cast<size_t>(r.right - r.left);
    const int32_t threads = ChooseStreamThreads(int64_t{r.right - r.left} * (r.bottom - r.top), r.bottom - r.top);
#pragma omp parallel for num_threads(threads) schedule(static) default(none) shared(from, to, stride, r, count)
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const int64_t k = int64_t{y} * stride + r.left;
        std::memcpy(to + k, from + k, count * sizeof(T));
    }
}

// to[j] = convert(from[j]) for j in begin..end - 1, in parallel stretches when
// they are long; `to` and `from` do not overlap.
template <class From, class To, class Convert>
void ConvertRange(const From* from, To* to, int64_t begin, int64_t end, Convert convert) {
    constexpr int64_t kStretch = 1 << 16;
    const int64_t stretches = (end - begin + kStretch - 1) / kStretch;
    const int32_t threads = ChooseStreamThreads(end - begin, stretches);
#pragma omp parallel for num_threads(threads) schedule(static) default(none) \
    shared(from, to, begin, end, convert, stretches, kStretch)
    for (int64_t s = 0; s < stretches; ++s) {
        const int64_t first = begin + s * kStretch, last = std::min(end, first + kStretch);
        for (int64_t j = first; j < last; ++j) to[j] = convert(from[j]);
    }
}

// The first element of the rectangle's top row and the element after its
// bottom row; an empty range for an empty rectangle.
int64_t RowsBegin(const IntRect& r, int32_t stride) { return IntRect::IsEmpty(r) ? 0 : int64_t{r.top} * stride; }
int64_t RowsEnd(const IntRect& r, int32_t stride) { return IntRect::IsEmpty(r) ? 0 : int64_t{r.bottom} * stride; }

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
    if (target == 0) {
        CopyRect(m_value, m_stencile0, m_stride, m_dirtyRect);
        CopyRect(m_flow, m_flow0, m_stride, m_dirtyRect);
    }
    SetSolverRects();
    clock.Lap(m_stepTimes.copies);

    // The solver reads and writes levels only inside the solver rectangle and
    // the raster takes bytes only from the output rectangle, which lies inside
    // it: their whole rows suffice, so an incremental update does not pay for
    // the whole grid. A full update covers every row either way.
    // The solver's scratch lines are bounded like the grid: beyond the bound
    // the preview stays as it was, and the user is told why.
    const uint64_t scratch = ToneSolverScratchBytes(m_solverRect, static_cast<float>(I));
    if (const uint64_t bound = PreviewMemoryBound(); scratch > bound) return AlertPreviewTooLarge(scratch, bound);
    const int64_t solverBegin = RowsBegin(m_solverRect, m_stride), solverEnd = RowsEnd(m_solverRect, m_stride);
    ConvertRange(m_originalData, m_halftoneData, solverBegin, solverEnd, [](uint8_t v) { return int16_t{v}; });
    clock.Lap(m_stepTimes.levels);
    if (HostErr err = SolveToneCompensation(m_stride, m_outputRect, m_solverRect, static_cast<float>(I),
                                            static_cast<float>(I / 64), m_originalData, m_halftoneData, m_x, m_r,
                                            m_Ap, m_stencile0, m_shaddingCompansition, &m_solverScratch)) {
        m_renderOwed = 1;
        return err;
    }
    clock.Lap(m_stepTimes.solve);
    if (IntRect::IsEmpty(m_outputRect)) {
        m_renderOwed = 0;
        return 0;
    }
    // The output rows' levels narrowed to bytes into the residual plane, which
    // the solve is done with and the next render or solve writes before it
    // reads: one pass side by side, where narrowing the levels in place had to
    // go in stretches that wait for each other.
    const int64_t outputBegin = RowsBegin(m_outputRect, m_stride), outputEnd = RowsEnd(m_outputRect, m_stride);
    assert(outputBegin >= solverBegin && outputEnd <= solverEnd);
    uint8_t* const bytes = reinterpret_cast<uint8_t*>(m_r);
    ConvertRange(m_halftoneData, bytes, outputBegin, outputEnd, [](int16_t v) { return static_cast<uint8_t>(v); });
    clock.Lap(m_stepTimes.narrow);
    if (HostErr err = WriteChangedGrayRows(previewRaster, bytes, m_stride, m_outputRect)) {
        m_renderOwed = 1;
        return err;
    }
    clock.Lap(m_stepTimes.write);
    m_renderOwed = 0;
    return 0;
}
