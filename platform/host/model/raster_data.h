// Raster art: pixel bounds {0, 0, width, height}, one 8-bit channel of pixels
// (255 white), and the matrix that maps pixel (column, -row) to document points.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/host_types.h"

namespace host {

constexpr int16_t kColorSpaceGray = 0;

struct RasterData {
    // The largest side and pixel count a raster may have.
    static constexpr int32_t kMaxSide = 1 << 15;
    static constexpr int64_t kMaxPixels = int64_t{1} << 28;

    int32_t width = 0;
    int32_t height = 0;
    // The colour-space word and depth of the raster record; the pixels kept
    // here are always one 8-bit channel, whatever they say.
    int16_t colorSpace = kColorSpaceGray;
    int16_t bitsPerPixel = 8;
    HostMatrix matrix{1, 0, 0, 1, 0, 0};
    // width x height bytes, rows from the top.
    std::vector<uint8_t> pixels;

    static bool ValidSize(int64_t w, int64_t h) {
        return w >= 0 && h >= 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
    }
    // New bounds {0, 0, w, h}, every pixel white; false (nothing changed) for a
    // size outside the limits.
    bool Resize(int32_t w, int32_t h) {
        if (!ValidSize(w, h)) return false;
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 255);
        return true;
    }
};

}  // namespace host
