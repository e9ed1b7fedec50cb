// The host's unit formatter, which the toolkit's values rely on: numbers
// written with a precision, typed text read in a unit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/unit_text.h"

namespace {

// Each case is a value and precision with the exact text expected. The precision caps the decimals
// (3.52777… → 3.5278) and trailing zeros are dropped. -0.00001 rounds to 0 and is written without
// a sign, and precision 30 still gives 0.1.
TEST(HostUnitText, ValuesAreWrittenWithoutTrailingZeros) {
    struct Case {
        double value;
        int precision;
        std::u16string text;
    };
    const Case cases[] = {
        {1.5, 4, u"1.5"},        {2.0, 4, u"2"},          {3.5277777777777777, 4, u"3.5278"},
        {-0.00001, 4, u"0"},     {10.0, 0, u"10"},        {-2.25, 4, u"-2.25"},
        {1234567.0, 4, u"1234567"}, {0.1, 30, u"0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(host::FormatUnitValue(c.value, c.precision), c.text) << c.value;
}

// A bare number is read in the record's unit, and a suffix converts it: 10 pt → 3.5278 mm, 1in →
// 25.4 mm, 0.5 CM → 5 mm. Values are clamped to the range (500 → 400, -3 → 0.01). Text without a
// number (abc, ., nan) gives the old value, "5 cm" in percent stays 5, and "2e" reads as 2.
TEST(HostUnitText, TypedTextIsReadInTheUnit) {
    struct Case {
        const char16_t* typed;
        int32_t unit;
        double minimum, maximum, old;
        double value;
        std::u16string canonical;
    };
    // The range is wide enough that nothing clamps, leaving the conversions alone to be checked.
    const double big = 1e200;
    const Case cases[] = {
        {u"3", kHostUnitMillimeters, 0.0035, 141.1, 1, 3.0, u"3 mm"},
        {u" 3.5 mm", kHostUnitMillimeters, -big, big, 1, 3.5, u"3.5 mm"},
        {u"10 pt", kHostUnitMillimeters, -big, big, 1, 3.5277777777777777, u"3.5278 mm"},
        {u"1in", kHostUnitMillimeters, -big, big, 1, 25.4, u"25.4 mm"},
        {u"0.5 CM", kHostUnitMillimeters, -big, big, 1, 5.0, u"5 mm"},
        {u"500", kHostUnitPoints, 0.01, 400, 1, 400.0, u"400 pt"},
        {u"-3", kHostUnitPoints, 0.01, 400, 1, 0.01, u"0.01 pt"},
        {u"abc", kHostUnitMillimeters, -big, big, 7, 7.0, u"7 mm"},
        {u".", kHostUnitPoints, -big, big, 2, 2.0, u"2 pt"},
        {u"nan", kHostUnitPoints, -big, big, 2, 2.0, u"2 pt"},
        {u"45%", kHostUnitPercent, 0, 100, 1, 45.0, u"45%"},
        {u"5 cm", kHostUnitPercent, 0, 100, 1, 5.0, u"5%"},
        {u"1e2", kHostUnitNumber, -big, big, 1, 100.0, u"100"},
        {u"2e", kHostUnitNumber, -big, big, 1, 2.0, u"2"},
        {u"-40", kHostUnitDegrees, -90, 90, 1, -40.0, u"-40°"},
    };
    for (const Case& c : cases) {
        const HostUnitRecord unit{c.unit, c.minimum, c.maximum, c.old, 4};
        // Starting from NaN shows that ParseUnitText writes a value in every case, even when the
        // text holds no number.
        double value = std::numeric_limits<double>::quiet_NaN();
        std::u16string canonical;
        host::ParseUnitText(c.typed, unit, &value, &canonical);
        EXPECT_EQ(value, c.value) << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        EXPECT_EQ(canonical, c.canonical);
    }
}

}  // namespace
