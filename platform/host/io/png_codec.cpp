/*
 * Wraps libpng's simplified API for 8-bit gray rasters. Encoding calls the write twice: first with
 * no buffer to learn the size, then into a buffer of that size. Decoding reads the header, checks
 * its format and its size against the expected raster, and only then finishes into a buffer of
 * width × height bytes. PngImage releases libpng's state on each return path.
 */
#include "host/io/png_codec.h"

#include <png.h>

#include <cstring>

namespace host {

namespace {

// Frees the simplified API's state on every way out.
struct PngImage {
    png_image image;
    PngImage() {
        std::memset(&image, 0, sizeof image);
        // The simplified API expects a zeroed struct with its version set before the first call.
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

std::string Reason(const png_image& image) {
    // An empty message falls back to a fixed text, so the error is never blank.
    return image.message[0] ? std::string(image.message) : std::string("libpng failed");
}

}  // namespace

bool EncodeGrayPng(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, std::vector<uint8_t>* png,
                   std::string* error) {
    // Checked before libpng sees the pixels. The product is taken in size_t so large sides do not
    // overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        *error = "the pixels do not fill the raster's bounds";
        return false;
    }
    PngImage state;
    state.image.width = static_cast<png_uint_32>(width);
    state.image.height = static_cast<png_uint_32>(height);
    state.image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // A null buffer asks libpng only for the size it needs, in `size`. The row stride is width
    // because 8-bit gray takes one byte per pixel.
    if (!png_image_write_to_memory(&state.image, nullptr, &size, 0, pixels.data(), width, nullptr)) {
        *error = Reason(state.image);
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&state.image, bytes.data(), &size, 0, pixels.data(), width, nullptr)) {
        *error = Reason(state.image);
        return false;
    }
    // The second call sets size to the bytes actually written, and the vector is trimmed to that.
    bytes.resize(size);
    *png = std::move(bytes);
    return true;
}

bool DecodeGrayPng(const std::vector<uint8_t>& png, int32_t width, int32_t height, std::vector<uint8_t>* pixels,
                   std::string* error) {
    PngImage state;
    if (!png_image_begin_read_from_memory(&state.image, png.data(), png.size())) {
        *error = "not a readable PNG (" + Reason(state.image) + ")";
        return false;
    }
    // Gray of fewer bits (1, 2 or 4) reads as the 8-bit pixels it stands for
    // (a 1-bit PNG's 0 and 1 as 0 and 255), which lose nothing; 16-bit gray,
    // alpha and colour would, and are refused.
    if (state.image.format != PNG_FORMAT_GRAY) {
        *error = "the PNG is not gray of 1, 2, 4 or 8 bits without alpha";
        return false;
    }
    // Compared before allocating, so a header with unexpected sides never allocates a buffer.
    if (state.image.width != static_cast<png_uint_32>(width) ||
        state.image.height != static_cast<png_uint_32>(height)) {
        *error = "the PNG is " + std::to_string(state.image.width) + " x " + std::to_string(state.image.height) +
                 " pixels, the raster " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    std::vector<uint8_t> decoded(static_cast<size_t>(width) * static_cast<size_t>(height));
    // A row stride of width matches the buffer. No background is given because gray without alpha
    // needs none.
    if (!png_image_finish_read(&state.image, nullptr, decoded.data(), width, nullptr)) {
        *error = "damaged PNG (" + Reason(state.image) + ")";
        return false;
    }
    *pixels = std::move(decoded);
    return true;
}

}  // namespace host
