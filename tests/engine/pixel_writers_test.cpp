// The pixel writers: when a new line value replaces a pixel's, under the four
// drawing modes and the two art directions, and how the two-level writer keeps
// a primary and a secondary value per pixel.
#include "engine/pixel_writers.h"

#include <gtest/gtest.h>

#include "render_fields_fixture.h"

namespace engine_test {
namespace {

constexpr uint16_t kPath = 0x0305;        // the path being drawn (tag base 0x300)
constexpr uint16_t kSameLayer = 0x0301;   // another path of the same layer
constexpr uint16_t kOtherLayer = 0x0201;  // a path of another layer
constexpr int16_t kOldFlow = 0x0203;
constexpr int16_t kNewFlow = 0x0405;

using PixelWritersTest = RenderFieldsTest;

TEST_F(PixelWritersTest, WritePixelDecidesByPaintAndModeAndDirection) {
    const struct {
        int32_t mode;
        float old;
        uint16_t tag;
        float v;
        int32_t direction;
        bool written;
    } cases[] = {
        // Painted pixels: only a darker value wins, or under Cover any value over
        // another layer's pixel.
        {kDrawNormal, 200, kOtherLayer, 150, +1, false},
        {kDrawCover, 200, kOtherLayer, 150, +1, true},
        {kDrawCover, 200, kSameLayer, 150, +1, false},
        {kDrawNormal, 150, kSameLayer, 200, +1, true},
        {kDrawNormal, 150, kSameLayer, 150, +1, false},
        {kDrawNormal, 150, kSameLayer, 100, -1, true},  // white art: smaller is darker
        {kDrawNormal, 150, kSameLayer, 200, -1, false},
        {kDrawCovered, 100, kOtherLayer, 150, +1, true},  // the writer itself does not tell Covered apart
        {kDrawSubstract, 100, kOtherLayer, 150, +1, true},
        {kDrawNormal, 0, kSameLayer, 1, +1, true},  // 0 and 256 are painted
        {kDrawNormal, 256, kSameLayer, 255, +1, false},
        // Unpainted pixels: untagged ones always take the value; others when it
        // lies closer to 128, except under Substract.
        {kDrawNormal, -10, kSameLayer, -5, +1, true},
        {kDrawNormal, -10, kSameLayer, -20, +1, false},
        {kDrawNormal, -10, 0, -20, +1, true},
        {kDrawNormal, 300, kOtherLayer, 290, -1, true},
        {kDrawNormal, 300, kOtherLayer, -50, -1, false},
        {kDrawSubstract, -10, kSameLayer, -5, +1, false},
        {kDrawSubstract, -10, 0, -20, +1, true},
        {kDrawNormal, kNoLine, 0, -200, +1, true},
    };
    for (const auto& c : cases) {
        SetMode(c.mode);
        Value(3, 4) = c.old;
        Tag(3, 4) = c.tag;
        Flow(3, 4) = kOldFlow;
        WritePixel(engine, K(3, 4), c.v, kNewFlow, c.direction, IsPaintedValue(c.old));
        const auto where = ::testing::Message() << "mode " << c.mode << " old " << c.old << " tag " << c.tag
                                                << " new " << c.v << " dir " << c.direction;
        EXPECT_EQ(Value(3, 4), c.written ? c.v : c.old) << where;
        EXPECT_EQ(Tag(3, 4), c.written ? kPath : c.tag) << where;
        EXPECT_EQ(Flow(3, 4), c.written ? kNewFlow : kOldFlow) << where;
    }
}

TEST_F(PixelWritersTest, TheStoredTagIsTheLowHalfOfThePathTag) {
    engine.m_pathTag = 0x12345;
    WritePixel(engine, K(0, 0), 10, 0, 1, 0);
    EXPECT_EQ(Tag(0, 0), 0x2345);
}

TEST_F(PixelWritersTest, PassedOverPixelsFollowTheMode) {
    // Covered: a painted pixel of another layer; Substract: any unpainted pixel.
    const struct {
        int32_t mode;
        bool painted;
        uint16_t tag;
        bool passed;
    } cases[] = {
        {kDrawCovered, true, kOtherLayer, true},   {kDrawCovered, true, kSameLayer, false},
        {kDrawCovered, false, kOtherLayer, false}, {kDrawSubstract, false, kSameLayer, true},
        {kDrawSubstract, false, 0, true},          {kDrawSubstract, true, kOtherLayer, false},
        {kDrawNormal, true, kOtherLayer, false},   {kDrawCover, false, kOtherLayer, false},
    };
    for (const auto& c : cases) {
        SetMode(c.mode);
        Tag(1, 1) = c.tag;
        EXPECT_EQ(PassesPixelOver(engine, K(1, 1), c.painted), c.passed)
            << c.mode << " " << c.painted << " " << c.tag;
    }
}

struct TwoLevelCase {
    int32_t mode;
    float value, value2;
    uint16_t tag, tag2;
    float v;
    int32_t direction;
    // Expected primary and secondary value and tag.
    float wantValue, wantValue2;
    uint16_t wantTag, wantTag2;
};

TEST_F(PixelWritersTest, TwoLevelWriterKeepsTheWinnerInThePrimary) {
    const TwoLevelCase cases[] = {
        // Painted primary, Normal: darker goes to the primary, the old primary
        // to the secondary; otherwise the value goes to the secondary.
        {kDrawNormal, 200, -1, kOtherLayer, 0, 150, +1, 200, 150, kOtherLayer, kPath},
        {kDrawNormal, 100, -1, kOtherLayer, 0, 150, +1, 150, 100, kPath, kOtherLayer},
        {kDrawNormal, 100, -1, kOtherLayer, 0, 50, -1, 50, 100, kPath, kOtherLayer},
        // Cover: another layer's pixel always goes under.
        {kDrawCover, 200, -1, kOtherLayer, 0, 150, +1, 150, 200, kPath, kOtherLayer},
        {kDrawCover, 200, -1, kSameLayer, 0, 150, +1, 200, 150, kSameLayer, kPath},
        // Covered: another layer's pixel stays on top; an untagged one does not.
        {kDrawCovered, 100, -1, kOtherLayer, 0, 150, +1, 100, 150, kOtherLayer, kPath},
        {kDrawCovered, 100, -1, kSameLayer, 0, 150, +1, 150, 100, kPath, kSameLayer},
        {kDrawCovered, 200, -1, 0, 0, 150, +1, 150, 200, kPath, 0},
        // Substract over a painted pixel decides by darkness.
        {kDrawSubstract, 100, -1, kOtherLayer, 0, 150, +1, 150, 100, kPath, kOtherLayer},
        // Unpainted primary: untagged gives way; Substract never takes it;
        // otherwise the value closer to 128 takes it.
        {kDrawNormal, -10, -1, kOtherLayer, 0, -5, +1, -5, -10, kPath, kOtherLayer},
        {kDrawNormal, -10, -1, kOtherLayer, 0, -20, +1, -10, -20, kOtherLayer, kPath},
        {kDrawSubstract, -10, -1, kOtherLayer, 0, -5, +1, -10, -5, kOtherLayer, kPath},
        {kDrawSubstract, kNoLine, -1, 0, 0, -20, +1, -20, kNoLine, kPath, 0},
        // The path's own secondary: a value closer to 128 replaces it, then the
        // primary is decided against as usual; a farther one changes nothing.
        {kDrawNormal, 200, 60, kOtherLayer, kPath, 100, +1, 200, 100, kOtherLayer, kPath},
        {kDrawNormal, 200, 100, kOtherLayer, kPath, 60, +1, 200, 100, kOtherLayer, kPath},
        // The path's own primary: a closer value first brings the secondary back
        // up, then competes with it.
        {kDrawNormal, 60, 250, kPath, kOtherLayer, 100, +1, 250, 100, kOtherLayer, kPath},
        {kDrawNormal, 60, 20, kPath, kOtherLayer, 100, +1, 100, 20, kPath, kOtherLayer},
        {kDrawNormal, 60, 250, kPath, kOtherLayer, 40, +1, 60, 250, kPath, kOtherLayer},
    };
    for (const TwoLevelCase& c : cases) {
        SetMode(c.mode);
        Value(2, 2) = c.value;
        Value2(2, 2) = c.value2;
        Tag(2, 2) = c.tag;
        Tag2(2, 2) = c.tag2;
        WritePixelTwoLevel(engine, K(2, 2), c.v, kNewFlow, c.direction);
        const auto where = ::testing::Message() << "mode " << c.mode << " primary " << c.value << "/" << c.tag
                                                << " secondary " << c.value2 << "/" << c.tag2 << " new " << c.v;
        EXPECT_EQ(Value(2, 2), c.wantValue) << where;
        EXPECT_EQ(Value2(2, 2), c.wantValue2) << where;
        EXPECT_EQ(Tag(2, 2), c.wantTag) << where;
        EXPECT_EQ(Tag2(2, 2), c.wantTag2) << where;
    }
}

TEST_F(PixelWritersTest, TwoLevelPrimaryWriteMovesTheOldFlowDown) {
    Value(0, 0) = 100;
    Tag(0, 0) = kSameLayer;
    Flow(0, 0) = kOldFlow;
    WritePixelTwoLevel(engine, K(0, 0), 150, kNewFlow, +1);
    EXPECT_EQ(Flow(0, 0), kNewFlow);
    EXPECT_EQ(Flow2(0, 0), kOldFlow);
    engine.m_pathTag = 0x0306;
    WritePixelTwoLevel(engine, K(0, 0), 120, 0x0707, +1);  // another path, lighter: the secondary
    EXPECT_EQ(Flow(0, 0), kNewFlow);
    EXPECT_EQ(Flow2(0, 0), 0x0707);
}

TEST_F(PixelWritersTest, OverlappingPiecesOfOnePathKeepTheValueCloserTo128) {
    for (float v : {100.0f, 120.0f, 136.0f, 110.0f}) WritePixelTwoLevel(engine, K(5, 5), v, 0, +1);
    EXPECT_EQ(Value(5, 5), 120.0f);  // 136 ties with 120 and keeps the old value
    EXPECT_EQ(Tag(5, 5), kPath);
}

TEST_F(PixelWritersTest, TagsOfLayersFrom128OnNeverMatchTheirOwnPath) {
    // The stored tag is compared as a signed 16-bit number: layer 0x80's tags
    // read back negative, so a path never finds its own earlier value there.
    engine.m_tagBase = 0x8000;
    engine.m_pathTag = 0x8001;
    WritePixelTwoLevel(engine, K(0, 0), 100, 0, +1);
    WritePixelTwoLevel(engine, K(0, 0), 120, 0, +1);
    // Treated as another path of the same layer: the darker value is on top.
    EXPECT_EQ(Value(0, 0), 120.0f);
    EXPECT_EQ(Value2(0, 0), 100.0f);
}

}  // namespace
}  // namespace engine_test
