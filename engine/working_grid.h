// The working grid: a lattice of square pixels, a whole number of them per
// document point, laid over the part of the document view that shows the
// original image, and the original image resampled onto it.
//
// HalftoneEngine::renewOriginalImage builds the grid from the view, the line
// interval and the original image; the pieces below are its steps, and the
// resampler and tile reader also serve the stipple effect.
#pragma once

#include <cstdint>

#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

// Grid resolution is bounded by these many grid pixels per line interval.
constexpr double kMaxGridPixelsPerInterval = 32;
constexpr double kMinGridPixelsPerInterval = 4;

// The line interval the grid is built for: the stored interval when it is a
// positive number, else the default interval of a document that stores none.
double GridLineInterval(double storedInterval);

// Grid pixels per document point: the view's zoom held within
// floor(4 / interval) .. ceil(32 / interval) and rounded up to a whole number,
// at least 1. A zoom that is not a positive number takes the lower bound.
double GridPixelsPerPoint(double zoom, double interval);

// Whether a raster matrix keeps its pixels on the document's axes: no rotation
// or skew, and square pixels (|a / d| within 1 +- 0.00001). Mirrored and
// half-turned images (a or d negative) pass; a matrix with a zero, infinite or
// missing scale does not.
bool IsUprightRasterMatrix(const Matrix& m);

// Where the grid lies: its edges in document points, where its corners fall on
// the image, and its size. The preview raster shows grid pixel (j, i) as the
// square from (left + j / ppp, top - i / ppp) to
// (left + (j + 1) / ppp, top - (i + 1) / ppp); the original image is sampled at
// that square's centre, so that the preview shows the image where the host
// does. (Lines are drawn with the square's corner on the pixel's whole grid
// coordinates, as they always were.)
struct GridFit {
    double pixelsPerPoint;
    double left, top, right, bottom;  // document points, y up
    // The image coordinates (column, row) at the grid's top-left and
    // bottom-right corners: P1.x, P1.y, P2.x, P2.y, rows counted down the image,
    // image pixel (c, r) covering c..c + 1 and r..r + 1.
    double corners[4];
    // Image pixels per grid pixel along a grid row and down a grid column;
    // negative where the image runs the other way (a mirrored image).
    double stepX, stepY;
    // Grid pixels; 0 x 0 when the view shows none of the image. A side too
    // large for any grid comes out larger than a grid may be.
    int64_t width, height;
};

// Fits the grid: snaps the view outward to the 1 / ppp lattice and clips it, in
// whole grid steps, to the extent of an upright image of the given size.
void FitGridToImage(const Rect& view, double pixelsPerPoint, const Matrix& rasterMatrix, int32_t imageWidth,
                    int32_t imageHeight, GridFit& out);

// Resamples an 8-bit image bilinearly: destination pixel (column j, row i)
// samples the source at (j sx + ox, i sy + oy), the transform being
// {sx, 0, 0, sy, ox, oy}; either step may be negative. Source pixel (c, r)
// covers the square from (c - 0.5, r - 0.5) to (c + 0.5, r + 0.5): samples
// blend between pixel centres, and between the outer centres and the source's
// edges read the edge pixel. Source rows are `sourceWidth` bytes apart.
// Destination pixels whose sample falls outside the source are white (255). A
// neighbour of weight 0 is not read.
void ResampleBilinear(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight, uint8_t* destination,
                      int32_t destinationStride, int32_t destinationWidth, int32_t destinationHeight,
                      const Matrix& transform);
// The same for destination rows firstRow .. endRow (end excluded) alone: rows
// resampled in pieces, on several threads, come out as in one call.
void ResampleBilinearRows(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight, uint8_t* destination,
                          int32_t destinationStride, int32_t destinationWidth, int32_t destinationHeight,
                          const Matrix& transform, int32_t firstRow, int32_t endRow);

// The original image as a grid was fit to it: the raster, where its matrix
// puts it and its size in pixels. The grid follows the image while these read
// the same. (Its stamp is left out: a host may move it on for a change of the
// selection, which moves no pixel.)
struct GridOriginal {
    HostArt raster = nullptr;
    HostMatrix matrix = {};
    int32_t width = 0;
    int32_t height = 0;
};

// The raster's GridOriginal as the host reads it now; what fails to read stays zero.
GridOriginal ReadGridOriginal(HostArt raster);

// Whether two read the same, bit for bit (a matrix that is not a number too).
bool SameGridOriginal(const GridOriginal& a, const GridOriginal& b);

// Reads columns left..right and rows top..bottom (end exclusive) of channel 0
// of a gray raster into the buffer, one byte per pixel, rows `rowBytes` apart,
// with one host read; answers the host's result.
HostErr ReadGrayTile(HostArt raster, uint8_t* buffer, int32_t rowBytes, const IntRect& rect);
