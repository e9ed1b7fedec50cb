// Writing cubics and whole paths back into path art.
#include <gtest/gtest.h>

#include "geometry/path_geometry.h"
#include "path_geometry_fixture.h"
#include "shell/result_codes.h"

namespace geometry_tests {
namespace {

using PathEditTest = HostGeometryTest;

// Exact equality holds because edits copy coordinates without arithmetic.
void ExpectPoint(const HostPoint& p, double x, double y, const char* what) {
    EXPECT_EQ(p.x, x) << what;
    EXPECT_EQ(p.y, y) << what;
}

void ExpectSameAnchor(const host::Anchor& a, const host::Anchor& b, const char* what) {
    ExpectPoint(a.point, b.point.x, b.point.y, what);
    ExpectPoint(a.in, b.in.x, b.in.y, what);
    ExpectPoint(a.out, b.out.x, b.out.y, what);
    EXPECT_EQ(a.corner, b.corner) << what;
}

// Three anchors with distinct handles and corner flags 1, 0, 1.
host::AnchorList ThreeAnchors() {
    // Anchor fields are point, in handle, out handle and corner flag, so each anchor's two handles
    // are distinguishable after an edit.
    return {host::Anchor{{0, 0}, {-1, -1}, {1, 1}, 1}, host::Anchor{{10, 0}, {9, 1}, {11, -1}, 0},
            host::Anchor{{20, 0}, {19, 1}, {21, -1}, 1}};
}

const Bezier kCubic{{100, 100}, {110, 120}, {130, 120}, {140, 100}};

// Segment 0 joins anchors 0 and 1: only anchor 0's point and out handle and anchor 1's in handle
// and point change, while anchor 0's in handle, anchor 1's out handle and both corner flags
// survive.
TEST_F(PathEditTest, SetPathBezierInTheMiddleWritesBothEnds) {
    const HostArt path = MakePath(LayerGroup(0), ThreeAnchors());
    ASSERT_EQ(SetPathBezier(path, 0, kCubic), 0);
    const auto& a = Anchors(path);
    ASSERT_EQ(a.size(), 3u);
    ExpectPoint(a[0].point, 100, 100, "start anchor");
    ExpectPoint(a[0].out, 110, 120, "start out handle");
    ExpectPoint(a[0].in, -1, -1, "start in handle kept");
    EXPECT_EQ(a[0].corner, 1);
    ExpectPoint(a[1].in, 130, 120, "end in handle");
    ExpectPoint(a[1].point, 140, 100, "end anchor");
    ExpectPoint(a[1].out, 11, -1, "end out handle kept");
    EXPECT_EQ(a[1].corner, 0);
    ExpectSameAnchor(a[2], ThreeAnchors()[2], "untouched");
}

// An open three-anchor path has segments 0 and 1, so index 2 equals the segment count and appends:
// anchor 2 takes the start and out handle, and the new anchor 3 has the end point, in handle (130,
// 120), an out handle on its own point and anchor 2's corner flag 1.
TEST_F(PathEditTest, SetPathBezierOnTheLastSegmentOfAnOpenPathAppends) {
    const HostArt path = MakePath(LayerGroup(0), ThreeAnchors());
    ASSERT_EQ(SetPathBezier(path, 2, kCubic), 0);
    const auto& a = Anchors(path);
    ASSERT_EQ(a.size(), 4u);
    ExpectPoint(a[2].point, 100, 100, "start anchor");
    ExpectPoint(a[2].out, 110, 120, "start out handle");
    ExpectSameAnchor(a[3], host::Anchor{{140, 100}, {130, 120}, {140, 100}, 1}, "appended, corner of the start");
    ExpectSameAnchor(a[0], ThreeAnchors()[0], "segment 0 untouched");
}

// Closed, segment 2 runs from anchor 2 back to anchor 0, so the end lands on anchor 0 and the
// count stays three.
TEST_F(PathEditTest, SetPathBezierOnTheLastSegmentOfAClosedPathMovesSegmentZero) {
    const HostArt path = MakePath(LayerGroup(0), ThreeAnchors(), true);
    ASSERT_EQ(SetPathBezier(path, 2, kCubic), 0);
    const auto& a = Anchors(path);
    ASSERT_EQ(a.size(), 3u);
    ExpectPoint(a[2].point, 100, 100, "start anchor");
    ExpectPoint(a[0].point, 140, 100, "segment 0 anchor");
    ExpectPoint(a[0].in, 130, 120, "segment 0 in handle");
    ExpectPoint(a[0].out, 1, 1, "segment 0 out handle kept");
    EXPECT_EQ(a[0].corner, 1);
}

// Index 3 lies past the append slot of an open three-anchor path, -1 and 200 are out of range, and
// an empty path has no start anchor even for index 0; each is refused with the path unchanged.
TEST_F(PathEditTest, SetPathBezierOutsideTheSegmentsAnswersSegc) {
    const HostArt path = MakePath(LayerGroup(0), ThreeAnchors());
    for (int16_t index : {int16_t{3}, int16_t{200}, int16_t{-1}}) {
        EXPECT_EQ(SetPathBezier(path, index, kCubic), kErrSegmentCount) << index;
    }
    EXPECT_EQ(SetPathBezier(MakePath(LayerGroup(0), {}), 0, kCubic), kErrSegmentCount);
    for (size_t i = 0; i < 3; ++i) ExpectSameAnchor(Anchors(path)[i], ThreeAnchors()[i], "unchanged");
}

// Non-path art is refused with the host's wrong-type code, and a failing first write returns its
// own code and stops any further write.
TEST_F(PathEditTest, SetPathBezierPassesTheFirstFailingCode) {
    const HostArt path = MakePath(LayerGroup(0), ThreeAnchors());
    EXPECT_EQ(SetPathBezier(MakeGroup(LayerGroup(0)), 0, kCubic), kHostErrWrongType);
    InjectFailure<&HostPathSuite::SetAnchors> fail(suites::Path, 0);
    EXPECT_EQ(SetPathBezier(path, 0, kCubic), kInjectedFailure);
    EXPECT_EQ(fail.Calls(), 1) << "no write after a failing one";
}

// a and b are the anchors of the two input paths, and joined is what A must hold afterwards.
struct AppendCase {
    const char* what;
    host::AnchorList a;
    host::AnchorList b;
    host::AnchorList joined;
};

TEST_F(PathEditTest, AppendPathSegmentsJoinsBIntoAAndDisposesOfB) {
    const host::Anchor a0{{0, 0}, {-1, 0}, {1, 0}, 1};
    const host::Anchor a1{{10, 0}, {9, 0}, {11, 0}, 0};
    const host::Anchor b0{{10, 5}, {10, 4}, {12, 6}, 1};
    const host::Anchor b1{{20, 5}, {19, 5}, {21, 5}, 0};
    const host::Anchor b2{{30, 5}, {29, 5}, {31, 5}, 1};
    // Joining merges B's first anchor into A's last: A's last anchor keeps its point, in handle
    // and corner flag but takes B's first out handle, and B's first point is dropped.
    const host::Anchor a1Joined{a1.point, a1.in, b0.out, a1.corner};
    const AppendCase cases[] = {
        {"A empty, B three segments", {}, {b0, b1, b2}, {b0, b1, b2}},
        {"A empty, B one segment", {}, {b0}, {b0}},
        {"A two, B three", {a0, a1}, {b0, b1, b2}, {a0, a1Joined, b1, b2}},
        {"A two, B one", {a0, a1}, {b0}, {a0, a1Joined}},
        {"A one, B two", {a0}, {b0, b1}, {host::Anchor{a0.point, a0.in, b0.out, a0.corner}, b1}},
    };
    // An empty A becomes a copy of B, and a one-anchor B adds only its out handle.
    for (const AppendCase& c : cases) {
        const HostArt a = MakePath(LayerGroup(0), c.a);
        const HostArt b = MakePath(LayerGroup(0), c.b);
        ASSERT_EQ(AppendPathSegments(a, b), 0) << c.what;
        const auto& joined = Anchors(a);
        ASSERT_EQ(joined.size(), c.joined.size()) << c.what;
        for (size_t i = 0; i < joined.size(); ++i) ExpectSameAnchor(joined[i], c.joined[i], c.what);
        // A successful join removes B from the document.
        EXPECT_EQ(doc->FindArt(b), nullptr) << c.what << ": B is disposed of";
    }
}

// An empty B has nothing to join, so A keeps its three anchors and B stays in the document.
TEST_F(PathEditTest, AppendingAnEmptyPathChangesNothingAndKeepsIt) {
    const HostArt a = MakePath(LayerGroup(0), ThreeAnchors());
    const HostArt b = MakePath(LayerGroup(0), {});
    EXPECT_EQ(AppendPathSegments(a, b), 0);
    EXPECT_EQ(Anchors(a).size(), 3u);
    EXPECT_NE(doc->FindArt(b), nullptr);
}

TEST_F(PathEditTest, AppendPathSegmentsKeepsBWhenAWriteFails) {
    const HostArt a = MakePath(LayerGroup(0), ThreeAnchors());
    const HostArt b = MakePath(LayerGroup(0), ThreeAnchors());
    {
        // The second write fails; the error is returned and B stays in place with its three
        // anchors.
        InjectFailure<&HostPathSuite::SetAnchors> fail(suites::Path, 1);
        EXPECT_EQ(AppendPathSegments(a, b), kInjectedFailure);
        EXPECT_EQ(fail.Calls(), 2);
    }
    EXPECT_NE(doc->FindArt(b), nullptr);
    EXPECT_EQ(Anchors(b).size(), 3u);
    // Non-path art as B is refused with the wrong-type code.
    EXPECT_EQ(AppendPathSegments(a, MakeGroup(LayerGroup(0))), kHostErrWrongType);
}

}  // namespace
}  // namespace geometry_tests
