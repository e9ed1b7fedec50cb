// Width profile lookups: half-widths along the path and the taper factor of its
// ends.
#include "engine/stroke_width_profile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A profile over a path of the given length with the points.
void Fill(StrokeWidthProfile& p, double length, std::initializer_list<WidthPoint> points) {
    // Sets the fields directly, with a default half-width of 0.5, so no host is needed.
    p.m_pathLength = length;
    p.m_defaultHalfWidth = 0.5;
    p.m_points.count = 0;
    for (const WidthPoint& q : points) p.m_points.Append(q);
}

TEST(StrokeWidthProfileTest, WithoutPointsEveryHalfWidthIsTheDefault) {
    StrokeWidthProfile p;
    Fill(p, 10, {});
    double l = 0, r = 0;
    // The default holds even for t outside 0..1.
    for (double t : {-1.0, 0.0, 0.3, 1.0, 5.0}) {
        p.HalfWidthsAt(t, l, r);
        EXPECT_EQ(l, 0.5);
        EXPECT_EQ(r, 0.5);
    }
    p.HalfWidthsAtLength(7, l, r);
    EXPECT_EQ(l, 0.5);
    p.LastHalfWidths(l, r);
    EXPECT_EQ(r, 0.5);
    p.MaxHalfWidths(l, r);
    EXPECT_EQ(l, 0.5);
}

TEST(StrokeWidthProfileTest, HalfWidthsAreHeldAtTheEndsAndInterpolatedPerSide) {
    StrokeWidthProfile p;
    // Before 0.2 and after 1 the end values hold. Between points each side interpolates linearly:
    // left at 0.4 is midway between 1 and 3, giving 2, and right at 0.8 is midway between 0.1 and
    // 0.5, giving 0.3. A NaN t takes the first point.
    Fill(p, 20, {{0.2, 1, 0.1}, {0.6, 3, 0.1}, {1.0, 2, 0.5}});
    const struct {
        double t, left, right;
    } cases[] = {
        {0, 1, 0.1},   {0.2, 1, 0.1}, {0.4, 2, 0.1}, {0.5, 2.5, 0.1}, {0.6, 3, 0.1},
        {0.8, 2.5, 0.3}, {1, 2, 0.5}, {1.5, 2, 0.5}, {std::nan(""), 1, 0.1},
    };
    for (const auto& c : cases) {
        double l = 0, r = 0;
        p.HalfWidthsAt(c.t, l, r);
        EXPECT_DOUBLE_EQ(l, c.left) << c.t;
        // A side whose two values are equal comes back exactly.
        if (c.right == 0.1) {
            EXPECT_EQ(r, 0.1) << c.t;
        }
        EXPECT_DOUBLE_EQ(r, c.right) << c.t;
    }
    double l = 0, r = 0;
    // Length 10 of 20 is t = 0.5.
    p.HalfWidthsAtLength(10, l, r);  // t = 0.5
    EXPECT_DOUBLE_EQ(l, 2.5);
    p.LastHalfWidths(l, r);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(r, 0.5);
    // Each side's maximum is taken separately: left 3 from the point at 0.6, right 0.5 from the
    // one at 1.
    p.MaxHalfWidths(l, r);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(r, 0.5);
}

TEST(StrokeWidthProfileTest, APathOfNoLengthTakesItsFirstPoint) {
    StrokeWidthProfile p;
    // With length 0 the first point is used, and no taper applies.
    Fill(p, 0, {{0, 1, 1}, {1, 2, 2}});
    double l = 0, r = 0;
    p.HalfWidthsAtLength(5, l, r);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(p.TaperFactor(5), 1.0);
}

TEST(StrokeWidthProfileTest, TaperFactorsFollowTheCapShapes) {
    StrokeWidthProfile p;
    Fill(p, 10, {});
    p.m_startTaper = 2.5;
    p.m_endTaper = 4;
    p.m_startCapShape = 0;  // round: a quarter circle
    p.m_endCapShape = 1;    // sharp: straight
    // The end taper of 4 begins at 6; at 8, 2 remains, giving 2 / 4 = 0.5. Outside 0..10 and for
    // NaN the factor is 0.
    const struct {
        double x, factor;
    } cases[] = {
        {0, 0},   {1.25, std::sqrt(0.75)}, {2.5, 1}, {6, 1},  {8, 0.5}, {10, 0},
        {-3, 0},  {12, 0},                 {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(p.TaperFactor(c.x), c.factor) << c.x;
    p.m_endCapShape = 2;  // no cap still tapers straight
    // At 9, 1 remains of 4, giving 0.25.
    EXPECT_DOUBLE_EQ(p.TaperFactor(9), 0.25);
}

TEST(StrokeWidthProfileTest, DisableTapersRemovesTheNamedEnds) {
    StrokeWidthProfile p;
    Fill(p, 10, {});
    p.m_startTaper = 2;
    p.m_endTaper = 3;
    // The flags name the start and then the end; only a taper whose flag is set becomes 0.
    StrokeWidthProfile::DisableTapers(p, 0, 1);
    EXPECT_EQ(p.m_startTaper, 2);
    EXPECT_EQ(p.m_endTaper, 0);
    EXPECT_EQ(p.TaperFactor(10), 1.0);
    StrokeWidthProfile::DisableTapers(p, 1, 0);
    EXPECT_EQ(p.m_startTaper, 0);
    EXPECT_EQ(p.TaperFactor(0), 1.0);
}

}  // namespace
