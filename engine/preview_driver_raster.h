// The preview raster's shape and pixels as the update driver sets them: one
// 8-bit gray channel covering the working grid, placed by the grid's matrix.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "sdk/host_types.h"

struct HalftoneEngine;

// Gives `raster` (unless it has them already) the record of `recordSource` (its colour space and depth)
// with bounds {0, 0, m_width, m_height} and a row of m_width bytes, then the
// matrix m_pixelToDocument. A failed read of the source's record is passed
// over; the host's code of a failed write is answered.
HostErr FitPreviewRaster(const HalftoneEngine& engine, HostArt raster, HostArt recordSource);

// Writes columns left..right and rows top..bottom (end exclusive) of a byte
// plane whose pixel (0, 0) is at `plane` and whose rows are `stride` bytes
// apart into channel 0 of the raster; answers the host's code.
HostErr WriteGrayRect(HostArt raster, const uint8_t* plane, int32_t stride, const IntRect& rect);

// As WriteGrayRect, but only the rows from the first to the last that differ
// from what the raster holds; nothing when none does.
HostErr WriteChangedGrayRows(HostArt raster, const uint8_t* plane, int32_t stride, const IntRect& rect);
