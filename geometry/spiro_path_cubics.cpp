// One spiro segment as cubics: the pieces end at sample points of the spiral
// and their handles lie along its tangents, a third of the piece's length long.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "geometry/spiro_path_render.h"
#include "geometry/spiro_path_shape.h"

namespace {

// ceil(|k0| + |k1| / 2), at least 1 and at most kSpiroMaxCubicsPerSegment:
// beyond 64 pieces some would span no integration step at all.
int CubicCount(double k0, double k1) {
    const double turning = std::ceil(std::fabs(k0) + std::fabs(k1) / 2);
    if (!(turning <= kSpiroMaxCubicsPerSegment)) {
        return kSpiroMaxCubicsPerSegment;
    }
    return std::max(1, static_cast<int>(turning));
}

Vec2 Along(const Vec2& from, double angle, double length) {
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

void WriteCubics(const SpiroPathShape& shape, int count, SpiroPathSink& sink) {
    const double length = SpiroShapeLength(shape);
    int previous = 0;
    Vec2 from = shape.start;
    for (int i = 1; i <= count; ++i) {
        const int sample = kSpiroSteps * i / count;
        assert(sample > previous);
        const Vec2 to = SpiroShapeSample(shape, sample);
        const double handle = length * (sample - previous) / kSpiroSteps / 3;
        const Vec2 out = Along(from, SpiroShapeTangent(shape, static_cast<double>(previous) / kSpiroSteps), handle);
        const Vec2 in = Along(to, SpiroShapeTangent(shape, static_cast<double>(sample) / kSpiroSteps), -handle);
        sink.AddCubic(out.x, out.y, in.x, in.y, to.x, to.y);
        previous = sample;
        from = to;
    }
}

}  // namespace

void SpiroSegmentToCubics(double k0, double k1, const Vec2& start, const Vec2& end, SpiroPathSink& sink) {
    if (start.x == end.x && start.y == end.y) {
        return;
    }
    if (!std::isfinite(k0) || !std::isfinite(k1)) {
        sink.Fail(kErrSpiroCoordinate);
        return;
    }
    SpiroPathShape shape;
    if (IsSpiroSegmentStraight(k0, k1) || !PlaceSpiroPathShape(k0, k1, start, end, &shape)) {
        sink.AddLine(end.x, end.y);
        return;
    }
    WriteCubics(shape, CubicCount(k0, k1), sink);
}
