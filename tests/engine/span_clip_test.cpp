// The span clip the fill primitives narrow their row spans with.
#include "engine/span_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SpanClipTest, TheSpanNarrowsToTheHalfPlane) {
    // c s >= a + b d, s0 = (b d + a) / c.
    const struct {
        double a, b, c, d;
        double lower, upper;  // after clipping [0, 10]
    } cases[] = {
        {2, 1, 1, 3, 5, 10},     // c > 0: s >= 5 raises the lower end
        {-4, 1, 1, 3, 0, 10},    // s >= -1 lies below the span: unchanged
        {24, 0, 2, 0, 12, 10},   // s >= 12: beyond the span, which becomes empty
        {-6, 0, -2, 0, 0, 3},    // c < 0: s <= 3 lowers the upper end
        {-30, 0, -2, 0, 0, 10},  // s <= 15: unchanged
        {5, 7, 0, 1, 0, 10},     // c = 0: nothing changes, whatever a, b, d
    };
    for (const auto& t : cases) {
        double lower = 0, upper = 10;
        ClipSpanToHalfPlane(lower, upper, t.a, t.b, t.c, t.d);
        EXPECT_EQ(lower, t.lower) << t.a << " " << t.b << " " << t.c << " " << t.d;
        EXPECT_EQ(upper, t.upper) << t.a << " " << t.b << " " << t.c << " " << t.d;
    }
}

TEST(SpanClipTest, EdgesOfATriangleCutItsRowSpans) {
    // The fill primitives pass (cross(P, Q), Q.x - P.x, Q.y - P.y) for an edge P -> Q
    // and the row's y: the triangle (0, 0), (0, 10), (10, 0) spans 0 .. 10 - y.
    ASSERT_EQ(InstallSpanClipFunction(), 0);
    ASSERT_EQ(gSpanClipFunction, &ClipSpanToHalfPlane);
    const double px[] = {0, 0, 10}, py[] = {0, 10, 0};
    for (double y : {0.0, 2.5, 4.0, 9.0}) {
        double lower = -5, upper = 20;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            const double cross = px[i] * py[j] - py[i] * px[j];
            gSpanClipFunction(lower, upper, cross, px[j] - px[i], py[j] - py[i], y);
        }
        EXPECT_DOUBLE_EQ(lower, 0) << y;
        EXPECT_DOUBLE_EQ(upper, 10 - y) << y;
    }
}

}  // namespace
