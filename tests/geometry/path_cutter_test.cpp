// The path cutter: cutting shapes, kept stretches, new path art with cap
// tokens, and writing a stretch of a path into another path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "geometry/mark_list.h"
#include "geometry/node_pool.h"
#include "geometry/path_cutter.h"
#include "geometry/path_cutter_marks.h"
#include "geometry/path_cutter_sub_path.h"
#include "path_cutter_fixture.h"
#include "shell/result_codes.h"

namespace geometry_tests {
namespace {

// --- Mark lists --------------------------------------------------------------

struct Mark {
    double position;
    // 1 marks the start of a kept stretch and 0 its end, as Stretches builds them.
    int32_t inside;
    // Travels with the mark. In the IntersectStretches cases, a's marks carry 0 and b's carry 1,
    // which shows which list each result mark came from.
    int32_t extra;
    // The defaulted comparison lets whole vectors of marks be compared in one EXPECT_EQ.
    bool operator==(const Mark&) const = default;
};

// GoogleTest finds this PrintTo by argument lookup and uses it to print marks in failure messages.
void PrintTo(const Mark& m, std::ostream* out) { *out << "{" << m.position << ", " << m.inside << ", " << m.extra << "}"; }

// Owns a list built from marks; its nodes go back to the pool.
struct ListOf {
    MarkList list{};
    explicit ListOf(const std::vector<Mark>& marks) {
        for (const Mark& m : marks) AppendMark(list, m.position, m.inside, m.extra);
    }
    // Returns every node, so no test leaves nodes taken from the shared pool.
    ~ListOf() { NodePool::FreeList(list); }
    std::vector<Mark> Marks() const {
        std::vector<Mark> marks;
        for (const MarkNode* n = list.head; n; n = n->next) marks.push_back({n->position, n->inside, n->extra});
        return marks;
    }
};

// Stretches [start, end) as marks: start inside 1, end inside 0.
std::vector<Mark> Stretches(std::vector<std::vector<double>> spans, int32_t extra = 0) {
    std::vector<Mark> marks;
    for (const auto& s : spans) {
        marks.push_back({s[0], 1, extra});
        marks.push_back({s[1], 0, extra});
    }
    return marks;
}

TEST(PathCutterMarks, KeepStretchStartsDropsLeadingOutsideAndRepeats) {
    // Traced: the outside marks at 0 and 0.5 come before any start and are dropped. 1.5 repeats
    // the start at 1 and 2.5 repeats the end at 2, so both go too. What is left alternates 1, 2,
    // 3, 4 from a start, and count and tail follow the shortened list.
    ListOf l({{0, 0, 0}, {0.5, 0, 1}, {1, 1, 1}, {1.5, 1, 2}, {2, 0, 1}, {2.5, 0, 2}, {3, 1, 1}, {4, 0, 0}});
    KeepStretchStarts(l.list);
    const std::vector<Mark> expected{{1, 1, 1}, {2, 0, 1}, {3, 1, 1}, {4, 0, 0}};
    EXPECT_EQ(l.Marks(), expected);
    EXPECT_EQ(l.list.count, 4);
    EXPECT_EQ(l.list.tail->position, 4);

    // With no start mark at all, the list empties completely.
    ListOf none({{0, 0, 0}, {2, 0, 0}});
    KeepStretchStarts(none.list);
    EXPECT_EQ(none.list.head, nullptr);
    EXPECT_EQ(none.list.tail, nullptr);
    EXPECT_EQ(none.list.count, 0);
}

TEST(PathCutterMarks, IntersectStretchesKeepsWhatLiesInBoth) {
    struct Case {
        const char* what;
        std::vector<Mark> a, b, expected;
    };
    // Stretches are half-open; a is replaced by the overlap while b stays unchanged. Traced: a [1,
    // 3) with b [0, 2) keeps [1, 2), its start from a (extra 0) and its end from b (extra 1). With
    // a [0, 3) and b [1, 3), the start comes from b and the shared end 3 keeps a's mark. [0, 1)
    // and [1, 2) touch without overlapping.
    const std::vector<Case> cases = {
        {"b empty", Stretches({{0, 4}}), {}, {}},
        {"b inside a splits a", Stretches({{0, 10}}), Stretches({{1, 2}, {3, 4}}, 1),
         {{1, 1, 1}, {2, 0, 1}, {3, 1, 1}, {4, 0, 1}}},
        {"b before and after a", Stretches({{3, 4}}), Stretches({{0, 1}, {5, 6}}), {}},
        {"touching ends do not overlap", Stretches({{0, 1}, {2, 3}}), Stretches({{1, 2}}), {}},
        {"a starts later keeps its start", {{1, 1, 0}, {3, 0, 0}}, {{0, 1, 1}, {2, 0, 1}},
         {{1, 1, 0}, {2, 0, 1}}},
        {"equal ends keep a's flags", {{0, 1, 0}, {3, 0, 0}}, {{1, 1, 1}, {3, 0, 1}}, {{1, 1, 1}, {3, 0, 0}}},
        {"one b across several a", Stretches({{0, 1}, {2, 3}, {4, 5}}), {{0.5, 1, 1}, {4.5, 0, 1}},
         {{0.5, 1, 1}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}, {4.5, 0, 1}}},
    };
    for (const Case& c : cases) {
        ListOf a(c.a);
        ListOf b(c.b);
        IntersectStretches(a.list, b.list);
        EXPECT_EQ(a.Marks(), c.expected) << c.what;
        EXPECT_EQ(a.list.count, static_cast<int32_t>(c.expected.size())) << c.what;
        EXPECT_EQ(b.Marks(), c.b) << c.what << ": b unchanged";
    }
}

// --- Shapes ------------------------------------------------------------------

TEST_F(PathCutterTest, ClassifiesWholeNamesOnly) {
    // Only the exact names "X" and "M" classify; lower case, extra text or a leading space gives
    // kNotCutterShape.
    const struct {
        const char* name;
        int32_t kind;
    } cases[] = {{"X", kCutterShapeX}, {"M", kCutterShapeM},    {"m", kNotCutterShape},  {"MX", kNotCutterShape},
                 {" M", kNotCutterShape}, {"X(2,2)", kNotCutterShape}};
    for (const auto& c : cases) {
        const HostArt path = Line({{0, 0}, {1, 0}});
        if (*c.name) Name(path, c.name);
        EXPECT_EQ(ClassifyCutterShape(path), c.kind) << '"' << c.name << '"';
    }
    // A path that was never renamed is not a shape either.
    EXPECT_EQ(ClassifyCutterShape(Line({{0, 0}, {1, 0}})), kNotCutterShape) << "default name";
}

TEST_F(PathCutterTest, CollectsVisibleNamedPathsWithTheirStyle) {
    const HostArt plain = Circle("M", 0, 0, 10);
    const HostArt roundX = Circle("X", 0, 0, 10, true);
    const HostArt butt = Circle("M", 0, 0, 10, true);
    Style(butt).lineCap = 0;
    const HostArt evenOdd = Circle("M", 0, 0, 10);
    Style(evenOdd).evenOdd = 1;
    const HostArt hidden = Circle("M", 0, 0, 10);
    doc->SetAttributes(Model(hidden), host::kAttrHidden, host::kAttrHidden);
    const HostArt unnamed = Line({{0, 0}, {1, 0}, {1, 1}}, true);
    const HostArt group = MakeGroup(shapes);
    Name(group, "M");

    // The list mixes shapes with a hidden circle, an unnamed path and a group named "M". Only the
    // four visible named paths are collected, in list order.
    Collect({plain, hidden, roundX, unnamed, butt, group, evenOdd});
    ASSERT_EQ(cutter.shapes.count, 4);
    EXPECT_EQ(cutter.pieces.count, 16);
    // Each circle's four quarter cubics are one monotone piece each, so the shapes take pieces 0
    // to 4, 4 to 8, and so on. The X circle is inverted, and evenOdd has fillRule 1. roundCutEnds
    // is set only for the circle that is both stroked and round-capped, so butt, stroked with
    // lineCap 0, gets 0.
    const CutterShapeEntry expected[] = {
        {0, 4, 0, 0, 0}, {4, 8, 0, 1, 1}, {8, 12, 0, 0, 0}, {12, 16, 1, 0, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        const CutterShapeEntry& e = cutter.shapes[i];
        EXPECT_EQ(e.firstPiece, expected[i].firstPiece) << i;
        EXPECT_EQ(e.endPiece, expected[i].endPiece) << i;
        EXPECT_EQ(e.fillRule, expected[i].fillRule) << i;
        EXPECT_EQ(e.inverted, expected[i].inverted) << i;
        EXPECT_EQ(e.roundCutEnds, expected[i].roundCutEnds) << i;
    }

    PathCutter untouched{};
    const HostArt arts[] = {plain};
    // A count of 0 or below collects nothing.
    untouched.CollectShapes(arts, 0);
    untouched.CollectShapes(arts, -1);
    EXPECT_EQ(untouched.shapes.count, 0);
}

TEST_F(PathCutterTest, AnOpenShapeIsClosedByAStraightSegment) {
    const HostArt open = Line({{0, 0}, {10, 0}, {10, 10}}, false, "M");
    Collect({open});
    // The open path's two segments plus the straight segment added to close it give three pieces.
    ASSERT_EQ(cutter.pieces.count, 3);
    Vec2 from, to;
    MonotoneBezier::PointAt(cutter.pieces[2], 0.0, from);
    MonotoneBezier::PointAt(cutter.pieces[2], 1.0, to);
    EXPECT_EQ(from.x, 10);
    EXPECT_EQ(from.y, 10);
    EXPECT_EQ(to.x, 0);
    EXPECT_EQ(to.y, 0);

    // The inside of the closed triangle is kept.
    int32_t kind = -1;
    // The line x = 5 enters the triangle (0,0), (10,0), (10,10) at its bottom edge y = 0 and
    // leaves through the diagonal y = x at y = 5.
    const HostArt line = Line({{5, -5}, {5, 20}});
    ASSERT_EQ(Cut(line, kind), 0);
    EXPECT_EQ(kind, kCutStretchesMade);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_NEAR(Anchors(Made()[0])[0].point.y, 0, 1e-2);
    EXPECT_NEAR(Anchors(Made()[0])[1].point.y, 5, 1e-2);

    PathCutter unclosed{};
    // With 0 as the second argument, the closing segment is not added, leaving the two drawn
    // segments.
    unclosed.AddPathShapes(open, 0);
    EXPECT_EQ(unclosed.pieces.count, 2);
}

TEST_F(PathCutterTest, ACompoundShapeTakesEveryMember) {
    const HostArt compound = Make(host::ArtType::compoundPath, shapes);
    MakePath(compound, CircleAnchors(0, 0, 10), true);
    MakePath(compound, CircleAnchors(0, 0, 5), true);
    Name(compound, "M");
    // Both member circles count toward one shape entry of eight pieces.
    Collect({compound});
    ASSERT_EQ(cutter.shapes.count, 1);
    EXPECT_EQ(cutter.shapes[0].firstPiece, 0);
    EXPECT_EQ(cutter.shapes[0].endPiece, 8);
}

TEST_F(PathCutterTest, GroupShapesEnterGroupsAndCompoundPathsOnly) {
    const HostArt group = MakeGroup(shapes);
    MakePath(group, CircleAnchors(0, 0, 10), true);
    const HostArt compound = Make(host::ArtType::compoundPath, group);
    MakePath(compound, CircleAnchors(0, 0, 5), true);
    const HostArt inner = MakeGroup(group);
    const HostArt hidden = MakePath(inner, {Corner(0, 0), Corner(1, 0), Corner(1, 1)});
    doc->SetAttributes(Model(hidden), host::kAttrHidden, host::kAttrHidden);
    Make(host::ArtType::raster, group);
    // The circle gives 4 pieces, the compound's circle 4, and the hidden open path 3: its two
    // segments plus a closing one. The raster adds nothing.
    cutter.AddGroupShapes(group, 1);
    EXPECT_EQ(cutter.pieces.count, 4 + 4 + 3) << "hidden members count too";
}

// --- Cutting paths ------------------------------------------------------------

// A line across a circle of radius 10 at the origin, off its anchors.
std::vector<std::pair<double, double>> Across() { return {{-20, 3}, {20, 3}}; }

TEST_F(PathCutterTest, AnMCircleKeepsTheStretchBetweenTheCrossings) {
    // Each case pairs a shape with or without a round-capped stroke with a line named with or
    // without cap tokens. A round-capped shape puts its own token on both cut ends. Otherwise the
    // line's tokens move to the cut ends, and with no tokens anywhere the art keeps its default
    // name.
    const struct {
        bool roundShape;
        const char* lineName;
        const char* expected;
    } cases[] = {
        {true, nullptr, "(2,2)"},          // round cut ends of length 2
        {true, "line <5,7)", "(2,2)"},     // the line's own caps are at its dropped ends
        {false, "line <5,7)", "<5,7)"},    // the line's own caps at the cut ends
        {false, nullptr, nullptr},         // no caps at all: the default name stays
    };
    for (const auto& c : cases) {
        // A fresh cutter, plus disposal at the end of each case, keeps one case's shapes and made
        // art out of the next.
        PathCutter fresh{};
        const HostArt circle = Circle("M", 0, 0, 10, c.roundShape);
        const HostArt arts[] = {circle};
        fresh.CollectShapes(arts, 1);
        const HostArt line = Line(Across(), false, c.lineName);
        int32_t kind = -1;
        const HostErr err = fresh.CutPath(line, StyleRecord(line), kHostPlaceInsideLast, result, kind);
        ASSERT_EQ(err, 0);
        EXPECT_EQ(kind, kCutStretchesMade);
        const auto made = Made();
        ASSERT_EQ(made.size(), 1u);
        const auto& a = Anchors(made[0]);
        ASSERT_EQ(a.size(), 2u);
        // Both kept anchors lie on the circle, the first on the left, because the stretch follows
        // the line's direction.
        EXPECT_NEAR(DistanceTo(a[0].point, 0, 0), 10, 1e-2);
        EXPECT_NEAR(DistanceTo(a[1].point, 0, 0), 10, 1e-2);
        EXPECT_LT(a[0].point.x, 0);
        EXPECT_GT(a[1].point.x, 0);
        if (c.expected) EXPECT_EQ(NameOf(made[0]), c.expected);
        else EXPECT_FALSE(Model(made[0]).HasCustomName());
        doc->DisposeArt(Model(made[0]));
        doc->DisposeArt(Model(circle));
    }
}

TEST_F(PathCutterTest, AnXCircleKeepsTheOuterStretchesWithTheLinesOwnOuterCaps) {
    Collect({Circle("X", 0, 0, 10, true)});
    int32_t kind = -1;
    // The X circle keeps what lies outside it: from x = -20 to the first crossing, and from the
    // second crossing to x = 20.
    ASSERT_EQ(Cut(Line(Across(), false, "<5,7)"), kind), 0);
    EXPECT_EQ(kind, kCutStretchesMade);
    const auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    // The line's own start token stays at the kept start and its end token at the kept end; the
    // cut ends in between take the shape's round token.
    EXPECT_EQ(NameOf(made[0]), "<5,2)");
    EXPECT_EQ(NameOf(made[1]), "(2,7)");
    EXPECT_EQ(Anchors(made[0])[0].point.x, -20);
    // At y = 3 the circle is crossed at x = ±sqrt(100 - 9) = ±sqrt(91), about ±9.54, while the
    // line's own ends stay exact.
    EXPECT_NEAR(Anchors(made[0])[1].point.x, -std::sqrt(91.0), 1e-2);
    EXPECT_NEAR(Anchors(made[1])[0].point.x, std::sqrt(91.0), 1e-2);
    EXPECT_EQ(Anchors(made[1])[1].point.x, 20);
}

TEST_F(PathCutterTest, MAndXTogetherKeepInsideTheFirstAndOutsideTheSecond) {
    Collect({Circle("M", 0, 0, 10, true), Circle("X", 0, 0, 5)});
    int32_t kind = -1;
    // On y = 0.5 the kept stretches lie inside the M circle and outside the X circle, running from
    // radius 10 to radius 5 on each side.
    ASSERT_EQ(Cut(Line({{-20, 0.5}, {20, 0.5}}), kind), 0);
    EXPECT_EQ(kind, kCutStretchesMade);
    const auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(DistanceTo(Anchors(made[0])[0].point, 0, 0), 10, 1e-2);
    EXPECT_NEAR(DistanceTo(Anchors(made[0])[1].point, 0, 0), 5, 1e-2);
    EXPECT_NEAR(DistanceTo(Anchors(made[1])[0].point, 0, 0), 5, 1e-2);
    EXPECT_NEAR(DistanceTo(Anchors(made[1])[1].point, 0, 0), 10, 1e-2);
    // Only the M circle has round cut ends.
    EXPECT_EQ(NameOf(made[0]), "(2,)");
    EXPECT_EQ(NameOf(made[1]), "(,2)");

    ASSERT_EQ(Cut(Line({{30, 30}, {40, 40}}), kind), 0);
    // A line wholly outside the M circle is reported as kCutNothingKept and makes no art.
    EXPECT_EQ(kind, kCutNothingKept);
    EXPECT_EQ(Made().size(), 2u);
}

TEST_F(PathCutterTest, TheFillRuleOfTheShapeDecidesItsInside) {
    for (const int32_t evenOdd : {0, 1}) {
        PathCutter fresh{};
        const HostArt compound = Make(host::ArtType::compoundPath, shapes);
        MakePath(compound, CircleAnchors(0, 0, 10), true);
        // Both circles wind the same way, so inside the inner one the non-zero winding count is 2
        // while the even-odd count is even.
        MakePath(compound, CircleAnchors(0, 0, 5), true);  // same direction
        Name(compound, "M");
        HostPathStyle style = StyleRecord(compound);
        style.evenOdd = evenOdd;
        // The fill rule is set before CollectShapes, which reads it into the shape entry.
        ASSERT_EQ(suites::PathStyle->SetPathStyle(compound, &style), 0);
        const HostArt arts[] = {compound};
        fresh.CollectShapes(arts, 1);
        int32_t kind = -1;
        const HostArt line = Line(Across());
        ASSERT_EQ(fresh.CutPath(line, StyleRecord(line), kHostPlaceInsideLast, result, kind), 0);
        // Non-zero fills the whole disk; even-odd leaves a hole in the middle.
        EXPECT_EQ(Made().size(), evenOdd ? 2u : 1u) << evenOdd;
        for (HostArt made : Made()) doc->DisposeArt(Model(made));
        doc->DisposeArt(Model(compound));
    }
}

TEST_F(PathCutterTest, ACrossingAtAVertexSharedByTwoPiecesIsMarkedOnce) {
    // The line y = 0 passes through the vertices (-10, 0) and (10, 0), each the end of one piece
    // and the start of the next. Each vertex must still give only one mark.
    const HostArt diamond = Line({{10, 0}, {0, 10}, {-10, 0}, {0, -10}}, true, "M");
    Collect({diamond});
    const HostArt line = Line({{-20, 0}, {20, 0}});
    MarkList list{};
    ASSERT_EQ(cutter.FindShapeCrossings(line, cutter.shapes[0], list), 0);
    ASSERT_EQ(list.count, 2);
    // The entry crossing is marked inside 1 and the exit 0.
    EXPECT_EQ(list.head->inside, 1);
    EXPECT_EQ(list.tail->inside, 0);
    // Marks filled by FindShapeCrossings belong to the caller and go back to the pool here.
    NodePool::FreeList(list);
}

TEST_F(PathCutterTest, APathWhollyInsideIsKeptWhole) {
    Collect({Circle("M", 0, 0, 10)});
    const HostArt line = Line({{-1, 0}, {1, 0}});
    Style(line).fillPaint = 1;
    int32_t kind = -1;
    ASSERT_EQ(Cut(line, kind), 0);
    // A path wholly inside is reported as kCutWholeKept; CutPath itself makes no copy.
    EXPECT_EQ(kind, kCutWholeKept);
    EXPECT_TRUE(Made().empty());

    // CutArt copies it with its own style, fill included.
    ASSERT_EQ(CutArt(line), 0);
    ASSERT_EQ(Made().size(), 1u);
    // The copy keeps the path's fill, unlike the compound members below.
    EXPECT_EQ(Style(Made()[0]).fillPaint, 1);
    EXPECT_EQ(Anchors(Made()[0]).size(), 2u);
}

TEST_F(PathCutterTest, CompoundMembersAreCutWithTheCompoundStyleWithoutFill) {
    Collect({Circle("M", 0, 0, 10)});
    const HostArt compound = Make(host::ArtType::compoundPath, lines);
    MakePath(compound, {Corner(-1, 0), Corner(1, 0)});    // wholly inside
    MakePath(compound, {Corner(-20, 3), Corner(20, 3)});  // crossing
    HostPathStyle style = StyleRecord(compound);
    style.fillPaint = 1;
    style.strokeWidth = 2.5;
    ASSERT_EQ(suites::PathStyle->SetPathStyle(compound, &style), 0);

    // CutArt walks the compound's members, copying the inner one whole and cutting the crossing
    // one.
    ASSERT_EQ(CutArt(compound), 0);
    const auto made = Made();
    ASSERT_EQ(made.size(), 2u);
    for (HostArt art : made) {
        // Made art takes the compound's stroke width but not its fill.
        EXPECT_EQ(Style(art).fillPaint, 0);
        EXPECT_EQ(Style(art).strokeWidth, 2.5);
    }
    EXPECT_EQ(Anchors(made[0])[0].point.x, -1) << "the member kept whole is duplicated";
}

TEST_F(PathCutterTest, UnstrokedAndZeroWidthPathsAreNeverCut) {
    Collect({Circle("M", 0, 0, 10)});
    const HostArt unstroked = Line(Across());
    Style(unstroked).strokePaint = 0;
    const HostArt thin = Line(Across());
    Style(thin).strokeWidth = 0;
    const HostArt inside = Line({{-1, 0}, {1, 0}});
    Style(inside).strokePaint = 0;
    // CutArt returns 0 and makes nothing for an unstroked path, a zero-width one, or even an
    // unstroked path lying wholly inside.
    for (HostArt art : {unstroked, thin, inside}) EXPECT_EQ(CutArt(art), 0);
    EXPECT_TRUE(Made().empty());
}

TEST_F(PathCutterTest, GroupsAndResultGroupsOfPluginArtAreWalked) {
    Collect({Circle("M", 0, 0, 10)});
    const HostArt group = MakeGroup(lines);
    MakePath(group, {Corner(-20, 3), Corner(20, 3)});
    const HostArt plugin = Make(host::ArtType::plugin, lines);
    // Plugin art carries its own result group, and a path placed there is cut like a path in an
    // ordinary group.
    const HostArt resultOfPlugin = Model(plugin).Plugin()->resultGroup->Handle();
    MakePath(resultOfPlugin, {Corner(-20, -3), Corner(20, -3)});
    const HostArt raster = Make(host::ArtType::raster, lines);

    ASSERT_EQ(CutArt(lines), 0);
    // One stretch comes from the group's line and one from the plugin result's line. The raster is
    // passed over without error.
    EXPECT_EQ(Made().size(), 2u);
    EXPECT_EQ(CutArt(raster), 0);
    EXPECT_EQ(Made().size(), 2u);
}

TEST_F(PathCutterTest, NothingIsKeptWithoutShapesAndAPathWithoutSegmentsIsKeptWhole) {
    int32_t kind = -1;
    ASSERT_EQ(Cut(Line(Across()), kind), 0);
    // With no shapes collected, nothing can be kept.
    EXPECT_EQ(kind, kCutNothingKept);

    Collect({Circle("M", 0, 0, 10)});
    // A path with no anchors or a single anchor has no segment and is reported as kept whole,
    // making no art.
    for (const HostArt degenerate : {Line({}), Line({{50, 50}})}) {
        kind = -1;
        ASSERT_EQ(Cut(degenerate, kind), 0);
        EXPECT_EQ(kind, kCutWholeKept);
    }
    EXPECT_TRUE(Made().empty());

    MarkList list{};
    // FindShapeCrossings itself refuses a path without segments with kErrSegmentCount and leaves
    // the list empty.
    EXPECT_EQ(cutter.FindShapeCrossings(Line({{50, 50}}), cutter.shapes[0], list), kErrSegmentCount);
    EXPECT_EQ(list.count, 0);
}

// --- Closed paths ---------------------------------------------------------------

// A closed square from the origin; a circle around (1, 1) holds its start point.
class ClosedPathCutTest : public PathCutterTest {
protected:
    // The corners run (0,0), (20,0), (20,20), (0,20) and close back to (0,0), so the start point
    // is the corner at the origin.
    HostArt Square(const char* name) { return Line({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true, name); }
};

TEST_F(ClosedPathCutTest, StretchesThroughTheStartPointAreJoinedThere) {
    // The circle of radius 5 around (1, 1) crosses the left edge x = 0 and the bottom edge y = 0
    // at 1 + sqrt(24), about 5.90.
    Collect({Circle("M", 1, 1, 5, true)});
    int32_t kind = -1;
    ASSERT_EQ(Cut(Square(nullptr), kind), 0);
    EXPECT_EQ(kind, kCutStretchesMade);
    const auto made = Made();
    ASSERT_EQ(made.size(), 1u);
    const auto& a = Anchors(made[0]);
    // The stretch at the end of the closing segment and the stretch at the start of the path meet
    // at (0, 0). They become one art of three anchors, starting on the left edge.
    ASSERT_EQ(a.size(), 3u);
    const double crossing = 1 + std::sqrt(24.0);
    EXPECT_NEAR(a[0].point.x, 0, 1e-9);
    EXPECT_NEAR(a[0].point.y, crossing, 1e-2);
    EXPECT_EQ(a[1].point.x, 0);
    EXPECT_EQ(a[1].point.y, 0);
    EXPECT_NEAR(a[2].point.x, crossing, 1e-2);
    EXPECT_NEAR(a[2].point.y, 0, 1e-9);
    EXPECT_FALSE(Model(made[0]).Path()->closed);
}

TEST_F(ClosedPathCutTest, TheJoinedArtHasCutCapsAtBothEnds) {
    // Both ends of the joined art are cut ends. A round-capped shape gives its token at each;
    // otherwise the square's head token lands at the head and its tail token at the tail.
    const struct {
        bool roundShape;
        const char* expected;
    } cases[] = {
        // The tail is the cut end of the stretch from the start, not the
        // path's own tail.
        {true, "(2,2)"},
        {false, "<4,9>"},
    };
    for (const auto& c : cases) {
        PathCutter fresh{};
        const HostArt circle = Circle("M", 1, 1, 5, c.roundShape);
        const HostArt arts[] = {circle};
        fresh.CollectShapes(arts, 1);
        const HostArt square = Square("<4,9>");
        int32_t kind = -1;
        ASSERT_EQ(fresh.CutPath(square, StyleRecord(square), kHostPlaceInsideLast, result, kind), 0);
        const auto made = Made();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(NameOf(made[0]), c.expected) << c.roundShape;
        doc->DisposeArt(Model(made[0]));
        doc->DisposeArt(Model(circle));
    }
}

TEST_F(ClosedPathCutTest, AStretchNotThroughTheStartStaysAlone) {
    Collect({Circle("M", 21, 10, 3, true)});  // across the right side only
    int32_t kind = -1;
    ASSERT_EQ(Cut(Square("<4,9>"), kind), 0);
    const auto made = Made();
    ASSERT_EQ(made.size(), 1u);
    // Both ends are cut ends, so the round-capped shape's token replaces the square's own tokens
    // at each.
    EXPECT_EQ(NameOf(made[0]), "(2,2)");
    // On x = 20, (20 - 21)^2 + (y - 10)^2 = 9 gives y = 10 ± sqrt(8).
    EXPECT_NEAR(Anchors(made[0])[0].point.y, 10 - std::sqrt(8.0), 1e-2);
    EXPECT_NEAR(Anchors(made[0])[1].point.y, 10 + std::sqrt(8.0), 1e-2);
}

// --- Failures ----------------------------------------------------------------------

TEST_F(PathCutterTest, HostFailuresAreAnsweredAndLeaveNoHalfMadeArt) {
    // Each block below makes one host call fail with kInjectedFailure while its guard is in scope,
    // and the cut must pass that code back.
    Collect({Circle("M", 0, 0, 10, true)});
    const HostArt line = Line(Across());
    int32_t kind = -1;
    {
        InjectFailure<&HostArtSuite::NewArt> fail(suites::Art, 0);
        EXPECT_EQ(Cut(line, kind), kInjectedFailure);
    }
    {
        InjectFailure<&HostPathSuite::SetAnchors> fail(suites::Path, 0);
        EXPECT_EQ(Cut(line, kind), kInjectedFailure);
    }
    {
        InjectFailure<&HostPathStyleSuite::SetPathStyle> fail(suites::PathStyle, 0);
        EXPECT_EQ(Cut(line, kind), kInjectedFailure);
    }
    EXPECT_TRUE(Made().empty()) << "the art of a stretch that failed is disposed of";
    {
        // A segment of the path that cannot be read is not taken as crossing nothing.
        InjectFailure<&HostPathSuite::GetSegmentBezier> fail(suites::Path, 0);
        EXPECT_EQ(Cut(line, kind), kInjectedFailure);
    }
    {
        InjectFailure<&HostPluginGroupSuite::GetPluginArtResultArt> fail(suites::PluginGroup, 0);
        // Plugin art whose result group cannot be read fails the whole CutArt.
        EXPECT_EQ(CutArt(Make(host::ArtType::plugin, lines)), kInjectedFailure);
    }
    {
        InjectFailure<&HostArtSuite::DuplicateArt> fail(suites::Art, 0);
        // The wholly inside line is copied with DuplicateArt, whose failure is passed back.
        EXPECT_EQ(CutArt(Line({{-1, 0}, {1, 0}})), kInjectedFailure);
    }
}

TEST_F(PathCutterTest, EveryMarkGoesBackToThePool) {
    Collect({Circle("M", 0, 0, 10, true), Circle("X", 0, 0, 5)});
    const HostArt line = Line(Across());
    int32_t kind = -1;
    ASSERT_EQ(Cut(line, kind), 0);
    // This is the slab count after one successful cut; later cuts can reuse the returned nodes.
    const int32_t slabs = NodePool::SlabCount();
    // Each cut takes at least eight marks: leaks would need new slabs.
    for (int i = 0; i < 100; ++i) {
        // Alternating 0 and 1 fails either the first or the second NewArt; the second comes after
        // one stretch's art was already made.
        InjectFailure<&HostArtSuite::NewArt> fail(suites::Art, i % 2);
        EXPECT_EQ(Cut(line, kind), kInjectedFailure);
    }
    for (HostArt made : Made()) doc->DisposeArt(Model(made));
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Cut(line, kind), 0);
        for (HostArt made : Made()) doc->DisposeArt(Model(made));
    }
    // An unchanged slab count shows that marks are returned on failing and succeeding cuts alike.
    EXPECT_EQ(NodePool::SlabCount(), slabs);
}

// --- CopySubPath -------------------------------------------------------------------

class CopySubPathTest : public HostGeometryTest {
protected:
    CopySubPathTest() {
        // Three segments run from x = 0 to 60 through anchors at 20 and 40. The target holds one
        // anchor at (99, 99), so a refused call can be seen to leave it alone.
        path = MakePath(LayerGroup(0), {Smooth({0, 0}, {0, 0}, {5, 10}), Smooth({20, 0}, {15, 10}, {25, -10}),
                                        Smooth({40, 0}, {35, -10}, {45, 10}), Smooth({60, 0}, {55, 10}, {60, 0})});
        target = MakePath(LayerGroup(1), {Corner(99, 99)});
    }
    Bezier SegmentOf(int16_t index) {
        HostBezier b;
        // Reads the segment from the host, so expectations use the same control points CopySubPath
        // sees.
        EXPECT_EQ(suites::Path->GetSegmentBezier(path, index, &b), 0);
        return Bezier{{b.p0.x, b.p0.y}, {b.p1.x, b.p1.y}, {b.p2.x, b.p2.y}, {b.p3.x, b.p3.y}};
    }
    static void ExpectAt(const HostPoint& p, const Vec2& v, const char* what) {
        EXPECT_NEAR(p.x, v.x, 1e-12) << what;
        EXPECT_NEAR(p.y, v.y, 1e-12) << what;
    }

    HostArt path = nullptr;
    HostArt target = nullptr;
};

TEST_F(CopySubPathTest, WithinOneSegmentGivesTwoCornerAnchors) {
    const struct {
        int16_t a;
        double t0;
        int16_t b;
        double t1;
        int16_t segment;
        double from, to;  // on that segment
    } cases[] = {
        {1, 0.25, 1, 0.75, 1, 0.25, 0.75},
        {0, 1.0, 1, 0.5, 1, 0.0, 0.5},  // starts at the end of segment 0: on segment 1
        {0, 0.5, 1, 0.0, 0, 0.5, 1.0},  // ends at the start of segment 1: on segment 0
        {0, 0.0, 0, 1.0, 0, 0.0, 1.0},
        {2, 1.0, 2, 1.0, 2, 1.0, 1.0},  // no length at the path's end
        {0, 1.0, 1, 0.0, 1, 0.0, 0.0},  // no length at a segment boundary
    };
    for (const auto& c : cases) {
        // The last argument, 0, leaves handles as they are.
        ASSERT_EQ(CopySubPath(path, c.a, c.t0, c.b, c.t1, target, 0), 0) << c.a << " " << c.t0;
        Bezier expected = SegmentOf(c.segment);
        // Trims the expected segment to [from, to] for comparison with the copy.
        Bezier::KeepBetween(expected, c.from, c.to);
        const auto& a = Anchors(target);
        ASSERT_EQ(a.size(), 2u);
        // A stretch within one segment becomes two corner anchors: the start's in handle lies on
        // its point, and the end's out handle lies on its point.
        ExpectAt(a[0].point, expected.p0, "start");
        ExpectAt(a[0].in, expected.p0, "start in");
        ExpectAt(a[0].out, expected.p1, "start out");
        ExpectAt(a[1].in, expected.p2, "end in");
        ExpectAt(a[1].point, expected.p3, "end");
        ExpectAt(a[1].out, expected.p3, "end out");
        EXPECT_EQ(a[0].corner, 1);
        EXPECT_EQ(a[1].corner, 1);
    }
}

TEST_F(CopySubPathTest, AcrossSegmentsJoinsThemWithSmoothAnchors) {
    // From 0.5 on segment 0 to 0.25 on segment 2: the trimmed first segment, all of segment 1, and
    // the start of segment 2, joined at the segment boundaries.
    ASSERT_EQ(CopySubPath(path, 0, 0.5, 2, 0.25, target, 1), 0);
    Bezier first = SegmentOf(0);
    Bezier::KeepAfter(first, 0.5);
    const Bezier middle = SegmentOf(1);
    Bezier last = SegmentOf(2);
    Bezier::KeepBefore(last, 0.25);
    const auto& a = Anchors(target);
    ASSERT_EQ(a.size(), 4u);
    ExpectAt(a[0].point, first.p0, "0");
    ExpectAt(a[0].out, first.p1, "0 out");
    ExpectAt(a[1].in, first.p2, "1 in");
    ExpectAt(a[1].point, middle.p0, "1");
    ExpectAt(a[1].out, middle.p1, "1 out");
    ExpectAt(a[2].in, middle.p2, "2 in");
    // At the second joint, the in handle comes from segment 1 and the out handle from the trimmed
    // segment 2.
    ExpectAt(a[2].out, last.p1, "2 out");
    ExpectAt(a[3].in, last.p2, "3 in");
    ExpectAt(a[3].point, last.p3, "3");
    // Every anchor, the ends included, is expected to be smooth.
    for (const auto& anchor : a) EXPECT_EQ(anchor.corner, 0);
}

TEST_F(CopySubPathTest, TheStraightenFlagPutsTheHandlesOfAStraightSegmentAtTheThirds) {
    // One straight segment from (0, 0) to (30, 0), with handles at x = 1 and x = 29.
    const HostArt straight = MakePath(LayerGroup(0), {Smooth({0, 0}, {0, 0}, {1, 0}), Smooth({30, 0}, {29, 0}, {30, 0})});
    for (const int32_t straighten : {0, 1}) {
        ASSERT_EQ(CopySubPath(straight, 0, 0.0, 0, 1.0, target, straighten), 0);
        // With straightening, the handles move to a third and two thirds of 30, at x = 10 and 20;
        // without it they stay at 1 and 29.
        EXPECT_DOUBLE_EQ(Anchors(target)[0].out.x, straighten ? 10 : 1);
        EXPECT_DOUBLE_EQ(Anchors(target)[1].in.x, straighten ? 20 : 29);
    }
}

TEST_F(CopySubPathTest, ABackwardOrOutOfRangeStretchIsRefusedAndChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cases run backward across segments, backward within a segment, NaN at either end, t
    // below 0 or above 1, and a negative segment index.
    const struct {
        int16_t a;
        double t0;
        int16_t b;
        double t1;
    } cases[] = {{1, 0.5, 0, 0.5}, {1, 0.6, 1, 0.4}, {0, nan, 1, 0.5}, {0, 0.5, 1, nan},
                 {0, -0.1, 1, 0.5}, {0, 0.5, 1, 1.5}, {-1, 0.5, 1, 0.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(CopySubPath(path, c.a, c.t0, c.b, c.t1, target, 0), kErrBadSegment) << c.a << " " << c.t0;
        // The target keeps its single anchor at (99, 99).
        ASSERT_EQ(Anchors(target).size(), 1u);
        EXPECT_EQ(Anchors(target)[0].point.x, 99);
    }
    // Past the path's last segment the host's code is answered.
    EXPECT_NE(CopySubPath(path, 3, 0.5, 3, 0.6, target, 0), 0);
    EXPECT_NE(CopySubPath(path, 1, 0.5, 5, 0.5, target, 0), 0);
}

TEST_F(CopySubPathTest, EveryFailingAnchorWriteIsAnswered) {
    // Each run lets a different number of SetAnchors calls go through before one fails, and every
    // failure must come back as kInjectedFailure.
    for (int callsBefore = 0; callsBefore < 4; ++callsBefore) {
        InjectFailure<&HostPathSuite::SetAnchors> fail(suites::Path, callsBefore);
        EXPECT_EQ(CopySubPath(path, 0, 0.5, 2, 0.5, target, 0), kInjectedFailure) << callsBefore;
    }
    InjectFailure<&HostPathSuite::SetAnchorCount> fail(suites::Path, 0);
    EXPECT_EQ(CopySubPath(path, 0, 0.5, 2, 0.5, target, 0), kInjectedFailure);
}

}  // namespace
}  // namespace geometry_tests
