// The stipple effect's gray window: the original image under the source's
// bounds, resampled to the dot pitch's resolution.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "effects/stipple_plugin_group.h"
#include "engine/working_grid.h"
#include "sdk/result_codes.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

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

HostErr FetchImagePixels(HostArt raster, const Rect& rect, double s, uint8_t*& data, int32_t& width, int32_t& height,
                         Matrix& matrix) {
    data = nullptr;
    width = height = 0;
    matrix = Matrix{1, 0, 0, 1, 0, 0};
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

    const double k = s * m.a;  // window pixels per image pixel
    const double columnLimit = std::floor((imageWidth - 1) * k) + 1;
    const double rowLimit = std::floor((imageHeight - 1) * k) + 1;
    Matrix p{1 / s, 0, 0, 1 / s, m.tx, m.ty};
    if (!Matrix::InvertFlipY(m)) return kErrImageNotUpright;
    const double x0 = std::max(0.0, std::floor(k * (m.a * rect.left + m.tx)));
    const double x1 = std::min(columnLimit, std::ceil(k * (m.a * rect.right + m.tx)));
    const double y0 = std::max(0.0, std::floor(k * (m.d * rect.top + m.ty)));
    const double y1 = std::min(rowLimit, std::ceil(k * (m.d * rect.bottom + m.ty)));
    if (!(x1 > x0) || !(y1 > y0)) return 0;  // the rectangle lies off the image
    if ((x1 - x0) * (y1 - y0) > static_cast<double>(kMaxStippleWindowPixels)) return kErrNoMemory;
    const int32_t w = static_cast<int32_t>(x1 - x0), h = static_cast<int32_t>(y1 - y0);
    p.tx += x0 / s;
    p.ty -= y0 / s;

    // The image pixels the window samples, end exclusive, with one column and
    // one row beyond its far edges for the bilinear neighbours of its last
    // column and row (without them those would read as white: no dots).
    const int64_t left = static_cast<int64_t>(std::floor(x0 / k));
    const int64_t top = static_cast<int64_t>(std::floor(y0 / k));
    const int64_t right = std::min<int64_t>(imageWidth, static_cast<int64_t>(std::ceil(x1 / k)) + 1);
    const int64_t bottom = std::min<int64_t>(imageHeight, static_cast<int64_t>(std::ceil(y1 / k)) + 1);
    if (right <= left || bottom <= top) return 0;

    uint8_t* window = nullptr;
    if (HostErr err = AllocateBytes(int64_t{w} * h, window)) return err;
    uint8_t* source = nullptr;
    if (HostErr err = AllocateBytes((right - left) * (bottom - top), source)) {
        suites::Blocks->FreeBlock(window);
        return err;
    }
    // A read that fails leaves the image white: no dots.
    std::memset(source, 255, static_cast<size_t>((right - left) * (bottom - top)));
    const IntRect tile{static_cast<int32_t>(left + record.bounds.left), static_cast<int32_t>(top + record.bounds.top),
                       static_cast<int32_t>(right + record.bounds.left),
                       static_cast<int32_t>(bottom + record.bounds.top)};
    const HostErr read = ReadGrayTile(raster, source, static_cast<int32_t>(right - left), tile);
    if (read == 0) {
        const Matrix toSource{1 / k, 0, 0, 1 / k, x0 / k - static_cast<double>(left), y0 / k - static_cast<double>(top)};
        ResampleBilinear(source, static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top), window, w, w,
                         h, toSource);
    }
    suites::Blocks->FreeBlock(source);
    if (read != 0) {
        suites::Blocks->FreeBlock(window);
        return read;
    }
    data = window;
    width = w;
    height = h;
    matrix = p;
    return 0;
}
