// The wave token of a layer's name and the number reader under it.
#include "document/wave_token.h"

#include <gtest/gtest.h>

#include <vector>

#include "conventions_fixture.h"
#include "shell/host_string.h"

namespace document_tests {
namespace {

using WaveToken = ConventionsTest;

// The reader looks at count characters from pos and skips leading blanks and tabs. It accepts an
// exponent, and it answers 0 for text it cannot read or for a window that holds anything after the
// number, as in "4 5".
TEST_F(WaveToken, NumbersAreReadAfterBlanksAndTabs) {
    struct Case {
        const char* text;
        int32_t pos, count;
        double value;
    };
    const std::vector<Case> cases = {
        {"1.5", 0, 3, 1.5},  {"x 2.25y", 1, 5, 2.25}, {" \t-3", 0, 4, -3.0}, {"abc", 0, 3, 0.0},
        {"", 0, 0, 0.0},     {"  ", 0, 2, 0.0},       {"4 5", 0, 3, 0.0},    {"7e1", 0, 3, 70.0},
    };
    for (const Case& c : cases) {
        const HostString text = HostString::FromCString(c.text, 1);
        EXPECT_DOUBLE_EQ(ParseNumberInString(text, c.pos, c.count), c.value) << c.text;
    }
}

// The token runs from "[~" to "~]", and its comma must lie inside it. Only the first complete
// token is used. A value beyond float range becomes 0, and a name without a complete token leaves
// both outputs at their preset 9.
TEST_F(WaveToken, TheFirstWholeTokenGivesLengthAndAmplitude) {
    struct Case {
        const char* name;
        float length, amplitude;  // 9 and 9: left as they were
    };
    const std::vector<Case> cases = {
        {"[~2.5,0.3~]", 2.5f, 0.3f},
        {"layer [~ 4 ,\t1~] more", 4.0f, 1.0f},
        {"线 [~3,2~]", 3.0f, 2.0f},
        {"[~x,~]", 0.0f, 0.0f},         // no numbers: both 0
        {"[~1e300,2~]", 0.0f, 2.0f},    // beyond a float: 0
        {"[~1,2~][~5,6~]", 1.0f, 2.0f},
        {"[~1~],2", 9.0f, 9.0f},        // the comma comes after the end
        {"[~1,2", 9.0f, 9.0f},
        {"~]1,2[~", 9.0f, 9.0f},
        {"[~]", 9.0f, 9.0f},
        {"plain", 9.0f, 9.0f},
    };
    for (const Case& c : cases) {
        float length = 9.0f, amplitude = 9.0f;
        ApplyWaveToken(HostString::FromCString(c.name, 1), length, amplitude);
        EXPECT_FLOAT_EQ(length, c.length) << c.name;
        EXPECT_FLOAT_EQ(amplitude, c.amplitude) << c.name;
    }
}

}  // namespace
}  // namespace document_tests
