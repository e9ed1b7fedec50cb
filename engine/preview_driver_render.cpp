// One render of the preview: checksums, dirty rectangle, rasterizer, stencil
// copy, tone solver, and the write of the changed rectangle into the raster.
#include <cassert>
#include <cmath>
#include <cstring>

#include "document/line_interval.h"
#include "engine/halftone_engine.h"
#include "engine/preview_memory.h"
#include "engine/preview_driver_raster.h"
#include "engine/tone_solver.h"

namespace {

// Copies rows top..bottom - 1, columns left..right - 1, of one plane into another.
template <class T>
void CopyRect(const T* from, T* to, int32_t stride, const IntRect& r) {
    const size_t count = static_cast<size_t>(r.right - r.left);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const int64_t k = int64_t{y} * stride + r.left;
        std::memcpy(to + k, from + k, count * sizeof(T));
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

    ChecksumDocument();
    if (full) {
        m_dirtyRect = IntRect{0, 0, m_width, m_height};
    } else if (!FindDirtyRect(m_dirtyRect)) {
        return 0;
    }
    SetRenderRects();
    if (HostErr err = RenderLayers(0)) return err;
    // Only a render that succeeded makes these checksums the previous ones, so
    // that an area a failed render missed stays marked as changed.
    SwapChecksums();

    m_dirtyRect = m_outputRect;
    if (!full && ShrinkToChanges(m_dirtyRect) == 0) return 0;
    CopyRect(m_value, m_stencile0, m_stride, m_dirtyRect);
    CopyRect(m_flow, m_flow0, m_stride, m_dirtyRect);
    SetSolverRects();

    // The solver reads and writes levels only inside the solver rectangle and
    // the raster takes bytes only from the output rectangle, which lies inside
    // it: their whole rows suffice, so an incremental update does not pay for
    // the whole grid. A full update covers every row either way.
    // The solver's scratch lines are bounded like the grid: beyond the bound
    // the preview stays as it was, and the user is told why.
    const uint64_t scratch = ToneSolverScratchBytes(m_solverRect, static_cast<float>(I));
    if (const uint64_t bound = PreviewMemoryBound(); scratch > bound) return AlertPreviewTooLarge(scratch, bound);
    const int64_t solverBegin = RowsBegin(m_solverRect, m_stride), solverEnd = RowsEnd(m_solverRect, m_stride);
    for (int64_t j = solverBegin; j < solverEnd; ++j) m_halftoneData[j] = m_originalData[j];
    SolveToneCompensation(m_stride, m_outputRect, m_solverRect, static_cast<float>(I), static_cast<float>(I / 64),
                          m_originalData, m_halftoneData, m_x, m_r, m_Ap, m_stencile0, m_shaddingCompansition);
    if (IntRect::IsEmpty(m_outputRect)) return 0;
    // Narrowed in place, first element first: byte j is part of element j / 2,
    // already read (or before the rows kept), and lies before element j.
    auto* bytes = reinterpret_cast<uint8_t*>(m_halftoneData);
    const int64_t outputBegin = RowsBegin(m_outputRect, m_stride), outputEnd = RowsEnd(m_outputRect, m_stride);
    assert(outputBegin >= solverBegin && outputEnd <= solverEnd);
    for (int64_t j = outputBegin; j < outputEnd; ++j) bytes[j] = static_cast<uint8_t>(m_halftoneData[j]);
    WriteGrayRect(previewRaster, bytes, m_stride, m_outputRect);
    return 0;
}
