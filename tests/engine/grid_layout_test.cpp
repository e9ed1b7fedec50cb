// The grid's plane layout, formed in 64 bits and refused beyond 32-bit indexes.
#include "engine/grid_layout.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GridLayoutTest, SidesRoundUpToMultiplesOf8) {
    const struct {
        int64_t width, height;
        int32_t stride, rows;
        int64_t pixels;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {1, 1, 8, 8, 64},
        {8, 8, 8, 8, 64},
        {9, 17, 16, 24, 384},
        {0, 5, 0, 8, 0},
        // The largest square grid whose planes a 32-bit index still addresses.
        {46336, 46336, 46336, 46336, int64_t{46336} * 46336},
    };
    for (const auto& c : cases) {
        GridLayout layout{};
        ASSERT_TRUE(ComputeGridLayout(c.width, c.height, layout)) << c.width << " x " << c.height;
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.stride, c.stride);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.pixelCount, c.pixels);
    }
}

TEST(GridLayoutTest, GridsBeyond32BitIndexesOrWithNegativeSidesAreRefused) {
    const struct {
        int64_t width, height;
    } cases[] = {
        {-1, 10},
        {10, -8},
        {46337, 46337},        // 46344 x 46344 pixels: wraps a 32-bit count
        {65536, 65536},        // exactly 2^32: a 32-bit count of 0
        {INT32_MAX, 1},        // the stride would not fit 32 bits
        {1, INT32_MAX - 6},    // nor the rows
        {INT64_MAX, INT64_MAX},
    };
    for (const auto& c : cases) {
        GridLayout layout{1, 2, 3, 4, 5};
        EXPECT_FALSE(ComputeGridLayout(c.width, c.height, layout)) << c.width << " x " << c.height;
        EXPECT_EQ(layout.stride, 3) << "untouched on refusal";
    }
}

}  // namespace
