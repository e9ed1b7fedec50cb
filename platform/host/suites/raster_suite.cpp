// AI Raster Suite: the record, matrix and pixels of raster art. Rasters hold one
// 8-bit channel whose bounds start at {0, 0}. Tile transfers are clipped to the
// raster's bounds and leave the caller's bytes outside the clip untouched; they
// answer 0 when some pixel was moved. Outputs are written only on success.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostErr FindRaster(HostArt art, Art** found) {
    Art* candidate = FindOpenArt(art);
    if (!candidate) return kHostErrBadHandle;
    if (!candidate->Raster()) return kHostErrWrongType;
    *found = candidate;
    return kHostOK;
}

HostErr GetRasterRecord(HostArt raster, HostRasterRecord* record) {
    if (!record) return kHostErrBadParam;
    Art* art = nullptr;
    if (HostErr err = FindRaster(raster, &art)) return err;
    const RasterData& data = *art->Raster();
    HostRasterRecord out{};
    out.bounds = HostPixelRect{0, 0, data.width, data.height};
    out.rowBytes = data.width;
    out.colorSpace = data.colorSpace;
    out.bitsPerPixel = data.bitsPerPixel;
    *record = out;
    return kHostOK;
}

// New bounds resize the raster and make every pixel white; the same bounds keep
// the pixels. Bounds must start at {0, 0}.
HostErr SetRasterRecord(HostArt raster, const HostRasterRecord* record) {
    if (!record) return kHostErrBadParam;
    Art* art = nullptr;
    if (HostErr err = FindRaster(raster, &art)) return err;
    const HostPixelRect& b = record->bounds;
    if (b.left != 0 || b.top != 0 || !RasterData::ValidSize(b.right, b.bottom)) return kHostErrBadParam;
    RasterData& data = *art->Raster();
    if (b.right != data.width || b.bottom != data.height) data.Resize(b.right, b.bottom);
    data.colorSpace = record->colorSpace;
    data.bitsPerPixel = record->bitsPerPixel;
    OpenDocumentOrNull()->NoteChange(*art);
    return kHostOK;
}

HostErr GetRasterMatrix(HostArt raster, HostMatrix* matrix) {
    if (!matrix) return kHostErrBadParam;
    Art* art = nullptr;
    if (HostErr err = FindRaster(raster, &art)) return err;
    *matrix = art->Raster()->matrix;
    return kHostOK;
}

HostErr SetRasterMatrix(HostArt raster, const HostMatrix* matrix) {
    if (!matrix) return kHostErrBadParam;
    Art* art = nullptr;
    if (HostErr err = FindRaster(raster, &art)) return err;
    const double values[] = {matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty};
    if (!std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); }))
        return kHostErrBadParam;
    art->Raster()->matrix = *matrix;
    OpenDocumentOrNull()->NoteChange(*art);
    return kHostOK;
}

size_t RowStart(const RasterData& data, int32_t row) {
    return static_cast<size_t>(row) * static_cast<size_t>(data.width);
}

// The part of a tile's area inside the raster, and where the caller's buffer
// holds each of its rows.
struct TileSpan {
    int32_t left, top, right, bottom;  // raster pixels, end exclusive
    uint8_t* first;                    // the caller's byte of pixel (left, top)
    int64_t rowBytes;
};

HostErr ClipTile(const HostRasterTile* tile, const RasterData& data, TileSpan* span) {
    if (!tile || !tile->pixels || tile->firstChannel != 0 || tile->channelCount != 1 || tile->bytesPerPixel != 1)
        return kHostErrBadParam;
    const HostPixelRect& a = tile->area;
    if (a.right <= a.left || a.bottom <= a.top) return kHostErrBadParam;
    if (tile->rowBytes < int64_t{a.right} - a.left) return kHostErrBadParam;
    if (data.pixels.size() != RowStart(data, data.height)) return kHostErrBadParam;
    TileSpan s;
    s.left = std::max(a.left, 0);
    s.top = std::max(a.top, 0);
    s.right = std::min(a.right, data.width);
    s.bottom = std::min(a.bottom, data.height);
    if (s.right <= s.left || s.bottom <= s.top) return kHostErrBadParam;
    s.rowBytes = tile->rowBytes;
    s.first = static_cast<uint8_t*>(tile->pixels) + (int64_t{s.top} - a.top) * s.rowBytes + (int64_t{s.left} - a.left);
    *span = s;
    return kHostOK;
}

HostErr ReadTile(HostArt raster, const HostRasterTile* tile) {
    Art* art = nullptr;
    if (HostErr err = FindRaster(raster, &art)) return err;
    const RasterData& data = *art->Raster();
    TileSpan span;
    if (HostErr err = ClipTile(tile, data, &span)) return err;
    const size_t count = static_cast<size_t>(span.right - span.left);
    uint8_t* to = span.first;
    for (int32_t row = span.top; row < span.bottom; ++row, to += span.rowBytes)
        std::memcpy(to, data.pixels.data() + RowStart(data, row) + span.left, count);
    return kHostOK;
}

HostErr WriteTile(HostArt raster, const HostRasterTile* tile) {
    Art* art = nullptr;
    if (HostErr err = FindRaster(raster, &art)) return err;
    RasterData& data = *art->Raster();
    TileSpan span;
    if (HostErr err = ClipTile(tile, data, &span)) return err;
    const size_t count = static_cast<size_t>(span.right - span.left);
    const uint8_t* from = span.first;
    for (int32_t row = span.top; row < span.bottom; ++row, from += span.rowBytes)
        std::memcpy(data.pixels.data() + RowStart(data, row) + span.left, from, count);
    OpenDocumentOrNull()->NoteChange(*art);
    return kHostOK;
}

}  // namespace

void Install(HostRasterSuite& table) {
    table.GetRasterRecord = &Guarded<&GetRasterRecord>::Call;
    table.SetRasterRecord = &Guarded<&SetRasterRecord>::Call;
    table.GetRasterMatrix = &Guarded<&GetRasterMatrix>::Call;
    table.SetRasterMatrix = &Guarded<&SetRasterMatrix>::Call;
    table.ReadTile = &Guarded<&ReadTile>::Call;
    table.WriteTile = &Guarded<&WriteTile>::Call;
}

}  // namespace host
