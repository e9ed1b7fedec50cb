// The distance transform against exact offsets, brute-force Euclidean distance and
// its own parallel entry.
#include "geometry/distance_transform.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "shell/cpu_features.h"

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

namespace {

// A field as a render leaves it for the stencil clean-up: waving lines whose
// cells are not seeds, gaps of seeds between them that close up in places, and
// seeds only along a few edges.
Grid LinesField(int32_t width, int32_t height, double gapShare, uint32_t seed) {
    Grid grid(width, height);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phase(0, 6.283);
    const double shift = phase(rng);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double wave = y + 4 * std::sin(x / 40.0 + shift + y / 300.0);
            const double inPeriod = std::fmod(wave + 1000, 8.0) / 8.0;
            // Gaps narrow to nothing where the shading darkens.
            const double gap = gapShare * (0.5 + 0.5 * std::cos(x / 150.0 + y / 90.0));
            if (inPeriod < gap || x == 0) grid.at(x, y) = kDistanceSeed;
        }
    return grid;
}

void ExpectParallelEqualsSerial(const Grid& input, const IntRect& r, const char* what) {
    const int saved = omp_get_max_threads();
    Grid serial = input;
    DistanceTransform(serial.cells.data(), r, serial.width);
    for (int threads : {2, 3, 8}) {
        Grid parallel = input;
        omp_set_num_threads(threads);
        DistanceTransformParallel(parallel.cells.data(), r, parallel.width);
        EXPECT_EQ(parallel.cells, serial.cells) << what << ", " << threads << " threads";
    }
    omp_set_num_threads(saved);
}

// Render-sized grids, with offsets that come from near by (dense seeds, lines
// with gaps) and from far away (a lone seed, seeds only at one end).
TEST(DistanceTransformTest, ParallelEntryEqualsTheSerialTransformOnLargeFields) {
    constexpr int32_t kWidth = 420, kHeight = 900;
    const IntRect whole{0, 0, kWidth, kHeight}, inner{3, 5, kWidth - 2, kHeight - 7};
    for (double density : {0.0005, 0.01, 0.3}) {
        Grid grid(kWidth, kHeight);
        ScatterSeeds(grid, whole, density, static_cast<uint32_t>(density * 10000));
        ExpectParallelEqualsSerial(grid, whole, "random seeds");
        ExpectParallelEqualsSerial(grid, inner, "random seeds, inner rectangle");
    }
    for (double gap : {0.0, 0.3, 0.6}) {
        const Grid grid = LinesField(kWidth, kHeight, gap, 11);
        ExpectParallelEqualsSerial(grid, whole, "lines");
        ExpectParallelEqualsSerial(grid, inner, "lines, inner rectangle");
    }
    for (const auto& at : {std::pair{kWidth / 2, 0}, std::pair{0, kHeight - 1}, std::pair{kWidth - 1, kHeight / 2}}) {
        Grid grid(kWidth, kHeight);
        grid.at(at.first, at.second) = kDistanceSeed;
        ExpectParallelEqualsSerial(grid, whole, "one seed");
    }
    Grid bottomRow(kWidth, kHeight);
    for (int32_t x = 0; x < kWidth; x += 37) bottomRow.at(x, kHeight - 1) = kDistanceSeed;
    ExpectParallelEqualsSerial(bottomRow, whole, "seeds along the bottom");
}

}  // namespace

namespace {

// The transform as plainly as it can be written: every offer compared in 64
// bits, every neighbour read back from the grid.
void PlainOffer(DistanceCell& cell, DistanceCell neighbour, int stepX, int stepY) {
    if (cell == kDistanceSeed) return;
    int16_t dx = DistanceCellDx(neighbour), dy = DistanceCellDy(neighbour);
    if (stepX != 0) {
        dx = static_cast<int16_t>(static_cast<uint16_t>(dx + stepX));
        if (dx >= 32700) return;
    } else {
        dy = static_cast<int16_t>(static_cast<uint16_t>(dy + stepY));
        if (dy >= 32700) return;
    }
    const auto length = [](int64_t x, int64_t y) { return x * x + y * y; };
    if (length(dx, dy) < length(DistanceCellDx(cell), DistanceCellDy(cell))) cell = MakeDistanceCell(dx, dy);
}

void PlainTransform(Grid& g, const IntRect& r) {
    const auto passes = [&](int32_t y, int32_t acrossY, int step) {
        for (int32_t x = r.left; x < r.right; ++x) {
            if (x > r.left) PlainOffer(g.at(x, y), g.at(x - 1, y), -1, 0);
            if (acrossY >= r.top && acrossY < r.bottom) PlainOffer(g.at(x, y), g.at(x, acrossY), 0, step);
        }
        for (int32_t x = r.right - 2; x >= r.left; --x) PlainOffer(g.at(x, y), g.at(x + 1, y), +1, 0);
    };
    for (int32_t y = r.top; y < r.bottom; ++y) passes(y, y - 1, -1);
    for (int32_t y = r.bottom - 1; y >= r.top; --y) passes(y, y + 1, +1);
}

// Fields for the plain comparison, each with the rectangle to transform.
struct PlainCase {
    Grid grid;
    IntRect rect;
    const char* what;
};

std::vector<PlainCase> PlainCases() {
    std::vector<PlainCase> cases;
    constexpr int32_t kWidth = 300, kHeight = 260;
    const IntRect inner{1, 2, kWidth - 3, kHeight - 1};
    for (double density : {0.0, 0.0005, 0.01, 0.3, 0.9}) {
        Grid grid(kWidth, kHeight);
        ScatterSeeds(grid, inner, density, static_cast<uint32_t>(density * 1e4) + 3);
        cases.push_back({grid, inner, "random seeds"});
    }
    for (double gap : {0.0, 0.4}) cases.push_back({LinesField(kWidth, kHeight, gap, 2), inner, "lines"});
    // Seeds on a lattice: many candidates of equal length.
    Grid lattice(kWidth, kHeight);
    for (int32_t y = inner.top; y < inner.bottom; y += 6)
        for (int32_t x = inner.left + (y / 6) % 3; x < inner.right; x += 6) lattice.at(x, y) = kDistanceSeed;
    cases.push_back({lattice, inner, "lattice"});
    // Rows much wider than the rectangle is tall and the reverse, with widths
    // that do not fill whole groups of cells.
    Grid wide(701, 6), tall(7, 600);
    ScatterSeeds(wide, IntRect{5, 1, 698, 5}, 0.01, 7);
    ScatterSeeds(tall, IntRect{1, 3, 4, 599}, 0.01, 8);
    cases.push_back({wide, IntRect{5, 1, 698, 5}, "wide"});
    cases.push_back({tall, IntRect{1, 3, 4, 599}, "tall"});
    // Offsets that grow to the candidate limit along a row and across rows: one
    // seed at an end of a row (a column) longer than the limit.
    constexpr int32_t kLong = 32760;
    for (int32_t at : {1, kLong - 1}) {
        Grid row(kLong + 1, 2);
        row.at(at, 1) = kDistanceSeed;
        cases.push_back({row, IntRect{1, 0, kLong + 1, 2}, "long rows"});
        Grid column(2, kLong + 1);
        column.at(0, at) = kDistanceSeed;
        cases.push_back({column, IntRect{0, 1, 2, kLong + 1}, "long columns"});
    }
    return cases;
}

TEST(DistanceTransformTest, EqualsThePlainTransform) {
    for (const PlainCase& c : PlainCases()) {
        Grid plain = c.grid;
        PlainTransform(plain, c.rect);
        // With and without the processor's vector lanes.
        for (int32_t avx2 : {0, -1}) {
            OverrideHasAvx2(avx2);
            Grid fast = c.grid;
            DistanceTransform(fast.cells.data(), c.rect, fast.width);
            EXPECT_EQ(fast.cells, plain.cells) << c.what << (avx2 == 0 ? ", without AVX2" : "");
        }
        OverrideHasAvx2(-1);
    }
}

}  // namespace
