// Bilinear resampling of an 8-bit image onto the grid.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/working_grid.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Resamples into a destination of `stride` bytes per row preset to 7, so that
// bytes the resampler must not write stay recognisable.
Bytes Resample(const Bytes& source, int32_t sw, int32_t sh, int32_t dw, int32_t dh, const Matrix& t,
               int32_t stride = 0) {
    if (stride == 0) stride = dw;
    Bytes destination(static_cast<size_t>(stride) * dh, 7);
    ResampleBilinear(source.data(), sw, sh, destination.data(), stride, dw, dh, t);
    return destination;
}

TEST(ResampleBilinear, WholeStepsCopyTheSource) {
    const Bytes source = {1, 2, 3, 4, 5, 6};  // 3 x 2
    EXPECT_EQ(Resample(source, 3, 2, 3, 2, Matrix{1, 0, 0, 1, 0, 0}), source);
    EXPECT_EQ(Resample(source, 3, 2, 2, 1, Matrix{1, 0, 0, 1, 1, 1}), (Bytes{5, 6})) << "offset by one pixel";
}

TEST(ResampleBilinear, HalfStepsInterpolateAndRoundHalvesUp) {
    const Bytes source = {0, 101, 200, 255};  // 2 x 2
    const Bytes expected = {0, 51, 101,  //
                            100, 139, 178,  //
                            200, 228, 255};
    EXPECT_EQ(Resample(source, 2, 2, 3, 3, Matrix{0.5, 0, 0, 0.5, 0, 0}), expected);
}

// Source pixel c covers c - 0.5 .. c + 0.5: from its outer centres out to its
// edges the source holds its edge pixels, beyond them the destination is white.
TEST(ResampleBilinear, SamplesUpToTheSourcesEdgesReadItsEdgePixels) {
    const Bytes source = {10, 20, 30, 40};  // 2 x 2
    const Bytes expected = {10, 15, 20,  //
                            20, 25, 30,  //
                            30, 35, 40};
    EXPECT_EQ(Resample(source, 2, 2, 3, 3, Matrix{1, 0, 0, 1, -0.5, -0.5}), expected);
}

TEST(ResampleBilinear, SamplesOutsideTheSourceAreWhite) {
    const Bytes source = {10, 20, 30, 40};  // 2 x 2
    // Columns sample x = -1, 0, 1 and rows y = 0.5, 1.5, 2.5: the first column
    // and the last row lie beyond the source's edges.
    const Bytes expected = {255, 20, 30,  //
                            255, 30, 40,  //
                            255, 255, 255};
    EXPECT_EQ(Resample(source, 2, 2, 3, 3, Matrix{1, 0, 0, 1, -1, 0.5}), expected);
}

TEST(ResampleBilinear, ASampleOnTheLastColumnOrRowReadsItAlone) {
    // One row and one column: every neighbour would lie outside the source.
    EXPECT_EQ(Resample(Bytes{9, 8, 7}, 3, 1, 2, 1, Matrix{2, 0, 0, 1, 0, 0}), (Bytes{9, 7}));
    EXPECT_EQ(Resample(Bytes{9, 8, 7}, 1, 3, 1, 2, Matrix{1, 0, 0, 2, 0, 0}), (Bytes{9, 7}));
    EXPECT_EQ(Resample(Bytes{42}, 1, 1, 1, 1, Matrix{0.25, 0, 0, 0.25, 0, 0}), (Bytes{42}));
}

TEST(ResampleBilinear, NegativeStepsMirror) {
    const Bytes source = {1, 2, 3, 4, 5, 6};  // 3 x 2
    EXPECT_EQ(Resample(source, 3, 2, 3, 2, Matrix{-1, 0, 0, 1, 2, 0}), (Bytes{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(Resample(source, 3, 2, 3, 2, Matrix{1, 0, 0, -1, 0, 1}), (Bytes{4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(Resample(source, 3, 2, 2, 1, Matrix{-0.5, 0, 0, -1, 2, 1}), (Bytes{6, 6})) << "6 and 5.5 rounded up";
}

TEST(ResampleBilinear, WritesOnlyTheDestinationsPixels) {
    const Bytes source = {50, 60, 70, 80};
    const Bytes out = Resample(source, 2, 2, 2, 2, Matrix{1, 0, 0, 1, 0, 0}, 5);
    EXPECT_EQ(out, (Bytes{50, 60, 7, 7, 7, 70, 80, 7, 7, 7})) << "padding past each row stays";
}

TEST(ResampleBilinear, StepsThatCannotAddressTheSourceLeaveWhite) {
    const Bytes source = {1, 2, 3, 4};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Matrix& t : {Matrix{0, 0, 0, 1, 0, 0}, Matrix{1, 0, 0, 0, 0, 0}, Matrix{nan, 0, 0, 1, 0, 0},
                            Matrix{1, 0, 0, 1, nan, 0}, Matrix{1, 0, 0, 1, 1e300, 0}})
        EXPECT_EQ(Resample(source, 2, 2, 2, 2, t), Bytes(4, 255)) << t.a << " " << t.d << " " << t.tx;
    EXPECT_EQ(Resample(Bytes{}, 0, 0, 2, 1, Matrix{1, 0, 0, 1, 0, 0}), Bytes(2, 255)) << "no source pixels";
}

}  // namespace
