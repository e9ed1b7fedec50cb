// Units of the toolkit: conversions between points and a control's unit, the
// codes stored, and the document ruler's codes.
#include <gtest/gtest.h>

#include "ui/unit_values.h"

namespace {

TEST(UnitValues, PointsConvertOnlyForInchesMillimetresAndCentimetres) {
    struct Case {
        int16_t unit;
        double tenPoints;
    };
    const Case cases[] = {
        {kUnitNumber, 10.0},       {kUnitPoints, 10.0},        {kUnitInches, 0.13888888888888887},
        {kUnitMillimetres, 3.5277777777777777}, {kUnitCentimetres, 0.35277777777777775},
        {kUnitPercent, 10.0},      {kUnitDegrees, 10.0},       {5, 10.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PointsToUnit(10.0, c.unit), c.tenPoints) << c.unit;
        // Converting there and back must give 10 points again for every unit.
        EXPECT_DOUBLE_EQ(UnitToPoints(PointsToUnit(10.0, c.unit), c.unit), 10.0) << c.unit;
    }
    // Exact equality here, not just the near-equality above, so a typed millimetre value maps to
    // the same double every time.
    EXPECT_EQ(PointsToUnit(10.0, kUnitMillimetres), 3.5277777777777777);
    EXPECT_EQ(UnitToPoints(3.5277777777777777, kUnitMillimetres), 10.0);
    EXPECT_EQ(UnitToPoints(1.0, kUnitInches), 72.0);
}

TEST(UnitValues, StoredCodesAndRulerCodes) {
    // Codes 5, 8 and 10 are stored as millimetres; every other code, even -1, is stored as it is.
    for (const int16_t unit : {5, 8, 10}) EXPECT_EQ(StoredUnitCode(unit), kUnitMillimetres) << unit;
    for (const int16_t unit : {0, 1, 2, 3, 4, 6, 7, 9, -1}) EXPECT_EQ(StoredUnitCode(unit), unit) << unit;
    // Ruler codes 0 to 4 map to their units; any other value, negative or large, gives
    // millimetres.
    const int16_t rulers[][2] = {{0, kUnitNumber},      {1, kUnitInches},      {2, kUnitCentimetres},
                                 {3, kUnitPoints},      {4, kUnitMillimetres}, {-1, kUnitMillimetres},
                                 {99, kUnitMillimetres}};
    for (const auto& ruler : rulers) EXPECT_EQ(UnitOfRuler(ruler[0]), ruler[1]) << ruler[0];
}

}  // namespace
