// The commands that edit every selected line: ten times thicker or thinner and
// reverse.
#include <gtest/gtest.h>

#include "flyout_commands_fixture.h"

namespace flyout_test {
namespace {

// The test selects a stroked line and one whose stroke paint is cleared, then chooses 143 and 144.
// The widths go 0.5 → 5.0 → 0.5 and 2.0 → 20.0 → 2.0, while the unselected line stays at 0.5. The
// way back uses EXPECT_NEAR because multiplying and then dividing by ten need not round back
// exactly.
TEST_F(FlyoutCommandTest, TenTimesThickerThenThinnerGivesTheWidthBack) {
    Art& line = AddLine({{0, 0}, {50, 0}}, 0.5);
    Art& other = AddLine({{0, 10}, {50, 10}}, 0.5);
    Art& unstroked = AddLine({{0, 20}, {50, 20}}, 2.0);
    // With the stroke paint cleared, the test checks that the width is scaled whether or not the
    // line is painted.
    unstroked.Path()->style.strokePaint = 0;
    Select(line);
    Select(unstroked);
    ASSERT_TRUE(Choose(143));
    EXPECT_DOUBLE_EQ(line.Path()->style.strokeWidth, 5.0);
    EXPECT_DOUBLE_EQ(unstroked.Path()->style.strokeWidth, 20.0) << "lines without a stroke alike";
    EXPECT_DOUBLE_EQ(other.Path()->style.strokeWidth, 0.5) << "unselected lines stay";
    ASSERT_TRUE(Choose(144));
    EXPECT_NEAR(line.Path()->style.strokeWidth, 0.5, 1e-12);
    EXPECT_NEAR(unstroked.Path()->style.strokeWidth, 2.0, 1e-12);
}

// Command 147 reverses the selected path's anchors: the first x goes 0 → 20 and the last goes 20 →
// 0. The middle anchor's in and out points swap (8 ↔ 12), so the curve keeps its shape.
TEST_F(FlyoutCommandTest, ReverseLineTurnsEverySelectedLine) {
    Art& line = AddLine({{0, 0}, {10, 5}, {20, 0}});
    line.Path()->anchors[1].in = HostPoint{8, 5};
    line.Path()->anchors[1].out = HostPoint{12, 5};
    Art& other = AddLine({{0, 10}, {50, 10}});
    Select(line);
    ASSERT_TRUE(Choose(147));
    const host::AnchorList& a = line.Path()->anchors;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].point.x, 20);
    EXPECT_EQ(a[2].point.x, 0);
    EXPECT_EQ(a[1].in.x, 12) << "the direction points change sides";
    EXPECT_EQ(a[1].out.x, 8);
    EXPECT_EQ(other.Path()->anchors[0].point.x, 0);
}

}  // namespace
}  // namespace flyout_test
