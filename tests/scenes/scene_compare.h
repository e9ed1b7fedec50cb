// Compares a written preview PNG with its reference image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "scenes/scene_files.h"

namespace scenes {

struct Comparison {
    int64_t differing = 0;  // pixels whose gray levels differ at all
    int32_t largest = 0;    // the largest difference, in gray levels
    bool passed = false;
};

// Reads two 8-bit gray PNGs of equal size and compares them pixel by pixel.
// When they differ, `diff` receives an image of the differences (white where
// equal, darker the larger the difference). False with a reason when a file is
// missing, is not an 8-bit gray PNG, or the sizes differ.
bool ComparePngFiles(const std::filesystem::path& reference, const std::filesystem::path& written,
                     const std::filesystem::path& diff, const Tolerance& tolerance, Comparison* result,
                     std::string* error);

}  // namespace scenes
