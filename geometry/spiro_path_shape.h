// A curved spiro segment laid between its two knots: its integration samples
// carried into the plane, and its tangent angle along its length. The cubics
// written for a segment and the points evaluated on it are both built from it.
#pragma once

#include "geometry/spiro_placement.h"
#include "geometry/spiro_segment.h"
#include "geometry/vec2.h"

struct SpiroPathShape {
    double k0;
    double k1;
    Vec2 start;
    Vec2 end;
    SpiroPoints unit;  // the samples of the unit-length segment
    SpiroPlacement placement;
};

// Lays segment (k0, k1) between start and end. False when it cannot be laid
// there with finite coordinates: its unit chord all but vanishes (a segment
// that turns a full loop and closes on itself) or the placement overflows.
bool PlaceSpiroPathShape(double k0, double k1, const Vec2& start, const Vec2& end, SpiroPathShape* shape);

// The point at fraction m / 64 of the segment's length, m = 0 .. 64: exactly
// the start at 0 and the end at 64.
Vec2 SpiroShapeSample(const SpiroPathShape& shape, int m);

// The tangent angle in the plane (radians) at fraction u of the length.
double SpiroShapeTangent(const SpiroPathShape& shape, double u);

// The arc length of the placed segment.
inline double SpiroShapeLength(const SpiroPathShape& shape) {
    return shape.placement.length;
}
