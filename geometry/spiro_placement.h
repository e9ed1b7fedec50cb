// Where a solved spiro segment lies in the plane: the unit-length segment of
// the integration, scaled and rotated so that its chord joins the two knots.
#pragma once

#include "geometry/spiro_segment.h"

struct SpiroPlacement {
    double length;    // arc length of the placed segment
    double rotation;  // radians from the unit segment's frame to the plane
};

// Places the segment whose unit chord is unitChord between start and end.
// False when the unit chord all but vanishes (a segment that closes on itself,
// which no pair of distinct knots can hold) or the placement is not finite.
bool PlaceSpiroSegment(const Vec2& unitChord, const Vec2& start, const Vec2& end, SpiroPlacement* placement);

// A point of the unit segment's frame carried into the plane.
Vec2 SpiroPlanePoint(const SpiroPlacement& placement, const Vec2& start, const Vec2& unitPoint);
