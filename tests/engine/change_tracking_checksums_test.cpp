// The checksum pass over a document: which columns and rows a path's pixel box
// marks, and the dirty rectangle after an edit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/change_tracking.h"
#include "engine/halftone_engine.h"
#include "engine_document_fixture.h"

namespace engine_test {
namespace {

// Tests the engine's checksum pass. After ChecksumDocument, each of the four arrays (left and
// right per column, top and bottom per row) has a value moved from kChecksumStart only at the
// edges of a drawn path's pixel box, grown by its reach. The fixture makes a 100 x 60 grid and
// flips y, so document (x, y) is pixel (x, 60 - y). Pass turns the current sums into the previous
// ones and then checksums again, and FindDirtyRect turns the two sets into a rectangle, or returns
// false when nothing moved. CornerBoundsTest checks the extra bounds that sharp corners add to a
// stroke's outline.
constexpr int32_t kW = 100;
constexpr int32_t kH = 60;

// The little-endian bytes of 32-bit values, one after the other.
host::Bytes Packed(float a, float b) {
    host::Bytes bytes(8);
    std::memcpy(bytes.data(), &a, 4);
    std::memcpy(bytes.data() + 4, &b, 4);
    return bytes;
}

// A 100 x 60 grid of one pixel per point: document (x, y) lies at column x and
// row 60 - y.
class ChecksumTest : public EngineDocumentTest {
public:
    void SetUp() override {
        // Without ResizeGrid the checksum arrays stay null and ChecksumDocument writes nothing, as
        // AnEmptyGridChecksumsNothing shows.
        ASSERT_EQ(engine.ResizeGrid(kW, kH), 0);
        // x is kept and y becomes 60 - y: document y 30 lands on row 30, y 50 on row 10, y 10 on
        // row 50.
        engine.m_documentToPixel = Matrix{1, 0, 0, -1, 0, kH};
    }

    HostArt Lines() { return LayerGroup(kLinesLayer); }
    HostArt Line(HostArt parent, double x0, double x1, double y, double width = 0.1) {
        return MakePath(parent, {{x0, y}, {x1, y}}, width);
    }
    // A render's pass: the last current checksums become the previous ones.
    void Pass() {
        // The swap must come first, so that the sums of the last pass become the baseline the new
        // ones are compared with.
        engine.SwapChecksums();
        engine.ChecksumDocument();
    }
    // The columns (rows) whose current checksum moved from the start state.
    static std::vector<int32_t> Marked(const uint32_t* sums, int32_t count) {
        std::vector<int32_t> marked;
        for (int32_t i = 0; i < count; ++i)
            if (sums[i] != kChecksumStart) marked.push_back(i);
        return marked;
    }
    void ExpectMarks(std::vector<int32_t> left, std::vector<int32_t> right, std::vector<int32_t> top,
                     std::vector<int32_t> bottom) {
        EXPECT_EQ(Marked(engine.m_leftCRC1, kW), left);
        EXPECT_EQ(Marked(engine.m_rightCRC1, kW), right);
        EXPECT_EQ(Marked(engine.m_topCRC1, kH), top);
        EXPECT_EQ(Marked(engine.m_bottomCRC1, kH), bottom);
    }
    void ExpectNoMarks() { ExpectMarks({}, {}, {}, {}); }

    HalftoneEngine engine;
};

TEST_F(ChecksumTest, AStrokedPathMarksTheEdgesOfItsBoundsGrownByItsReach) {
    Line(Lines(), 10, 40, 30);  // 0.1 pt: engraved half-width 0.5, reach 1
    engine.ChecksumDocument();
    // Columns 10 - 1 and 40 + 1, and row 30 (60 - 30) less and plus the reach of 1.
    ExpectMarks({9}, {41}, {29}, {31});
}

TEST_F(ChecksumTest, AnUnchangedDocumentLeavesNothingDirty) {
    Line(Lines(), 10, 40, 30);
    Line(Lines(), 20, 60, 12, 0.3);
    engine.ChecksumDocument();
    Pass();
    IntRect dirty{};
    EXPECT_FALSE(engine.FindDirtyRect(dirty));
}

TEST_F(ChecksumTest, MovingAPathMarksBothPlaces) {
    Line(Lines(), 70, 90, 50);
    const HostArt moved = Line(Lines(), 10, 40, 30);
    engine.ChecksumDocument();
    MovePath(moved, 30, -20);  // now from (40, 10) to (70, 10)
    Pass();
    IntRect dirty{};
    // The old box covers columns 9..41 and rows 29..31, and the new one columns 39..71 and rows
    // 49..51. Left and top are the marks themselves, while each far edge is one past the mark and
    // grown by one: 71 becomes 73 and 51 becomes 53. The unmoved line at row 10 lies inside
    // neither box, so top stays 29.
    ASSERT_TRUE(engine.FindDirtyRect(dirty));
    EXPECT_EQ(dirty.left, 9) << "the old place";
    EXPECT_EQ(dirty.top, 29);
    EXPECT_EQ(dirty.right, 73) << "the new place: right edge 71, plus one, grown by one";
    EXPECT_EQ(dirty.bottom, 53);
}

TEST_F(ChecksumTest, ChangedLayerSettingsMarkAllTheLayersArt) {
    Line(Lines(), 10, 20, 50);
    Line(Lines(), 60, 80, 10);
    engine.ChecksumDocument();
    // Only the layer's dictionary changes, yet both lines count as changed: rows 9..11 from y 50
    // and 49..51 from y 10, columns 9..21 and 59..81, so right is 81 + 2 and bottom is 51 + 2.
    Doc().LayerAt(kLinesLayer)->Group().Dict().Set(kDrawingModeKey, int32_t{kDrawCover});
    Pass();
    IntRect dirty{};
    ASSERT_TRUE(engine.FindDirtyRect(dirty));
    EXPECT_EQ(dirty.left, 9);
    EXPECT_EQ(dirty.right, 83);
    EXPECT_EQ(dirty.top, 9);
    EXPECT_EQ(dirty.bottom, 53);
}

TEST_F(ChecksumTest, TheWavesDisplacementWidensTheBox) {
    // Wave length 2 mm, amplitude 4 mm: the centre line moves up to 2 mm.
    Doc().LayerAt(kLinesLayer)->Group().Dict().Set(kVibrationKey, Packed(2, 4));
    Line(Lines(), 20, 40, 30);
    engine.ChecksumDocument();
    // 2 mm is 2 * 72 / 25.4, about 5.67 pt, so 1 + 5.67 rounds up to 7: columns 13 and 47, rows 23
    // and 37.
    const int32_t reach = static_cast<int32_t>(std::ceil(1 + 2 * 72 / 25.4));
    ExpectMarks({20 - reach}, {40 + reach}, {30 - reach}, {30 + reach});
}

TEST_F(ChecksumTest, AWidthProfileWiderThanTheStrokeWidensTheBox) {
    // Half-widths relative to the 0.25 pt stroke: the widest side, 1.5, is an
    // engraved half-width of 3.75 points, reaching 7.5 (2.5 without the profile).
    const HostArt line = Line(Lines(), 20, 40, 30, 0.25);
    Model(line).Path()->widthProfile.points = {{0, 0.5, 0.5}, {0.5, 1.5, 0.25}, {1, 0.5, 0.5}};
    engine.ChecksumDocument();
    // 20 - 7.5 = 12.5 and 40 + 7.5 = 47.5 are rounded outward to 12 and 48, and likewise rows 22.5
    // and 37.5 to 22 and 38.
    ExpectMarks({12}, {48}, {22}, {38});
}

TEST_F(ChecksumTest, ArtThatDrawsNothingHereContributesNothing) {
    struct Case {
        const char* what;
        HostArt (*make)(ChecksumTest&);
    };
    // Static, so that the captureless lambda stored in the suite slot can read which art to
    // report.
    static HostArt excluded = nullptr;
    SuiteOverride<HostPathSuite> paths(suites::Path);
    // The override reports only the art held in excluded; every other path reads as not excluded.
    paths.Slots().GetExcluded = [](HostArt art, int32_t* flag) {
        *flag = art == excluded ? 1 : 0;
        return kHostOK;
    };
    const Case cases[] = {
        {"neither filled nor stroked", [](ChecksumTest& t) { return t.Line(t.Lines(), 10, 40, 30, 0); }},
        {"hidden",
         [](ChecksumTest& t) {
             const HostArt a = t.Line(t.Lines(), 10, 40, 30);
             t.Doc().SetAttributes(t.Model(a), kHostArtHidden, kHostArtHidden);
             return a;
         }},
        {"excluded by the host", [](ChecksumTest& t) { return excluded = t.Line(t.Lines(), 10, 40, 30); }},
        {"wholly outside the grid", [](ChecksumTest& t) { return t.Line(t.Lines(), 150, 180, 30); }},
        {"starting in the last column", [](ChecksumTest& t) { return t.Line(t.Lines(), 99.5, 120, 30, 0.01); }},
        {"filled, its bounds on one column edge",
         [](ChecksumTest& t) { return t.MakePath(t.Lines(), {{20, 10}, {20, 40}}, 0, false, true); }},
        {"in the original image's layer",
         [](ChecksumTest& t) { return t.Line(t.LayerGroup(kOriginalLayer), 10, 40, 30); }},
        {"inside a hidden group",
         [](ChecksumTest& t) {
             const HostArt group = t.Make(host::ArtType::group, t.Lines());
             t.Doc().SetAttributes(t.Model(group), kHostArtHidden, kHostArtHidden);
             t.Line(group, 10, 40, 30);
             return group;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HostArt made = c.make(*this);
        engine.ChecksumDocument();
        ExpectNoMarks();
        // Each case's art is disposed before the next, so any marks could only come from the case
        // under trace.
        ASSERT_EQ(Doc().DisposeArt(Model(made)), kHostOK);
    }
}

TEST_F(ChecksumTest, AHiddenLayerContributesNothing) {
    Line(Lines(), 10, 40, 30);
    Doc().LayerAt(kLinesLayer)->visible = false;
    engine.ChecksumDocument();
    ExpectNoMarks();
}

TEST_F(ChecksumTest, GroupsCompoundPathsAndResultGroupsAreChecksummed) {
    const HostArt group = Make(host::ArtType::group, Lines());
    Line(group, 10, 20, 50);
    const HostArt compound = Make(host::ArtType::compoundPath, Lines());
    // Width 0 makes the members unstroked, so any marks from the compound come from the style set
    // on its first child below.
    Line(compound, 30, 40, 20, 0);
    Line(compound, 35, 45, 25, 0);
    // A compound path reads as its first member's style.
    Model(compound).FirstChild()->Path()->style.strokePaint = 1;
    Model(compound).FirstChild()->Path()->style.strokeWidth = 0.1;
    const HostArt plugin = Make(host::ArtType::plugin, Lines());
    Line(Model(plugin).Plugin()->resultGroup->Handle(), 60, 70, 10);
    Line(Model(plugin).Plugin()->editGroup->Handle(), 80, 90, 40);  // the edit group is not drawn
    engine.ChecksumDocument();
    // The group's line gives 9/21 and rows 9/11, the compound spans x 30..45 and y 20..25 (rows
    // 35..40), giving 29/46 and 34/41, and the plugin's result group gives 59/71 and 49/51.
    // Nothing is marked near column 80.
    ExpectMarks({9, 29, 59}, {21, 46, 71}, {9, 34, 49}, {11, 41, 51});
}

TEST_F(ChecksumTest, AnEmptyGridChecksumsNothing) {
    Line(Lines(), 10, 40, 30);
    HalftoneEngine empty;
    empty.ChecksumDocument();  // no arrays to write
    EXPECT_EQ(empty.m_leftCRC1, nullptr);
    IntRect dirty{};
    EXPECT_FALSE(empty.FindDirtyRect(dirty));
}

// Corner bounds of paths whose anchors carry handles.
class CornerBoundsTest : public EngineDocumentTest {
protected:
    HostArt Path(host::AnchorList anchors, bool closed = false) {
        const HostArt path = Make(host::ArtType::path, LayerGroup(kLinesLayer));
        Model(path).Path()->anchors = std::move(anchors);
        Model(path).Path()->closed = closed;
        return path;
    }
    static host::Anchor At(HostPoint p, HostPoint in, HostPoint out) { return host::Anchor{p, in, out, 1}; }
    static host::Anchor Plain(double x, double y) { return At({x, y}, {x, y}, {x, y}); }
};

TEST_F(CornerBoundsTest, ASharpTurnAddsWhereTheOffsetLinesMeet) {
    // A right-angled apex at (10, 10), its handles pointing back along the two
    // straight sides.
    const host::Anchor apexAnchor = At({10, 10}, {15, 5}, {5, 5});
    const HostArt apex = Path({Plain(20, 0), apexAnchor, Plain(0, 0)});
    Rect r;
    // The offset lines two points out from each side meet 2 / sin 45°, that is 2√2, above the apex
    // on its axis, so left and right both stay at 10.
    PathCornerBounds(apex, 2, r);
    ASSERT_FALSE(Rect::IsEmpty(r));
    EXPECT_NEAR(r.left, 10, 1e-12);
    EXPECT_NEAR(r.right, 10, 1e-12);
    EXPECT_NEAR(r.top, 10 + 2 * std::sqrt(2.0), 1e-12);

    struct Case {
        const char* what;
        host::AnchorList anchors;
        bool closed;
    };
    const std::vector<Case> none = {
        {"turning the other way", {Plain(0, 0), At({10, 10}, {5, 5}, {15, 5}), Plain(20, 0)}, false},
        {"an open path's ends", {apexAnchor, Plain(0, 0)}, false},
        {"a smooth anchor", {Plain(0, 0), At({10, 0}, {5, 0}, {15, 0}), Plain(20, 0)}, false},
        {"anchors without handles", {Plain(0, 0), Plain(10, 10), Plain(20, 0)}, false},
    };
    for (const Case& c : none) {
        // Each case makes a new path in the lines layer, and r is checked after each call.
        PathCornerBounds(Path(c.anchors, c.closed), 2, r);
        EXPECT_TRUE(Rect::IsEmpty(r)) << c.what;
    }
    // Closed, every anchor counts: the apex is the last anchor here.
    PathCornerBounds(Path({Plain(20, 0), Plain(0, 0), apexAnchor}, true), 2, r);
    // The closed path wraps round, so the last anchor's turn is measured against the first anchor.
    EXPECT_FALSE(Rect::IsEmpty(r));
}

TEST_F(CornerBoundsTest, ACompoundPathUnitesItsMembersHiddenOnesIncluded) {
    const HostArt compound = Make(host::ArtType::compoundPath, LayerGroup(kLinesLayer));
    for (double dx : {0.0, 30.0}) {
        const HostArt member = Make(host::ArtType::path, compound);
        Model(member).Path()->anchors = {Plain(20 + dx, 0), At({10 + dx, 10}, {15 + dx, 5}, {5 + dx, 5}), Plain(dx, 0)};
    }
    Doc().SetAttributes(*Model(compound).LastChild(), kHostArtHidden, kHostArtHidden);
    Rect r;
    // The second member is hidden, yet right reaches its apex at 10 + 30 = 40, so hidden members
    // still count.
    CompoundCornerBounds(compound, 1, r);
    EXPECT_NEAR(r.left, 10, 1e-12);
    EXPECT_NEAR(r.right, 40, 1e-12);
    // A group with no members gives an empty rectangle.
    CompoundCornerBounds(Make(host::ArtType::group, LayerGroup(kLinesLayer)), 1, r);
    EXPECT_TRUE(Rect::IsEmpty(r)) << "no members";
}

}  // namespace
}  // namespace engine_test
