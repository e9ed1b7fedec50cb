// An 8-bit copy of a gray raster art's pixels, the map from document points onto
// them, and a sampler answering the image's darkness at any document point.
// gOriginalImage holds the original image; a reload is skipped while the raster
// art and its modification stamp are unchanged.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "sdk/host_types.h"

struct CGrayImage {
    HostArt m_raster = nullptr;      // the raster loaded; null when none is
    Matrix m_documentToPixel = {};   // document point to pixel column and downward row
    HostRasterRecord m_record = {};  // the raster's record; its bounds give the image's pixels
    HostRasterTile m_tile = {};      // the read of the whole bounds into m_pixels
    uint8_t* m_pixels = nullptr;     // m_width x m_height bytes, rows m_width apart
    int32_t m_width = 0;
    int32_t m_height = 0;
    uintptr_t m_stamp = 0;           // the art's modification stamp at the last load

    CGrayImage() = default;
    ~CGrayImage();
    CGrayImage(const CGrayImage&) = delete;
    CGrayImage& operator=(const CGrayImage&) = delete;

    // Loads the raster's pixels and matrix: 0, 'Memo' when the pixels cannot be
    // had, or the host's code of a failed pixel read; the instance is empty after
    // a failure. Null art empties it and answers 0. The same art with an
    // unchanged stamp keeps what is loaded. A raster without pixels loads as an
    // image that has none; a matrix that cannot be inverted maps every document
    // point outside the image.
    HostErr LoadFromRaster(HostArt art);

    // The darkness 0..1 at document point (x, y), bilinear between pixel
    // centres, through the level table (256 output levels indexed by darkness
    // 0..255) when one is given. 1 with out = darkness (0 outside the image), or
    // 0 with out = 1 when no image or no pixels are loaded.
    int32_t SampleDarkness(double x, double y, const double* levelTable, double& out) const;

private:
    void Forget();
};
