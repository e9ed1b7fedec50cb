// The toolkit's unit codes (the host's unit formatter takes the same codes) and
// the conversions between points and a control's unit. Only inches,
// millimetres and centimetres convert; every other code passes values through.
#pragma once

#include <cstdint>

enum ToolkitUnit : int16_t {
    kUnitNumber = 0,
    kUnitPoints = 1,
    kUnitInches = 2,
    kUnitMillimetres = 3,
    kUnitCentimetres = 4,
    kUnitPercent = 6,
    kUnitDegrees = 7,
};

double PointsToUnit(double points, int16_t unit);
double UnitToPoints(double value, int16_t unit);
// The code a control stores for the code it is given: 5, 8 and 10 are
// millimetres; every other code stays.
int16_t StoredUnitCode(int16_t unit);
// The toolkit unit of the host's ruler unit code: 0 → 0, 1 → inches,
// 2 → centimetres, 3 → points, any other → millimetres.
int16_t UnitOfRuler(int16_t rulerUnit);
