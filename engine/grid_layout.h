// The sizes of the working grid's pixel planes, formed in 64 bits.
#pragma once

#include <cstdint>

// Every plane holds `rows` rows of `stride` elements: the grid's width and
// height rounded up to multiples of 8, so that the solver works in lanes of 8.
struct GridLayout {
    int32_t width;
    int32_t height;
    int32_t stride;
    int32_t rows;
    int64_t pixelCount;  // stride x rows
};

// The largest plane: pixel indexes of the rasterizer and the solver are 32-bit.
constexpr int64_t kMaxGridPixels = INT32_MAX;

// Lays out a grid of width x height pixels. False, with `out` untouched, when a
// side is negative or the planes would need more pixels than kMaxGridPixels.
bool ComputeGridLayout(int64_t width, int64_t height, GridLayout& out);
