// The stipple dot placer, the point store and the generator: where dots go on
// small windows, the priorities around a placed dot, windows wider than 16-bit
// cell coordinates, and the relaxation's edge cases.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/stipple_placer.h"
#include "effects/stipple_plugin_group.h"
#include "effects/stipple_point_store.h"
#include "effects/stipple_random.h"
#include "effects_fixture.h"
#include "engine/work_threads.h"

namespace {

using effects_tests::EffectsTest;

class StipplePlacerTest : public EffectsTest {
protected:
    // Runs the whole placement over the window; answers the dots.
    std::vector<StipplePoint> Generate(const std::vector<uint8_t>& window, int32_t width, int32_t height) {
        StipplePlacer placer;
        EXPECT_EQ(placer.Init(width, height, kStippleCellSize), 0);
        placer.Reset(window.data());
        std::vector<int32_t> owners(window.size());
        StipplePointStore store;
        GenerateStipples(owners.data(), placer, store, window.data(), width, height);
        std::vector<StipplePoint> dots;
        for (int32_t i = 0; i < store.Count(); ++i) dots.push_back(store.At(i));
        EXPECT_FALSE(placer.Seed()) << "every pixel with a priority was used";
        return dots;
    }
};

// A window of shades with blank stripes and dark spots, so that dots of every
// radius, cleared cells and ties all occur.
std::vector<uint8_t> ShadedWindow(int32_t width, int32_t height) {
    std::vector<uint8_t> window(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t v = (x * 7 + y * 3) % 256;
            window[static_cast<size_t>(y) * width + x] =
                (x / 37) % 4 == 3 ? 0 : static_cast<uint8_t>((x + y) % 53 == 0 ? 255 : v);
        }
    return window;
}

// The cell's best pixel found by looking at every pixel: the first of the
// highest priority + 8 x row, from the cell's origin with score 1.
PlacerCell ScannedCell(const StipplePlacer& placer, int32_t cellX, int32_t cellY) {
    const int32_t x0 = cellX * kStippleCellSize, y0 = cellY * kStippleCellSize;
    PlacerCell best{x0, y0, 0, 1, 0};
    for (int32_t y = y0; y < std::min(y0 + kStippleCellSize, placer.Height()); ++y)
        for (int32_t x = x0; x < std::min(x0 + kStippleCellSize, placer.Width()); ++x) {
            const int32_t q = placer.Priority(x, y);
            if (q != 0 && q + 8 * y > best.score) best = PlacerCell{x, y, 0, q + 8 * y, 0};
        }
    return best;
}

TEST_F(StipplePlacerTest, EveryCellInTheHeapHoldsTheBestOfAWholeScan) {
    const int32_t width = 260, height = 200;
    const std::vector<uint8_t> window = ShadedWindow(width, height);
    StipplePlacer placer;
    ASSERT_EQ(placer.Init(width, height, kStippleCellSize), 0);
    placer.Reset(window.data());
    // Radii of the dots in turn: the common ones, and boxes wider than the
    // cells the placer follows at once.
    const double radii[] = {6, 9, 18, 6, 70, 12};
    int32_t placed = 0, x = 0, y = 0;
    while (placer.Seed()) {
        while (placer.Top(x, y)) {
            placer.Place(x + 0.3, y - 0.2, radii[placed % 6], window.data());
            ++placed;
            for (int32_t i = 0; i < placer.HeapCount(); ++i) {
                const PlacerCell& cell = placer.HeapEntry(i);
                const PlacerCell scanned =
                    ScannedCell(placer, cell.bestX / kStippleCellSize, cell.bestY / kStippleCellSize);
                ASSERT_EQ(cell.score, scanned.score) << "after dot " << placed;
                ASSERT_EQ(cell.bestX, scanned.bestX) << "after dot " << placed;
                ASSERT_EQ(cell.bestY, scanned.bestY) << "after dot " << placed;
                if (i > 0) {
                    ASSERT_GE(placer.HeapEntry((i - 1) / 2).score, cell.score);
                }
            }
        }
    }
    EXPECT_GT(placed, 50);
}

// The relaxation deals its bands of rows and its dots to threads: every dot
// ends the same, bit for bit, with one thread or several.
TEST_F(StipplePlacerTest, DotsAreTheSameForAnyThreadCount) {
    const int32_t width = 300, height = 260;
    const std::vector<uint8_t> window = ShadedWindow(width, height);
    const int64_t pixelsPerThread = g_pixelsPerThread;
    g_pixelsPerThread = 1024;  // threads even for this small window
    const int threads = omp_get_max_threads();
    std::vector<std::vector<StipplePoint>> dots;
    for (int n : {1, 2, 8}) {
        omp_set_num_threads(n);
        dots.push_back(Generate(window, width, height));
    }
    omp_set_num_threads(threads);
    g_pixelsPerThread = pixelsPerThread;
    ASSERT_GT(dots[0].size(), 200u);
    for (size_t i = 1; i < dots.size(); ++i) {
        ASSERT_EQ(dots[i].size(), dots[0].size());
        EXPECT_EQ(std::memcmp(dots[i].data(), dots[0].data(), dots[0].size() * sizeof(StipplePoint)), 0)
            << "threads: " << (i == 1 ? 2 : 8);
    }
}

TEST(StippleRandom, IsTheThirtyTwoBitLinearCongruentialSequence) {
    StippleRandom random(kStippleSeed);
    EXPECT_EQ(random.Next(), 14160);
    EXPECT_EQ(random.Next(), 22897);
    EXPECT_EQ(random.Next(), 11215);
    EXPECT_EQ(random.Next(), 6049);
    random.Seed(kStippleSeed);
    EXPECT_EQ(random.Next(), 14160) << "seeding starts the sequence again";
}

TEST_F(StipplePlacerTest, AllZeroWindowGivesNoDot) {
    const std::vector<uint8_t> window(50 * 40, 0);
    StipplePlacer placer;
    ASSERT_EQ(placer.Init(50, 40, kStippleCellSize), 0);
    EXPECT_FALSE(placer.Reset(window.data()));
    EXPECT_FALSE(placer.Seed());
    EXPECT_TRUE(Generate(window, 50, 40).empty());
}

TEST_F(StipplePlacerTest, OneNonZeroPixelGivesOneDotAndIsThenExcluded) {
    std::vector<uint8_t> window(50 * 40, 0);
    window[17 * 50 + 30] = 200;
    StipplePlacer placer;
    ASSERT_EQ(placer.Init(50, 40, kStippleCellSize), 0);
    ASSERT_TRUE(placer.Reset(window.data()));
    ASSERT_TRUE(placer.Seed());
    int32_t x = -1, y = -1;
    ASSERT_TRUE(placer.Top(x, y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 17);
    placer.Place(x, y, 6, window.data());
    EXPECT_EQ(placer.Priority(30, 17), 0);
    EXPECT_FALSE(placer.Top(x, y)) << "the cell has nothing left";
    EXPECT_FALSE(placer.Seed());

    const std::vector<StipplePoint> dots = Generate(window, 50, 40);
    ASSERT_EQ(dots.size(), 1u);
    // The relaxation moves the dot onto the only pixel with weight.
    EXPECT_FLOAT_EQ(dots[0].x, 30);
    EXPECT_FLOAT_EQ(dots[0].y, 17);
    EXPECT_FLOAT_EQ(dots[0].radius, 1) << "owning one pixel at its centre, the radius is the least";
}

// A dot of radius r at the centre of a uniform window: the priority one pixel
// ends up with by its distance.
TEST_F(StipplePlacerTest, PrioritiesAroundAPlacedDot) {
    struct Case {
        double distance;  // in radii
        uint16_t priority;
    };
    const double r = 10;
    const std::vector<uint8_t> window(100 * 100, 128);
    for (const Case c : {Case{1.0, 1 + 655}, Case{0.7, 0}, Case{0.5, 0}, Case{1.4, 1}, Case{1.45, 1},
                         Case{0.9, 1 + 614}}) {
        StipplePlacer placer;
        ASSERT_EQ(placer.Init(100, 100, kStippleCellSize), 0);
        placer.Reset(window.data());
        placer.Place(50 - c.distance * r, 50, r, window.data());
        EXPECT_EQ(placer.Priority(50, 50), c.priority) << "at " << c.distance << " r";
    }
}

TEST_F(StipplePlacerTest, RaisedPrioritiesStopAtTheTopInsteadOfWrapping) {
    const std::vector<uint8_t> window(60 * 60, 128);
    StipplePlacer placer;
    ASSERT_EQ(placer.Init(60, 60, kStippleCellSize), 0);
    placer.Reset(window.data());
    for (int i = 0; i < 120; ++i) placer.Place(20, 30, 10, window.data());
    EXPECT_EQ(placer.Priority(30, 30), 65535) << "120 rings of 655 each";
}

TEST_F(StipplePlacerTest, EqualPrioritiesPreferTheLowerRow) {
    std::vector<uint8_t> window(48 * 48, 0);
    window[5 * 48 + 5] = 255;    // cell 0, row 5
    window[40 * 48 + 40] = 255;  // cell 3, row 40
    StipplePlacer placer;
    ASSERT_EQ(placer.Init(48, 48, kStippleCellSize), 0);
    placer.Reset(window.data());
    ASSERT_TRUE(placer.Seed());
    int32_t x = 0, y = 0;
    ASSERT_TRUE(placer.Top(x, y));
    placer.Place(x, y, 6, window.data());
    // Both cells' best pixels have priority 1; the second is far below.
    placer.Place(40, 20, 6, window.data());  // re-scores cell 3 without touching its pixel
    ASSERT_TRUE(placer.Top(x, y));
    EXPECT_EQ(y, 40);
}

// More than 65,535 cells, and columns beyond 16 bits: the dots land on the
// far pixels, in heap order, each once.
TEST_F(StipplePlacerTest, WindowsOfMoreCellsThanSixteenBitsHold) {
    const int32_t width = kStippleCellSize * 70000, height = 2;
    std::vector<uint8_t> window(static_cast<size_t>(width) * height, 0);
    const std::vector<int32_t> columns = {100, 70000, 1000000, width - 1};
    for (int32_t c : columns) window[static_cast<size_t>(width) + c] = 255;  // row 1
    const std::vector<StipplePoint> dots = Generate(window, width, height);
    ASSERT_EQ(dots.size(), columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_FLOAT_EQ(dots[i].x, static_cast<float>(columns[i]));
        EXPECT_FLOAT_EQ(dots[i].y, 1);
    }
}

TEST_F(StipplePlacerTest, InitRefusesSizesItCannotHold) {
    StipplePlacer placer;
    EXPECT_EQ(placer.Init(0, 10, kStippleCellSize), kHostErrBadParam);
    EXPECT_EQ(placer.Init(10, -1, kStippleCellSize), kHostErrBadParam);
    EXPECT_EQ(placer.Init(10, 10, 0), kHostErrBadParam);
    EXPECT_EQ(placer.Init(1, INT32_MAX, 1), kHostErrBadParam);
    EXPECT_EQ(placer.Init(10, 10, kStippleCellSize), 0);
}

TEST(StipplePointStore, SetCountZeroReusesTheChunk) {
    StipplePointStore store;
    ASSERT_TRUE(store.Add(1, 2, 3));
    StipplePoint* first = &store.At(0);
    store.SetCount(0);
    EXPECT_EQ(store.Count(), 0);
    ASSERT_TRUE(store.Add(4, 5, 6));
    EXPECT_EQ(&store.At(0), first);
    EXPECT_FLOAT_EQ(store.At(0).x, 4);
    store.SetCount(7);
    EXPECT_EQ(store.Count(), 1) << "a count past the written dots is held at them";
}

TEST(StipplePointStore, DotsBeyondOneChunkStayWhereTheyAre) {
    StipplePointStore store;
    for (int32_t i = 0; i < StipplePointStore::kChunkSize + 10; ++i) ASSERT_TRUE(store.Add(float(i), 0, 1));
    const StipplePoint* inSecond = &store.At(StipplePointStore::kChunkSize + 3);
    for (int32_t i = 0; i < 1000; ++i) store.Add(0, 0, 1);
    EXPECT_EQ(&store.At(StipplePointStore::kChunkSize + 3), inSecond);
    EXPECT_FLOAT_EQ(inSecond->x, float(StipplePointStore::kChunkSize + 3));
}

// A dot over bytes of 0 owns no weight: its place and radius stay as they are
// at every step; a dot whose weight lies in the window's last column and row
// reaches it.
TEST(StippleRelaxation, ADotWithoutWeightKeepsItsRadiusAndTheLastColumnAndRowCount) {
    const int32_t width = 40, height = 30;
    std::vector<uint8_t> window(width * height, 0);
    window[(height - 1) * width + width - 1] = 255;
    std::vector<int32_t> owners(window.size());
    StipplePointStore store;
    store.Add(5, 5, 6.5f);    // over zeros only
    store.Add(37, 27, 6.0f);  // near the corner pixel
    for (int step = 0; step < 3; ++step) RelaxStipples(store, window.data(), owners.data(), width, height);
    EXPECT_FLOAT_EQ(store.At(0).x, 5);
    EXPECT_FLOAT_EQ(store.At(0).radius, 6.5f) << "not square-rooted again and again";
    EXPECT_FLOAT_EQ(store.At(1).x, width - 1);
    EXPECT_FLOAT_EQ(store.At(1).y, height - 1);
}

TEST(StippleDotSize, PieceFactorFollowsTheRelaxedRadius) {
    struct Case {
        float radius;
        double factor;
    };
    for (const Case c : {Case{2, 1.0}, Case{3.5f, 1.5}, Case{0.5f, 1.0}, Case{1, 1.0}, Case{2.2f, 1.25},
                         Case{3.6f, 1.75}, Case{17, 6.0}})
        EXPECT_DOUBLE_EQ(StipplePieceFactor(c.radius), c.factor) << "radius " << c.radius;
}

TEST(StippleDotSize, PitchFollowsTheIntervalAndTheStrokeWidth) {
    struct Case {
        double interval, width, pitch;
    };
    for (const Case c : {Case{2, 0.05, 1},    // half the interval is more than ten widths
                         Case{2, 0.1, 1},     // equal: ten widths
                         Case{2, 0.2, 2},     // ten widths between half and twice the interval
                         Case{2, 0.5, 4},     // twice the interval
                         Case{2, 0, 1},       // no width
                         Case{0, 0.01, 0.5}, Case{0, 0.1, 1},  // no interval: the default 1
                         Case{-3, 1, 2}, Case{NAN, 0.02, 0.5}, Case{2, NAN, 1}, Case{2, INFINITY, 4}})
        EXPECT_DOUBLE_EQ(StippleDotPitch(c.interval, c.width), c.pitch) << c.interval << ", " << c.width;
}

}  // namespace
