#include "engine/preview_driver_raster.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "engine/halftone_engine.h"
#include "geometry/host_records.h"
#include "shell/suites.h"

namespace {

bool SameRecord(const HostRasterRecord& a, const HostRasterRecord& b) {
    return a.bounds.left == b.bounds.left && a.bounds.top == b.bounds.top && a.bounds.right == b.bounds.right &&
           a.bounds.bottom == b.bounds.bottom && a.rowBytes == b.rowBytes && a.colorSpace == b.colorSpace &&
           a.bitsPerPixel == b.bitsPerPixel;
}

bool SameMatrix(const HostMatrix& a, const HostMatrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Whether row `row`, columns rect.left..rect.right, of the raster already holds
// the plane's bytes; `scratch` takes the raster's row. A failed read counts as
// a difference.
bool RowHolds(HostArt raster, const uint8_t* plane, int32_t stride, const IntRect& rect, int32_t row,
              std::vector<uint8_t>& scratch) {
    const IntRect one{rect.left, row, rect.right, row + 1};
    HostRasterTile tile{};
    tile.area = HostPixelRect{one.left, one.top, one.right, one.bottom};
    tile.channelCount = 1;
    tile.pixels = scratch.data();
    tile.rowBytes = static_cast<int32_t>(scratch.size());
    tile.bytesPerPixel = 1;
    if (suites::Raster->ReadTile(raster, &tile) != 0) return false;
    return std::memcmp(scratch.data(), plane + int64_t{row} * stride + rect.left, scratch.size()) == 0;
}

}  // namespace

// The raster is changed only where it differs: setting a record, matrix or
// pixels it already has would still mark the document changed, and an update
// that draws what the preview shows (after a command undone at its Cancel, say)
// would leave a step that undoes nothing.
HostErr FitPreviewRaster(const HalftoneEngine& engine, HostArt raster, HostArt recordSource) {
    HostRasterRecord record{};
    suites::Raster->GetRasterRecord(recordSource, &record);
    record.bounds = HostPixelRect{0, 0, engine.m_width, engine.m_height};
    record.rowBytes = engine.m_width;
    HostRasterRecord present{};
    if (suites::Raster->GetRasterRecord(raster, &present) != 0 || !SameRecord(present, record)) {
        if (HostErr err = suites::Raster->SetRasterRecord(raster, &record)) return err;
    }
    const HostMatrix matrix = ToHost(engine.m_pixelToDocument);
    HostMatrix presentMatrix{};
    if (suites::Raster->GetRasterMatrix(raster, &presentMatrix) == 0 && SameMatrix(presentMatrix, matrix)) return 0;
    return suites::Raster->SetRasterMatrix(raster, &matrix);
}

HostErr WriteChangedGrayRows(HostArt raster, const uint8_t* plane, int32_t stride, const IntRect& rect) {
    assert(plane && !IntRect::IsEmpty(rect) && rect.left >= 0 && rect.top >= 0 && rect.right <= stride);
    std::vector<uint8_t> scratch(static_cast<size_t>(rect.right - rect.left));
    IntRect changed = rect;
    while (changed.top < changed.bottom && RowHolds(raster, plane, stride, rect, changed.top, scratch)) ++changed.top;
    while (changed.bottom > changed.top && RowHolds(raster, plane, stride, rect, changed.bottom - 1, scratch))
        --changed.bottom;
    if (IntRect::IsEmpty(changed)) return 0;
    return WriteGrayRect(raster, plane, stride, changed);
}

HostErr WriteGrayRect(HostArt raster, const uint8_t* plane, int32_t stride, const IntRect& rect) {
    assert(plane && !IntRect::IsEmpty(rect) && rect.left >= 0 && rect.top >= 0 && rect.right <= stride);
    HostRasterTile tile{};
    tile.area = HostPixelRect{rect.left, rect.top, rect.right, rect.bottom};
    tile.firstChannel = 0;
    tile.channelCount = 1;
    tile.pixels = const_cast<uint8_t*>(plane + int64_t{rect.top} * stride + rect.left);
    tile.rowBytes = stride;
    tile.bytesPerPixel = 1;
    return suites::Raster->WriteTile(raster, &tile);
}
