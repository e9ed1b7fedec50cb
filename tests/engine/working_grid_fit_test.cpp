// Where the working grid lies: its resolution, the test of the original
// image's matrix, and the view fitted to the image in whole grid steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/grid_layout.h"
#include "engine/working_grid.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GridPixelsPerPoint, ZoomIsHeldBetweenTheIntervalsBoundsAndRoundedUp) {
    struct Case {
        double zoom, interval, ppp;
    };
    const Case cases[] = {
        {1, 1, 4},        // lo = 4
        {100, 1, 32},     // hi = 32
        {1, 0.05, 80},    // lo = 80
        {1000, 0.05, 640},
        {2.5, 0.5, 8},    // lo = 8
        {9.2, 0.5, 10},   // rounded up
        {0.3, 400, 1},    // lo = 0: never below one pixel per point
        {5, 400, 1},      // hi = 1
        {0, 1, 4},
        {-3, 1, 4},
        {kNaN, 1, 4},
        {kNaN, 400, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridPixelsPerPoint(c.zoom, c.interval), c.ppp) << c.zoom << " at " << c.interval;
}

TEST(GridLineInterval, OnlyPositiveNumbersAreTakenAsStored) {
    EXPECT_EQ(GridLineInterval(0.25), 0.25);
    for (double bad : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(GridLineInterval(bad), 1.0) << bad;
}

TEST(IsUprightRasterMatrix, AcceptsSquarePixelsOnTheAxesOnly) {
    const double c1 = std::cos(M_PI / 180), s1 = std::sin(M_PI / 180);
    struct Case {
        const char* what;
        Matrix m;
        bool upright;
    };
    const Case cases[] = {
        {"identity", {1, 0, 0, 1, 0, 50}, true},
        {"scaled equally", {0.24, 0, 0, 0.24, -3, 7}, true},
        {"rows running up (d = -a)", {2, 0, 0, -2, 0, 0}, true},
        {"columns running left (a = -d)", {-2, 0, 0, 2, 0, 0}, true},
        {"within 0.00001", {1.000009, 0, 0, 1, 0, 0}, true},
        {"rotated by 1 degree", {c1, s1, -s1, c1, 0, 0}, false},
        {"skewed", {1, 0, 0.1, 1, 0, 0}, false},
        {"scaled 1 by 1.01", {1, 0, 0, 1.01, 0, 0}, false},
        {"scaled 1.00002 by 1", {1.00002, 0, 0, 1, 0, 0}, false},
        {"no width", {0, 0, 0, 1, 0, 0}, false},
        {"no scale at all", {0, 0, 0, 0, 0, 0}, false},
        {"not a number", {kNaN, 0, 0, 1, 0, 0}, false},
        {"b not a number", {1, kNaN, 0, 1, 0, 0}, false},
        {"offset not a number", {1, 0, 0, 1, kNaN, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUprightRasterMatrix(c.m), c.upright) << c.what;
}

// The original image of the render fixture: 100 x 50 pixels, one point each,
// its top-left corner at (0, 50).
constexpr Matrix kImage{1, 0, 0, 1, 0, 50};

GridFit Fit(const Rect& view, double ppp, const Matrix& m = kImage, int32_t w = 100, int32_t h = 50) {
    GridFit fit;
    FitGridToImage(view, ppp, m, w, h, fit);
    return fit;
}

// The grid covers the image out to its far edges: its last pixel column and
// row are the image's as well.
TEST(FitGridToImage, AViewBeyondTheImageIsClippedToItsExtentInWholeSteps) {
    const GridFit fit = Fit(Rect{-10, 60, 110, -10}, 4);
    EXPECT_EQ(fit.left, 0);
    EXPECT_EQ(fit.top, 50);
    EXPECT_EQ(fit.right, 100);
    EXPECT_EQ(fit.bottom, 0);
    EXPECT_EQ(fit.width, 400);
    EXPECT_EQ(fit.height, 200);
    EXPECT_EQ(fit.corners[0], 0);
    EXPECT_EQ(fit.corners[1], 0);
    EXPECT_EQ(fit.corners[2], 100);
    EXPECT_EQ(fit.corners[3], 50);
    EXPECT_EQ(fit.stepX, 0.25);
    EXPECT_EQ(fit.stepY, 0.25);
}

TEST(FitGridToImage, AViewInsideTheImageIsSnappedOutwardToTheLattice) {
    const GridFit fit = Fit(Rect{10.1, 30.9, 20.05, 25.2}, 4);
    EXPECT_EQ(fit.left, 10);
    EXPECT_EQ(fit.right, 20.25);
    EXPECT_EQ(fit.top, 31);
    EXPECT_EQ(fit.bottom, 25);
    EXPECT_EQ(fit.width, 41);
    EXPECT_EQ(fit.height, 24);
    EXPECT_EQ(fit.corners[0], 10);
    EXPECT_EQ(fit.corners[1], 19);
}

TEST(FitGridToImage, ClippingMovesByWholeGridStepsFromTheSnappedCorner) {
    // Half-point image pixels at 3 grid pixels per point: a grid step is 2/3 of
    // an image pixel, and image column 2x, row 2 (10 - y) lies at point (x, y).
    const Matrix m{0.5, 0, 0, 0.5, 0, 10};
    const GridFit fit = Fit(Rect{-1, 11, 30, -2}, 3, m, 40, 20);
    const double g = 1.0 / 3;
    for (double edge : {fit.left + 1, fit.right - 30, fit.top - 11, fit.bottom + 2})
        EXPECT_NEAR(std::remainder(edge, g), 0, 1e-9) << "edges move in whole grid steps";
    EXPECT_NEAR(fit.corners[0], 2 * fit.left, 1e-9);
    EXPECT_NEAR(fit.corners[1], 2 * (10 - fit.top), 1e-9);
    EXPECT_NEAR(fit.corners[2], 2 * fit.right, 1e-9);
    EXPECT_NEAR(fit.corners[3], 2 * (10 - fit.bottom), 1e-9);
    for (double c : {fit.corners[0], fit.corners[1]}) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, fit.stepX + 1e-9);
    }
    EXPECT_LE(fit.corners[2], 40);
    EXPECT_GE(fit.corners[2], 40 - fit.stepX - 1e-9);
    EXPECT_LE(fit.corners[3], 20);
    EXPECT_GE(fit.corners[3], 20 - fit.stepY - 1e-9);
    EXPECT_EQ(fit.width, std::lround((fit.right - fit.left) * 3));
    EXPECT_EQ(fit.height, std::lround((fit.top - fit.bottom) * 3));
}

TEST(FitGridToImage, AMirroredImageRunsItsRowsAgainstTheGrid) {
    // Rows running up the document: image row r covers y = r .. r + 1.
    const GridFit fit = Fit(Rect{-10, 60, 110, -10}, 4, Matrix{1, 0, 0, -1, 0, 0});
    EXPECT_EQ(fit.stepY, -0.25);
    EXPECT_EQ(fit.top, 50);
    EXPECT_EQ(fit.bottom, 0);
    EXPECT_EQ(fit.corners[1], 50) << "the grid's top row lies on the image's last row";
    EXPECT_EQ(fit.corners[3], 0);
    EXPECT_EQ(fit.height, 200);
    EXPECT_EQ(fit.width, 400);
}

TEST(FitGridToImage, AViewMissingTheImageGivesAnEmptyGrid) {
    for (const Rect& view : {Rect{200, 60, 300, -10}, Rect{-10, 200, 110, 150}, Rect{-50, 60, -20, -10}}) {
        const GridFit fit = Fit(view, 4);
        EXPECT_EQ(fit.width, 0) << view.left;
        EXPECT_EQ(fit.height, 0) << view.left;
    }
    EXPECT_EQ(Fit(Rect{-10, 60, 110, -10}, 4, kImage, 0, 0).width, 0) << "an image without pixels";
    EXPECT_EQ(Fit(Rect{kNaN, 60, 110, -10}, 4).width, 0) << "a view that is not a number";
}

TEST(FitGridToImage, SidesBeyondAnyGridStayBeyondIt) {
    const GridFit fit = Fit(Rect{-10, 60, 110, -10}, 4e7);
    EXPECT_GT(fit.width, kMaxGridPixels);
    EXPECT_GT(fit.height, 0);
}

}  // namespace
