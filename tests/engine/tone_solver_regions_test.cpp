// The solver's per-pixel regions against the formulas written out pixel by pixel,
// the division of rows among threads, and the rounding of the stored levels.
#include "engine/tone_solver_regions.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include "tone_solver_reference.h"

namespace {

using tone_test::Planes;

struct ChunkCase {
    int32_t rows, thread, threads, begin, end;
};

TEST(ThreadRowChunkTest, CutsRowsIntoContiguousChunksOfTheRoundedUpShare) {
    const ChunkCase cases[] = {
        {16, 0, 1, 0, 16}, {16, 1, 2, 8, 16}, {10, 0, 3, 0, 4},  {10, 2, 3, 8, 10},
        {8, 7, 8, 7, 8},   {3, 3, 8, 3, 3},   {3, 7, 8, 3, 3},   {0, 0, 4, 0, 0},
    };
    for (const ChunkCase& cc : cases) {
        const RowChunk chunk = ThreadRowChunk(cc.rows, cc.thread, cc.threads);
        EXPECT_EQ(chunk.begin, cc.begin) << cc.rows << " rows, thread " << cc.thread << " of " << cc.threads;
        EXPECT_EQ(chunk.end, cc.end) << cc.rows << " rows, thread " << cc.thread << " of " << cc.threads;
    }
}

struct LevelCase {
    float x;
    int16_t level;
};
const LevelCase kLevelCases[] = {{-1e30f, 0},   {-3.0f, 0},        {0.0f, 0},      {0.49999997f, 0},
                                 {0.5f, 1},     {127.5f, 128},     {127.49999f, 127}, {254.5f, 255},
                                 {254.99f, 255}, {255.0f, 255},    {300.0f, 255},  {1e30f, 255},
                                 {std::numeric_limits<float>::quiet_NaN(), 0}};

TEST(HalftoneLevelTest, ClampsAndRoundsHalfUp) {
    for (const LevelCase& c : kLevelCases) EXPECT_EQ(HalftoneLevel(c.x), c.level) << c.x;
}

// A 32 x 24 rectangle at (8, 8) of a 48 x 40 grid with lines, out-of-range and
// clamped levels, a NaN level and residuals of both signs.
Planes RegionFixture() {
    Planes p(48, 40);
    tone_test::FillScene(p, 6, 21);
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> level(-60.0f, 320.0f), residual(-90.0f, 90.0f), comp(-30.0f, 30.0f);
    for (size_t i = 0; i < p.x.size(); ++i) {
        p.x[i] = level(rng);
        p.r[i] = residual(rng);
        p.c[i] = comp(rng);
        if (i % 17 == 0) p.x[i] = 0.0f;
        if (i % 19 == 0) p.x[i] = 255.0f;
    }
    p.x[p.At(9, 9)] = std::numeric_limits<float>::quiet_NaN();
    return p;
}

const IntRect kRect{8, 8, 40, 32};

// Bitwise, with NaN equal to NaN.
void ExpectSamePlane(const std::vector<float>& actual, const std::vector<float>& expected, const char* name) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        if (!(std::isnan(actual[i]) && std::isnan(expected[i]))) {
            ASSERT_EQ(actual[i], expected[i]) << name << " element " << i;
        }
}

struct RegionCase {
    const char* name;
    std::function<void(TonePlanes&)> region;
    std::function<void(Planes&)> reference;
};

class ToneRegionsTest : public tone_test::VectorWidthTest {};

INSTANTIATE_TEST_SUITE_P(Widths, ToneRegionsTest, testing::Bool(), tone_test::VectorWidthName);

TEST_P(ToneRegionsTest, EachRegionComputesItsFormulaOverTheRectangleOnly) {
    const float k = 6.5f / 64.0f;
    const RegionCase cases[] = {
        {"to float", [](TonePlanes& v) { ParallelToFloat(v, kRect); },
         [](Planes& p) { tone_test::RefToFloat(p, kRect); }},
        {"residual", [](TonePlanes& v) { ParallelResidual(v, kRect); },
         [](Planes& p) { tone_test::RefResidual(p, kRect); }},
        {"compensated residual", [](TonePlanes& v) { ParallelResidualCompensated(v, kRect); },
         [](Planes& p) { tone_test::RefResidualCompensated(p, kRect); }},
        {"gradient", [k](TonePlanes& v) { ParallelGradient(v, kRect, k); },
         [k](Planes& p) { tone_test::RefGradient(p, kRect, k, false); }},
        {"compensating gradient", [k](TonePlanes& v) { ParallelGradientCompensate(v, kRect, k); },
         [k](Planes& p) { tone_test::RefGradient(p, kRect, k, true); }},
        {"store", [](TonePlanes& v) { ParallelStoreHalftone(v, IntRect{11, 9, 37, 30}); },
         [](Planes& p) { tone_test::RefStore(p, IntRect{11, 9, 37, 30}); }},
    };
    for (const RegionCase& rc : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << rc.name << ", " << threads << " threads");
            Planes actual = RegionFixture(), expected = RegionFixture();
            omp_set_num_threads(threads);
            TonePlanes view = actual.View();
            rc.region(view);
            rc.reference(expected);
            ExpectSamePlane(actual.x, expected.x, "x");
            ExpectSamePlane(actual.r, expected.r, "r");
            ExpectSamePlane(actual.c, expected.c, "c");
            ExpectSamePlane(actual.Ap, expected.Ap, "Ap");
            EXPECT_EQ(actual.h, expected.h);
        }
}

// The store takes 8 pixels at a time from the block's left edge and the
// columns left over one by one: every level of the cases above, with a line
// value, none or a NaN one, stored either way.
TEST_P(ToneRegionsTest, StoresEightLevelsAtATimeAsOneByOne) {
    constexpr int16_t kBefore = 77;
    const size_t count = std::size(kLevelCases);
    Planes p(48, 2);
    std::fill(p.h.begin(), p.h.end(), kBefore);
    for (size_t i = 0; i < p.x.size(); ++i) {
        p.x[i] = kLevelCases[i % count].x;
        p.s[i] = i % 3 == 2 ? kNoLine : i % 7 == 3 ? std::numeric_limits<float>::quiet_NaN() : 100.0f;
    }
    const IntRect block{3, 1, 46, 2};  // five vectors, then three single columns
    TonePlanes view = p.View();
    StoreHalftoneBlock(view, block);
    for (int32_t py = 0; py < p.rows; ++py)
        for (int32_t px = 0; px < p.stride; ++px) {
            const size_t i = p.At(px, py);
            const bool inside = px >= block.left && px < block.right && py >= block.top && py < block.bottom;
            const int16_t expected = inside && p.s[i] != kNoLine ? kLevelCases[i % count].level : kBefore;
            EXPECT_EQ(p.h[i], expected) << "pixel " << px << ", " << py << ", x " << p.x[i];
        }
}

TEST_P(ToneRegionsTest, AGradientThatWouldPushAClampedPixelFurtherOutIsDropped) {
    // Column by column: x held at 0 or 255, or free; the pushed gradient points
    // outward, inward, or the pixel has no line value.
    struct Case {
        float x, s;
        uint8_t o;
        float r, expected;
    };
    const Case cases[] = {
        {0.0f, 200.0f, 100, 0.0f, 0.0f},       // at 0, pushed up (r > 0): dropped
        {0.0f, 0.0f, 100, 0.0f, -6.25f},       // at 0, pushed down: kept
        {255.0f, 0.0f, 100, 0.0f, 0.0f},       // at 255, pushed down: dropped
        {255.0f, 200.0f, 100, 0.0f, 6.25f},    // at 255, pushed up: kept
        {100.0f, 200.0f, 100, 1.0f, 7.25f},    // free
        {100.0f, kNoLine, 100, 5.0f, 0.0f},    // no line value
        {-3.0f, 200.0f, 100, 0.0f, 0.0f},      // below 0 (not yet clamped), pushed up: dropped
        {260.0f, 200.0f, 100, 0.0f, 6.25f},    // above 255, pushed up: kept
    };
    Planes p(8, 8);
    for (int32_t i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        p.x[p.At(i, 0)] = c.x;
        p.s[p.At(i, 0)] = c.s;
        p.o[p.At(i, 0)] = c.o;
        p.r[p.At(i, 0)] = c.r;
    }
    TonePlanes view = p.View();
    ParallelGradient(view, IntRect{0, 0, 8, 1}, 1.0f / 16.0f);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(p.r[p.At(i, 0)], cases[i].expected) << "case " << i;
}

}  // namespace
