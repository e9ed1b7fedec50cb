/*
 * Computes a GridLayout from a requested pixel size by rounding each side up to a multiple of 8,
 * and refuses sizes whose planes would exceed kMaxGridPixels.
 */
#include "engine/grid_layout.h"

namespace {

// Adds 7, then clears the low three bits: 13 becomes 16, and 16 stays 16.
int64_t RoundUpTo8(int64_t n) { return (n + 7) & ~int64_t{7}; }

}  // namespace

bool ComputeGridLayout(int64_t width, int64_t height, GridLayout& out) {
    if (width < 0 || height < 0) return false;
    // Each side alone is bounded first, so that the product cannot overflow.
    if (width > kMaxGridPixels - 7 || height > kMaxGridPixels - 7) return false;
    const int64_t stride = RoundUpTo8(width);
    const int64_t rows = RoundUpTo8(height);
    const int64_t pixelCount = stride * rows;
    if (pixelCount > kMaxGridPixels) return false;
    out = GridLayout{static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(stride),
                     static_cast<int32_t>(rows), pixelCount};
    return true;
}
