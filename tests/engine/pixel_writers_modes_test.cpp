// The four drawing modes as a primitive meets pixels of its own layer and of
// another: which pixels it leaves alone and which it takes.
#include <gtest/gtest.h>

#include "engine/fill_primitives.h"
#include "render_fields_fixture.h"

namespace engine_test {
namespace {

// Columns 0..11: painted, another layer; 12..23: painted, this layer;
// 24..35: unpainted (outer ramp), another layer; 36..47: nothing drawn.
class DrawingModesTest : public RenderFieldsTest {
public:
    static constexpr float kPaintedValue = 100.0f;
    static constexpr float kFringeValue = -200.0f;

    void Prepare(int32_t mode) {
        SetUp();
        SetMode(mode);
        SetInterval(8);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < 36; ++x) {
                Value(x, y) = x < 24 ? kPaintedValue : kFringeValue;
                Tag(x, y) = x < 12 || x >= 24 ? 0x0201 : 0x0301;
            }
        // A dark line along row 20, core 256 at the row, outer ramp down to
        // -256 at 8 rows from it.
        FillBoundaryQuad(engine, MakeQuad({-1, 20}, {kWidth, 20}, 4, 4, 4, 4), 4, 0, 0);
    }
    bool Changed(int32_t x, int32_t y) {
        const float before = x < 24 ? kPaintedValue : x < 36 ? kFringeValue : kNoLine;
        return Value(x, y) != before;
    }
};

// Row 20 (256): darker than every painted pixel, closer to 128 than the fringe.
// Row 27 (-192): lighter than the painted pixels, closer to 128 than -200.
// Row 28 (-256): farther from 128 than -200.
TEST_F(DrawingModesTest, NormalTakesDarkerAndCloserValues) {
    Prepare(kDrawNormal);
    for (int32_t x : {5, 17, 30, 40}) EXPECT_TRUE(Changed(x, 20)) << x;
    for (int32_t x : {5, 17}) EXPECT_FALSE(Changed(x, 27)) << x;
    EXPECT_TRUE(Changed(30, 27));
    EXPECT_FALSE(Changed(30, 28));
    EXPECT_TRUE(Changed(40, 28));
}

TEST_F(DrawingModesTest, CoverTakesEveryPaintedPixelOfAnotherLayer) {
    Prepare(kDrawCover);
    EXPECT_TRUE(Changed(5, 27));
    EXPECT_FALSE(Changed(17, 27));
    EXPECT_TRUE(Changed(30, 27));
    EXPECT_FALSE(Changed(30, 28));
}

TEST_F(DrawingModesTest, CoveredNeverTouchesAnotherLayersPaint) {
    Prepare(kDrawCovered);
    for (int32_t y = 0; y < kHeight; ++y) EXPECT_FALSE(Changed(5, y)) << y;
    EXPECT_TRUE(Changed(17, 20));
    EXPECT_TRUE(Changed(30, 27));
    EXPECT_TRUE(Changed(40, 28));
}

TEST_F(DrawingModesTest, SubstractNeverTouchesAnUnpaintedPixel) {
    Prepare(kDrawSubstract);
    for (int32_t y = 0; y < kHeight; ++y) {
        EXPECT_FALSE(Changed(30, y)) << y;
        EXPECT_FALSE(Changed(40, y)) << y;
    }
    EXPECT_TRUE(Changed(5, 20));
    EXPECT_TRUE(Changed(17, 20));
    EXPECT_FALSE(Changed(5, 27));
}

}  // namespace
}  // namespace engine_test
