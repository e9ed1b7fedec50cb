// Rebuilding the working grid from the document view, the line interval and the
// original image, and the image resampled onto it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/name_tags.h"
#include "engine/change_tracking.h"
#include "engine/halftone_engine.h"
#include "engine_document_fixture.h"
#include "host/io/document_file.h"
#include "plane_allocator_spy.h"
#include "scratch_files.h"
#include "shell/result_codes.h"

namespace engine_test {
namespace {

// The render fixture's original image: 100 x 50 pixels of one point, top-left
// corner at (0, 50); its gray rises by 2 per column and 1 per row, so that
// bilinear samples are exact. Image pixel (c, r) covers c..c + 1 and r..r + 1;
// grid pixel (x, y) samples the image at the centre of the square the preview
// raster shows it as, half a grid pixel in from its corner.
constexpr HostMatrix kImageMatrix{1, 0, 0, 1, 0, 50};
uint8_t Ramp(int32_t column, int32_t row) { return static_cast<uint8_t>(2 * column + row); }
constexpr HostRect kWideView{-10, 60, 110, -10};

class RenewGridTest : public EngineDocumentTest {
protected:
    HostErr Renew() {
        force = 0;
        return engine.renewOriginalImage(original, force);
    }
    uint8_t Original(int32_t x, int32_t y) const { return engine.m_originalData[engine.PixelIndex(x, y)]; }
    // The gray the ramp has at image coordinate (u, v), held at its outer
    // pixel centres.
    static long RampAt(double u, double v) {
        return std::lround(2 * std::clamp(u - 0.5, 0.0, 99.0) + std::clamp(v - 0.5, 0.0, 49.0));
    }
    void SetImageMatrix(const HostMatrix& m) { Model(original).Raster()->matrix = m; }

    HalftoneEngine engine;
    HostArt original = MakeOriginal(100, 50, kImageMatrix, Ramp);
    int32_t force = 0;
};

TEST_F(RenewGridTest, ZoomOneAtIntervalOneGivesFourGridPixelsPerPoint) {
    SetView(kWideView, 1);
    ASSERT_EQ(Renew(), 0);
    EXPECT_EQ(force, 1);
    EXPECT_EQ(engine.m_pixelsPerPoint, 4);
    EXPECT_EQ(engine.m_lastPixelsPerPoint, 4);
    EXPECT_EQ(IntervalReach(engine.m_pixelsPerPoint * 1.0), 4) << "I = 4 grid pixels";
    EXPECT_EQ(engine.m_width, 400);
    EXPECT_EQ(engine.m_height, 200);
    EXPECT_EQ(engine.m_stride, 400);
    EXPECT_EQ(engine.m_rows, 200);
    const Matrix& toPixel = engine.m_documentToPixel;
    EXPECT_EQ(toPixel.a, 4);
    EXPECT_EQ(toPixel.d, -4);
    EXPECT_EQ(toPixel.tx, 0);
    EXPECT_EQ(toPixel.ty, 200) << "row 4 (50 - y)";
    const Matrix& toDocument = engine.m_pixelToDocument;
    EXPECT_EQ(toDocument.a, 0.25);
    EXPECT_EQ(toDocument.d, 0.25);
    EXPECT_EQ(toDocument.tx, 0);
    EXPECT_EQ(toDocument.ty, 50);
    EXPECT_EQ(engine.m_originalCorners[2], 100) << "the grid reaches the image's right edge";
    EXPECT_EQ(engine.m_originalCorners[3], 50);
    EXPECT_TRUE(host.blocks.empty()) << "the tile fits into m_x";
}

TEST_F(RenewGridTest, TheOriginalIsResampledOntoTheGridAndThePaddingIsWhite) {
    // A view that ends a point short of the image's right and bottom edges:
    // 396 x 196 grid pixels in planes of 400 x 200.
    SetView(HostRect{-10, 60, 99, 1}, 1);
    ASSERT_EQ(Renew(), 0);
    ASSERT_EQ(engine.m_width, 396);
    ASSERT_EQ(engine.m_height, 196);
    // Grid pixel (x, y) samples image ((x + 0.5) / 4, (y + 0.5) / 4).
    for (int32_t y : {0, 1, 2, 97, 195})
        for (int32_t x : {0, 1, 3, 198, 395})
            EXPECT_EQ(Original(x, y), RampAt((x + 0.5) / 4, (y + 0.5) / 4)) << x << ", " << y;
    for (int32_t y : {0, 195}) EXPECT_EQ(Original(399, y), 255) << "padding columns";
    EXPECT_EQ(Original(0, 199), 255) << "padding rows";
}

TEST_F(RenewGridTest, ResolutionFollowsZoomWithinTheIntervalsBounds) {
    struct Case {
        double zoom, interval, ppp;
    };
    const Case cases[] = {{100, 1, 32}, {1, 0.05, 80}, {3.2, 0.5, 8}, {12.5, 0.5, 13}};
    for (const Case& c : cases) {
        SetView(HostRect{10, 30, 12, 28}, c.zoom);
        SetInterval(c.interval);
        ASSERT_EQ(Renew(), 0);
        EXPECT_EQ(engine.m_pixelsPerPoint, c.ppp) << c.zoom << " at " << c.interval;
        EXPECT_EQ(engine.m_width, 2 * c.ppp) << "two points wide";
        EXPECT_EQ(Original(0, 0), RampAt(10 + 0.5 / c.ppp, 20 + 0.5 / c.ppp)) << "at the first pixel's centre";
    }
}

TEST_F(RenewGridTest, AnImageThatIsNotUprightAnswers504AndKeepsTheGrid) {
    SetView(kWideView, 1);
    ASSERT_EQ(Renew(), 0);
    const double c1 = std::cos(M_PI / 180), s1 = std::sin(M_PI / 180);
    const std::vector<uint8_t> before(engine.m_originalData, engine.m_originalData + engine.m_pixelCount);
    const uint8_t* plane = engine.m_originalData;
    for (const HostMatrix& m : {HostMatrix{c1, s1, -s1, c1, 0, 50}, HostMatrix{1, 0, 0, 1.01, 0, 50}}) {
        SetImageMatrix(m);
        SetView(HostRect{0, 40, 20, 10}, 2);
        EXPECT_EQ(Renew(), kErrImageNotUpright);
        EXPECT_EQ(force, 0);
        EXPECT_EQ(engine.m_width, 400);
        EXPECT_EQ(engine.m_pixelsPerPoint, 4);
        EXPECT_EQ(engine.m_documentToPixel.ty, 200);
        EXPECT_EQ(engine.m_originalData, plane);
        EXPECT_EQ(std::memcmp(engine.m_originalData, before.data(), before.size()), 0);
    }
}

TEST_F(RenewGridTest, A504OnFirstUseStillGivesAResolution) {
    SetImageMatrix(HostMatrix{1, 0, 0, 1.01, 0, 50});
    SetView(kWideView, 1);
    EXPECT_EQ(Renew(), kErrImageNotUpright);
    EXPECT_EQ(engine.m_width, 0);
    EXPECT_EQ(engine.m_capacity, 0);
    EXPECT_EQ(engine.m_pixelsPerPoint, 4) << "a later interval in grid pixels is never 0";
    EXPECT_GE(IntervalReach(engine.m_pixelsPerPoint * 1.0), 1);
}

TEST_F(RenewGridTest, AMirroredImageIsSampledTheRightWayRound) {
    // Rows running up: image row r covers y = r .. r + 1, so the grid's top row
    // shows the image's last row.
    SetImageMatrix(HostMatrix{1, 0, 0, -1, 0, 0});
    SetView(kWideView, 1);
    ASSERT_EQ(Renew(), 0);
    EXPECT_EQ(engine.m_height, 200);
    for (int32_t y : {0, 3, 100, 199})
        for (int32_t x : {0, 5, 399})
            EXPECT_EQ(Original(x, y), RampAt((x + 0.5) / 4, 50 - (y + 0.5) / 4)) << x << ", " << y;
    // Columns running left: image column c lies at x = -c.
    SetImageMatrix(HostMatrix{-1, 0, 0, 1, 0, 50});
    SetView(HostRect{-110, 60, 10, -10}, 1);
    ASSERT_EQ(Renew(), 0);
    EXPECT_EQ(engine.m_width, 400);
    EXPECT_EQ(Original(0, 0), Ramp(99, 0)) << "the grid's left column shows the image's last column";
    EXPECT_EQ(Original(395, 4), RampAt(100 - 395.5 / 4, 4.5 / 4));
}

TEST_F(RenewGridTest, AViewThatMissesTheImageLeavesAnEmptyGrid) {
    SetView(kWideView, 1);
    ASSERT_EQ(Renew(), 0);
    SetView(HostRect{200, 60, 300, -10}, 1);
    ASSERT_EQ(Renew(), 0);
    EXPECT_EQ(force, 1);
    EXPECT_EQ(engine.m_width, 0);
    EXPECT_EQ(engine.m_height, 0);
    EXPECT_EQ(engine.m_pixelCount, 0);
}

TEST_F(RenewGridTest, AGridThatCannotBeHadLeavesNoGridAndNoPlanes) {
    PlaneAllocatorSpy spy;
    SetView(kWideView, 1);
    spy.FailAllocation(3);
    EXPECT_EQ(Renew(), kErrAlignedAlloc);
    EXPECT_EQ(engine.m_width, 0);
    EXPECT_EQ(engine.m_height, 0);
    EXPECT_EQ(engine.m_originalData, nullptr);
    EXPECT_EQ(spy.LiveBlocks(), 0u);
    ASSERT_EQ(Renew(), 0) << "the next rebuild allocates again";
    EXPECT_EQ(engine.m_width, 400);

    // A line interval so fine that the grid's pixel count passes 32 bits: the
    // size is formed in 64 bits and refused before anything is allocated, and
    // the grid that was there stays.
    SetInterval(0.01);
    SetView(kWideView, 8);
    const int allocations = spy.Allocations();
    EXPECT_EQ(Renew(), kErrPreviewTooLarge);
    EXPECT_EQ(spy.Allocations(), allocations);
    EXPECT_EQ(engine.m_width, 400);
    EXPECT_NE(engine.m_stencile0, nullptr);
    EXPECT_EQ(spy.BadReleases(), 0);
}

TEST_F(RenewGridTest, ATileLargerThanTheSolversPlaneIsReadIntoAHostBlock) {
    // 400 x 400 pixels of a tenth of a point, at one grid pixel per point.
    original = MakeOriginal(400, 400, HostMatrix{0.1, 0, 0, 0.1, 0, 40},
                            [](int32_t c, int32_t r) { return static_cast<uint8_t>((c + r) / 4); });
    SetInterval(400);
    SetView(HostRect{0, 40, 40, 0}, 1);
    ASSERT_EQ(Renew(), 0);
    EXPECT_EQ(engine.m_pixelsPerPoint, 1);
    EXPECT_EQ(engine.m_width, 40);
    EXPECT_EQ(Original(0, 0), (4 + 4) / 4);
    EXPECT_EQ(Original(10, 20), (104 + 204) / 4) << "grid pixel (x, y) samples image (10 x + 5, 10 y + 5)";
    EXPECT_TRUE(host.blocks.empty()) << "the block is released";

    SuiteOverride<HostBlocksSuite> blocks(suites::Blocks);
    blocks.Slots().AllocateBlock = [](size_t, const char*, HostBlock*) { return kInjected; };
    EXPECT_EQ(Renew(), kInjected);
    EXPECT_EQ(engine.m_width, 40) << "answered after the grid was rebuilt";
}

TEST_F(RenewGridTest, FailedReadsOfTheViewOrTheImageAreAnsweredAndChangeNothing) {
    SetView(kWideView, 1);
    ASSERT_EQ(Renew(), 0);
    {
        SuiteOverride<HostDocumentViewSuite> views(suites::DocumentView);
        views.Slots().GetViewBounds = [](HostView, HostRect*) { return kInjected; };
        EXPECT_EQ(Renew(), kInjected);
    }
    {
        SuiteOverride<HostRasterSuite> rasters(suites::Raster);
        rasters.Slots().GetRasterMatrix = [](HostArt, HostMatrix*) { return kInjected; };
        EXPECT_EQ(Renew(), kInjected);
    }
    EXPECT_EQ(force, 0);
    EXPECT_EQ(engine.m_width, 400);
}

TEST_F(RenewGridTest, AnImageReadFromADocumentFileGivesTheSameGrid) {
    SetView(kWideView, 1);
    ASSERT_EQ(Renew(), 0);
    const std::vector<uint8_t> before(engine.m_originalData, engine.m_originalData + engine.m_pixelCount);
    const std::string path = ScratchPath("renew_grid.json");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(host, path, &error)) << error;
    ASSERT_TRUE(host::OpenDocument(host, path, &error)) << error;
    std::remove(path.c_str());
    original = FindOriginalImage();
    ASSERT_NE(original, nullptr);
    SetView(kWideView, 1);
    HalftoneEngine reopened;
    ASSERT_EQ(reopened.renewOriginalImage(original, force), 0);
    ASSERT_EQ(reopened.m_pixelCount, engine.m_pixelCount);
    EXPECT_EQ(std::memcmp(reopened.m_originalData, before.data(), before.size()), 0);
}

}  // namespace
}  // namespace engine_test
