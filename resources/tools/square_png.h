// Writes a square 8-bit RGBA image as a PNG file: the build-time drawing
// tools' one way of saving what they draw.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace square_png {

// libpng reports errors by longjmp, so nothing here needs destroying.
inline bool Encode(png_structp png, png_infop info, FILE* file, const uint8_t* rgba, int side) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < side; ++row) png_write_row(png, rgba + static_cast<size_t>(row) * side * 4);
    png_write_end(png, nullptr);
    return true;
}

// rgba holds side x side pixels, row by row.
inline bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int side) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && Encode(png, info, file, rgba.data(), side);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

}  // namespace square_png
