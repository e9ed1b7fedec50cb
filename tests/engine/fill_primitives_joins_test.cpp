// Round joins and wedges: sectors around a point, against a per-pixel
// evaluation of their radial profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "engine/fill_primitives.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

using FillJoinTest = RenderFieldsTest;

int Round8(double v) { return static_cast<int8_t>(static_cast<uint8_t>(static_cast<int32_t>(std::round(v)) & 0xFF)); }

// A sector of the kind the stroke renderer joins with: rays from O to A and to
// B, B turned clockwise from A (on screen, y down) by less than half a turn, A
// and B at least `reach` from O.
struct Sector {
    Vec2 O, A, B;
};

Sector RandomSector(std::mt19937& random, double reach) {
    std::uniform_real_distribution<double> coord(4, 44), unit(0, 1);
    const Vec2 O{coord(random), coord(random) * 0.85};
    const double alpha = 2 * std::numbers::pi * unit(random);
    const double phi = 0.1 + 2.9 * unit(random);
    const double ra = reach * (1 + unit(random)), rb = reach * (1 + unit(random));
    const Vec2 A{O.x + ra * std::cos(alpha), O.y + ra * std::sin(alpha)};
    const Vec2 B{O.x + rb * std::cos(alpha - phi), O.y + rb * std::sin(alpha - phi)};
    return {O, A, B};
}

std::optional<bool> InSector(const Sector& s, Vec2 X) { return InsideEdges({{s.O, s.A}, {s.B, s.O}}, X); }

TEST_F(FillJoinTest, RoundJoinsMatchTheirRadialProfileAtEveryPixel) {
    std::mt19937 random(99);
    std::uniform_real_distribution<double> unit(0, 1);
    int drawn = 0;
    for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
        SetUp();
        const double I = 4 + 8 * unit(random);
        SetInterval(I);
        const double r = 0.05 + 1.4 * I * unit(random);  // on both sides of I/2 and of I
        const bool white = trial % 2, flat = trial % 4 == 0;
        // Core to K, inner ramp to r, outer ramp to J; beyond I no outer ramp.
        const double K = r > I / 2 ? r - I / 2 : 0;
        const double J = r > I / 2 ? std::max(I, r) : 2 * r;
        const double f = r > I / 2 ? I / 2 : r;
        const Sector s = RandomSector(random, J);
        FillRoundJoin(engine, s.O, s.A, s.B, r, flat, white);

        const double G = white ? 0 : 256, H = white ? 256 : 0;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const Vec2 X{double(x), double(y)};
                const std::optional<bool> inside = InSector(s, X);
                const double dx = X.x - s.O.x, dy = X.y - s.O.y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (!inside || std::fabs(d - J) < 1e-9) continue;
                const auto where = ::testing::Message() << "trial " << trial << " at " << x << "," << y;
                if (!*inside || d > J) {
                    EXPECT_EQ(Value(x, y), kNoLine) << where;
                    continue;
                }
                ++drawn;
                double value;
                FlowBytes flow{0, 0};
                if (d > r) {
                    value = H + (H - G) * (d - r) / (J - r);
                    const float inv = FastInvSqrt(static_cast<float>(dx * dx + dy * dy));
                    flow = {Round8(-dx * inv * f), Round8(-dy * inv * f)};
                } else if (flat) {
                    value = H;
                } else if (d < K) {
                    value = G;
                    if (d > 0) flow = {Round8(dx / d * I / 2), Round8(dy / d * I / 2)};
                } else {
                    value = G + (H - G) * (d - K) / (r - K);
                }
                EXPECT_NEAR(Value(x, y), value, 0.01) << where;
                EXPECT_EQ(Bytes(Flow(x, y)), flow) << where;
            }
        ExpectNoNaN();
    }
    EXPECT_GT(drawn, 10000);
}

TEST_F(FillJoinTest, AJoinReachesTwiceItsRadiusOrOneInterval) {
    // The quarter between the rays to (20, 40) and (40, 20), measured along its
    // edge on row 20.
    const auto reach = [&](double r) {
        SetUp();
        SetInterval(8);
        FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, r, 0, 0);
        int32_t last = 20;
        while (last + 1 < kWidth && Value(last + 1, 20) != kNoLine) ++last;
        return last - 20;
    };
    EXPECT_EQ(reach(2), 4);    // r = I/4: out to I/2
    EXPECT_EQ(reach(8), 8);    // r = I: out to I
    EXPECT_EQ(reach(12), 12);  // r = 1.5 I: its full radius
}

TEST_F(FillJoinTest, AJoinWiderThanOneIntervalIsWhole) {
    SetInterval(6);
    FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, 10, 0, 0);
    EXPECT_NEAR(Value(27, 27), 256 - 256 * (std::sqrt(98.0) - 7) / 3, 0.01);  // d = 9.9 < r
    EXPECT_EQ(Value(29, 25), kNoLine);                                       // d = 10.3 > r
    ExpectNoNaN();
}

TEST_F(FillJoinTest, WedgesRampFromValue0ToValue1AndGoToTheTwoLevelWriter) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    int drawn = 0;
    for (int trial = 0; trial < 200 && !HasFailure(); ++trial) {
        SetUp();
        const double I = 4 + 8 * unit(random);
        SetInterval(I);
        const double r = I / 4;
        const double value1 = trial % 2 ? 0 : 256;
        const Sector s = RandomSector(random, I);
        FillWedge(engine, s.O, s.A, s.B, r, 128, value1, trial % 2 ? 1 : -1);
        const double slope = (value1 - 128) / (I / 2);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const Vec2 X{double(x), double(y)};
                const std::optional<bool> inside = InSector(s, X);
                const double dx = X.x - s.O.x, dy = X.y - s.O.y;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (!inside || std::fabs(d - I) < 1e-9 || std::fabs(d - r) < 1e-9) continue;
                const auto where = ::testing::Message() << "trial " << trial << " at " << x << "," << y;
                if (!*inside || d > I) {
                    EXPECT_EQ(Value(x, y), kNoLine) << where;
                    continue;
                }
                ++drawn;
                FlowBytes flow{0, 0};
                double value = 128 + slope * d;
                if (d > r) {
                    value = value1 + slope * d;
                    flow = {Round8(-dx * I / 2 / d), Round8(-dy * I / 2 / d)};
                }
                EXPECT_NEAR(Value(x, y), value, 0.01) << where;
                EXPECT_EQ(Bytes(Flow(x, y)), flow) << where;
                EXPECT_EQ(Tag(x, y), 0x0305) << where;
            }
    }
    EXPECT_GT(drawn, 3000);
}

TEST_F(FillJoinTest, DegenerateSectorsDrawNothing) {
    const double nan = std::nan("");
    FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, 0, 0, 0);    // a dot of radius 0
    FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, -3, 0, 0);
    FillRoundJoin(engine, {20, 20}, {nan, 40}, {40, 20}, 3, 0, 0);   // a bridge of no length
    FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, nan, 0, 0);
    FillWedge(engine, {20, 20}, {20, 40}, {40, 20}, 2, nan, 0, 1);
    FillWedge(engine, {20, 20}, {20, 40}, {40, nan}, 2, 128, 0, 1);
    EXPECT_EQ(CountWritten(), 0);
    // A zero interval leaves no reach at all.
    SetInterval(0);
    FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, 3, 0, 0);
    FillWedge(engine, {20, 20}, {20, 40}, {40, 20}, 2, 128, 0, 1);
    EXPECT_EQ(CountWritten(), 0);
}

TEST_F(FillJoinTest, TheCentreOfAWideJoinHasNoFlow) {
    SetInterval(4);
    FillRoundJoin(engine, {20, 20}, {20, 40}, {40, 20}, 6, 0, 0);
    EXPECT_EQ(Value(20, 20), 256.0f);
    EXPECT_EQ(Bytes(Flow(20, 20)), (FlowBytes{0, 0}));
    EXPECT_EQ(Bytes(Flow(22, 20)), (FlowBytes{2, 0}));  // core: outward, I/2 long
}

}  // namespace
}  // namespace engine_test
