// The stencil clean-up: fringe values near line-free pixels are dropped, line
// values and distant fringes stay.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/halftone_engine.h"
#include "engine/stencil_clean_up.h"
#include "geometry/distance_transform.h"

namespace {

constexpr float kInside = 128.0f;
constexpr float kOuterLow = -6.0f;
constexpr float kOuterHigh = 300.0f;
constexpr int16_t kSomeFlow = 0x0101;

// A 22 x 7 grid (planes of 24 x 8) rendered into m_stencile0: per column, from
// the left, 6 free columns, 3 low-fringe columns, 4 line columns, 3 high-fringe
// columns, free columns to the end.
class CleanStencilTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.ResizeGrid(22, 7), 0);
        engine.BindRenderPlanes(1);
        for (int32_t y = 0; y < engine.m_height; ++y)
            for (int32_t x = 0; x < engine.m_width; ++x) {
                Value(x, y) = ColumnValue(x);
                engine.m_flow[engine.PixelIndex(x, y)] = kSomeFlow;
            }
    }
    static float ColumnValue(int32_t x) {
        if (x >= 6 && x < 9) return kOuterLow;
        if (x >= 9 && x < 13) return kInside;
        if (x >= 13 && x < 16) return kOuterHigh;
        return kNoLine;
    }
    float& Value(int32_t x, int32_t y) { return engine.m_value[engine.PixelIndex(x, y)]; }
    int16_t Flow(int32_t x, int32_t y) { return engine.m_flow[engine.PixelIndex(x, y)]; }
    void Clean(const IntRect& r) { engine.CleanStencil(engine.m_value, r); }

    HalftoneEngine engine;
};

TEST_F(CleanStencilTest, FringeCloserThanHalfAnIntervalToAFreePixelIsDropped) {
    // I/2 = 2.5 pixels: fringe columns 1 and 2 away from the free columns go,
    // the one 3 away stays; so does every line value, even next to a free pixel.
    engine.m_halfIntervalPx = 2.5;
    Clean(IntRect{0, 0, 22, 7});
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 22; ++x) {
            const bool dropped = x == 6 || x == 7 || x == 14 || x == 15;
            EXPECT_EQ(Value(x, y), dropped ? kNoLine : ColumnValue(x)) << x << "," << y;
            EXPECT_EQ(Flow(x, y), dropped ? 0 : kSomeFlow) << x << "," << y;
        }
}

TEST_F(CleanStencilTest, TheReachIsStrictlyLessThanHalfAnInterval) {
    engine.m_halfIntervalPx = 1.0;  // a fringe pixel right next to a free one is 1 away: kept
    Clean(IntRect{0, 0, 22, 7});
    for (int32_t x = 0; x < 22; ++x) EXPECT_EQ(Value(x, 3), ColumnValue(x)) << x;
}

TEST_F(CleanStencilTest, DiagonalDistancesAreEuclidean) {
    // A lone free pixel inside the high fringe, everything else a line: the
    // fringe pixel (1, 1) away is at distance 1.41, (2, 1) away at 2.24.
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 22; ++x) Value(x, y) = kOuterHigh;
    Value(10, 4) = kNoLine;
    engine.m_halfIntervalPx = 1.5;
    Clean(IntRect{0, 0, 22, 7});
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 22; ++x) {
            const double d = std::hypot(x - 10, y - 4);
            EXPECT_EQ(Value(x, y), d < 1.5 ? kNoLine : kOuterHigh) << x << "," << y;
        }
}

TEST_F(CleanStencilTest, WithoutAFreePixelNothingIsRemoved) {
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 22; ++x) Value(x, y) = (x % 2) ? kOuterLow : kInside;
    engine.m_halfIntervalPx = 100.0;
    Clean(IntRect{0, 0, 22, 7});
    const uint32_t far = 0x7FFF7FFF;
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 22; ++x) {
            EXPECT_EQ(Value(x, y), (x % 2) ? kOuterLow : kInside);
            EXPECT_EQ(reinterpret_cast<const uint32_t*>(engine.m_x)[engine.PixelIndex(x, y)], far);
        }
}

TEST_F(CleanStencilTest, OnlyTheRectangleIsCleanedAndOnlyItsFreePixelsCount) {
    // Columns 7..15: the free pixels left of column 7 are outside, so the low
    // fringe in columns 7 and 8 has no free pixel near it.
    engine.m_halfIntervalPx = 2.5;
    Clean(IntRect{7, 2, 22, 6});
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 22; ++x) {
            const bool dropped = y >= 2 && y < 6 && (x == 14 || x == 15);
            EXPECT_EQ(Value(x, y), dropped ? kNoLine : ColumnValue(x)) << x << "," << y;
        }
}

TEST_F(CleanStencilTest, ARectangleBeyondTheGridIsClippedToIt) {
    // Fringe values in the padding, next to free pixels of the grid.
    Value(22, 0) = kOuterHigh;
    Value(0, 7) = kOuterLow;
    engine.m_halfIntervalPx = 2.5;
    Clean(IntRect{-50, -50, 500, 500});
    EXPECT_EQ(Value(7, 0), kNoLine);
    EXPECT_EQ(Value(8, 6), kOuterLow);
    EXPECT_EQ(Value(22, 0), kOuterHigh);
    EXPECT_EQ(Value(0, 7), kOuterLow);
}

TEST_F(CleanStencilTest, ValuesThatAreNotNumbersStay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Value(15, 2) = nan;
    engine.m_halfIntervalPx = 2.5;
    Clean(IntRect{0, 0, 22, 7});
    EXPECT_TRUE(std::isnan(Value(15, 2)));
    EXPECT_EQ(Value(15, 3), kNoLine);
}

}  // namespace

namespace {

// A render-sized field of waving lines with fringes, gaps that close up where
// the shading darkens, and line-free pixels only in some gaps; the first
// `solidRows` rows are all line.
std::vector<float> WavingLines(const HalftoneEngine& engine, int32_t solidRows) {
    std::vector<float> field(static_cast<size_t>(engine.m_pixelCount), kNoLine);
    for (int32_t y = 0; y < engine.m_height; ++y)
        for (int32_t x = 0; x < engine.m_width; ++x) {
            const double wave = y + 3 * std::sin(x / 30.0 + y / 200.0);
            const double d = std::fabs(std::fmod(wave + 800, 7.5) - 3.75);  // 0 on a line
            const double gap = 2.5 * (0.5 + 0.5 * std::cos(x / 90.0 + y / 70.0));
            float v = kNoLine;
            if (d < 1.0 || y < solidRows) v = kInside;
            else if (d < 3.75 - gap) v = static_cast<float>(d < 2.2 ? -10 * d : 256 + 20 * d);
            field[static_cast<size_t>(engine.PixelIndex(x, y))] = v;
        }
    return field;
}

// The clean-up of `field` over r worked out here with the serial transform;
// `cells` gets the transform's cells.
std::vector<float> CleanedByHand(const HalftoneEngine& engine, const std::vector<float>& field, const IntRect& r,
                                 std::vector<DistanceCell>& cells, int64_t& dropped) {
    cells.assign(field.size(), kDistanceFar);
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            const int64_t k = engine.PixelIndex(x, y);
            cells[static_cast<size_t>(k)] = field[static_cast<size_t>(k)] == kNoLine ? kDistanceSeed : kDistanceFar;
        }
    DistanceTransform(cells.data(), r, engine.m_stride);
    std::vector<float> expected = field;
    dropped = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            const size_t k = static_cast<size_t>(engine.PixelIndex(x, y));
            const DistanceCell c = cells[k];
            const float v = field[k];
            if (c == kDistanceSeed || c == kDistanceFar || !(v < 0 || v > 256)) continue;
            const double dx = DistanceCellDx(c), dy = DistanceCellDy(c);
            if (dx * dx + dy * dy < engine.m_halfIntervalPx * engine.m_halfIntervalPx) {
                expected[k] = kNoLine;
                ++dropped;
            }
        }
    return expected;
}

bool SameValues(const std::vector<float>& expected, const float* plane) {
    return std::equal(expected.begin(), expected.end(), plane,
                      [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); });
}

// Cleaned with several thread counts, against the clean-up by hand.
TEST(CleanStencilLargeTest, ThreadsGiveTheCleanUpOfTheSerialTransform) {
    constexpr int32_t kWidth = 640, kHeight = 720;
    HalftoneEngine engine;
    ASSERT_EQ(engine.ResizeGrid(kWidth, kHeight), 0);
    engine.BindRenderPlanes(1);
    engine.m_halfIntervalPx = 3.75;
    const std::vector<float> field = WavingLines(engine, 0);
    const IntRect r{3, 2, kWidth - 5, kHeight - 1};
    std::vector<DistanceCell> cells;
    int64_t dropped = 0;
    const std::vector<float> expected = CleanedByHand(engine, field, r, cells, dropped);
    ASSERT_GT(dropped, 1000);
    const int saved = omp_get_max_threads();
    for (int threads : {1, 2, 8}) {
        omp_set_num_threads(threads);
        std::copy(field.begin(), field.end(), engine.m_value);
        engine.CleanStencil(engine.m_value, r);
        EXPECT_TRUE(SameValues(expected, engine.m_value)) << threads << " threads";
    }
    omp_set_num_threads(saved);
}

// A render reports its bands of rows drawn as they finish, in any order and from
// several threads, some bands never (the rest of the clean-up does them): the
// clean-up and its cells are those of the whole clean-up after the render. The
// field starts with rows without a line-free pixel.
TEST(CleanStencilLargeTest, BandsReportedDrawnInAnyOrderGiveTheSameCleanUp) {
    constexpr int32_t kWidth = 333, kHeight = 400, kBand = 24;
    HalftoneEngine engine;
    ASSERT_EQ(engine.ResizeGrid(kWidth, kHeight), 0);
    engine.BindRenderPlanes(1);
    engine.m_halfIntervalPx = 3.75;
    const std::vector<float> field = WavingLines(engine, 50);
    const IntRect r{2, 5, kWidth - 3, kHeight - 4};
    std::vector<DistanceCell> cells;
    int64_t dropped = 0;
    const std::vector<float> expected = CleanedByHand(engine, field, r, cells, dropped);
    ASSERT_GT(dropped, 100);
    const int32_t bands = (kHeight + kBand - 1) / kBand;
    const DistanceCell* engineCells = reinterpret_cast<const DistanceCell*>(engine.m_x);
    for (int threads : {1, 2, 8}) {
        for (int32_t unreported : {-1, 3}) {
            std::copy(field.begin(), field.end(), engine.m_value);
            StencilCleanUp cleanUp(engine, engine.m_value, r);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1)
            for (int32_t i = 0; i < bands; ++i) {
                const int32_t b = (i * 7) % bands;  // bands in a scrambled order
                if (b != unreported) cleanUp.Drawn(b * kBand, (b + 1) * kBand);
            }
            cleanUp.Finish();
            EXPECT_TRUE(SameValues(expected, engine.m_value)) << threads << " threads";
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) {
                    const size_t k = static_cast<size_t>(engine.PixelIndex(x, y));
                    ASSERT_EQ(engineCells[k], cells[k]) << x << "," << y << ", " << threads << " threads";
                }
        }
    }
}

// Only fringe pixels read the transform, so the clean-up waits for the first
// one: fields without any, or with a single one in the first row, the last row
// or a band never reported drawn, clean up as the whole transform does.
TEST(CleanStencilLargeTest, FieldsWithFewOrNoFringesGiveTheSameCleanUp) {
    constexpr int32_t kWidth = 333, kHeight = 400, kBand = 24;
    HalftoneEngine engine;
    ASSERT_EQ(engine.ResizeGrid(kWidth, kHeight), 0);
    engine.BindRenderPlanes(1);
    engine.m_halfIntervalPx = 3.75;
    const IntRect r{2, 5, kWidth - 3, kHeight - 4};
    // The waving lines without their fringes.
    std::vector<float> lines = WavingLines(engine, 0);
    for (float& v : lines)
        if (v != kNoLine && (v < 0 || v > 256)) v = kInside;
    struct Case {
        const char* name;
        int32_t fringeRow;   // -1: none; a fringe pixel beside a line-free one
        bool seeds;          // false: no line-free pixel at all
        int32_t unreported;  // a band never reported drawn, or -1
        bool drops;
    };
    const Case cases[] = {
        {"no fringe pixel", -1, true, -1, false},
        {"one in the first row", r.top, true, -1, true},
        {"one in the last row", r.bottom - 1, true, -1, true},
        {"one in a band never reported", 3 * kBand + 7, true, 3, true},
        {"one without a line-free pixel", 200, false, -1, false},
    };
    const int32_t bands = (kHeight + kBand - 1) / kBand;
    for (const Case& c : cases) {
        std::vector<float> field = lines;
        if (!c.seeds) std::replace(field.begin(), field.end(), kNoLine, kInside);
        if (c.fringeRow >= 0) {
            const size_t at = static_cast<size_t>(engine.PixelIndex(100, c.fringeRow));
            field[at] = c.seeds ? kNoLine : kInside;
            field[at + 1] = kOuterLow;
        }
        std::vector<DistanceCell> cells;
        int64_t dropped = 0;
        const std::vector<float> expected = CleanedByHand(engine, field, r, cells, dropped);
        EXPECT_EQ(dropped > 0, c.drops) << c.name;
        for (int threads : {1, 8}) {
            std::copy(field.begin(), field.end(), engine.m_value);
            StencilCleanUp cleanUp(engine, engine.m_value, r);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1)
            for (int32_t i = 0; i < bands; ++i) {
                const int32_t b = (i * 7) % bands;
                if (b != c.unreported) cleanUp.Drawn(b * kBand, (b + 1) * kBand);
            }
            cleanUp.Finish();
            EXPECT_TRUE(SameValues(expected, engine.m_value)) << c.name << ", " << threads << " threads";
        }
    }
}

}  // namespace
