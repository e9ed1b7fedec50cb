// CGrayImage: loading a gray raster once per change of its stamp, and sampling
// its darkness at document points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/gray_image.h"
#include "engine_document_fixture.h"
#include "plane_allocator_spy.h"
#include "shell/result_codes.h"

namespace engine_test {
namespace {

// Document point (x, y) lies at image coordinate (x, 3 - y) of these images:
// pixel (c, r) covers c..c + 1 and r..r + 1, its centre at (c + 0.5, 2.5 - r).
constexpr HostMatrix kTopAtThree{1, 0, 0, 1, 0, 3};

// ReadTile of the raster suite is routed through CountedRead. This counts every read and can fail
// on demand with kInjected, so tests can check when a load really reads pixels.
class GrayImageTest : public EngineDocumentTest {
protected:
    // The constructor runs before SetUp, so the override is in place and realRead is set before
    // any test body loads a raster.
    GrayImageTest() : rasters(suites::Raster) { rasters.Slots().ReadTile = &CountedRead; }

    // This has to be a plain function to fit the suite's function-pointer slot. That is why it can
    // only reach static state.
    static HostErr CountedRead(HostArt raster, const HostRasterTile* tile) {
        ++reads;
        // When failing, it returns kInjected without calling the real read.
        if (failReads) return kInjected;
        return realRead(raster, tile);
    }
    void SetUp() override {
        reads = 0;
        failReads = false;
        realRead = rasters.Original().ReadTile;
    }

    // Darkness at (x, y); the sampler's answer goes to `answered`.
    double Sample(const CGrayImage& image, double x, double y, const double* table = nullptr) {
        // Preset to -1, so every expected value checked proves that SampleDarkness wrote `out`.
        double out = -1;
        answered = image.SampleDarkness(x, y, table, out);
        return out;
    }

    static inline int reads = 0;
    static inline bool failReads = false;
    static inline HostErr (*realRead)(HostArt, const HostRasterTile*) = nullptr;
    SuiteOverride<HostRasterSuite> rasters;
    // Stays at -1 until the first Sample.
    int32_t answered = -1;
};

// Pixel (column, row) of the 4 x 3 test image: 10 column + 100 row, so the
// darkness tells where a sample was taken.
constexpr uint8_t Numbered(int32_t column, int32_t row) { return static_cast<uint8_t>(10 * column + 100 * row); }
// Gray 0 gives darkness 1 and 255 gives 0. For example, Numbered(1, 1) = 110 gives 145/255.
double DarknessOf(double gray) { return (255 - gray) / 255; }

TEST_F(GrayImageTest, AnUnchangedRasterIsReadOnce) {
    const HostArt raster = MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered);
    CGrayImage image;
    ASSERT_EQ(image.LoadFromRaster(raster), 0);
    const uint8_t* pixels = image.m_pixels;
    ASSERT_EQ(image.LoadFromRaster(raster), 0);
    EXPECT_EQ(reads, 1) << "same art, same stamp: nothing is read again";
    EXPECT_EQ(image.m_pixels, pixels);
    // Point (1.5, 1.5) is image point (1.5, 1.5), the centre of pixel (1, 1), since 2.5 - 1 = 1.5.
    EXPECT_DOUBLE_EQ(Sample(image, 1.5, 1.5), DarknessOf(Numbered(1, 1)));

    // Index 5 is row 1 times width 4, plus column 1. Gray 0 samples as darkness 1.0.
    Model(raster).Raster()->pixels[5] = 0;  // pixel (1, 1)
    Doc().NoteChange(Model(raster));
    ASSERT_EQ(image.LoadFromRaster(raster), 0);
    EXPECT_EQ(reads, 2) << "a new stamp reloads";
    EXPECT_DOUBLE_EQ(Sample(image, 1.5, 1.5), 1.0);

    const HostArt other = MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered);
    ASSERT_EQ(image.LoadFromRaster(other), 0);
    EXPECT_EQ(reads, 3) << "another art reloads";
}

TEST_F(GrayImageTest, NullArtLeavesAnEmptyImageThatSamplesAsNone) {
    CGrayImage image;
    // Before any load there are no pixels: the answer is 1.0 with answered 0.
    EXPECT_EQ(Sample(image, 0, 0), 1.0);
    EXPECT_EQ(answered, 0);
    ASSERT_EQ(image.LoadFromRaster(MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered)), 0);
    // Loading null after a raster drops the pixels read before.
    ASSERT_EQ(image.LoadFromRaster(nullptr), 0);
    EXPECT_EQ(image.m_pixels, nullptr);
    EXPECT_EQ(Sample(image, 1, 1), 1.0) << "no image: full darkness, answered 0";
    EXPECT_EQ(answered, 0);
}

TEST_F(GrayImageTest, SamplesBlendNeighboursAndReachTheFarEdges) {
    CGrayImage image;
    ASSERT_EQ(image.LoadFromRaster(MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered)), 0);
    struct Case {
        const char* what;
        double x, y, gray;
    };
    const Case cases[] = {
        {"the centre of pixel (2, 1)", 2.5, 1.5, Numbered(2, 1)},
        {"half way between two centres of a row", 2, 2.5, (Numbered(1, 0) + Numbered(2, 0)) / 2.0},
        {"a quarter of the way down between two centres", 0.5, 2.25, 0.75 * Numbered(0, 0) + 0.25 * Numbered(0, 1)},
        {"left edge, px = 0: the first column", 0, 2.5, Numbered(0, 0)},
        {"right edge, px = width: the last column", 4, 2.5, Numbered(3, 0)},
        {"top edge, py = 0: the first row", 1.5, 3, Numbered(1, 0)},
        {"bottom edge, py = height: the last row", 0.5, 0, Numbered(0, 2)},
        {"bottom-right corner", 4, 0, Numbered(3, 2)},
        {"between the last centre and the right edge", 3.75, 2.5, Numbered(3, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Sample(image, c.x, c.y), DarknessOf(c.gray), 1e-6) << c.what;
        EXPECT_EQ(answered, 1) << c.what;
    }
}

TEST_F(GrayImageTest, PointsOutsideTheImageAreNotDark) {
    CGrayImage image;
    ASSERT_EQ(image.LoadFromRaster(MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered)), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each point lies 1e-9 outside the 4 x 3 image, or has a NaN coordinate. All still answer 1,
    // with darkness 0.
    const double points[][2] = {{-1e-9, 2}, {4 + 1e-9, 2}, {1, 3 + 1e-9}, {1, -1e-9}, {nan, 1}, {1, nan}};
    for (const auto& p : points) {
        EXPECT_EQ(Sample(image, p[0], p[1]), 0.0) << p[0] << ", " << p[1];
        EXPECT_EQ(answered, 1);
    }
}

TEST_F(GrayImageTest, WhiteBlackAndALevelTable) {
    CGrayImage white, black;
    ASSERT_EQ(white.LoadFromRaster(MakeRaster(LayerGroup(1), 3, 3, kTopAtThree, [](int, int) { return 255; })), 0);
    ASSERT_EQ(black.LoadFromRaster(MakeRaster(LayerGroup(1), 3, 3, kTopAtThree, [](int, int) { return 0; })), 0);
    EXPECT_EQ(Sample(white, 1.3, 1.7), 0.0);
    EXPECT_EQ(Sample(black, 1.3, 1.7), 1.0);
    const double zeros[256] = {};
    // With a table, darkness 1 reads entry 255, so the zero table gives 0.
    EXPECT_EQ(Sample(black, 1.3, 1.7, zeros), 0.0);

    // Between two darknesses the table is interpolated: 127.5 lies half way
    // between entries 127 and 128.
    double table[256];
    for (int k = 0; k < 256; ++k) table[k] = k % 2 ? 200.0 : 100.0;
    CGrayImage half;
    ASSERT_EQ(half.LoadFromRaster(MakeRaster(LayerGroup(1), 2, 1, HostMatrix{1, 0, 0, 1, 0, 1},
                                             [](int c, int) { return c ? 128 : 127; })),
              0);
    // x = 1 lies half way between the centres of grays 127 and 128. Their darknesses are 128 and
    // 127 in 255ths, so 127.5 blends entries 128 (100) and 127 (200) into 150, which is scaled
    // back by 255.
    EXPECT_DOUBLE_EQ(Sample(half, 1, 1, table), 150.0 / 255);
    EXPECT_DOUBLE_EQ(Sample(half, 0.5, 1, table), 100.0 / 255) << "darkness 128 exactly: its own entry";
}

TEST_F(GrayImageTest, ImagesOnePixelWideOrHighSampleThatPixel) {
    // One column of three rows, and a single pixel: no column or row -1 is read.
    CGrayImage column, single;
    ASSERT_EQ(column.LoadFromRaster(MakeRaster(LayerGroup(1), 1, 3, kTopAtThree,
                                               [](int, int row) { return static_cast<uint8_t>(50 * row); })),
              0);
    ASSERT_EQ(single.LoadFromRaster(MakeRaster(LayerGroup(1), 1, 1, HostMatrix{1, 0, 0, 1, 0, 1},
                                               [](int, int) { return 51; })),
              0);
    for (double x : {0.0, 0.5, 1.0}) {
        EXPECT_DOUBLE_EQ(Sample(column, x, 1.5), DarknessOf(50)) << x;
        // y = 1 lies half way between the centres of rows 1 (y 1.5) and 2 (y 0.5): (50 + 100) / 2
        // = 75.
        EXPECT_DOUBLE_EQ(Sample(column, x, 1), DarknessOf(75)) << x;
        EXPECT_DOUBLE_EQ(Sample(single, x, 0.5), DarknessOf(51)) << x;
        EXPECT_DOUBLE_EQ(Sample(single, x, 0), DarknessOf(51)) << x;
    }
}

TEST_F(GrayImageTest, AFailedReadEmptiesTheImageAndTheNextLoadReadsAgain) {
    const HostArt raster = MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered);
    CGrayImage image;
    failReads = true;
    // The suite's error is passed through. m_raster is emptied so that the next load does not take
    // the raster as already read.
    EXPECT_EQ(image.LoadFromRaster(raster), kInjected);
    EXPECT_EQ(image.m_raster, nullptr);
    EXPECT_EQ(image.m_pixels, nullptr);
    EXPECT_EQ(Sample(image, 1, 1), 1.0);
    EXPECT_EQ(answered, 0);
    failReads = false;
    ASSERT_EQ(image.LoadFromRaster(raster), 0);
    EXPECT_EQ(reads, 2);
    // Document (0, 3) is image (0, 0), the top-left corner, so column 0 of row 0 is sampled.
    EXPECT_EQ(Sample(image, 0, 3), DarknessOf(Numbered(0, 0)));
}

TEST_F(GrayImageTest, NoMemoryForThePixelsAnswersMemoAndKeepsNothing) {
    const HostArt raster = MakeRaster(LayerGroup(1), 4, 3, kTopAtThree, Numbered);
    PlaneAllocatorSpy spy;
    {
        CGrayImage image;
        ASSERT_EQ(image.LoadFromRaster(raster), 0);
        // Only the next block allocation fails, the one for the reload after the stamp changes.
        spy.FailAllocation(1);
        Doc().NoteChange(Model(raster));
        EXPECT_EQ(image.LoadFromRaster(raster), kErrBlockAlloc);
        EXPECT_EQ(image.m_raster, nullptr);
        EXPECT_EQ(spy.LiveBlocks(), 0u) << "the old pixels went with the failed reload";
        EXPECT_EQ(Sample(image, 1, 1), 1.0);
        ASSERT_EQ(image.LoadFromRaster(raster), 0);
        EXPECT_EQ(spy.LiveBlocks(), 1u);
    }
    // Destroying the image releases the reloaded block exactly once.
    EXPECT_EQ(spy.LiveBlocks(), 0u);
    EXPECT_EQ(spy.BadReleases(), 0);
}

TEST_F(GrayImageTest, RastersWithoutPixelsOrWithoutAnInverseSampleSafely) {
    CGrayImage flat, empty;
    // A matrix of scale 0 maps nothing onto the image.
    ASSERT_EQ(flat.LoadFromRaster(MakeRaster(LayerGroup(1), 2, 2, HostMatrix{0, 0, 0, 0, 5, 5}, Numbered)), 0);
    // That point is answered (1) but counts as not dark.
    EXPECT_EQ(Sample(flat, 5, 5), 0.0);
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(empty.LoadFromRaster(MakeRaster(LayerGroup(1), 0, 0, kTopAtThree, Numbered)), 0);
    // A raster of 0 x 0 pixels samples like no image: 1.0, answered 0.
    EXPECT_EQ(Sample(empty, 0, 0), 1.0);
    EXPECT_EQ(answered, 0);
}

}  // namespace
}  // namespace engine_test
