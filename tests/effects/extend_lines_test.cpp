// Extend or Shorten Lines on single paths: the selected ends move along the
// path by the length; used-up end segments go with their anchor.
#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"
#include "host/suites/anchor_selection.h"
#include "ui/extend_lines.h"

namespace {

using effects_tests::EffectsTest;
using host::Art;

class ExtendLines : public EffectsTest {
protected:
    // A straight 50-point line along x from (10, 0), its handles on its anchors.
    Art& FiftyPointLine() { return AddLine({{10, 0}, {60, 0}}); }
    // Anchors are selected by index; ExtendOrShortenPath only moves ends whose anchor is selected.
    void SelectAnchors(Art& path, std::initializer_list<int> anchors) {
        for (int i : anchors) host::SelectAnchor(*doc, path, i);
    }
    // This is the straight distance between the end anchors, which matches the path's length only
    // for the straight lines built here.
    static double Length(const Art& path) {
        const auto& a = path.Path()->anchors;
        return std::hypot(a.back().point.x - a.front().point.x, a.back().point.y - a.front().point.y);
    }
};

// Each case applies the same length at both selected ends of the line from 10 to 60: 10 moves the
// head to 0 and the tail to 70, giving 70; −10 gives 20 to 50, which is 30; 0 leaves 50.
TEST_F(ExtendLines, BothEndsOfAFiftyPointLine) {
    const struct {
        double length;
        double expected;
        double head;
    } cases[] = {{10, 70, 0}, {-10, 30, 20}, {0, 50, 10}};
    for (const auto& c : cases) {
        Art& line = FiftyPointLine();
        SelectAnchors(line, {0, 1});
        ExtendOrShortenPath(line.Handle(), c.length);
        EXPECT_NEAR(Length(line), c.expected, 1e-6) << c.length;
        EXPECT_NEAR(line.Path()->anchors.front().point.x, c.head, 1e-6) << c.length;
        EXPECT_NEAR(line.Path()->anchors.front().point.y, 0, 1e-9) << "on the same line";
        doc->DeselectAll();
    }
}

TEST_F(ExtendLines, OnlyTheSelectedEndMoves) {
    Art& line = FiftyPointLine();
    SelectAnchors(line, {1});
    // Only anchor 1 is selected, so the tail goes from 60 to 70 and the head stays at 10.
    ExtendOrShortenPath(line.Handle(), 10);
    EXPECT_NEAR(line.Path()->anchors.front().point.x, 10, 1e-9);
    EXPECT_NEAR(line.Path()->anchors.back().point.x, 70, 1e-6);
}

TEST_F(ExtendLines, ClosedOneAnchorAndMiddleOnlyPathsAreUnchanged) {
    Art& closed = AddLine({{0, 0}, {10, 0}, {10, 10}});
    closed.Path()->closed = true;
    Art& single = AddLine({{0, 0}});
    Art& middle = AddLine({{0, 20}, {10, 20}, {20, 20}});
    Select(closed);
    Select(single);
    SelectAnchors(middle, {1});
    const auto before = [](const Art& a) { return a.Path()->anchors.size(); };
    const size_t counts[] = {before(closed), before(single), before(middle)};
    // The stamps show that none of the three paths was touched at all, not just that their anchor
    // counts held: a closed path, a one-anchor path, and a path whose only selected anchor is not
    // an end.
    const uint64_t stamps[] = {closed.Stamp(), single.Stamp(), middle.Stamp()};
    for (Art* a : {&closed, &single, &middle}) ExtendOrShortenPath(a->Handle(), 10);
    EXPECT_EQ(before(closed), counts[0]);
    EXPECT_EQ(before(single), counts[1]);
    EXPECT_EQ(before(middle), counts[2]);
    EXPECT_EQ(closed.Stamp(), stamps[0]);
    EXPECT_EQ(single.Stamp(), stamps[1]);
    EXPECT_EQ(middle.Stamp(), stamps[2]);
}

TEST_F(ExtendLines, AUsedUpLineIsDisposedOf) {
    Art& line = FiftyPointLine();
    const HostArt handle = line.Handle();
    SelectAnchors(line, {0, 1});
    // Taking 30 from each end removes 60 from a 50-point line, so the path is disposed of and its
    // handle is no longer found.
    ExtendOrShortenPath(handle, -30);
    EXPECT_EQ(doc->FindArt(handle), nullptr);
}

TEST_F(ExtendLines, AUsedUpFirstSegmentGoesWithItsAnchor) {
    Art& line = AddLine({{0, 0}, {5, 0}, {55, 0}});
    SelectAnchors(line, {0, 2});
    // The 5-point first segment is shorter than 10, so anchor 0 goes and the head stays at the old
    // anchor 1 (x = 5), while the tail moves from 55 to 45.
    ExtendOrShortenPath(line.Handle(), -10);
    ASSERT_EQ(line.Path()->anchors.size(), 2u);
    EXPECT_NEAR(line.Path()->anchors.front().point.x, 5, 1e-9);
    EXPECT_NEAR(line.Path()->anchors.back().point.x, 45, 1e-6);
}

}  // namespace
