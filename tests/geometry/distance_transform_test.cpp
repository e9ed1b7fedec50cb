// The distance transform against exact offsets, brute-force Euclidean distance and
// its own parallel entry.
#include "geometry/distance_transform.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A grid of cells with a stride wider than the rectangle under test, so that
// cells outside it can be watched.
struct Grid {
    int32_t width;
    int32_t height;
    std::vector<DistanceCell> cells;

    Grid(int32_t w, int32_t h, DistanceCell fill = kDistanceFar)
        : width(w), height(h), cells(static_cast<size_t>(w) * h, fill) {}
    DistanceCell& at(int32_t x, int32_t y) { return cells[static_cast<size_t>(y) * width + x]; }
};

// The rectangle's cells made seeds at random, with the given density.
std::vector<std::pair<int32_t, int32_t>> ScatterSeeds(Grid& grid, const IntRect& r, double density,
                                                      uint32_t seed) {
    std::mt19937 rng(seed);
    std::bernoulli_distribution isSeed(density);
    std::vector<std::pair<int32_t, int32_t>> seeds;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            if (isSeed(rng)) {
                grid.at(x, y) = kDistanceSeed;
                seeds.emplace_back(x, y);
            }
    return seeds;
}

TEST(DistanceTransformTest, OneSeedGivesEveryCellTheExactOffset) {
    Grid grid(5, 5);
    grid.at(2, 2) = kDistanceSeed;
    DistanceTransform(grid.cells.data(), IntRect{0, 0, 5, 5}, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(DistanceCellDx(grid.at(x, y)), 2 - x) << x << "," << y;
            EXPECT_EQ(DistanceCellDy(grid.at(x, y)), 2 - y) << x << "," << y;
        }
}

TEST(DistanceTransformTest, SeedsInACornerReachTheFarCorner) {
    // Offsets of more than a hundred cells in both directions and of both signs.
    for (const auto& corner : {std::pair{0, 0}, std::pair{299, 0}, std::pair{0, 199}, std::pair{299, 199}}) {
        Grid grid(300, 200);
        grid.at(corner.first, corner.second) = kDistanceSeed;
        DistanceTransform(grid.cells.data(), IntRect{0, 0, 300, 200}, 300);
        const int32_t x = 299 - corner.first, y = 199 - corner.second;
        EXPECT_EQ(DistanceCellDx(grid.at(x, y)), corner.first - x);
        EXPECT_EQ(DistanceCellDy(grid.at(x, y)), corner.second - y);
    }
}

TEST(DistanceTransformTest, WithoutSeedsEveryCellStaysFar) {
    Grid grid(7, 4);
    DistanceTransform(grid.cells.data(), IntRect{0, 0, 7, 4}, 7);
    for (DistanceCell cell : grid.cells) EXPECT_EQ(cell, kDistanceFar);
}

TEST(DistanceTransformTest, EmptyRectanglesChangeNothing) {
    const IntRect empties[] = {{3, 1, 3, 5}, {1, 4, 6, 4}, {5, 1, 2, 5}, {1, 5, 6, 2}};
    for (const IntRect& r : empties) {
        Grid grid(8, 6);
        grid.at(3, 3) = kDistanceSeed;
        const std::vector<DistanceCell> before = grid.cells;
        DistanceTransform(grid.cells.data(), r, 8);
        DistanceTransformParallel(grid.cells.data(), r, 8);
        EXPECT_EQ(grid.cells, before) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    }
}

TEST(DistanceTransformTest, OnlyTheRectangleIsReadAndWritten) {
    // Seeds all around the rectangle, one seed inside: every inside cell points to
    // the inside seed, and the cells around keep their values.
    Grid grid(12, 10, kDistanceSeed);
    const IntRect r{3, 2, 9, 8};
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) grid.at(x, y) = kDistanceFar;
    grid.at(4, 6) = kDistanceSeed;
    grid.at(0, 0) = 0x12345678;  // not a valid cell: must not be read
    DistanceTransform(grid.cells.data(), r, 12);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const DistanceCell cell = grid.at(x, y);
            if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) {
                EXPECT_EQ(cell, (x == 0 && y == 0) ? DistanceCell{0x12345678} : kDistanceSeed);
            } else {
                EXPECT_EQ(x + DistanceCellDx(cell), 4) << x << "," << y;
                EXPECT_EQ(y + DistanceCellDy(cell), 6) << x << "," << y;
            }
        }
}

// The transform's promise: every offset leads to a seed; in all but rare
// configurations it is the nearest one, and otherwise it is less than half a
// cell farther than the nearest.
TEST(DistanceTransformTest, AgreesWithBruteForceOnRandomSeeds) {
    const IntRect r{5, 3, 85, 63};
    int64_t cells = 0, notNearest = 0;
    for (double density : {0.001, 0.005, 0.05, 0.3}) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            Grid grid(91, 67);
            const auto seeds = ScatterSeeds(grid, r, density, seed);
            if (seeds.empty()) continue;
            DistanceTransform(grid.cells.data(), r, grid.width);
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) {
                    const DistanceCell cell = grid.at(x, y);
                    const int32_t sx = x + DistanceCellDx(cell), sy = y + DistanceCellDy(cell);
                    ASSERT_TRUE(sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) << x << "," << y;
                    ASSERT_EQ(grid.at(sx, sy), kDistanceSeed) << x << "," << y;
                    double nearest = INFINITY;
                    for (const auto& [qx, qy] : seeds) nearest = std::min(nearest, std::hypot(qx - x, qy - y));
                    const double found = std::hypot(sx - x, sy - y);
                    EXPECT_LT(found - nearest, 0.5) << x << "," << y << " density " << density;
                    ++cells;
                    if (found > nearest + 1e-9) ++notNearest;
                }
        }
    }
    EXPECT_LT(static_cast<double>(notNearest) / static_cast<double>(cells), 0.002) << notNearest << " of " << cells;
}

TEST(DistanceTransformTest, ParallelEntryEqualsTheSerialTransform) {
    const IntRect r{2, 1, 200, 150};
    const int saved = omp_get_max_threads();
    for (int threads : {1, 2, 3, 8}) {
        for (double density : {0.0, 0.001, 0.02, 0.4}) {
            Grid serial(203, 151);
            ScatterSeeds(serial, r, density, static_cast<uint32_t>(threads * 100 + density * 1000));
            Grid parallel = serial;
            DistanceTransform(serial.cells.data(), r, serial.width);
            omp_set_num_threads(threads);
            DistanceTransformParallel(parallel.cells.data(), r, parallel.width);
            EXPECT_EQ(parallel.cells, serial.cells) << threads << " threads, density " << density;
        }
    }
    omp_set_num_threads(saved);
}

}  // namespace
