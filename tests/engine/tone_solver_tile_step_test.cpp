// The descent step tile by tile: the tiling, the step size with its guards, and
// the step against the formula written out pixel by pixel.
#include "engine/tone_solver_tile_step.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <limits>
#include <random>

#include "tone_solver_reference.h"

namespace {

using tone_test::Planes;

struct GridCase {
    IntRect rect;
    int32_t side, columns, rows;
    IntRect last;  // the last tile
};

TEST(TileGridTest, CutsTheRectangleIntoTilesWhoseLastOnesReachTheEdges) {
    const GridCase cases[] = {
        {{0, 0, 64, 32}, 16, 4, 2, {48, 16, 64, 32}},
        {{0, 0, 40, 24}, 16, 2, 1, {16, 0, 40, 24}},   // remainders join the last tiles
        {{8, 16, 16, 24}, 24, 1, 1, {8, 16, 16, 24}},  // smaller than one tile
        {{16, 8, 56, 48}, 8, 5, 5, {48, 40, 56, 48}},
    };
    for (const GridCase& gc : cases) {
        const TileGrid grid = MakeTileGrid(gc.rect, gc.side);
        EXPECT_EQ(grid.columns, gc.columns);
        EXPECT_EQ(grid.rows, gc.rows);
        const IntRect last = TileRect(grid, grid.columns * grid.rows - 1);
        EXPECT_EQ(last.left, gc.last.left);
        EXPECT_EQ(last.top, gc.last.top);
        EXPECT_EQ(last.right, gc.last.right);
        EXPECT_EQ(last.bottom, gc.last.bottom);
    }
    // Tile 5 of a 4 x 2 grid: second tile row, second column.
    const IntRect t5 = TileRect(MakeTileGrid(IntRect{0, 0, 64, 32}, 16), 5);
    EXPECT_EQ(t5.left, 16);
    EXPECT_EQ(t5.top, 16);
    EXPECT_EQ(t5.right, 32);
    EXPECT_EQ(t5.bottom, 32);
}

TEST(TileStepSizeTest, StepsOnlyDownhillByAFiniteAmount) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double e, f;
        bool steps;
        float alpha;
    };
    const Case cases[] = {
        {4.0, 2.0, true, -2.0f},  {1.0, 3.0, true, static_cast<float>(-1.0 / 3.0)},
        {0.0, 2.0, false, 0.0f},  // nothing to reduce
        {4.0, 0.0, false, 0.0f},  // infinite step
        {4.0, -1.0, false, 0.0f},  // uphill step
        {nan, 1.0, false, 0.0f},  {1.0, nan, false, 0.0f},
        {1e300, 1e-300, false, 0.0f},  // beyond float
        {inf, 1.0, false, 0.0f},
    };
    for (const Case& c : cases) {
        float alpha = 12345.0f;
        EXPECT_EQ(TileStepSize(c.e, c.f, alpha), c.steps) << c.e << " / " << c.f;
        if (c.steps) {
            EXPECT_EQ(alpha, c.alpha) << c.e << " / " << c.f;
        }
    }
}

TEST(TileStepSizeTest, LanesAreAddedInDoubleInOrder) {
    const float lanes[8] = {1e8f, 1.0f, -1e8f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0f};
    EXPECT_EQ(SumLanes(lanes), 2.875);
}

// A 40 x 24 rectangle at (8, 8) of a 56 x 40 grid: tiles of 16 give two columns,
// the second 24 wide, and one row.
Planes StepFixture(uint32_t seed) {
    Planes p(56, 40);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> value(-50.0f, 50.0f), level(0.0f, 255.0f);
    for (size_t i = 0; i < p.x.size(); ++i) {
        p.r[i] = value(rng);
        p.Ap[i] = p.r[i] * 0.5f + value(rng) * 0.1f;
        p.x[i] = level(rng);
    }
    return p;
}

const IntRect kRect{8, 8, 48, 32};

class TileDescentTest : public tone_test::VectorWidthTest {};

INSTANTIATE_TEST_SUITE_P(Widths, TileDescentTest, testing::Bool(), tone_test::VectorWidthName);

TEST_P(TileDescentTest, StepsEveryTileByItsOwnSumsForAnyThreadCount) {
    Planes expected = StepFixture(8);
    tone_test::RefTileStep(expected, kRect, 16);
    for (int threads : {1, 2, 8}) {
        Planes actual = StepFixture(8);
        omp_set_num_threads(threads);
        ParallelTileDescentStep(actual.View(), kRect, 16);
        EXPECT_EQ(actual.x, expected.x) << threads << " threads";
        EXPECT_EQ(actual.r, expected.r);
        EXPECT_EQ(actual.Ap, expected.Ap);
    }
}

TEST_P(TileDescentTest, HowTilesAreGroupedAndDealtDoesNotChangeTheStep) {
    // Long tile rows (70 tiles of 8, more than one sweep gathers) and many short
    // ones: the runs the threads take differ with their number. Tiles two
    // vectors wide (the common side, taken without a loop) beside a wider last
    // one, and tiles four vectors wide.
    struct Case {
        IntRect rect;
        int32_t side;
    };
    const Case cases[] = {{{0, 0, 560, 16}, 8},   {{8, 8, 48, 32}, 8},   {{0, 8, 56, 40}, 24},
                          {{0, 0, 568, 48}, 16}, {{8, 0, 104, 40}, 32}};
    for (const Case& c : cases) {
        Planes expected(576, 48);
        std::mt19937 rng(static_cast<uint32_t>(c.side));
        std::uniform_real_distribution<float> value(-50.0f, 50.0f);
        for (size_t i = 0; i < expected.x.size(); ++i) {
            expected.r[i] = value(rng);
            expected.Ap[i] = expected.r[i] * 0.25f + value(rng) * 0.2f;
            expected.x[i] = value(rng) + 100.0f;
        }
        const Planes start = expected;
        tone_test::RefTileStep(expected, c.rect, c.side);
        for (int threads : {1, 2, 3, 8}) {
            Planes actual = start;
            omp_set_num_threads(threads);
            ParallelTileDescentStep(actual.View(), c.rect, c.side);
            EXPECT_EQ(actual.x, expected.x) << c.side << ", " << threads << " threads";
        }
    }
}

TEST_P(TileDescentTest, ATileWithoutAFiniteDownhillStepIsLeftAlone) {
    // The first tile's Ap is made zero (F = 0) or opposite to r (F < 0) while
    // E > 0; the formula would move x to infinity or uphill. The second tile
    // steps as usual.
    for (float factor : {0.0f, -1.0f}) {
        Planes p = StepFixture(9);
        for (int32_t y = kRect.top; y < kRect.bottom; ++y)
            for (int32_t x = kRect.left; x < kRect.left + 16; ++x) p.Ap[p.At(x, y)] = factor * p.r[p.At(x, y)];
        const Planes before = p;
        Planes expected = p;
        tone_test::RefTileStep(expected, kRect, 16);
        ParallelTileDescentStep(p.View(), kRect, 16);
        EXPECT_EQ(p.x, expected.x) << factor;
        for (int32_t y = kRect.top; y < kRect.bottom; ++y) {
            for (int32_t x = kRect.left; x < kRect.left + 16; ++x)
                ASSERT_EQ(p.x[p.At(x, y)], before.x[p.At(x, y)]) << factor << " at " << x << "," << y;
            EXPECT_NE(p.x[p.At(kRect.left + 16, y)], before.x[p.At(kRect.left + 16, y)]) << factor;
        }
    }
}

TEST_P(TileDescentTest, ATileWithZeroResidualIsLeftAlone) {
    Planes p = StepFixture(10);
    for (int32_t y = kRect.top; y < kRect.bottom; ++y)
        for (int32_t x = kRect.left; x < kRect.right; ++x) p.r[p.At(x, y)] = 0.0f;
    const std::vector<float> before = p.x;
    ParallelTileDescentStep(p.View(), kRect, 16);
    EXPECT_EQ(p.x, before);
}

}  // namespace
