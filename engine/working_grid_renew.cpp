// Rebuilding the working grid for the document view and resampling the
// original image onto it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include "document/line_interval.h"
#include "engine/grid_layout.h"
#include "engine/halftone_engine.h"
#include "engine/preview_memory.h"
#include "engine/working_grid.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// Where the grid's first pixel centre samples the image, in the resampler's
// coordinates (image pixel c centred on c), along one axis: half a grid step in
// from the grid's edge, less half an image pixel.
double FirstSample(double corner, double step) { return corner + 0.5 * step - 0.5; }

// The rectangle of image pixels the grid samples, with the bilinear neighbours
// of its first and last samples, inside the image.
IntRect SampledTile(const GridFit& fit, int64_t width, int64_t height, int32_t imageWidth, int32_t imageHeight) {
    const double sx0 = FirstSample(fit.corners[0], fit.stepX), sx1 = sx0 + (width - 1) * fit.stepX;
    const double sy0 = FirstSample(fit.corners[1], fit.stepY), sy1 = sy0 + (height - 1) * fit.stepY;
    const double x0 = std::floor(std::min(sx0, sx1)), x1 = std::ceil(std::max(sx0, sx1)) + 1;
    const double y0 = std::floor(std::min(sy0, sy1)), y1 = std::ceil(std::max(sy0, sy1)) + 1;
    const auto inside = [](double v, int32_t count) {
        return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(count)));
    };
    return IntRect{inside(x0, imageWidth), inside(y0, imageHeight), inside(x1, imageWidth), inside(y1, imageHeight)};
}

}  // namespace

HostErr HalftoneEngine::renewOriginalImage(HostArt originalImage, int32_t& force) {
    // A zoom that cannot be read takes the grid's lower bound.
    double zoom = 0;
    suites::DocumentView->GetViewZoom(nullptr, &zoom);
    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    // Noted also when the grid is refused below: the alert is shown once, not
    // again at every update until the interval changes.
    m_gridLineInterval = GridLineInterval(interval);
    m_gridOriginal = ReadGridOriginal(originalImage);
    const double ppp = GridPixelsPerPoint(zoom, m_gridLineInterval);
    // Before the first grid exists, the resolution is known even when no grid
    // can be built, so that nothing later divides by a resolution of 0.
    if (!(m_pixelsPerPoint >= 1)) m_pixelsPerPoint = ppp;

    HostRect view{};
    if (HostErr err = suites::DocumentView->GetViewBounds(nullptr, &view)) return err;
    HostMatrix hostMatrix{};
    if (HostErr err = suites::Raster->GetRasterMatrix(originalImage, &hostMatrix)) return err;
    const Matrix rasterMatrix = std::bit_cast<Matrix>(hostMatrix);
    if (!IsUprightRasterMatrix(rasterMatrix)) {
        // The grid cannot be laid over it; the user is told why no preview comes.
        ShowLocalizedAlert(kStrOriginalNotUpright);
        return kErrImageNotUpright;
    }
    HostRasterRecord record{};
    if (HostErr err = suites::Raster->GetRasterRecord(originalImage, &record)) return err;
    const int32_t imageWidth = record.bounds.right;
    const int32_t imageHeight = record.bounds.bottom;

    GridFit fit;
    FitGridToImage(std::bit_cast<Rect>(view), ppp, rasterMatrix, imageWidth, imageHeight, fit);
    // A grid beyond the memory the preview may take is refused with an alert
    // before anything changes: the engine keeps the grid it had.
    const uint64_t bound = PreviewMemoryBound();
    GridLayout layout{};
    if (!ComputeGridLayout(fit.width, fit.height, layout) || !GridFitsMemoryBound(layout.pixelCount, bound)) {
        const double pixels = static_cast<double>(fit.width + 7) * static_cast<double>(fit.height + 7);
        const double needed = pixels * static_cast<double>(kPreviewBytesPerGridPixel);
        return AlertPreviewTooLarge(needed >= 0x1p63 ? UINT64_MAX : static_cast<uint64_t>(needed), bound);
    }
    // So is a grid the preview raster could not hold.
    if (!GridFitsPreviewRaster(fit.width, fit.height)) return AlertPreviewRasterTooLarge(fit.width, fit.height);
    force = 1;
    std::copy(std::begin(fit.corners), std::end(fit.corners), m_originalCorners);
    m_pixelsPerPoint = m_lastPixelsPerPoint = ppp;
    const double g = 1 / ppp;
    m_pixelToDocument = Matrix{g, 0, 0, g, fit.left, fit.top};
    m_documentToPixel = Matrix{ppp, 0, 0, -ppp, -fit.left * ppp, fit.top * ppp};
    // A grid that cannot be had leaves the engine with no grid and no planes.
    if (HostErr err = ResizeGrid(fit.width, fit.height)) return err;
    if (m_width == 0 || m_height == 0) return 0;

    // Padding and pixels the image does not reach read as white.
    std::memset(m_originalData, 255, static_cast<size_t>(m_pixelCount));
    const IntRect tile = SampledTile(fit, m_width, m_height, imageWidth, imageHeight);
    const int64_t tileWidth = int64_t{tile.right} - tile.left;
    const int64_t tileBytes = tileWidth * (int64_t{tile.bottom} - tile.top);
    uint8_t* tilePixels = reinterpret_cast<uint8_t*>(m_x);
    HostBlock block = nullptr;
    if (tileBytes >= m_pixelCount * int64_t{sizeof(float)}) {
        if (HostErr err = suites::Blocks->AllocateBlock(static_cast<size_t>(tileBytes), "renewOriginalImage", &block))
            return err;
        tilePixels = static_cast<uint8_t*>(block);
    }
    // A read that fails leaves the tile white.
    if (tileBytes > 0) std::memset(tilePixels, 255, static_cast<size_t>(tileBytes));
    ReadGrayTile(originalImage, tilePixels, static_cast<int32_t>(tileWidth), tile);
    const Matrix toTile{fit.stepX, 0, 0, fit.stepY, FirstSample(fit.corners[0], fit.stepX) - tile.left,
                        FirstSample(fit.corners[1], fit.stepY) - tile.top};
    ResampleBilinear(tilePixels, static_cast<int32_t>(tileWidth), tile.bottom - tile.top, m_originalData, m_stride,
                     m_width, m_height, toTile);
    if (block) suites::Blocks->FreeBlock(block);
    return 0;
}
