// Where the working grid lies: its resolution, the 504 test of the original
// image's matrix, and the view snapped to the grid lattice and clipped to the
// image.
#include <algorithm>
#include <cmath>

#include "document/line_interval.h"
#include "engine/grid_layout.h"
#include "engine/working_grid.h"
#include "geometry/vec2.h"

namespace {

// A count of grid steps that lies within rounding of a whole number is that
// number: an edge that falls on the image's edge stays there, rather than a
// step short of it.
double WholeWithinRounding(double steps) {
    const double whole = std::round(steps);
    return std::fabs(steps - whole) <= 1e-9 * std::max(1.0, std::fabs(whole)) ? whole : steps;
}

// Clips one axis of the grid to the image's extent, 0..count in image
// coordinates (pixel c covers c..c + 1): p1 and p2 are the image coordinates at
// the grid's start and end edges, `step` the image pixels per grid pixel
// (negative where the image runs against the grid). Each end moves inward by
// whole grid steps; startSteps and endSteps tell how many (positive: toward the
// end, negative: toward the start).
void ClipAxis(double& p1, double& p2, double step, int32_t count, double& startSteps, double& endSteps) {
    const double extent = count;
    const double startBound = step > 0 ? 0.0 : extent;
    const double endBound = step > 0 ? extent : 0.0;
    startSteps = 0;
    endSteps = 0;
    if (step > 0 ? p1 < startBound : p1 > startBound) {
        startSteps = std::ceil(WholeWithinRounding((startBound - p1) / step));
        p1 += startSteps * step;
    }
    if (step > 0 ? p2 > endBound : p2 < endBound) {
        endSteps = std::floor(WholeWithinRounding((endBound - p2) / step));
        p2 += endSteps * step;
    }
    // Whole steps land on the bounds up to rounding; keep the corners inside.
    p1 = std::clamp(p1, 0.0, std::max(extent, 0.0));
    p2 = std::clamp(p2, 0.0, std::max(extent, 0.0));
}

// Grid pixels spanning `extent` (rounded, halves away from zero); 0 for none or
// a span that is not a number; beyond any grid's size stays beyond it.
int64_t GridSide(double extent) {
    const double side = std::round(extent);
    if (!(side > 0)) return 0;
    constexpr double kBeyondAnyGrid = static_cast<double>(kMaxGridPixels) + 1;
    return static_cast<int64_t>(std::min(side, kBeyondAnyGrid));
}

}  // namespace

double GridLineInterval(double storedInterval) {
    return std::isfinite(storedInterval) && storedInterval > 0 ? storedInterval : kDefaultStrokeInterval;
}

double GridPixelsPerPoint(double zoom, double interval) {
    const double hi = std::ceil(kMaxGridPixelsPerInterval / interval);
    const double lo = std::floor(kMinGridPixelsPerInterval / interval);
    double z = zoom;
    if (z > hi)
        z = hi;
    else if (!(z >= lo))
        z = lo;
    const double ppp = std::ceil(z);
    return ppp >= 1 ? ppp : 1.0;
}

bool IsUprightRasterMatrix(const Matrix& m) {
    if (m.b != 0 || m.c != 0) return false;
    if (!std::isfinite(m.a) || !std::isfinite(m.d) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    if (m.a == 0 || m.d == 0) return false;
    const double ratio = std::fabs(m.a / m.d);
    return ratio >= 0.99999 && ratio <= 1.00001;
}

void FitGridToImage(const Rect& view, double pixelsPerPoint, const Matrix& rasterMatrix, int32_t imageWidth,
                    int32_t imageHeight, GridFit& out) {
    const double ppp = pixelsPerPoint;
    const double g = 1 / ppp;  // points per grid pixel
    GridFit fit;
    fit.pixelsPerPoint = ppp;
    fit.left = std::floor(view.left * ppp) / ppp;
    fit.right = std::ceil(view.right * ppp) / ppp;
    fit.bottom = std::floor(view.bottom * ppp) / ppp;
    fit.top = std::ceil(view.top * ppp) / ppp;

    // Document point to image (column, row), rows running down the image. An
    // image too small for its matrix to be inverted (below about 1e-154 points
    // a pixel) covers no grid pixel.
    Matrix toImage = rasterMatrix;
    toImage.d = -toImage.d;
    if (!Matrix::Invert(toImage)) {
        fit.width = fit.height = 0;
        out = fit;
        return;
    }
    Vec2 p1{fit.left, fit.top};
    Vec2 p2{fit.right, fit.bottom};
    Vec2::Transform(p1, toImage);
    Vec2::Transform(p2, toImage);

    // Grid column j lies at image column P1.x + j stepX; grid row i at image row
    // P1.y + i stepY.
    fit.stepX = 1 / (rasterMatrix.a * ppp);
    fit.stepY = 1 / (rasterMatrix.d * ppp);
    double startSteps = 0;
    double endSteps = 0;
    ClipAxis(p1.x, p2.x, fit.stepX, imageWidth, startSteps, endSteps);
    fit.left += startSteps * g;
    fit.right += endSteps * g;
    ClipAxis(p1.y, p2.y, fit.stepY, imageHeight, startSteps, endSteps);
    fit.top -= startSteps * g;
    fit.bottom -= endSteps * g;
    fit.corners[0] = p1.x;
    fit.corners[1] = p1.y;
    fit.corners[2] = p2.x;
    fit.corners[3] = p2.y;

    fit.width = GridSide((fit.right - fit.left) * ppp);
    fit.height = GridSide((fit.top - fit.bottom) * ppp);
    if (fit.width == 0 || fit.height == 0) fit.width = fit.height = 0;
    out = fit;
}
