// The stipple effect's gray window: the original image under the source's
// bounds, resampled to the dot pitch's resolution, and the memory an update
// over it takes.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

#include "effects/stipple_placer.h"
#include "effects/stipple_plugin_group.h"
#include "effects/stipple_point_store.h"
#include "engine/preview_memory.h"
#include "engine/work_threads.h"
#include "engine/working_grid.h"
#include "sdk/result_codes.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// Work per window pixel: the window itself, the owner map of the relaxation
// and the placer's priority.
constexpr uint64_t kWorkBytesPerPixel = sizeof(uint8_t) + sizeof(int32_t) + sizeof(uint16_t);
// The densest dots (radius 6 pixels, about one radius apart) take some 31
// window pixels each; an image may be that dark everywhere.
constexpr uint64_t kPixelsPerDensestDot = 30;
// A dot's record, the first row it reaches in the relaxation and the
// zero-length path the host keeps for it.
constexpr uint64_t kBytesPerDot = sizeof(StipplePoint) + sizeof(int32_t) + 1000;
// The placer's cell and heap entry per cell of kStippleCellSize squared pixels.
constexpr uint64_t kBytesPerPlacerCell = sizeof(PlacerCell) + sizeof(PlacerCell*);

uint64_t NeedForPixels(uint64_t pixels, uint64_t sourcePixels) {
    const uint64_t cells = pixels / (kStippleCellSize * kStippleCellSize) + 1;
    return pixels * kWorkBytesPerPixel + sourcePixels + cells * kBytesPerPlacerCell +
           pixels / kPixelsPerDensestDot * kBytesPerDot;
}

HostErr AllocateBytes(int64_t bytes, uint8_t*& out) {
    HostBlock block = nullptr;
    if (HostErr err = suites::Blocks->AllocateBlock(static_cast<size_t>(std::max<int64_t>(bytes, 1)), "imageData",
                                                    &block))
        return err;
    if (!block) return kErrBlockAlloc;
    out = static_cast<uint8_t*>(block);
    return 0;
}

bool IsFiniteRect(const Rect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

}  // namespace

HostErr PlanImageWindow(HostArt raster, const Rect& rect, double s, StippleWindow& window) {
    window = StippleWindow{};
    if (!(s > 0) || !std::isfinite(s) || !IsFiniteRect(rect)) return kHostErrBadParam;
    HostRasterRecord record{};
    if (HostErr err = suites::Raster->GetRasterRecord(raster, &record)) return err;
    HostMatrix hostMatrix{};
    if (HostErr err = suites::Raster->GetRasterMatrix(raster, &hostMatrix)) return err;
    Matrix m = std::bit_cast<Matrix>(hostMatrix);
    // The window runs right and down the image: a mirrored image is refused
    // like a rotated one.
    if (!IsUprightRasterMatrix(m) || m.a < 0 || m.d < 0) return kErrImageNotUpright;
    const int64_t imageWidth = int64_t{record.bounds.right} - record.bounds.left;
    const int64_t imageHeight = int64_t{record.bounds.bottom} - record.bounds.top;
    if (imageWidth <= 0 || imageHeight <= 0) return 0;

    // Window pixel x lies at image coordinate x / k, image pixel c covering
    // c..c + 1: the window reaches the image's far edges.
    const double k = s * m.a;  // window pixels per image pixel
    const double columnLimit = std::ceil(imageWidth * k);
    const double rowLimit = std::ceil(imageHeight * k);
    Matrix p{1 / s, 0, 0, 1 / s, m.tx, m.ty};
    if (!Matrix::InvertFlipY(m)) return kErrImageNotUpright;
    const double x0 = std::max(0.0, std::floor(k * (m.a * rect.left + m.tx)));
    const double x1 = std::min(columnLimit, std::ceil(k * (m.a * rect.right + m.tx)));
    const double y0 = std::max(0.0, std::floor(k * (m.d * rect.top + m.ty)));
    const double y1 = std::min(rowLimit, std::ceil(k * (m.d * rect.bottom + m.ty)));
    if (!(x1 > x0) || !(y1 > y0)) return 0;  // the rectangle lies off the image

    // The image pixels the window samples, end exclusive, with the bilinear
    // neighbours of its first and last columns and rows (without them those
    // would read as white: no dots). A pixel's centre lies half a pixel in from
    // its corner.
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(std::floor(x0 / k - 0.5)));
    const int64_t top = std::max<int64_t>(0, static_cast<int64_t>(std::floor(y0 / k - 0.5)));
    const int64_t right = std::min<int64_t>(imageWidth, static_cast<int64_t>(std::ceil(x1 / k)) + 1);
    const int64_t bottom = std::min<int64_t>(imageHeight, static_cast<int64_t>(std::ceil(y1 / k)) + 1);
    if (right <= left || bottom <= top) return 0;

    // A side beyond 32 bits is held at the largest; the memory bound refuses
    // such a window.
    window.width = static_cast<int32_t>(std::min(x1 - x0, static_cast<double>(INT32_MAX)));
    window.height = static_cast<int32_t>(std::min(y1 - y0, static_cast<double>(INT32_MAX)));
    p.tx += x0 / s;
    p.ty -= y0 / s;
    window.matrix = p;
    window.source = IntRect{static_cast<int32_t>(left + record.bounds.left), static_cast<int32_t>(top + record.bounds.top),
                            static_cast<int32_t>(right + record.bounds.left),
                            static_cast<int32_t>(bottom + record.bounds.top)};
    window.toSource = Matrix{1 / k, 0, 0, 1 / k, x0 / k - 0.5 - static_cast<double>(left),
                             y0 / k - 0.5 - static_cast<double>(top)};
    return 0;
}

uint64_t StippleMemoryNeed(const StippleWindow& window) {
    return NeedForPixels(static_cast<uint64_t>(window.Pixels()), static_cast<uint64_t>(window.SourcePixels())) +
           RelaxScratchBytes(window.width, window.height);
}

uint64_t StippleMemoryBound() {
    return std::min(PreviewMemoryBound(), NeedForPixels(kMaxStippleWindowPixels, 0));
}

HostErr FetchImagePixels(HostArt raster, const StippleWindow& window, uint8_t*& data) {
    data = nullptr;
    assert(!window.Empty() && window.Pixels() <= kMaxStippleWindowPixels);
    const int32_t sourceWidth = window.source.right - window.source.left;
    const int32_t sourceHeight = window.source.bottom - window.source.top;
    uint8_t* pixels = nullptr;
    if (HostErr err = AllocateBytes(window.Pixels(), pixels)) return err;
    uint8_t* source = nullptr;
    if (HostErr err = AllocateBytes(window.SourcePixels(), source)) {
        suites::Blocks->FreeBlock(pixels);
        return err;
    }
    // A read that fails leaves the image white: no dots.
    std::memset(source, 255, static_cast<size_t>(window.SourcePixels()));
    const HostErr read = ReadGrayTile(raster, source, sourceWidth, window.source);
    if (read == 0) {
        // In bands of rows, a few a thread: each pixel is sampled alone.
        const int32_t threads = ChooseWorkThreads(window.Pixels(), window.height);
        const int32_t bands = std::min(window.height, threads * 4);
        const int32_t rows = (window.height + bands - 1) / bands;
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1) if (threads > 1)
        for (int32_t band = 0; band < bands; ++band)
            ResampleBilinearRows(source, sourceWidth, sourceHeight, pixels, window.width, window.width, window.height,
                                 window.toSource, band * rows, band * rows + rows);
    }
    suites::Blocks->FreeBlock(source);
    if (read != 0) {
        suites::Blocks->FreeBlock(pixels);
        return read;
    }
    data = pixels;
    return 0;
}
