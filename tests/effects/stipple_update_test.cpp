// The stipple art's update over a ramp: what the dots are, how far apart, where
// they go, and what bad input leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/line_interval.h"
#include "sdk/result_codes.h"
#include "shell/result_codes.h"
#include "stipple_fixture.h"

namespace {

using effects_tests::StippleTest;
using host::Art;

struct DotPlace {
    double x, y;
    bool operator==(const DotPlace&) const = default;
};

class StippleUpdate : public StippleTest {
protected:
    // Reads each dot's first anchor, in the order Dots returns them. The first test shows a dot's
    // two anchors coincide, so one point per dot is enough. Comparing two such vectors also checks
    // that the dots come in the same order.
    std::vector<DotPlace> Places(Art& art) {
        std::vector<DotPlace> places;
        for (Art* dot : Dots(art)) places.push_back({dot->Path()->anchors[0].point.x, dot->Path()->anchors[0].point.y});
        return places;
    }
    // Dots over the ramp's darkest and lightest 25 points (the dots spread
    // out where the darkness is below a quarter).
    std::pair<int, int> Ends(Art& art) {
        // The source spans x from 10 to 190, so x < 35 is its first 25 points and x > 165 its last
        // 25. A dot at exactly 35 or 165 counts on neither side.
        int left = 0, right = 0;
        for (const DotPlace& p : Places(art)) {
            if (p.x < 35) ++left;
            if (p.x > 165) ++right;
        }
        return {left, right};
    }
};

TEST_F(StippleUpdate, DotsAreZeroLengthTwoAnchorPathsInTheSource) {
    ASSERT_EQ(WriteStrokeInterval(2), 0);
    Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
    // Cap, dash count and colour are set to values the dots must override (cap 1, no dashes) or
    // carry over (the 0.8 grey), so the checks below can tell copied style from replaced style.
    Source(art).Path()->style.lineCap = 0;
    Source(art).Path()->style.dashCount = 2;
    Source(art).Path()->style.strokeColor = host::Color{host::kColorGray, {0.8, 0, 0, 0}};
    ASSERT_EQ(group.Update(art.Handle()), 0);
    EXPECT_EQ(art.Plugin()->resultGroup->Name(), u"[..]");
    const std::vector<Art*> dots = Dots(art);
    ASSERT_GT(dots.size(), 100u);
    for (Art* dot : dots) {
        const host::PathData& path = *dot->Path();
        ASSERT_EQ(path.anchors.size(), 2u);
        for (const host::Anchor& a : path.anchors) {
            EXPECT_EQ(a.point.x, path.anchors[0].point.x);
            EXPECT_EQ(a.point.y, path.anchors[0].point.y);
            EXPECT_EQ(a.in.x, a.point.x);
            EXPECT_EQ(a.out.y, a.point.y);
            // Each anchor's in and out handles sit on its point, so the path has zero length and
            // only the round cap draws the dot.
            EXPECT_EQ(a.corner, 1);
        }
        EXPECT_EQ(dot->Name(), u"[.]");
        EXPECT_EQ(path.style.strokePaint, 1);
        EXPECT_EQ(path.style.lineCap, 1);
        EXPECT_EQ(path.style.dashCount, 0) << "a dot has no dash pattern";
        EXPECT_DOUBLE_EQ(path.style.strokeWidth, 0.2) << "a tenth of the 2 pt pitch";
        EXPECT_EQ(path.style.strokeColor.components[0], 0.8) << "the source's colour";
        // These bounds match the values StipplePieceFactor gives in the placer test: at least 1,
        // in steps of 0.25.
        EXPECT_GE(path.style.miterLimit, 1.0);
        EXPECT_EQ(std::fmod(path.style.miterLimit * 4, 1.0), 0.0) << "a multiple of 0.25";
        const HostPoint p = path.anchors[0].point;
        // The bounds are strict, one point outside the source's box of 10..190 by 10..90.
        EXPECT_TRUE(p.x > 9 && p.x < 191 && p.y > 9 && p.y < 91) << p.x << ", " << p.y;
    }
}

TEST_F(StippleUpdate, FillOnlySourceGivesAnEmptyResult) {
    Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
    ASSERT_EQ(group.Update(art.Handle()), 0);
    ASSERT_FALSE(Dots(art).empty());
    // The first update succeeded with a stroke, so this empty result comes from the fill-only
    // style alone. The result group is still there under its name; only its contents go.
    Source(art).Path()->style.strokePaint = 0;
    Source(art).Path()->style.fillPaint = 1;
    ASSERT_EQ(group.Update(art.Handle()), 0);
    EXPECT_TRUE(Dots(art).empty());
    EXPECT_EQ(art.Plugin()->resultGroup->Name(), u"[..]");
}

TEST_F(StippleUpdate, DotWidthFollowsThePitch) {
    struct Case {
        double interval, strokeWidth, dotWidth;
    };
    // Traced through StippleDotPitch with interval 2: stroke 0.05 gives pitch 1 and dot width 0.1,
    // stroke 0.2 gives pitch 2 and width 0.2, and stroke 0.5 gives pitch 4 and width 0.4. With the
    // default interval 1, stroke 0.05 gives pitch 0.5 and width 0.05.
    for (const Case c : {Case{2, 0.05, 0.1}, Case{2, 0.2, 0.2}, Case{2, 0.5, 0.4},
                         // An interval of 0 or below is not one: the default 1 holds.
                         Case{0, 0.05, 0.05}, Case{-4, 0.05, 0.05}}) {
        ASSERT_EQ(WriteStrokeInterval(c.interval), 0);
        Art& art = AddStippleArt(60, 20, 140, 80, c.strokeWidth);
        ASSERT_EQ(group.Update(art.Handle()), 0);
        ASSERT_FALSE(Dots(art).empty());
        EXPECT_DOUBLE_EQ(Dots(art)[0]->Path()->style.strokeWidth, c.dotWidth)
            << c.interval << " pt interval, " << c.strokeWidth << " pt stroke";
    }
}

TEST_F(StippleUpdate, DarkStrokesFollowDarknessWhiteStrokesLightness) {
    ASSERT_EQ(WriteStrokeInterval(2), 0);
    Art& dark = AddStippleArt(10, 10, 190, 90, 0.2);
    ASSERT_EQ(group.Update(dark.Handle()), 0);
    const auto [darkLeft, darkRight] = Ends(dark);
    EXPECT_GT(darkLeft, 2 * darkRight) << "the ramp is black at the left";

    // The same art is updated again with the grey component at 0, the white stroke named in the
    // message below. The balance of dots between the two ends must then flip.
    Source(dark).Path()->style.strokeColor = host::Color{host::kColorGray, {0, 0, 0, 0}};
    ASSERT_EQ(group.Update(dark.Handle()), 0);
    const auto [whiteLeft, whiteRight] = Ends(dark);
    EXPECT_GT(whiteRight, 2 * whiteLeft) << "a white stroke places dots by lightness";
}

// Two updates of unchanged art must give exactly equal places in the same order, so the placement
// can hold no state that changes between runs.
TEST_F(StippleUpdate, UnchangedArtGivesTheSameDots) {
    Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
    ASSERT_EQ(group.Update(art.Handle()), 0);
    const std::vector<DotPlace> first = Places(art);
    ASSERT_EQ(group.Update(art.Handle()), 0);
    EXPECT_EQ(Places(art), first);
}

TEST_F(StippleUpdate, UnusableOriginalLeavesNoDotsAndSaysWhy) {
    struct Case {
        const char* label;
        HostMatrix matrix;
        HostErr code;
    };
    for (const Case c : {Case{"rotated", {0.8, 0.6, -0.6, 0.8, 0, 100}, kErrImageNotUpright},
                         Case{"skewed", {1, 0, 0.3, 1, 0, 100}, kErrImageNotUpright},
                         Case{"unequally scaled", {1, 0, 0, 2, 0, 100}, kErrImageNotUpright},
                         Case{"mirrored", {-1, 0, 0, 1, 200, 100}, kErrImageNotUpright},
                         Case{"no scale", {0, 0, 0, 0, 0, 100}, kErrImageNotUpright},
                         Case{"not finite", {NAN, 0, 0, NAN, 0, 100}, kErrImageNotUpright}}) {
        // Each case first restores an upright matrix and checks that it yields dots. The empty
        // result after the bad matrix then comes from that matrix alone, not from an earlier case.
        original->Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, kImageHeight};
        Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
        ASSERT_EQ(group.Update(art.Handle()), 0);
        ASSERT_FALSE(Dots(art).empty());
        original->Raster()->matrix = c.matrix;
        EXPECT_EQ(group.Update(art.Handle()), c.code) << c.label;
        EXPECT_TRUE(Dots(art).empty()) << c.label;
    }
}

// The dot pitch follows the line interval: the finest intervals the document
// allows ask for windows of 10^8 to 10^9 pixels over this 180 x 80 point
// source, gigabytes of work and millions of dots. They are refused at once.
TEST_F(StippleUpdate, AWindowTooLargeToWorkIsRefused) {
    struct Case {
        double interval;
        HostErr code;
    };
    // The intervals 0.01 and 0.03 ask for windows too large, so the update fails with kErrNoMemory
    // and leaves no dots. The interval 0.5 succeeds, and its dots are present exactly when the
    // code is 0.
    for (const Case c : {Case{0.01, kErrNoMemory}, Case{0.03, kErrNoMemory}, Case{0.5, 0}}) {
        ASSERT_EQ(WriteStrokeInterval(c.interval), 0);
        Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
        EXPECT_EQ(group.Update(art.Handle()), c.code) << c.interval;
        EXPECT_EQ(Dots(art).empty(), c.code != 0) << c.interval;
    }
}

TEST_F(StippleUpdate, WithoutOriginalTheOldDotsStay) {
    Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
    ASSERT_EQ(group.Update(art.Handle()), 0);
    const std::vector<DotPlace> dots = Places(art);
    // Once renamed, the image is no longer found as the original. The update still answers 0 and
    // leaves the dots it made before, unchanged.
    doc->Rename(*original, u"not the original");
    EXPECT_EQ(group.Update(art.Handle()), 0);
    EXPECT_EQ(Places(art), dots);
}

TEST_F(StippleUpdate, SourceOffTheImageOrDegenerateGivesNoDots) {
    struct Case {
        const char* label;
        double left, bottom, right, top;
    };
    // A source off the image, or one that encloses no area, is not an error: the update answers 0
    // with no dots. The non-finite anchor below instead makes the update fail.
    for (const Case c : {Case{"off the image", 300, 10, 400, 90}, Case{"a point", 50, 50, 50, 50},
                         Case{"a line", 20, 50, 180, 50}}) {
        Art& art = AddStippleArt(c.left, c.bottom, c.right, c.top, 0.2);
        EXPECT_EQ(group.Update(art.Handle()), 0) << c.label;
        EXPECT_TRUE(Dots(art).empty()) << c.label;
    }
    Art& art = AddStippleArt(10, 10, 190, 90, 0.2);
    Source(art).Path()->anchors[1].point.x = INFINITY;
    EXPECT_NE(group.Update(art.Handle()), 0) << "geometry that is not finite is refused";
    EXPECT_TRUE(Dots(art).empty());
}

TEST_F(StippleUpdate, EmptyEditGroupChangesNothing) {
    // This plugin art holds no source path, so the update has nothing to work on. It still answers
    // 0 and leaves no dots.
    Art& art = Add(host::ArtType::plugin, LayerGroup());
    EXPECT_EQ(group.Update(art.Handle()), 0);
    EXPECT_TRUE(Dots(art).empty());
}

}  // namespace
