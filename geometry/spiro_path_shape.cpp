#include "geometry/spiro_path_shape.h"

#include <cassert>

bool PlaceSpiroPathShape(double k0, double k1, const Vec2& start, const Vec2& end, SpiroPathShape* shape) {
    assert(shape != nullptr);
    shape->k0 = k0;
    shape->k1 = k1;
    shape->start = start;
    shape->end = end;
    shape->unit = IntegrateSpiroPoints(k0, k1);
    return PlaceSpiroSegment(shape->unit.back(), start, end, &shape->placement);
}

Vec2 SpiroShapeSample(const SpiroPathShape& shape, int m) {
    assert(m >= 0 && m <= kSpiroSteps);
    if (m == 0) {
        return shape.start;
    }
    if (m == kSpiroSteps) {
        return shape.end;
    }
    return SpiroPlanePoint(shape.placement, shape.start, shape.unit[m - 1]);
}

// In the segment's own frame the tangent angle at s = u - 1/2 is
// k0 s + k1 s^2 / 2; the placement turns that frame by its rotation.
double SpiroShapeTangent(const SpiroPathShape& shape, double u) {
    const double k0 = shape.k0;
    const double k1 = shape.k1;
    const double startAngle = shape.placement.rotation + k1 / 8 - k0 / 2;
    return startAngle + (k0 - k1 / 2) * u + (k1 / 2) * u * u;
}
