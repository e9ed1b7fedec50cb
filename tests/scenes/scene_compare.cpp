/*
 * Compares a scene's written preview PNG with its reference pixel by pixel and writes a diff image
 * when any pixel differs. ComparePngFiles reads both files through ReadGrayPng, which takes the
 * size from the PNG header and leaves decoding to host::DecodeGrayPng. A size mismatch is returned
 * as an error, not as a failed comparison. The count of differing pixels and the largest
 * difference are then judged against the Tolerance.
 */
#include "scenes/scene_compare.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/io/png_codec.h"

namespace fs = std::filesystem;

namespace scenes {

namespace {

struct GrayImage {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// Reads four bytes starting at at as a big-endian value; the caller must make sure at + 3 is
// inside bytes.
uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The size comes from the PNG's header chunk; the decoder checks the rest.
bool ReadGrayPng(const fs::path& path, GrayImage* image, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path.string();
        return false;
    }
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The 8-byte signature and the header chunk's length and type take 16 bytes, so width sits at
    // 16 and height at 20, and 24 bytes are needed to read both.
    if (png.size() < 24) {
        *error = path.string() + " is not a PNG";
        return false;
    }
    const uint32_t width = BigEndian32(png, 16), height = BigEndian32(png, 20);
    // Capping each side at 32768 keeps both the int32_t casts and width times height (at most
    // 2^30) in range.
    if (width == 0 || height == 0 || width > 32768 || height > 32768) {
        *error = path.string() + ": unexpected size";
        return false;
    }
    image->width = static_cast<int32_t>(width);
    image->height = static_cast<int32_t>(height);
    if (!host::DecodeGrayPng(png, image->width, image->height, &image->pixels, error)) {
        *error = path.string() + ": " + *error;
        return false;
    }
    return true;
}

bool WriteDiff(const GrayImage& a, const GrayImage& b, const fs::path& path, std::string* error) {
    std::vector<uint8_t> pixels(a.pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int d = std::abs(int{a.pixels[i]} - int{b.pixels[i]});
        // Equal pixels become white; any difference drops to 191 or below, e.g. d = 1 gives 187, d
        // = 10 gives 151, and d of 48 or more clamps to black.
        pixels[i] = static_cast<uint8_t>(d == 0 ? 255 : std::max(0, 191 - 4 * d));
    }
    std::vector<uint8_t> png;
    if (!host::EncodeGrayPng(pixels, a.width, a.height, &png, error)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace

bool ComparePngFiles(const fs::path& reference, const fs::path& written, const fs::path& diff,
                     const Tolerance& tolerance, Comparison* result, std::string* error) {
    GrayImage expected, actual;
    if (!ReadGrayPng(reference, &expected, error)) return false;
    if (!ReadGrayPng(written, &actual, error)) return false;
    if (expected.width != actual.width || expected.height != actual.height) {
        *error = "the preview is " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
                 " pixels, its reference " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
        return false;
    }
    *result = Comparison{};
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        const int32_t d = std::abs(int32_t{expected.pixels[i]} - int32_t{actual.pixels[i]});
        if (d == 0) continue;
        ++result->differing;
        result->largest = std::max(result->largest, d);
    }
    // Both limits must hold, e.g. with maxDifference 2 and maxPixels 10, five pixels off by 2 pass
    // but one pixel off by 3 fails.
    result->passed = result->largest <= tolerance.maxDifference && result->differing <= tolerance.maxPixels;
    // A diff is written only when something differs; failing to write it is reported as an error
    // even though result is already filled in.
    if (result->differing > 0 && !WriteDiff(expected, actual, diff, error)) return false;
    return true;
}

}  // namespace scenes
