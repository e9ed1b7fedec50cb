/*
 * Checks the double-valued Rect and the integer IntRect. For Rect it covers the empty value as the
 * neutral input of Union and AddPoint, Inflate, Overlaps needing positive common area, and
 * ToPixelRect's rounding and clamping through a matrix. For IntRect it covers emptiness,
 * edge-inclusive Contains and the SegmentMayCross pretest. A Rect keeps top above bottom, as in
 * {1, 5, 4, 2}, while an IntRect's rows run down from top to bottom.
 */
#include "geometry/rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void ExpectRect(const Rect& r, double left, double top, double right, double bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(RectTest, EmptyValueGivesWayToAnyUnionOrPoint) {
    Rect e;
    Rect::SetEmpty(e);
    EXPECT_TRUE(Rect::IsEmpty(e));
    const Rect r{1, 5, 4, 2};
    EXPECT_FALSE(Rect::IsEmpty(r));
    Rect u;
    // Union with the empty value, on either side, gives the other rectangle unchanged.
    Rect::Union(e, r, u);
    ExpectRect(u, 1, 5, 4, 2);
    Rect::Union(r, e, u);
    ExpectRect(u, 1, 5, 4, 2);
    // A point added to the empty value gives a rectangle of zero size at that point.
    Rect::AddPoint(e, {-3, 7}, u);
    ExpectRect(u, -3, 7, -3, 7);
}

TEST(RectTest, UnionAndAddPointMayWriteOverAnInput) {
    Rect r{0, 1, 1, 0};
    // The output may be one of the inputs.
    Rect::Union(r, {2, 3, 4, -1}, r);
    ExpectRect(r, 0, 3, 4, -1);
    Rect::AddPoint(r, {-5, 0.5}, r);
    ExpectRect(r, -5, 3, 4, -1);
}

TEST(RectTest, InflateMovesEverySideOutwards) {
    Rect r{0, 10, 20, 0};
    Rect::Inflate(r, 2);
    ExpectRect(r, -2, 12, 22, -2);
    // A negative amount moves the sides back in.
    Rect::Inflate(r, -2);
    ExpectRect(r, 0, 10, 20, 0);
}

TEST(RectTest, OverlapsNeedsPositiveCommonArea) {
    struct Case {
        Rect b;
        bool overlaps;
    };
    const Rect a{0, 10, 10, 0};
    const Case cases[] = {
        {{5, 15, 15, 5}, true},     // crossing corners
        {{2, 8, 8, 2}, true},       // inside
        {{10, 10, 20, 0}, false},   // shares the right edge
        {{-10, 10, 0, 0}, false},   // shares the left edge
        {{0, 20, 10, 10}, false},   // shares the top edge
        {{0, 0, 10, -10}, false},   // shares the bottom edge
        {{10, 20, 20, 10}, false},  // shares one corner
        {{11, 10, 20, 0}, false},   // apart
    };
    // Each case is tried both ways round; touching along an edge or at a corner is no overlap.
    for (const Case& c : cases) {
        EXPECT_EQ(Rect::Overlaps(a, c.b), c.overlaps) << c.b.left << "," << c.b.top;
        EXPECT_EQ(Rect::Overlaps(c.b, a), c.overlaps) << c.b.left << "," << c.b.top;
    }
}

TEST(RectTest, ToPixelRectRoundsOutwardsAndKeepsWholeValues) {
    IntRect p;
    // A rectangle with whole values comes back unchanged under the identity.
    Rect::ToPixelRect({1, 9, 5, 2}, {1, 0, 0, 1, 0, 0}, p);
    EXPECT_EQ(p.left, 1);
    EXPECT_EQ(p.top, 9);
    EXPECT_EQ(p.right, 5);
    EXPECT_EQ(p.bottom, 2);
    // x maps to 2x + 0.5, so 1.2 and 4.1 become 2.9 and 8.7; left takes the floor and right the
    // ceiling, while y passes through unchanged and top takes the floor of 9.5.
    Rect::ToPixelRect({1.2, 9.5, 4.1, 2.7}, {2, 0, 0, 1, 0.5, 0}, p);
    EXPECT_EQ(p.left, 2);    // floor(2.9)
    EXPECT_EQ(p.right, 9);   // ceil(8.7)
    EXPECT_EQ(p.top, 9);     // floor(9.5)
    EXPECT_EQ(p.bottom, 3);  // ceil(2.7)
}

TEST(RectTest, ToPixelRectWithDownwardRowsPutsTheTopFirst) {
    // Document to pixels with 2 pixels per point and rows running down from y = 50.
    IntRect p;
    // x maps to 2x - 20 and y to -2y + 100, so x 10 and 20 give columns 0 and 20, and y 40 and 30
    // give rows 20 and 40; the smaller row becomes top.
    Rect::ToPixelRect({10, 40, 20, 30}, {2, 0, 0, -2, -20, 100}, p);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.right, 20);
    EXPECT_EQ(p.top, 20);
    EXPECT_EQ(p.bottom, 40);
    EXPECT_FALSE(IntRect::IsEmpty(p));
}

TEST(RectTest, ToPixelRectHoldsHugeAndMissingValues) {
    IntRect p;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN turns into 0, and values past the int32 range clamp to its limits; 1e20 is past it too.
    Rect::ToPixelRect({-1e300, nan, 1e300, 1e20}, {1, 0, 0, 1, 0, 0}, p);
    EXPECT_EQ(p.left, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(p.right, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.bottom, std::numeric_limits<int32_t>::max());
}

TEST(IntRectTest, IsEmptyUnlessBothSpansArePositive) {
    // Empty when right is not beyond left or bottom is not beyond top, as in the last case, where
    // left 5 exceeds right 1.
    EXPECT_FALSE(IntRect::IsEmpty({0, 0, 1, 1}));
    EXPECT_TRUE(IntRect::IsEmpty({0, 0, 0, 1}));
    EXPECT_TRUE(IntRect::IsEmpty({0, 0, 1, 0}));
    EXPECT_TRUE(IntRect::IsEmpty({5, 0, 1, 1}));
}

TEST(IntRectTest, ContainsCountsAllEdges) {
    const IntRect r{0, 0, 10, 5};
    // Points on the left, top, right and bottom edges all count as inside; a point just past the
    // right edge or above the top does not.
    EXPECT_TRUE(IntRect::Contains(r, {0, 0}));
    EXPECT_TRUE(IntRect::Contains(r, {10, 5}));
    EXPECT_TRUE(IntRect::Contains(r, {3.5, 2.5}));
    EXPECT_FALSE(IntRect::Contains(r, {10.001, 2}));
    EXPECT_FALSE(IntRect::Contains(r, {3, -0.001}));
}

TEST(IntRectTest, SegmentMayCrossRejectsOnlySegmentsBeyondOneSide) {
    struct Case {
        Vec2 p, q;
        bool may;
    };
    const IntRect r{0, 0, 10, 10};  // rows run down: top 0, bottom 10
    const Case cases[] = {
        {{2, 2}, {8, 8}, true},      // inside
        {{-5, 5}, {15, 5}, true},    // through
        {{-5, 1}, {-1, 9}, false},   // left of it
        {{11, 1}, {20, 9}, false},   // right of it
        {{1, 11}, {9, 20}, false},   // below the bottom row
        {{1, -1}, {9, -20}, false},  // above the top row
        {{-5, 5}, {5, -5}, true},    // outside the top-left corner, beyond two different sides
        {{-1, 0}, {0, -1}, true},    // the same, touching nothing
        {{10, 3}, {12, 3}, true},    // starts on the right edge
    };
    for (const Case& c : cases) {
        // Only a segment whose two ends lie beyond the same side is rejected. Ends beyond two
        // different sides may cross, even when the segment misses the rectangle, and the answer
        // must not depend on the segment's direction.
        EXPECT_EQ(IntRect::SegmentMayCross(c.p, c.q, r), c.may) << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
        EXPECT_EQ(IntRect::SegmentMayCross(c.q, c.p, r), c.may);
    }
}

}  // namespace
