/*
 * Converts values between points and a toolkit unit with fixed factors, maps the unit code a
 * control stores, and maps the host's ruler codes to toolkit units.
 */
#include "ui/unit_values.h"

double PointsToUnit(double points, int16_t unit) {
    switch (unit) {
        case kUnitInches:
            // One point is 1/72 inch, so 72 points give 1 inch.
            return points * 0.013888888888888888;
        case kUnitMillimetres:
            // One point is 25.4/72 millimetres, so 72 points give 25.4 mm.
            return points * 0.35277777777777775;
        case kUnitCentimetres:
            // One point is 2.54/72 centimetres.
            return points * 0.035277777777777776;
        default:
            return points;
    }
}

double UnitToPoints(double value, int16_t unit) {
    switch (unit) {
        case kUnitInches:
            return value * 72.0;
        case kUnitMillimetres:
            // The inverse of 25.4/72: 25.4 mm gives back 72 points.
            return value * 2.834645669291339;
        case kUnitCentimetres:
            return value * 28.34645669291339;
        default:
            return value;
    }
}

int16_t StoredUnitCode(int16_t unit) {
    // Codes 5, 8 and 10 are stored as millimetres, so they convert like millimetres.
    if (unit == 5 || unit == 8 || unit == 10) return kUnitMillimetres;
    return unit;
}

int16_t UnitOfRuler(int16_t rulerUnit) {
    switch (rulerUnit) {
        case 0:
            return kUnitNumber;
        case 1:
            return kUnitInches;
        case 2:
            return kUnitCentimetres;
        case 3:
            return kUnitPoints;
        default:
            return kUnitMillimetres;
    }
}
