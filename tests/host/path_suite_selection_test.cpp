// AI Path Suite: which anchors are selected (functions 10, 11 and 19) and
// reversing a path (function 12).
#include <gtest/gtest.h>

#include <vector>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

// Adds helpers that read and set selection on a three-anchor path through the path and art suites.
class PathSuiteSelection : public GeometrySuitesTest {
protected:
    // Anchors sit at x = 0, 10 and 20 on y = 0; the middle one is smooth (corner 0) with unequal
    // handles at x 9 and 11, the ends are corners, so a reversal shows up as swapped in and out
    // handles.
    HostArt ThreeAnchors(bool closed = false) {
        return MakePathWith({host::Anchor{{0, 0}, {0, 0}, {1, 0}, 1}, host::Anchor{{10, 0}, {9, 1}, {11, 1}, 0},
                             host::Anchor{{20, 0}, {19, 0}, {20, 0}, 1}},
                            closed);
    }
    // Reads only indices 0 to 2, so it fits ThreeAnchors paths; each value starts at -1 so an
    // unwritten result is visible.
    std::vector<int16_t> SelectedAnchors(HostArt path) {
        std::vector<int16_t> states;
        for (int16_t i = 0; i < 3; ++i) {
            int16_t selected = -1;
            EXPECT_EQ(paths->GetAnchorSelected(path, i, &selected), kHostOK);
            states.push_back(selected);
        }
        return states;
    }
    int32_t Whole(HostArt path) {
        // -1 is neither answer, so a call that writes nothing is caught.
        int32_t whole = -1;
        EXPECT_EQ(paths->GetFullySelected(path, &whole), kHostOK);
        return whole;
    }
    void SelectArt(HostArt path, bool selected) {
        // The attribute mask is kHostArtSelected, so only that bit is set or cleared and other
        // user attributes are left as they are.
        ASSERT_EQ(art->SetArtUserAttr(path, kHostArtSelected, selected ? kHostArtSelected : 0), kHostOK);
    }
};

TEST_F(PathSuiteSelection, ASelectedPathHasEveryAnchorSelected) {
    const HostArt path = ThreeAnchors();
    // An unselected path reads 0 for every anchor and for the whole-path query.
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_EQ(Whole(path), 0);
    SelectArt(path, true);
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{1, 1, 1}));
    EXPECT_EQ(Whole(path), 1);
}

TEST_F(PathSuiteSelection, SelectingAnAnchorSelectsThePathPartly) {
    const HostArt path = ThreeAnchors();
    // Part 1 of anchor 0; part values above 3 are refused in BadArgumentsFail.
    ASSERT_EQ(paths->SelectAnchorPart(path, 0, 1), kHostOK);
    int32_t attributes = 0;
    ASSERT_EQ(art->GetArtUserAttr(path, kHostArtSelected, &attributes), kHostOK);
    // Selecting one anchor also sets the art's selected attribute, while GetFullySelected stays 0
    // until all three anchors are selected.
    EXPECT_EQ(attributes, kHostArtSelected);
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{1, 0, 0}));
    EXPECT_EQ(Whole(path), 0);
    ASSERT_EQ(paths->SelectAnchorPart(path, 2, 3), kHostOK);  // a direction point selects its anchor
    ASSERT_EQ(paths->SelectAnchorPart(path, 1, 1), kHostOK);
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{1, 1, 1}));
    EXPECT_EQ(Whole(path), 1);
}

TEST_F(PathSuiteSelection, DeselectingAndSelectingAgainSelectsTheWholePath) {
    const HostArt path = ThreeAnchors();
    ASSERT_EQ(paths->SelectAnchorPart(path, 1, 1), kHostOK);
    // Clearing the art's selected attribute drops the anchor selection made through
    // SelectAnchorPart.
    SelectArt(path, false);
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{0, 0, 0}));
    SelectArt(path, true);
    // Selecting the art again selects all three anchors, not only anchor 1 that was selected
    // before.
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{1, 1, 1}));
}

TEST_F(PathSuiteSelection, AnAnchorOfAWhollySelectedPathAddsNothing) {
    const HostArt path = ThreeAnchors();
    SelectArt(path, true);
    // With the whole path already selected, selecting one anchor must not reduce the selection to
    // that anchor.
    ASSERT_EQ(paths->SelectAnchorPart(path, 1, 1), kHostOK);
    EXPECT_EQ(Whole(path), 1);
}

TEST_F(PathSuiteSelection, BadArgumentsFail) {
    const HostArt path = ThreeAnchors();
    int16_t selected = -1;
    int32_t whole = -1;
    // Index 3 is one past the last of three anchors.
    EXPECT_EQ(paths->GetAnchorSelected(path, 3, &selected), kHostErrBadParam);
    EXPECT_EQ(paths->GetAnchorSelected(path, -1, &selected), kHostErrBadParam);
    EXPECT_EQ(paths->GetAnchorSelected(path, 0, nullptr), kHostErrBadParam);
    EXPECT_EQ(paths->GetAnchorSelected(ForeignArt(), 0, &selected), kHostErrBadHandle);
    EXPECT_EQ(paths->GetAnchorSelected(LayerGroup(0), 0, &selected), kHostErrWrongType);
    // Still -1, so none of the refused calls wrote its output.
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(paths->SelectAnchorPart(path, 3, 1), kHostErrBadParam);
    EXPECT_EQ(paths->SelectAnchorPart(path, 0, 4), kHostErrBadParam);
    EXPECT_EQ(paths->GetFullySelected(path, nullptr), kHostErrBadParam);
    EXPECT_EQ(paths->GetFullySelected(ForeignArt(), &whole), kHostErrBadHandle);
    EXPECT_EQ(whole, -1);
    int32_t attributes = 0;
    ASSERT_EQ(art->GetArtUserAttr(path, kHostArtSelected, &attributes), kHostOK);
    // The refused SelectAnchorPart calls left the art unselected.
    EXPECT_EQ(attributes, 0) << "a failed call selects nothing";
}

TEST_F(PathSuiteSelection, ReversingAnOpenPathTurnsItsAnchorsAndKeepsTheirSelection) {
    const HostArt path = ThreeAnchors();
    // Each width point is (t, left, right); the middle one at t 0.25 has unequal sides so both the
    // mirrored t and the side swap can be checked.
    Model(path).Path()->widthProfile.points = {{0.0, 0.5, 0.5}, {0.25, 1.0, 0.2}, {1.0, 0.5, 0.5}};
    ASSERT_EQ(paths->SelectAnchorPart(path, 0, 1), kHostOK);
    const uintptr_t before = Stamp(path);
    // Old anchor 2 becomes anchor 0 with its handles swapped: in 19, out 20 turn into in 20, out
    // 19; the middle anchor's in 9 and out 11 become in 11 and out 9.
    ASSERT_EQ(paths->ReversePath(path), kHostOK);
    EXPECT_GT(Stamp(path), before);
    const host::AnchorList& a = Anchors(path);
    EXPECT_EQ(a[0].point.x, 20);
    EXPECT_EQ(a[0].in.x, 20);
    EXPECT_EQ(a[0].out.x, 19);
    EXPECT_EQ(a[1].in.x, 11);
    EXPECT_EQ(a[1].out.x, 9);
    EXPECT_EQ(a[2].point.x, 0);
    // The corner flag travels with its anchor: old anchor 0 is now at index 2 and keeps corner 1.
    EXPECT_EQ(a[2].corner, 1);
    // The selection of old anchor 0 follows it to index 2.
    EXPECT_EQ(SelectedAnchors(path), (std::vector<int16_t>{0, 0, 1})) << "the head anchor is now the tail";
    const std::vector<host::WidthPoint>& w = Model(path).Path()->widthProfile.points;
    ASSERT_EQ(w.size(), 3u);
    // t maps to 1 - t, 0.25 to 0.75, and left and right trade places, 1.0 and 0.2 becoming 0.2 and
    // 1.0.
    EXPECT_DOUBLE_EQ(w[1].t, 0.75);
    EXPECT_DOUBLE_EQ(w[1].left, 0.2);
    EXPECT_DOUBLE_EQ(w[1].right, 1.0);
}

TEST_F(PathSuiteSelection, ReversingAClosedPathKeepsItsStart) {
    // On a closed path anchor 0 stays first and the rest run backwards: x 0, 10, 20 becomes 0, 20,
    // 10.
    const HostArt path = ThreeAnchors(true);
    ASSERT_EQ(paths->ReversePath(path), kHostOK);
    const host::AnchorList& a = Anchors(path);
    EXPECT_EQ(a[0].point.x, 0);
    EXPECT_EQ(a[1].point.x, 20);
    EXPECT_EQ(a[2].point.x, 10);
    EXPECT_EQ(paths->ReversePath(ForeignArt()), kHostErrBadHandle);
}

}  // namespace
}  // namespace host_tests
