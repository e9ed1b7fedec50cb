// Reading the gray PNGs the command-line host writes (previews), from a test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/png_codec.h"

namespace host_tests {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GrayImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;

    // The mean gray of a box given as fractions of the image's width and height.
    double Mean(double left, double top, double right, double bottom) const {
        const int c0 = static_cast<int>(left * width), c1 = static_cast<int>(right * width);
        const int r0 = static_cast<int>(top * height), r1 = static_cast<int>(bottom * height);
        double sum = 0;
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) sum += pixels[static_cast<size_t>(r) * width + c];
        return sum / ((r1 - r0) * (c1 - c0));
    }

    // How many pixels of the columns [c0, c1) and rows [r0, r1) (all rows when
    // r1 is -1) differ from the other image's by more than `moreThan` levels.
    int64_t DifferingPixels(const GrayImage& other, int32_t c0, int32_t c1, int32_t r0 = 0, int32_t r1 = -1,
                            int32_t moreThan = 0) const {
        int64_t count = 0;
        if (r1 < 0) r1 = height;
        for (int32_t r = r0; r < r1; ++r)
            for (int32_t c = c0; c < c1; ++c) {
                const size_t i = static_cast<size_t>(r) * width + c;
                count += std::abs(int32_t{pixels[i]} - int32_t{other.pixels[i]}) > moreThan ? 1 : 0;
            }
        return count;
    }

    // The sum over all pixels of the absolute differences from an image of the
    // same size.
    int64_t Distance(const GrayImage& other) const {
        int64_t sum = 0;
        for (size_t k = 0; k < std::min(pixels.size(), other.pixels.size()); ++k)
            sum += std::abs(int32_t{pixels[k]} - int32_t{other.pixels[k]});
        return sum;
    }
};

// An 8-bit gray PNG, its size taken from the IHDR chunk.
inline bool ReadGrayPng(const std::filesystem::path& path, GrayImage* image, std::string* error) {
    const std::string text = ReadWholeFile(path);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    if (bytes.size() < 24) {
        *error = "too short for a PNG";
        return false;
    }
    const auto be32 = [&](size_t at) {
        return static_cast<int32_t>(uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                                    uint32_t{bytes[at + 2]} << 8 | bytes[at + 3]);
    };
    image->width = be32(16);
    image->height = be32(20);
    return host::DecodeGrayPng(bytes, image->width, image->height, &image->pixels, error);
}

}  // namespace host_tests
