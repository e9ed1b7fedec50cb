// The PNGs a raster's pixels may be stored in: gray of 1, 2, 4 or 8 bits
// without alpha reads as the 8-bit pixels it stands for, which loses nothing;
// 16-bit gray, gray with alpha and colour are refused, and the reason names
// what a raster's PNG may be (it said "8-bit" while 1-bit gray was taken).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/io/png_codec.h"

namespace host_tests {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A one-row PNG of `width` pixels with the given depth and colour type, its
// row as packed bytes.
std::vector<uint8_t> OneRowPng(uint32_t width, int depth, int colourType, std::vector<uint8_t> row) {
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng refused the test's PNG";
        return {};
    }
    png_set_write_fn(png, &bytes, AppendBytes, nullptr);
    png_set_IHDR(png, info, width, 1, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(GrayPngDepths, FewerBitsReadAsTheirEightBitValuesAndTheRestIsRefusedByName) {
    const char* const refused = "the PNG is not gray of 1, 2, 4 or 8 bits without alpha";
    const struct {
        const char* what;
        int depth, colourType;
        std::vector<uint8_t> row;
        std::vector<uint8_t> pixels;  // empty: refused
    } cases[] = {
        {"1-bit gray", 1, PNG_COLOR_TYPE_GRAY, {0xA0}, {255, 0, 255, 0}},
        {"2-bit gray", 2, PNG_COLOR_TYPE_GRAY, {0x1B}, {0, 85, 170, 255}},
        {"4-bit gray", 4, PNG_COLOR_TYPE_GRAY, {0x0F, 0x80}, {0, 255, 136, 0}},
        {"8-bit gray", 8, PNG_COLOR_TYPE_GRAY, {0, 100, 200, 255}, {0, 100, 200, 255}},
        {"16-bit gray", 16, PNG_COLOR_TYPE_GRAY, std::vector<uint8_t>(8, 0x80), {}},
        {"gray with alpha", 8, PNG_COLOR_TYPE_GRAY_ALPHA, std::vector<uint8_t>(8, 0x80), {}},
        {"colour", 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(12, 0x80), {}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> pixels;
        std::string error;
        const bool read = host::DecodeGrayPng(OneRowPng(4, c.depth, c.colourType, c.row), 4, 1, &pixels, &error);
        EXPECT_EQ(read, !c.pixels.empty()) << c.what << ": " << error;
        if (read) {
            EXPECT_EQ(pixels, c.pixels) << c.what;
        } else {
            EXPECT_EQ(error, refused) << c.what;
        }
    }
}

}  // namespace
}  // namespace host_tests
