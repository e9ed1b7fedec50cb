// Loading a gray raster art's pixels into a CGrayImage.
#include <bit>
#include <cstdint>

#include "engine/gray_image.h"
#include "engine/plane_allocator.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// The stamp selector of the art's pixels.
constexpr int32_t kPixelStampSelector = 4;

// Sends every document point to pixel (-1, -1), outside any image: the map of a
// raster whose matrix has no inverse.
constexpr Matrix kMapsOutside{0, 0, 0, 0, -1, -1};

}  // namespace

CGrayImage::~CGrayImage() { g_planeAllocator.release(m_pixels); }

void CGrayImage::Forget() {
    g_planeAllocator.release(m_pixels);
    m_pixels = nullptr;
    m_raster = nullptr;
    m_width = 0;
    m_height = 0;
}

HostErr CGrayImage::LoadFromRaster(HostArt art) {
    if (!art) {
        Forget();
        return 0;
    }
    // An unreadable stamp never counts as unchanged.
    uintptr_t stamp = 0;
    const bool stampRead = suites::Art->GetArtTimeStamp(art, kPixelStampSelector, &stamp) == 0;
    if (stampRead && art == m_raster && stamp == m_stamp) return 0;
    m_stamp = stamp;
    m_raster = art;

    // The record and matrix are read as the host gives them; what fails to read
    // stays zero: no pixels, or no inverse.
    HostRasterRecord record{};
    suites::Raster->GetRasterRecord(art, &record);
    m_record = record;
    HostMatrix hostMatrix{};
    suites::Raster->GetRasterMatrix(art, &hostMatrix);
    Matrix toPixel = std::bit_cast<Matrix>(hostMatrix);
    m_documentToPixel = Matrix::InvertFlipY(toPixel) ? toPixel : kMapsOutside;

    g_planeAllocator.release(m_pixels);
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    const int64_t width = int64_t{record.bounds.right} - record.bounds.left;
    const int64_t height = int64_t{record.bounds.bottom} - record.bounds.top;
    if (width <= 0 || height <= 0) return 0;
    if (width > INT32_MAX) {  // rows this long cannot be described to the host
        Forget();
        return kErrBlockAlloc;
    }
    void* block = nullptr;
    if (g_planeAllocator.allocate(static_cast<uint64_t>(width * height), &block, "CImage buffer\n") != 0 || !block) {
        g_planeAllocator.release(block);
        Forget();
        return kErrBlockAlloc;
    }
    m_pixels = static_cast<uint8_t*>(block);

    m_tile = HostRasterTile{record.bounds, 0, 1, m_pixels, static_cast<int32_t>(width), 1};
    if (HostErr err = suites::Raster->ReadTile(art, &m_tile)) {
        Forget();
        return err;
    }
    m_width = static_cast<int32_t>(width);
    m_height = static_cast<int32_t>(height);
    return 0;
}
