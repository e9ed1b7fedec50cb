// Rounded corners of the band along a filled shape's outline.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fill_primitives.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

using FillRoundCornerTest = RenderFieldsTest;

// The outline runs right, then turns down at O = (20, 20): the side normals are
// nA = (1, 0) (of the side going down) and nB = (0, -1) (of the side going
// right). With I = 8 and r = I/4 = 2 the offset lines meet at Pc = (22, 18).
class RightTurnCorner : public FillRoundCornerTest {
public:
    void Draw(double value0, double value1, int32_t direction) {
        SetInterval(8);
        FillRoundCorner(engine, {20, 20}, {1, 0}, {0, -1}, 2, value0, value1, direction);
    }
};

TEST_F(RightTurnCorner, SidesRampFromTheOutlineAndTheCornerRoundsAroundTheMeetingPoint) {
    Draw(128, 0, 1);
    // Within r of the nearer side: 128 + a (0 - 128) / r.
    EXPECT_EQ(Value(21, 19), 64.0f);
    EXPECT_EQ(Bytes(Flow(21, 19)), (FlowBytes{0, 0}));
    // Beyond r on side A (x = 25 is 5 from the outline): value1 + (a - r) step.
    EXPECT_EQ(Value(25, 19), -3.0f);
    EXPECT_EQ(Bytes(Flow(25, 19)), (FlowBytes{4, 0}));
    // Past the meeting point: by the distance from Pc, up to I/2.
    EXPECT_NEAR(Value(24, 16), -std::sqrt(8.0), 1e-4);
    EXPECT_EQ(Bytes(Flow(24, 16)), (FlowBytes{-3, 3}));
    EXPECT_EQ(Value(25, 15), kNoLine);  // sqrt(18) > I/2 from Pc
    // Outside the polygon: before O on either side.
    EXPECT_EQ(Value(19, 19), kNoLine);
    EXPECT_EQ(Value(21, 21), kNoLine);
    EXPECT_EQ(Tag(21, 19), 0x0305);
}

TEST_F(RightTurnCorner, TheStepFollowsTheDirectionOfTheValues) {
    Draw(128, 256, -1);
    EXPECT_EQ(Value(21, 19), 192.0f);
    EXPECT_EQ(Value(25, 19), 259.0f);
}

TEST_F(FillRoundCornerTest, DegenerateCornersDrawNothing) {
    const double nan = std::nan("");
    FillRoundCorner(engine, {20, 20}, {1, 0}, {1, 0}, 2, 128, 0, 1);    // parallel sides
    FillRoundCorner(engine, {20, 20}, {1, 0}, {-1, 0}, 2, 128, 0, 1);   // opposite sides
    FillRoundCorner(engine, {20, 20}, {1, 0}, {0, -1}, 0, 128, 0, 1);   // no radius
    FillRoundCorner(engine, {20, 20}, {nan, 0}, {0, -1}, 2, 128, 0, 1);
    FillRoundCorner(engine, {20, 20}, {1, 0}, {0, -1}, 2, 128, nan, 1);
    EXPECT_EQ(CountWritten(), 0);
}

}  // namespace
}  // namespace engine_test
