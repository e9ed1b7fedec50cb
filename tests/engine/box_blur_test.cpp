// The box blur against direct convolution, its exact cases, large radii, thread
// counts and a failed scratch allocation.
#include "engine/box_blur.h"
#include "engine/box_blur_lines.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "plane_allocator_spy.h"
#include "shell/result_codes.h"
#include "tone_solver_reference.h"
#include "work_threads_override.h"

namespace {

using engine_test::PlaneAllocatorSpy;
using engine_test::ScopedPixelsPerThread;
using tone_test::NaiveBoxBlur4;

constexpr float kOutside = -7.0f;  // pixels of the plane around the rectangle

// A plane with the rectangle at (8, 8) and a border of 8 pixels of kOutside.
struct BlurPlane {
    int32_t width, height, stride;
    std::vector<float> pixels;

    BlurPlane(int32_t w, int32_t h) : width(w), height(h), stride(w + 16) {
        pixels.assign(static_cast<size_t>(stride) * (h + 16), kOutside);
    }
    float* Rect() { return pixels.data() + 8 * stride + 8; }
    float& At(int32_t x, int32_t y) { return Rect()[static_cast<size_t>(y) * stride + x]; }
    void FillRandom(uint32_t seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> value(-300.0f, 300.0f);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) At(x, y) = value(rng);
    }
    bool BorderUntouched() const {
        for (int32_t y = 0; y < height + 16; ++y)
            for (int32_t x = 0; x < stride; ++x) {
                const bool inside = x >= 8 && x < width + 8 && y >= 8 && y < height + 8;
                if (!inside && pixels[static_cast<size_t>(y) * stride + x] != kOutside) return false;
            }
        return true;
    }
};

TEST(BoxBlurScaleTest, IsOneOverTheFourthPowerFormedWithoutOverflow) {
    // From R = 216 on, R^4 no longer fits 32 bits; the scale must stay positive.
    for (int32_t radius : {1, 2, 3, 17, 215, 216, 400, 4096}) {
        const double r4 = std::pow(static_cast<double>(radius), 4);
        EXPECT_EQ(BoxBlurScale(radius), static_cast<float>(1.0 / r4)) << radius;
        EXPECT_GT(BoxBlurScale(radius), 0.0f) << radius;
    }
}

class BoxBlurTest : public tone_test::VectorWidthTest {};

INSTANTIATE_TEST_SUITE_P(Widths, BoxBlurTest, testing::Bool(), tone_test::VectorWidthName);

class BoxBlurWidthsTest : public tone_test::Avx2Test {};

struct BlurCase {
    int32_t width, height, radius;
};

TEST_P(BoxBlurTest, MatchesDirectConvolutionOnRandomData) {
    // Radii from the identity to boxes wider than the rectangle, bands and groups
    // of one and several, into another plane and in place.
    const BlurCase cases[] = {{8, 8, 1},  {16, 8, 2},  {24, 16, 3},  {40, 32, 5},
                              {8, 24, 7}, {64, 48, 13}, {16, 16, 40}, {96, 8, 4}};
    for (const BlurCase& bc : cases)
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << bc.width << "x" << bc.height << " R=" << bc.radius
                                            << (inPlace ? " in place" : ""));
            BlurPlane src(bc.width, bc.height), dst(bc.width, bc.height);
            src.FillRandom(static_cast<uint32_t>(bc.width * 131 + bc.radius));
            const std::vector<double> expected =
                NaiveBoxBlur4(src.Rect(), src.stride, bc.width, bc.height, bc.radius);
            BlurPlane& out = inPlace ? src : dst;
            ASSERT_EQ(BoxBlur4(src.Rect(), out.Rect(), src.stride, bc.width, bc.height, bc.radius), 0);
            for (int32_t y = 0; y < bc.height; ++y)
                for (int32_t x = 0; x < bc.width; ++x)
                    ASSERT_NEAR(out.At(x, y), expected[static_cast<size_t>(y) * bc.width + x], 2e-3)
                        << x << "," << y;
            EXPECT_TRUE(out.BorderUntouched());
        }
}

TEST_P(BoxBlurTest, RadiusOneAndBelowIsTheIdentity) {
    for (int32_t radius : {1, 0, -5}) {
        BlurPlane src(24, 16), dst(24, 16);
        src.FillRandom(7);
        ASSERT_EQ(BoxBlur4(src.Rect(), dst.Rect(), src.stride, 24, 16, radius), 0);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(dst.At(x, y), src.At(x, y)) << radius;
    }
}

TEST_P(BoxBlurTest, RadiusTwoSpreadsAnImpulseAsOneFourSixFourOne) {
    const double weights[] = {1, 4, 6, 4, 1};
    BlurPlane plane(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) plane.At(x, y) = 0.0f;
    plane.At(7, 9) = 256.0f;
    ASSERT_EQ(BoxBlur4(plane.Rect(), plane.Rect(), plane.stride, 16, 16, 2), 0);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const int32_t dx = x - 7, dy = y - 9;
            const double expected =
                std::abs(dx) <= 2 && std::abs(dy) <= 2 ? weights[dx + 2] * weights[dy + 2] : 0.0;
            EXPECT_EQ(plane.At(x, y), expected) << x << "," << y;
        }
}

TEST_P(BoxBlurTest, LargeRadiiKeepTheLevelWhereTheKernelFitsInside) {
    // Line intervals of 216 pt and more: a 32-bit R^4 wraps, and the wrong scale,
    // applied once per axis, multiplied the image by 1.06 at R = 216 and by about
    // 23000 at R = 400.
    for (int32_t radius : {216, 400}) {
        const int32_t side = (4 * radius - 3 + 7) / 8 * 8;
        std::vector<float> plane(static_cast<size_t>(side) * side, 100.0f);
        ASSERT_EQ(BoxBlur4(plane.data(), plane.data(), side, side, side, radius), 0);
        const int32_t centre = (side - 1) / 2;
        EXPECT_NEAR(plane[static_cast<size_t>(centre) * side + centre], 100.0f, 0.05f) << radius;
        EXPECT_GT(plane[0], 0.0f) << radius;
    }
}

TEST_P(BoxBlurTest, GivesTheSameBitsForAnyThreadCount) {
    ScopedPixelsPerThread few(16);
    BlurPlane src(64, 40);
    src.FillRandom(11);
    std::vector<float> first;
    for (int threads : {1, 2, 3, 8}) {
        BlurPlane dst(64, 40);
        omp_set_num_threads(threads);
        ASSERT_EQ(BoxBlur4(src.Rect(), dst.Rect(), src.stride, 64, 40, 5), 0);
        if (first.empty())
            first = dst.pixels;
        else
            EXPECT_EQ(dst.pixels, first) << threads << " threads";
    }
}

// Every float the blur writes is the one its running sums give written out one
// line and one sum at a time: however the passes are cut into bands, sweeps and
// rings, and whichever threads take them, no value moves by a bit.
TEST_P(BoxBlurTest, GivesExactlyTheRunningSumsWrittenOut) {
    ScopedPixelsPerThread few(16);
    struct Case {
        int32_t width, height, radius;
    };
    const Case cases[] = {
        {8, 8, 1},     {24, 16, 2},   {200, 168, 5},  {136, 40, 3},   {48, 296, 8},
        {16, 24, 13},  {8, 64, 40},   {264, 8, 2},    {1032, 16, 4},  {40, 16, 1},
        // Lines just long enough for every sum to run at once (4R), or one step
        // short of it: the steady stretch of the sums is one step, or none.
        {16, 16, 4},   {24, 40, 10},  {72, 56, 7},    {32, 48, 12},
        // The column pass's blocks of rows, where pairs of groups and a lone
        // last group keep their sums in registers: a stretch of exactly one
        // block, one block and two steps, two blocks and two steps on a single
        // group, twenty blocks and a part with the rows asked for ahead running
        // out, and sweeps of sixteen groups with a lone group after them.
        {40, 24, 5},   {24, 24, 4},   {8, 40, 4},     {56, 328, 3},   {264, 72, 2},
        // The sums' first and last 4R steps in phases: lines just long enough
        // for them (rows R - 2, columns 2R - 2) and just too short, R = 2 and 3
        // on either side of the column pass reading its leaving rows back from
        // the plane, and a head whose phases rows enter part way through.
        {16, 8, 5},    {16, 8, 6},    {24, 16, 9},    {24, 16, 10},   {8, 16, 10},
        {8, 24, 11},   {32, 104, 2},  {32, 104, 3},   {48, 24, 3},    {2000 / 8 * 8, 104, 8},
        // The column pass's delay lines of R places, refilled where they are
        // read: odd radii that no block of steps divides, a line one place
        // long (R = 1), lines longer than a block, and sweeps of three and of
        // sixteen groups.
        {24, 136, 7},  {128, 48, 9},  {24, 64, 1},    {40, 120, 17},  {136, 200, 6},
    };
    for (const Case& c : cases) {
        BlurPlane src(c.width, c.height);
        src.FillRandom(static_cast<uint32_t>(c.width * 31 + c.radius));
        const std::vector<float> expected =
            tone_test::RunningSumBoxBlur4(src.Rect(), src.stride, c.width, c.height, c.radius);
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", R = " << c.radius << ", "
                                            << threads << " threads");
            omp_set_num_threads(threads);
            BlurPlane dst(c.width, c.height);
            ASSERT_EQ(BoxBlur4(src.Rect(), dst.Rect(), src.stride, c.width, c.height, c.radius), 0);
            int32_t differing = 0;
            for (int32_t y = 0; y < c.height; ++y)
                for (int32_t x = 0; x < c.width; ++x) {
                    const float want = expected[static_cast<size_t>(y) * c.width + x];
                    if (std::memcmp(&dst.At(x, y), &want, sizeof want) != 0) ++differing;
                }
            EXPECT_EQ(differing, 0);
            EXPECT_TRUE(dst.BorderUntouched());
            // In place too.
            BlurPlane same = src;
            ASSERT_EQ(BoxBlur4(same.Rect(), same.Rect(), same.stride, c.width, c.height, c.radius), 0);
            EXPECT_EQ(std::memcmp(same.pixels.data(), dst.pixels.data(), dst.pixels.size() * sizeof(float)), 0);
        }
    }
}

// Scratch lines for the row pass's kernels, starting on a cache line.
struct ScratchLines {
    explicit ScratchLines(int64_t floats) : block(static_cast<size_t>(floats + 16)) {
        lines = block.data() + (16 - reinterpret_cast<uintptr_t>(block.data()) / 4 % 16) % 16;
    }
    std::vector<float> block;
    float* lines = nullptr;
};

// Four bands in two lines side by side (as one thread's solve takes them): the
// bits of two pairs of bands one after the other, in place and not; lines
// shorter than 4R, of one group, odd group counts and R = 1.
TEST_P(BoxBlurTest, FourBandsAtOnceGiveTheBitsOfTwoPairs) {
    struct Case {
        int32_t width, radius;
    };
    const Case cases[] = {{8, 1}, {8, 8}, {24, 3}, {40, 12}, {136, 8}, {264, 5}};
    for (const Case& c : cases)
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.width << " px, R = " << c.radius << (inPlace ? ", in place" : ""));
            BlurPlane src(c.width, 8 * kRowBandsTwoLines);
            src.FillRandom(static_cast<uint32_t>(3 * c.width + c.radius));
            const float scale = BoxBlurScale(c.radius);
            ScratchLines block(8 * BoxBlurLineVectors(c.width, c.radius) * kRowBandsTwoLines);
            float* const lines = block.lines;
            BlurPlane pairs = src;
            for (int32_t pair = 0; pair < 2; ++pair) {
                const ptrdiff_t at = ptrdiff_t{8} * kRowBandsAtOnce * pair * src.stride;
                BlurRowBands(src.Rect() + at, pairs.Rect() + at, src.stride, c.width, kRowBandsAtOnce, c.radius,
                             scale, lines);
            }
            BlurPlane both = src;
            BlurRowBandsTwoLines(inPlace ? both.Rect() : src.Rect(), both.Rect(), src.stride, c.width, c.radius,
                                 scale, lines);
            EXPECT_EQ(std::memcmp(both.pixels.data(), pairs.pixels.data(), pairs.pixels.size() * sizeof(float)), 0);
        }
}

// The row pass of one band, and of two side by side, cut into strips of columns,
// each strip on scratch lines of its own (filled with NaNs, so that a position
// the strip neither loads nor takes over shows), run one after the other as
// threads would: the bits of the bands blurred in one sweep, in place and not,
// wherever the cuts fall.
TEST_P(BoxBlurTest, ARowPassCutIntoStripsGivesTheBitsOfOneSweep) {
    struct Case {
        int32_t width, radius;
    };
    // Strips narrower than 4R and than 2R - 2, a line shorter than 4R, R = 1, and
    // a line long enough for the steady stretch to be cut anywhere.
    const Case cases[] = {{8, 1}, {16, 1}, {40, 3}, {64, 8}, {24, 8}, {136, 5}, {200, 2}, {96, 12}};
    for (const Case& c : cases)
        for (int32_t bands : {1, 2}) {
            BlurPlane src(c.width, 8 * bands);
            src.FillRandom(static_cast<uint32_t>(c.width + 7 * c.radius + bands));
            const float scale = BoxBlurScale(c.radius);
            const int64_t lineFloats = 8 * BoxBlurLineVectors(c.width, c.radius) * bands;
            ScratchLines block(lineFloats);
            float* const lines = block.lines;
            BlurPlane sweep = src;
            BlurRowBands(src.Rect(), sweep.Rect(), src.stride, c.width, bands, c.radius, scale, lines);

            // Cuts: every single cut; strips of 8 columns; three uneven strips.
            std::vector<std::vector<int32_t>> cuts;
            for (int32_t at = 8; at < c.width; at += 8) cuts.push_back({0, at, c.width});
            std::vector<int32_t> eights;
            for (int32_t at = 0; at <= c.width; at += 8) eights.push_back(at);
            cuts.push_back(eights);
            if (c.width >= 24) cuts.push_back({0, 8, c.width / 16 * 8 + 8, c.width});
            for (const std::vector<int32_t>& edges : cuts)
                for (bool inPlace : {false, true}) {
                    SCOPED_TRACE(testing::Message() << c.width << " px, R = " << c.radius << ", " << bands
                                                    << " bands, " << edges.size() - 1 << " strips from "
                                                    << edges[1] << (inPlace ? ", in place" : ""));
                    BlurPlane dst = src;
                    const float* from = inPlace ? dst.Rect() : src.Rect();
                    std::vector<float> state[2];
                    for (size_t k = 0; k + 1 < edges.size(); ++k) {
                        const RowStrip strip = MakeRowStrip(c.width, c.radius, edges[k], edges[k + 1]);
                        std::fill(lines, lines + lineFloats, std::numeric_limits<float>::quiet_NaN());
                        std::vector<float>& in = state[k % 2];
                        std::vector<float>& out = state[(k + 1) % 2];
                        out.assign(static_cast<size_t>(RowStripStateFloats(c.radius) * bands), 0.0f);
                        LoadRowStrip(from, src.stride, c.width, c.radius, strip, bands, lines);
                        StepRowStrip(c.width, c.radius, scale, strip, bands, k == 0 ? nullptr : in.data(),
                                     k + 2 == edges.size() ? nullptr : out.data(), lines);
                        StoreRowStrip(lines, c.width, c.radius, strip, bands, dst.Rect(), dst.stride);
                    }
                    EXPECT_EQ(
                        std::memcmp(dst.pixels.data(), sweep.pixels.data(), dst.pixels.size() * sizeof(float)), 0);
                }
        }
}

// The column pass resumed as rows become final, as a strip's sweep follows the
// rows written above it: rows not yet final hold NaNs and are filled in as the
// ready count grows, so a step that read ahead of it would spread NaNs; every
// row reported blurred must already hold its final bits, and the whole the bits
// of one call, wherever the calls stop.
TEST_P(BoxBlurTest, AColumnPassFollowingTheRowsGivesTheBitsOfOneCall) {
    struct Case {
        int32_t groups, height, radius;
    };
    // One group, a pair, a pair and a lone group, a full sweep; heights below
    // the ring, of one block of steps and of many; R = 1 and radii reaching
    // past the whole column.
    const Case cases[] = {{1, 8, 1},   {2, 64, 1},  {3, 104, 8}, {16, 96, 3}, {1, 40, 4},
                          {2, 328, 5}, {3, 16, 13}, {5, 24, 12}, {4, 200, 16}, {3, 136, 7},
                          {16, 72, 9}, {2, 120, 17}};
    // Rows made final at a time: one, a band, two bands, an odd step, all.
    const int32_t paces[] = {1, 8, 16, 23, 1 << 20};
    for (const Case& c : cases) {
        const int32_t width = 8 * c.groups;
        BlurPlane src(width, c.height);
        src.FillRandom(static_cast<uint32_t>(c.height * 13 + c.radius + c.groups));
        const float scale = BoxBlurScale(c.radius);
        std::vector<float> block(static_cast<size_t>(8 * ColumnScratchVectors(c.groups, c.height, c.radius) + 8));
        float* const scratch = block.data() + (8 - reinterpret_cast<uintptr_t>(block.data()) / 4 % 8) % 8;
        BlurPlane once = src;
        BlurColumnGroups(once.Rect(), once.stride, c.height, c.groups, c.radius, scale, scratch);
        for (int32_t pace : paces) {
            SCOPED_TRACE(testing::Message() << c.groups << " groups x " << c.height << " rows, R = " << c.radius
                                            << ", " << pace << " rows at a time");
            BlurPlane plane = src;
            for (int32_t y = 0; y < c.height; ++y)
                for (int32_t x = 0; x < width; ++x) plane.At(x, y) = std::numeric_limits<float>::quiet_NaN();
            std::fill(block.begin(), block.end(), std::numeric_limits<float>::quiet_NaN());
            ColumnSweep sweep;
            StartColumnGroups(sweep, c.height, c.groups, c.radius, scratch);
            int32_t ready = 0, done = 0, wrong = 0;
            while (done < c.height) {
                const int32_t next = std::min(c.height, ready + pace);
                for (int32_t y = ready; y < next; ++y)
                    for (int32_t x = 0; x < width; ++x) plane.At(x, y) = src.At(x, y);
                ready = next;
                const int32_t blurred = AdvanceColumnGroups(sweep, plane.Rect(), plane.stride, scale, scratch, ready);
                ASSERT_GE(blurred, done);
                ASSERT_TRUE(blurred > done || ready < c.height) << "no progress with every row final";
                for (int32_t y = done; y < blurred; ++y)
                    for (int32_t x = 0; x < width; ++x)
                        if (std::memcmp(&plane.At(x, y), &once.At(x, y), sizeof(float)) != 0) ++wrong;
                done = blurred;
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(std::memcmp(plane.pixels.data(), once.pixels.data(), once.pixels.size() * sizeof(float)), 0);
        }
    }
}

// The blur in 8-float and in 16-float vectors, the same bits: widths of one
// group (below a 16-float vector), of odd group counts (a lone last group),
// of a full sweep and more; heights of a band, of two (the row pass's pair)
// and of an odd band count; radii with and without the column pass's phases.
TEST_F(BoxBlurWidthsTest, GiveTheSameBits) {
    if (!HasAvx512()) GTEST_SKIP() << "the processor has no AVX-512 (F, VL, DQ, BW)";
    const BlurCase cases[] = {{8, 8, 1},   {8, 40, 3},   {24, 16, 2},  {40, 24, 5},   {136, 72, 8},
                              {264, 56, 9}, {48, 16, 17}, {16, 8, 12}, {200, 136, 4}, {1000, 64, 8}};
    for (const BlurCase& bc : cases) {
        SCOPED_TRACE(testing::Message() << bc.width << "x" << bc.height << " R=" << bc.radius);
        BlurPlane src(bc.width, bc.height);
        src.FillRandom(static_cast<uint32_t>(bc.width * 17 + bc.height + bc.radius));
        EXPECT_TRUE(tone_test::SameBitsWithEitherWidth([&] {
            BlurPlane dst(bc.width, bc.height);
            EXPECT_EQ(BoxBlur4(src.Rect(), dst.Rect(), src.stride, bc.width, bc.height, bc.radius), 0);
            return dst.pixels;
        }));
    }
}

TEST_P(BoxBlurTest, AnEmptyRectangleNeedsNoScratch) {
    PlaneAllocatorSpy spy;
    float pixel = 1.0f;
    EXPECT_EQ(BoxBlur4(&pixel, &pixel, 8, 0, 8, 3), 0);
    EXPECT_EQ(BoxBlur4(&pixel, &pixel, 8, 8, 0, 3), 0);
    EXPECT_EQ(spy.Allocations(), 0);
    EXPECT_EQ(pixel, 1.0f);
}

TEST_P(BoxBlurTest, AFailedScratchLineIsReportedAndNothingIsWritten) {
    ScopedPixelsPerThread few(16);
    omp_set_num_threads(3);
    for (int failing : {1, 2, 3}) {
        BlurPlane src(32, 16), dst(32, 16);
        src.FillRandom(5);
        const std::vector<float> before = dst.pixels;
        PlaneAllocatorSpy spy;
        spy.FailAllocation(failing);
        EXPECT_EQ(BoxBlur4(src.Rect(), dst.Rect(), src.stride, 32, 16, 3), kErrAlignedAlloc) << failing;
        EXPECT_EQ(dst.pixels, before) << failing;
        EXPECT_EQ(spy.LiveBlocks(), 0u) << failing;
        EXPECT_EQ(spy.BadReleases(), 0) << failing;
    }
}

TEST_P(BoxBlurTest, EveryScratchLineIsReleased) {
    ScopedPixelsPerThread few(16);
    omp_set_num_threads(4);
    BlurPlane plane(32, 16);
    plane.FillRandom(3);
    PlaneAllocatorSpy spy;
    ASSERT_EQ(BoxBlur4(plane.Rect(), plane.Rect(), plane.stride, 32, 16, 3), 0);
    EXPECT_EQ(spy.Allocations(), 4);
    EXPECT_EQ(spy.LiveBlocks(), 0u);
    EXPECT_EQ(spy.BadReleases(), 0);
}

TEST_P(BoxBlurTest, TakesNoMoreThreadsThanTheRectangleKeepsBusy) {
    // One scratch line per thread: a small rectangle runs on one thread whatever
    // the caller allows; a large one on as many as the caller allows.
    omp_set_num_threads(8);
    BlurPlane small(32, 16);
    small.FillRandom(3);
    {
        PlaneAllocatorSpy spy;
        ASSERT_EQ(BoxBlur4(small.Rect(), small.Rect(), small.stride, 32, 16, 3), 0);
        EXPECT_EQ(spy.Allocations(), 1);
    }
    BlurPlane large(512, 256);
    large.FillRandom(4);
    omp_set_num_threads(3);
    {
        PlaneAllocatorSpy spy;
        ASSERT_EQ(BoxBlur4(large.Rect(), large.Rect(), large.stride, 512, 256, 3), 0);
        EXPECT_EQ(spy.Allocations(), 3);
    }
    EXPECT_EQ(omp_get_max_threads(), 3);
}

}  // namespace
