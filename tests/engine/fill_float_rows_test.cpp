// Presetting whole planes and rectangles of planes.
#include "engine/fill_float_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kUntouched = -1.0f;

TEST(FillFloatRowsTest, AWholePlaneIsFilled) {
    std::vector<float> plane(16 * 5, kUntouched);
    FillFloatRows(plane.data(), 3.5f, 16, 16, 5);
    for (float v : plane) EXPECT_EQ(v, 3.5f);
}

TEST(FillFloatRowsTest, ARectangleIsFilledAndNothingAroundIt) {
    // A 5 x 3 rectangle at (2, 1) of a plane of stride 8: the fill starts at its
    // top-left pixel with its width and the plane's stride.
    const int stride = 8, planeRows = 6;
    std::vector<float> plane(stride * planeRows, kUntouched);
    FillFloatRows(plane.data() + 1 * stride + 2, 64.0f, 5, stride, 3);
    for (int y = 0; y < planeRows; ++y)
        for (int x = 0; x < stride; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
            EXPECT_EQ(plane[y * stride + x], inside ? 64.0f : kUntouched) << x << "," << y;
        }
}

TEST(FillFloatRowsTest, ASingleRowEndsAtItsWidth) {
    // The last row of a plane: nothing beyond the width may be written.
    std::vector<float> plane(10, kUntouched);
    FillFloatRows(plane.data() + 3, 1.0f, 7, 8, 1);
    EXPECT_EQ(plane[2], kUntouched);
    for (int x = 3; x < 10; ++x) EXPECT_EQ(plane[x], 1.0f);
}

TEST(FillFloatRowsTest, NoRowsOrNoWidthWriteNothing) {
    std::vector<float> plane(8, kUntouched);
    FillFloatRows(plane.data(), 1.0f, 8, 8, 0);
    FillFloatRows(plane.data(), 1.0f, 0, 8, 1);
    for (float v : plane) EXPECT_EQ(v, kUntouched);
}

}  // namespace
