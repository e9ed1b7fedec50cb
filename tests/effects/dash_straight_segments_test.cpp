// A dashed polyline whose straight segments have their handles on the anchors
// (a polyline's usual form) or at the thirds: the samples keep each segment's
// own t at their points, the solid piece over a dark stretch covers it across
// the anchor it passes, and a divider cuts the dashed rows where it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dash_fixture.h"

namespace dash_test {
namespace {

// Light gray, dark from x = 80 to 120.
uint8_t DarkStretch(int32_t column, int32_t) { return column >= 80 && column < 120 ? 30 : 180; }

using DashStraightSegments = DashTest;

TEST_F(DashStraightSegments, SamplesPiecesAndCutsDoNotDependOnWhereTheHandlesLie) {
    MakeOriginal(200, 100, DarkStretch);
    SetDash(50, 1.0f);
    Doc().InsertLayer(2, u"cut");
    for (double x : {40.0, 160.0}) MakeLine(LayerGroup(2), {{x, 0}, {x, 100}}, 0);
    Doc().LayerAt(kLines)->Group().Dict().Set("dvdr", std::string("cut"));
    std::vector<std::pair<double, double>> solidStretches;
    for (const bool thirds : {false, true}) {
        SCOPED_TRACE(thirds ? "handles at the thirds" : "handles on the anchors");
        const HostArt line = MakeLine(Lines(), {{5, 50}, {100, 50}, {195, 50}});
        if (thirds) {
            host::AnchorList& a = Model(line).Path()->anchors;
            for (size_t i = 0; i < a.size(); ++i) {
                if (i > 0) a[i].in.x = a[i].point.x + (a[i - 1].point.x - a[i].point.x) / 3;
                if (i + 1 < a.size()) a[i].out.x = a[i].point.x + (a[i + 1].point.x - a[i].point.x) / 3;
            }
        }
        const HostArt art = Wrap(line);

        // What the update sampled: each sample lies where the host puts its
        // position (the crossing samples are placed between two samples).
        ASSERT_GT(gDashGroup.m_samples.count, 600);
        for (int32_t i = 0; i < gDashGroup.m_samples.count; ++i) {
            const DashSample& s = gDashGroup.m_samples[i];
            HostBezier segment{};
            HostPoint p{};
            ASSERT_EQ(suites::Path->GetSegmentBezier(line, static_cast<int16_t>(s.segment), &segment), 0);
            ASSERT_EQ(suites::RealBezier->PointAt(&segment, s.t, &p), 0);
            ASSERT_NEAR(p.x, s.x, 1e-3) << "sample " << i << " at " << s.segment + s.t;
        }

        int solid = 0;
        bool cutAt40 = false, cutAt160 = false;
        for (HostArt piece : PathsBelow(Result(art))) {
            const host::PathData& p = *Model(piece).Path();
            const double lo = std::min(p.anchors.front().point.x, p.anchors.back().point.x);
            const double hi = std::max(p.anchors.front().point.x, p.anchors.back().point.x);
            for (double cut : {40.0, 160.0}) EXPECT_FALSE(lo < cut && hi > cut) << lo << ".." << hi;
            cutAt40 = cutAt40 || (hi < 40 && hi > 37);
            cutAt160 = cutAt160 || (lo > 160 && lo < 163);
            if (Name(piece) == "[-]") continue;
            ++solid;
            EXPECT_EQ(p.anchors.size(), 3u);
            // The image's edges, read between pixel centres, lie within a point.
            EXPECT_NEAR(lo, 80, 1);
            EXPECT_NEAR(hi, 120, 1);
            solidStretches.emplace_back(lo, hi);
        }
        EXPECT_EQ(solid, 1);
        EXPECT_TRUE(cutAt40 && cutAt160);
    }
    ASSERT_EQ(solidStretches.size(), 2u);
    EXPECT_NEAR(solidStretches[0].first, solidStretches[1].first, 0.01);
    EXPECT_NEAR(solidStretches[0].second, solidStretches[1].second, 0.01);
}

}  // namespace
}  // namespace dash_test
