// AI Path Suite: anchors, the closed flag and the measures of a path's cubics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using PathSuiteTest = GeometrySuitesTest;

// A corner anchor with both handles on its point, so each piece between two such anchors is
// straight.
host::Anchor At(double x, double y) { return host::Anchor{{x, y}, {x, y}, {x, y}, 1}; }

TEST_F(PathSuiteTest, CountAndClosedFlag) {
    const HostArt path = MakePathWith({At(0, 0), At(1, 0), At(1, 1)});
    int16_t count = 0;
    int32_t closed = -1;
    EXPECT_EQ(paths->GetAnchorCount(path, &count), kHostOK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(paths->GetClosed(path, &closed), kHostOK);
    EXPECT_EQ(closed, 0);
    // Any nonzero value closes the path and reads back as 1.
    EXPECT_EQ(paths->SetClosed(path, 7), kHostOK);
    EXPECT_EQ(paths->GetClosed(path, &closed), kHostOK);
    EXPECT_EQ(closed, 1);
}

TEST_F(PathSuiteTest, ReadsAnchorRecordsWholeAndRefusesRangesOutsideThePath) {
    // The first anchor has distinct point, in, out and a corner flag of 0 so every field of the
    // record can be checked.
    const HostArt path = MakePathWith({host::Anchor{{1, 2}, {3, 4}, {5, 6}, 0}, At(7, 8)});
    HostSegment s[2] = {};
    ASSERT_EQ(paths->GetAnchors(path, 0, 2, s), kHostOK);
    EXPECT_EQ(s[0].p.y, 2);
    EXPECT_EQ(s[0].in.x, 3);
    EXPECT_EQ(s[0].out.y, 6);
    EXPECT_EQ(s[0].corner, 0);
    EXPECT_EQ(s[1].corner, 1);
    // {1, 2} runs past the two anchors, {2, 1} starts at the end, and the last two have a negative
    // first or count.
    const struct { int16_t first, count; } bad[] = {{1, 2}, {2, 1}, {-1, 1}, {0, -1}};
    for (const auto& range : bad) {
        HostSegment untouched = Segment(-9, -9);
        EXPECT_EQ(paths->GetAnchors(path, range.first, range.count, &untouched), kHostErrBadParam) << range.first;
        // The buffer keeps -9, so a refused range writes nothing.
        EXPECT_EQ(untouched.p.x, -9);
    }
}

TEST_F(PathSuiteTest, WritingAtOrPastTheLastAnchorAppends) {
    const HostArt path = MakePath(LayerGroup(0));
    const HostSegment first = Segment(0, 0);
    // On an empty path, writing at index 0 appends the first anchor.
    EXPECT_EQ(paths->SetAnchors(path, 0, 1, &first), kHostOK) << "a new path takes anchor 0";
    const HostSegment two[2] = {Segment(5, 5), Segment(6, 6, 0)};
    EXPECT_EQ(paths->SetAnchors(path, 0, 2, two), kHostOK) << "overwrites anchor 0 and appends one";
    ASSERT_EQ(Anchors(path).size(), 2u);
    EXPECT_EQ(Anchors(path)[0].point.x, 5);
    // The third Segment argument gives the corner flag, here 0.
    EXPECT_EQ(Anchors(path)[1].corner, 0);
    EXPECT_EQ(paths->SetAnchors(path, 2, 1, &first), kHostOK);
    EXPECT_EQ(Anchors(path).size(), 3u);
    // With three anchors, writing at 3 would append, but 4 leaves a gap and is refused with the
    // count unchanged.
    EXPECT_EQ(paths->SetAnchors(path, 4, 1, &first), kHostErrBadParam) << "no gap";
    EXPECT_EQ(Anchors(path).size(), 3u);
}

TEST_F(PathSuiteTest, WritingAnAnchorBackUnchangedCountsAsAChange) {
    const HostArt path = MakePathWith({At(0, 0), At(1, 1)});
    HostSegment s;
    ASSERT_EQ(paths->GetAnchors(path, 1, 1, &s), kHostOK);
    const uintptr_t before = Stamp(path);
    // Writing back the record just read still raises the stamp, so SetAnchors does not compare old
    // and new values.
    ASSERT_EQ(paths->SetAnchors(path, 1, 1, &s), kHostOK);
    EXPECT_GT(Stamp(path), before);
}

TEST_F(PathSuiteTest, RefusesNumbersADocumentCannotHoldAndChangesNothing) {
    const HostArt path = MakePathWith({At(0, 0)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and infinite points, and handles at 2e9 and -1e10, are each refused.
    const HostSegment bad[] = {Segment(nan, 0), Segment(0, std::numeric_limits<double>::infinity()),
                               HostSegment{{0, 0}, {2e9, 0}, {0, 0}, 1}, HostSegment{{0, 0}, {0, 0}, {0, -1e10}, 1}};
    const uintptr_t stamp = Stamp(path);
    for (const HostSegment& s : bad) {
        EXPECT_EQ(paths->SetAnchors(path, 0, 1, &s), kHostErrBadParam);
        EXPECT_EQ(paths->InsertAnchors(path, 0, 1, &s), kHostErrBadParam);
    }
    ASSERT_EQ(Anchors(path).size(), 1u);
    EXPECT_EQ(Anchors(path)[0].point.x, 0);
    // The single anchor and the stamp are unchanged, so each refusal happens before any change or
    // stamp.
    EXPECT_EQ(Stamp(path), stamp);
}

TEST_F(PathSuiteTest, NeverHoldsMoreAnchorsThanAnInt16Counts) {
    const HostArt path = MakePath(LayerGroup(0));
    // The count may reach INT16_MAX exactly.
    EXPECT_EQ(paths->SetAnchorCount(path, INT16_MAX), kHostOK);
    const HostSegment s = Segment(1, 1);
    EXPECT_EQ(paths->SetAnchors(path, INT16_MAX, 1, &s), kHostErrBadParam);
    // Appending at INT16_MAX or inserting one more would give a count an int16 cannot hold, so
    // both are refused and the count stays INT16_MAX.
    EXPECT_EQ(paths->InsertAnchors(path, 0, 1, &s), kHostErrBadParam);
    int16_t count = 0;
    EXPECT_EQ(paths->GetAnchorCount(path, &count), kHostOK);
    EXPECT_EQ(count, INT16_MAX);
}

TEST_F(PathSuiteTest, SetAnchorCountDropsOrRepeatsTheLastAnchor) {
    const HostArt path = MakePathWith({At(0, 0), At(1, 1), At(2, 2)});
    // Shrinking keeps the leading anchors: three down to two keeps x 0 and 1.
    EXPECT_EQ(paths->SetAnchorCount(path, 2), kHostOK);
    ASSERT_EQ(Anchors(path).size(), 2u);
    EXPECT_EQ(Anchors(path)[1].point.x, 1);
    // Growing repeats the current last anchor: from two to four, anchors 2 and 3 both copy x = 1.
    EXPECT_EQ(paths->SetAnchorCount(path, 4), kHostOK);
    ASSERT_EQ(Anchors(path).size(), 4u);
    EXPECT_EQ(Anchors(path)[3].point.x, 1);
    EXPECT_EQ(paths->SetAnchorCount(path, -1), kHostErrBadParam);
    // A count of 0 is allowed and empties the path.
    EXPECT_EQ(paths->SetAnchorCount(path, 0), kHostOK);
    EXPECT_TRUE(Anchors(path).empty());
}

TEST_F(PathSuiteTest, InsertsAndDeletesAnchors) {
    const HostArt path = MakePathWith({At(0, 0), At(3, 3)});
    const HostSegment middle[2] = {Segment(1, 1), Segment(2, 2)};
    // Inserting two anchors before index 1 of {0, 3} gives x 0, 1, 2, 3 in order.
    EXPECT_EQ(paths->InsertAnchors(path, 1, 2, middle), kHostOK);
    ASSERT_EQ(Anchors(path).size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Anchors(path)[static_cast<size_t>(i)].point.x, i);
    // Index 5 is beyond the four anchors and is refused.
    EXPECT_EQ(paths->InsertAnchors(path, 5, 1, middle), kHostErrBadParam);
    EXPECT_EQ(paths->DeleteAnchors(path, 0, 1), kHostOK);
    // After deleting anchor 0 the list is 1, 2, 3; deleting index 2 removes x = 3, leaving 1 and
    // 2.
    EXPECT_EQ(paths->DeleteAnchors(path, 2, 1), kHostOK);
    ASSERT_EQ(Anchors(path).size(), 2u);
    EXPECT_EQ(Anchors(path)[0].point.x, 1);
    EXPECT_EQ(Anchors(path)[1].point.x, 2);
    // Two anchors from index 1 runs past the end of two anchors and is refused.
    EXPECT_EQ(paths->DeleteAnchors(path, 1, 2), kHostErrBadParam);
}

TEST_F(PathSuiteTest, SegmentBezierRunsFromAnchorToAnchorAndWrapsOnClosedPaths) {
    const host::AnchorList anchors = {host::Anchor{{0, 0}, {-1, 0}, {1, 1}, 1},
                                               host::Anchor{{10, 0}, {9, 1}, {11, 1}, 0}};
    // Segment i runs from anchor i (p0 its point, p1 its out handle) to anchor i + 1 (p2 its in
    // handle, p3 its point); an open two-anchor path has one segment, a closed one two.
    struct Case {
        bool closed;
        int16_t index;
        HostErr result;
        HostBezier expected;
    } cases[] = {
        {false, 0, kHostOK, {{0, 0}, {1, 1}, {9, 1}, {10, 0}}},
        {false, 1, kHostErrBadParam, {}},
        {true, 1, kHostOK, {{10, 0}, {11, 1}, {-1, 0}, {0, 0}}},
        {true, 2, kHostErrBadParam, {}},
        {true, -1, kHostErrBadParam, {}},
    };
    for (const Case& c : cases) {
        // Zero-initialised like the failing cases' expected value, so those cases also check that
        // nothing was written.
        HostBezier b{};
        EXPECT_EQ(paths->GetSegmentBezier(MakePathWith(anchors, c.closed), c.index, &b), c.result) << c.index;
        EXPECT_EQ(b.p0.x, c.expected.p0.x);
        EXPECT_EQ(b.p1.y, c.expected.p1.y);
        EXPECT_EQ(b.p2.x, c.expected.p2.x);
        EXPECT_EQ(b.p3.x, c.expected.p3.x);
    }
}

TEST_F(PathSuiteTest, OtherArtAndUnknownHandlesAreRefused) {
    const HostArt group = MakeGroup(LayerGroup(0));
    int16_t count = -1;
    int32_t closed = -1;
    HostBezier b{};
    double length = -1;
    for (HostArt a : {group, ForeignArt()}) {
        // A group is an art object of the wrong type; foreign art is not a known handle.
        const HostErr expected = a == group ? kHostErrWrongType : kHostErrBadHandle;
        EXPECT_EQ(paths->GetAnchorCount(a, &count), expected);
        EXPECT_EQ(paths->GetClosed(a, &closed), expected);
        EXPECT_EQ(paths->SetClosed(a, 1), expected);
        EXPECT_EQ(paths->SetAnchorCount(a, 1), expected);
        EXPECT_EQ(paths->GetSegmentBezier(a, 0, &b), expected);
        EXPECT_EQ(paths->GetPathLength(a, &length, 1.0), expected);
    }
    EXPECT_EQ(count, -1);
    EXPECT_EQ(closed, -1);
    // All outputs keep their presets, so no refused call wrote anything.
    EXPECT_EQ(length, -1);
    // A valid path with a null output is refused as a bad parameter.
    EXPECT_EQ(paths->GetAnchorCount(MakePath(LayerGroup(0)), nullptr), kHostErrBadParam);
}

TEST_F(PathSuiteTest, LengthsAndLengthFractions) {
    // Straight pieces of 30, 10 and 60 points with their handles at the thirds.
    const HostArt path = MakePathWith(
        {host::Anchor{{0, 0}, {0, 0}, {10, 0}, 1}, host::Anchor{{30, 0}, {20, 0}, {30, 10.0 / 3}, 1},
         host::Anchor{{30, 10}, {30, 20.0 / 3}, {50, 10}, 1}, host::Anchor{{90, 10}, {70, 10}, {90, 10}, 1}});
    double length = 0;
    // Lengths 30, 10 and 60 add to 100.
    ASSERT_EQ(paths->GetPathLength(path, &length, 1.0), kHostOK);
    EXPECT_NEAR(length, 100, 1e-9);
    struct Case {
        int16_t segment;
        double t;
        double fraction;
    } cases[] = {{0, 0, 0}, {0, 0.5, 0.15}, {1, 0, 0.3}, {1, 0.5, 0.35}, {2, 0.25, 0.55}, {2, 1, 1}};
    for (const Case& c : cases) {
        double fraction = -1;
        ASSERT_EQ(paths->GetFractionAtPosition(path, c.segment, c.t, &fraction, 0, 0), kHostOK);
        EXPECT_NEAR(fraction, c.fraction, 1e-9) << c.segment << " " << c.t;
        int16_t segment = -1;
        double t = -1;
        // The inverse may name a different segment at a joint (0.3 is both the end of segment 0
        // and the start of segment 1), so the check compares points on the curve, not segment and
        // t.
        ASSERT_EQ(paths->GetPositionAtFraction(path, c.fraction, &segment, &t, 0, 0), kHostOK);
        HostBezier b;
        ASSERT_EQ(paths->GetSegmentBezier(path, segment, &b), kHostOK);
        HostPoint p, expected;
        ASSERT_EQ(beziers->PointAt(&b, t, &p), kHostOK);
        ASSERT_EQ(paths->GetSegmentBezier(path, c.segment, &b), kHostOK);
        ASSERT_EQ(beziers->PointAt(&b, c.t, &expected), kHostOK);
        EXPECT_NEAR(p.x, expected.x, 1e-7) << c.fraction;
        EXPECT_NEAR(p.y, expected.y, 1e-7) << c.fraction;
    }
    int16_t segment = -1;
    double t = -1;
    // A NaN fraction is refused.
    EXPECT_EQ(paths->GetPositionAtFraction(path, std::nan(""), &segment, &t, 0, 0), kHostErrBadParam);
    // A fraction past 1 is clamped to the end of the last segment, segment 2 at t 1.
    EXPECT_EQ(paths->GetPositionAtFraction(path, 7, &segment, &t, 0, 0), kHostOK) << "held at the end";
    EXPECT_EQ(segment, 2);
    EXPECT_EQ(t, 1);
    double fraction = -1;
    // An open four-anchor path has segments 0 to 2, so segment 3 is refused and the output stays
    // -1.
    EXPECT_EQ(paths->GetFractionAtPosition(path, 3, 0, &fraction, 0, 0), kHostErrBadParam);
    EXPECT_EQ(fraction, -1);
}

TEST_F(PathSuiteTest, PathsWithoutLengthAnswerTheirStart) {
    // Two anchors on the same point make one segment of zero length.
    const HostArt point = MakePathWith({At(4, 4), At(4, 4)});
    double fraction = -1;
    EXPECT_EQ(paths->GetFractionAtPosition(point, 0, 0.5, &fraction, 0, 0), kHostOK);
    // With no length to divide by, every position answers fraction 0.
    EXPECT_EQ(fraction, 0);
    int16_t segment = -1;
    double t = -1;
    EXPECT_EQ(paths->GetPositionAtFraction(point, 0.5, &segment, &t, 0, 0), kHostOK);
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(t, 0);
    // A one-anchor path has no segment at all, so even the start cannot be given and the call is
    // refused.
    EXPECT_EQ(paths->GetPositionAtFraction(MakePathWith({At(1, 1)}), 0.5, &segment, &t, 0, 0), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
