// How much memory the preview may take: the working grid's planes and the
// solver's scratch lines are bounded by it, so that a fine line interval at a
// high zoom is refused with an alert instead of growing without end.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Bytes one grid pixel costs: the engine's eight planes (25 bytes), the
// preview raster's pixel in the document and the original image's tile.
constexpr uint64_t kPreviewBytesPerGridPixel = 27;
// The environment variable that sets the bound in MiB (a positive integer).
inline constexpr char kPreviewMemoryVariable[] = "VELMAR_PREVIEW_MEMORY_MB";
// Without the variable: this fraction of the machine's physical memory or of
// the address space the process may take, whichever is less...
constexpr uint64_t kPreviewMemoryShare = 4;
// ...and, when the machine's memory cannot be read, this many bytes.
constexpr uint64_t kPreviewMemoryFallback = uint64_t{2} << 30;

// The bound in bytes: the variable when it is set, else a quarter of the
// machine's physical memory or of the process's address space, the smaller.
uint64_t PreviewMemoryBound();

// Whether a grid of the given plane elements (stride x rows) fits the bound.
bool GridFitsMemoryBound(int64_t pixelCount, uint64_t bound);

// Shows the alert that the preview cannot be made at this interval and zoom,
// with what it needs and what it may take; answers kErrPreviewTooLarge.
HostErr AlertPreviewTooLarge(uint64_t neededBytes, uint64_t bound);

// The largest raster the preview is written into: the host holds rasters of
// at most this side and this many pixels.
constexpr int64_t kMaxPreviewSide = int64_t{1} << 15;
constexpr int64_t kMaxPreviewPixels = int64_t{1} << 28;

// Whether a grid of the size can be written into the preview raster.
bool GridFitsPreviewRaster(int64_t width, int64_t height);

// Shows the alert that the preview cannot be made at this interval and zoom,
// with the grid's size and the largest a preview may be; answers
// kErrPreviewTooLarge.
HostErr AlertPreviewRasterTooLarge(int64_t width, int64_t height);

// Live art that the host updates (stipple, stream lines) is held to the same
// bound. Shows the string textId's alert that the art cannot be made at the
// interval over its width and height (points), with what it needs and what it
// may take; answers '!MEM'.
HostErr AlertLiveArtTooLarge(int32_t textId, double interval, double width, double height, uint64_t neededBytes,
                             uint64_t bound);
