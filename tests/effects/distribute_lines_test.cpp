// Distribute Lines Evenly: the lines crossing the selected guide once are
// moved so that their crossings divide the guide evenly.
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "shell/result_codes.h"
#include "ui/distribute_lines.h"

namespace {

using effects_tests::EffectsTest;
using host::Art;

class DistributeLines : public EffectsTest {
protected:
    // A vertical line crossing the x axis at x, off the line's middle.
    Art& Line(double x, int layer = 0) { return AddLine({{x, -10}, {x, 13}}, layer); }
    // The straight guide along the x axis from 0 to 100.
    Art& Guide() {
        Art& guide = AddLine({{0, 0}, {100, 0}});
        Select(guide);
        return guide;
    }
    static double X(const Art& line) { return line.Path()->anchors.front().point.x; }
};

// The last line crosses at the guide's very end.
TEST_F(DistributeLines, FiveLinesAreSpacedEvenly) {
    Art* lines[5];
    const double at[5] = {35, 0, 100, 10, 60};
    for (int i = 0; i < 5; ++i) lines[i] = &Line(at[i]);
    Guide();
    EXPECT_EQ(DistributeLinesEvenly(), 0);
    const double expected[5] = {50, 0, 100, 25, 75};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(X(*lines[i]), expected[i], 1e-6) << at[i];
        EXPECT_NEAR(lines[i]->Path()->anchors.front().point.y, -10, 1e-9) << "moved along the guide only";
    }
}

// A crossing met twice by the search is one crossing: at an anchor of the
// guide, at an anchor of the line, and where the search halves both curves.
TEST_F(DistributeLines, ACrossingAtAnAnchorOrAMiddleIsOneCrossing) {
    struct Case {
        const char* label;
        std::vector<HostPoint> guide;
        std::vector<HostPoint> middle;  // the line crossing at x = 50
    };
    const Case cases[] = {
        {"at a guide anchor", {{0, 0}, {50, 0}, {100, 0}}, {{50, -10}, {50, 13}}},
        {"at a line anchor", {{0, 0}, {100, 0}}, {{50, -10}, {50, 0}, {50, 13}}},
        {"at both middles", {{0, 0}, {100, 0}}, {{50, -10}, {50, 10}}},
    };
    for (const Case& c : cases) {
        doc->DeselectAll();
        for (host::Art* art : Children(LayerGroup(0))) doc->DisposeArt(*art);
        Art& first = Line(0);
        Art& middle = AddLine(c.middle);
        Art& last = Line(80);
        Select(AddLine(c.guide));
        EXPECT_EQ(DistributeLinesEvenly(), 0) << c.label;
        EXPECT_EQ(X(first), 0) << c.label;
        EXPECT_EQ(X(last), 80) << c.label;
        for (const host::Anchor& a : middle.Path()->anchors) EXPECT_NEAR(a.point.x, 40, 1e-6) << c.label;
    }
}

// The lines of plug-in art are the paths of its edit group, unless the art is
// locked; the paths of its result group are its output, never lines.
TEST_F(DistributeLines, PluginArtOffersTheLinesOfItsEditGroup) {
    Art& first = Line(0);
    Art& last = Line(100);
    auto lineIn = [this](Art& container, double x) -> Art& {
        Art& line = Add(host::ArtType::path, container);
        for (HostPoint p : {HostPoint{x, -10}, HostPoint{x, 13}})
            line.Path()->anchors.push_back(host::Anchor{p, p, p, 1});
        return line;
    };
    Art& art = Add(host::ArtType::plugin, LayerGroup(0));
    Art& edited = lineIn(*art.Plugin()->editGroup, 10);
    Art& made = lineIn(*art.Plugin()->resultGroup, 90);
    Art& locked = Add(host::ArtType::plugin, LayerGroup(0));
    Art& kept = lineIn(*locked.Plugin()->editGroup, 60);
    doc->SetAttributes(locked, kHostArtLocked, kHostArtLocked);
    Guide();
    EXPECT_EQ(DistributeLinesEvenly(), 0);
    EXPECT_EQ(X(first), 0);
    EXPECT_EQ(X(last), 100);
    EXPECT_NEAR(X(edited), 50, 1e-6);
    EXPECT_EQ(X(made), 90);
    EXPECT_EQ(X(kept), 60);
}

TEST_F(DistributeLines, TheResultCodesForABadGuide) {
    Art& a = Line(0);
    Art& b = Line(10);
    Select(a);
    Select(b);
    EXPECT_EQ(DistributeLinesEvenly(), kErrNoSelection) << "two selected paths";
    doc->DeselectAll();
    EXPECT_EQ(DistributeLinesEvenly(), kErrNoSelection) << "none selected";

    Art& closed = AddLine({{0, 0}, {100, 0}, {50, 50}});
    closed.Path()->closed = true;
    Select(closed);
    EXPECT_EQ(DistributeLinesEvenly(), kErrNotClosed);
    doc->DeselectAll();

    Art& single = AddLine({{0, 0}});
    Select(single);
    EXPECT_EQ(DistributeLinesEvenly(), kErrBadSegment);
}

TEST_F(DistributeLines, TwoLinesStayAndOtherArtIsNoLine) {
    Art& first = Line(0);
    Art& second = Line(70);
    Art& twice = AddLine({{20, -10}, {30, 10}, {40, -10}});  // crosses the guide twice
    Art& locked = Line(90);
    doc->SetAttributes(locked, kHostArtLocked, kHostArtLocked);
    doc->InsertLayer(1, u"Other");
    Art& elsewhere = Line(80, 1);
    Guide();
    EXPECT_EQ(DistributeLinesEvenly(), 0);
    EXPECT_EQ(X(first), 0);
    EXPECT_EQ(X(second), 70);
    EXPECT_EQ(twice.Path()->anchors.front().point.x, 20);
    EXPECT_EQ(X(locked), 90);
    EXPECT_EQ(X(elsewhere), 80);
}

}  // namespace
