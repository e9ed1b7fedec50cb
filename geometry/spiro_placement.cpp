/*
 * Lays a unit-length spiral segment in the plane. PlaceSpiroSegment scales and turns the unit
 * chord onto the knots' chord, and SpiroPlanePoint applies that scale and rotation to any
 * unit-frame point, offset from start.
 */
#include "geometry/spiro_placement.h"

#include <cassert>
#include <cmath>

namespace {

// Below this unit chord the length factor loses every digit.
constexpr double kMinUnitChord = 1e-12;

}  // namespace

bool PlaceSpiroSegment(const Vec2& unitChord, const Vec2& start, const Vec2& end, SpiroPlacement* placement) {
    assert(placement != nullptr);
    const double rho = std::hypot(unitChord.x, unitChord.y);
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    // Written as a negation so that a NaN rho is refused too. Otherwise, with unit chord (0.5, 0)
    // and knots 2 apart along x, the length is 2 / 0.5 = 4 and the rotation is 0.
    if (!(rho >= kMinUnitChord)) {
        return false;
    }
    placement->length = std::hypot(dx, dy) / rho;
    placement->rotation = std::atan2(dy, dx) - std::atan2(unitChord.y, unitChord.x);
    return std::isfinite(placement->length) && std::isfinite(placement->rotation);
}

Vec2 SpiroPlanePoint(const SpiroPlacement& placement, const Vec2& start, const Vec2& unitPoint) {
    const double c = std::cos(placement.rotation) * placement.length;
    const double s = std::sin(placement.rotation) * placement.length;
    return {start.x + c * unitPoint.x - s * unitPoint.y, start.y + s * unitPoint.x + c * unitPoint.y};
}
