// Telling white paint from any other.
#include "document/white_color.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Zero-initialises the colour so that any field not set here is 0, then sets the kind and the four
// components.
HostColor Color(int32_t kind, double c0, double c1 = 0, double c2 = 0, double c3 = 0) {
    HostColor color{};
    color.kind = kind;
    color.components[0] = c0;
    color.components[1] = c1;
    color.components[2] = c2;
    color.components[3] = c3;
    return color;
}

// White is exact per kind: in RGB all three components are 1 and the fourth is ignored; in gray
// the first is 0 and the rest are ignored; in CMYK all four are 0. Any other kind never counts as
// white, and a NaN in a checked component fails the comparison.
TEST(WhiteColor, OnlyWhiteOfTheThreeKindsIsWhite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        HostColor color;
        bool white;
    };
    const std::vector<Case> cases = {
        {Color(kHostColorRGB, 1, 1, 1), true},
        {Color(kHostColorRGB, 1, 1, 0.999), false},
        {Color(kHostColorRGB, 1, 1, 1, 0.5), true},  // the fourth component is not RGB's
        {Color(kHostColorGray, 0), true},
        {Color(kHostColorGray, 0, 1, 1, 1), true},
        {Color(kHostColorGray, 1), false},
        {Color(kHostColorCMYK, 0, 0, 0, 0), true},
        {Color(kHostColorCMYK, 0, 0, 0, 0.01), false},
        {Color(2, 0, 0, 0, 0), false},
        {Color(-1, 1, 1, 1, 1), false},
        {Color(kHostColorGray, nan), false},
        {Color(kHostColorRGB, 1, nan, 1), false},
        {Color(kHostColorCMYK, 0, 0, nan, 0), false},
    };
    // The case index is streamed into the failure message so a failing case can be found.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(IsWhiteColor(cases[i].color), cases[i].white) << i;
}

}  // namespace
