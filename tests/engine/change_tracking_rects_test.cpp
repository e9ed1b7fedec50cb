// The rectangles of a render: the dirty rectangle from the edge checksums, the
// rectangles grown from it and its shrinking to the pixels that changed.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/change_tracking.h"
#include "engine/halftone_engine.h"

namespace {

void ExpectRect(const IntRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

// The reach is the interval rounded up, at least 1 for zero, negative or NaN input, and capped at
// 1 << 24 so a huge interval cannot overflow int32.
TEST(IntervalReach, IsTheIntervalRoundedUpAndNeverBelowOne) {
    struct Case {
        double interval;
        int32_t reach;
    };
    const Case cases[] = {{4, 4},   {4.2, 5}, {0.5, 1}, {1, 1}, {0, 1}, {-3, 1},
                          {std::numeric_limits<double>::quiet_NaN(), 1}, {1e300, 1 << 24}};
    for (const Case& c : cases) EXPECT_EQ(IntervalReach(c.interval), c.reach) << c.interval;
}

// Two sets of edge checksums over a 10 x 8 grid, equal until a test changes an entry.
struct Checksums {
    // Each side has one more entry than the grid has columns or rows, and every entry starts at 5,
    // so only entries a test sets can differ.
    std::vector<uint32_t> left = std::vector<uint32_t>(11, 5), right = left;
    std::vector<uint32_t> top = std::vector<uint32_t>(9, 5), bottom = top;
    EdgeChecksums View() const { return EdgeChecksums{left.data(), right.data(), top.data(), bottom.data()}; }
};

TEST(FindDirtyRect, SpansTheEdgesWhoseChecksumsDiffer) {
    Checksums previous, current;
    IntRect r{};
    EXPECT_FALSE(FindDirtyRect(previous.View(), current.View(), 10, 8, r)) << "nothing changed";

    // The left side takes the first differing entry, 2 rather than 6, while right and bottom take
    // the last ones, 7 and 3.
    current.left[2] = current.left[6] = 1;
    current.right[4] = current.right[7] = 1;
    current.top[1] = 1;
    current.bottom[3] = 1;
    ASSERT_TRUE(FindDirtyRect(previous.View(), current.View(), 10, 8, r));
    ExpectRect(r, 2, 1, 9, 5);  // right 7 + 1 and bottom 3 + 1, each grown by one more

    current.right[8] = 1;  // right reaches 9 = W - 1: not grown
    current.bottom[6] = 1;
    // Bottom 6 + 1 reaches 7 = H - 1, so like the right side it is not grown further.
    ASSERT_TRUE(FindDirtyRect(previous.View(), current.View(), 10, 8, r));
    ExpectRect(r, 2, 1, 9, 7);
}

TEST(FindDirtyRect, IsEmptyWithoutAChangedLeftColumnOrWhenTheEdgesCross) {
    Checksums previous, current;
    IntRect r{};
    current.right[5] = current.top[2] = current.bottom[4] = 1;
    EXPECT_FALSE(FindDirtyRect(previous.View(), current.View(), 10, 8, r)) << "no left edge changed";
    current.left[7] = 1;  // right 6 lies left of left 7
    EXPECT_FALSE(FindDirtyRect(previous.View(), current.View(), 10, 8, r));
    current.left[10] = 9;  // beyond the grid's columns: never compared
    current.left[7] = 5;
    EXPECT_FALSE(FindDirtyRect(previous.View(), current.View(), 10, 8, r));
}

// Each side moves out by the amount and is then held inside the bounds; bounds may lie outside the
// grid, and a shift of 2^40 must clamp rather than wrap.
TEST(GrowClamped, GrowsThenHoldsEachSide) {
    ExpectRect(GrowClamped(IntRect{10, 20, 30, 40}, 8, IntRect{0, 0, 100, 100}), 2, 12, 38, 48);
    ExpectRect(GrowClamped(IntRect{3, 5, 95, 97}, 8, IntRect{0, 0, 100, 100}), 0, 0, 100, 100);
    ExpectRect(GrowClamped(IntRect{3, 5, 95, 97}, 16, IntRect{-4, -4, 104, 104}), -4, -4, 104, 104);
    ExpectRect(GrowClamped(IntRect{0, 0, 1, 1}, int64_t{1} << 40, IntRect{0, 0, 9, 9}), 0, 0, 9, 9);
}

// Left and top round down and right and bottom round up to multiples of 8 (3 → 0, 9 → 8, 17 → 24),
// but right never passes the stride and bottom never passes the row count.
TEST(AlignToLanes, WidensToMultiplesOfEightWithinTheStrideAndRows) {
    ExpectRect(AlignToLanes(IntRect{3, 9, 17, 24}, 400, 200), 0, 8, 24, 24);
    ExpectRect(AlignToLanes(IntRect{8, 0, 395, 196}, 400, 200), 8, 0, 400, 200);
    ExpectRect(AlignToLanes(IntRect{8, 0, 395, 196}, 396, 198), 8, 0, 396, 198);
}

// An engine with a grid of 40 x 24 pixels and I = 4.
class RenderRectsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.ResizeGrid(40, 24), 0);
        engine.m_intervalPx = 4;
        engine.BindRenderPlanes(0);
        // Copying the first stencil plane into the value plane makes every pixel match, so
        // ShrinkToChanges finds nothing until a test calls Change.
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) engine.m_value[k] = engine.m_stencile0[k];
    }
    void Change(int32_t x, int32_t y, float value = 100) { engine.m_value[engine.PixelIndex(x, y)] = value; }

    HalftoneEngine engine;
};

TEST_F(RenderRectsTest, RectanglesAroundTheDirtyRectangle) {
    engine.m_dirtyRect = IntRect{18, 10, 21, 12};
    engine.SetRenderRects();
    // With I = 4 the output rectangle is the dirty one grown by 8 and the margin rectangle is
    // grown by 16 and held to the grid widened by 4; the clip rectangle holds the margin to the
    // grid itself.
    ExpectRect(engine.m_outputRect, 10, 2, 29, 20);
    ExpectRect(engine.m_marginRect, 2, -4, 37, 28);  // up to R beyond the grid
    ExpectRect(engine.m_clipRect, 2, 0, 37, 24);
    engine.m_dirtyRect = IntRect{18, 10, 21, 12};
    engine.SetSolverRects();
    ExpectRect(engine.m_outputRect, 10, 2, 29, 20);
    // Here the solver rectangle is the whole grid; in both cases its sides lie on multiples of 8
    // inside the grid.
    ExpectRect(engine.m_solverRect, 0, 0, 40, 24);
    engine.m_dirtyRect = IntRect{30, 12, 31, 13};
    engine.m_intervalPx = 0;  // no reach: taken as one pixel
    engine.SetSolverRects();
    // A reach of 1 grows the output rectangle by 2, so {30, 12, 31, 13} becomes {28, 10, 33, 15}.
    ExpectRect(engine.m_outputRect, 28, 10, 33, 15);
    ExpectRect(engine.m_solverRect, 24, 8, 40, 24);
}

TEST_F(RenderRectsTest, ShrinkToChangesFindsTheChangedPixels) {
    IntRect r{0, 0, 40, 24};
    EXPECT_EQ(engine.ShrinkToChanges(r), 0);
    ExpectRect(r, 0, 0, 40, 24);

    Change(5, 7);
    Change(12, 9);
    Change(9, 15);
    EXPECT_EQ(engine.ShrinkToChanges(r), 1);
    // Right and bottom are exclusive, so the farthest changes, at column 12 and row 15, give 13
    // and 16.
    ExpectRect(r, 5, 7, 13, 16);

    IntRect inner{6, 0, 40, 24};  // (5, 7) lies outside
    EXPECT_EQ(engine.ShrinkToChanges(inner), 1);
    // Only pixels inside the rectangle passed in are searched.
    ExpectRect(inner, 9, 9, 13, 16);
}

TEST_F(RenderRectsTest, ChangesInOneRowOrColumnOnlyKeepTheFarSides) {
    Change(20, 3);
    Change(22, 3);
    IntRect r{0, 0, 40, 24};
    EXPECT_EQ(engine.ShrinkToChanges(r), 1);
    ExpectRect(r, 20, 3, 23, 24);  // bottom stays where it was
    // Writing kNoLine back makes that pixel count as unchanged, which leaves one changed pixel at
    // (20, 3).
    engine.m_value[engine.PixelIndex(22, 3)] = kNoLine;
    r = IntRect{0, 0, 40, 24};
    EXPECT_EQ(engine.ShrinkToChanges(r), 1);
    ExpectRect(r, 20, 3, 40, 24);  // one pixel: right stays as well
}

TEST_F(RenderRectsTest, ANotANumberAlwaysDiffers) {
    // A NaN never equals itself, so the same NaN in both planes still counts as a change.
    engine.m_stencile0[engine.PixelIndex(7, 8)] = std::numeric_limits<float>::quiet_NaN();
    Change(7, 8, std::numeric_limits<float>::quiet_NaN());
    IntRect r{0, 0, 40, 24};
    EXPECT_EQ(engine.ShrinkToChanges(r), 1);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 8);
}

}  // namespace
