#include "engine/preview_driver_raster.h"

#include <cassert>

#include "engine/halftone_engine.h"
#include "geometry/host_records.h"
#include "shell/suites.h"

HostErr FitPreviewRaster(const HalftoneEngine& engine, HostArt raster, HostArt recordSource) {
    HostRasterRecord record{};
    suites::Raster->GetRasterRecord(recordSource, &record);
    record.bounds = HostPixelRect{0, 0, engine.m_width, engine.m_height};
    record.rowBytes = engine.m_width;
    if (HostErr err = suites::Raster->SetRasterRecord(raster, &record)) return err;
    const HostMatrix matrix = ToHost(engine.m_pixelToDocument);
    return suites::Raster->SetRasterMatrix(raster, &matrix);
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
