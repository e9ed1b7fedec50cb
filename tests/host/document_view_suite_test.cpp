// AI Document View Suite: the open document's view, its zoom and bounds.
#include <gtest/gtest.h>

#include <limits>

#include "document_fixture.h"

namespace host_tests {
namespace {

class DocumentViewSuiteTest : public DocumentTest {
protected:
    DocumentViewSuiteTest() {
        views = AcquireTable<HostDocumentViewSuite>(host, kHostDocumentViewSuite, kHostDocumentViewSuiteVersion);
    }
    const HostDocumentViewSuite* views = nullptr;
};

// Worked example: a 400 by 300 window at zoom 2 spans 200 by 150 document units around (100, 50).
// That gives left 0, right 200, top 50 + 75 = 125 and bottom 50 − 75 = −25, so document y grows
// upward. A null view means the current one.
TEST_F(DocumentViewSuiteTest, BoundsAreTheWindowDividedByTheZoomAroundTheCentre) {
    doc->view.zoom = 2;
    doc->view.centre = HostPoint{100, 50};
    doc->view.windowWidth = 400;
    doc->view.windowHeight = 300;
    HostRect bounds{};
    ASSERT_EQ(views->GetViewBounds(nullptr, &bounds), kHostOK);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 200);
    EXPECT_EQ(bounds.top, 125);
    EXPECT_EQ(bounds.bottom, -25);
    double zoom = 0;
    ASSERT_EQ(views->GetViewZoom(nullptr, &zoom), kHostOK);
    EXPECT_EQ(zoom, 2);
    const HostPoint topLeft{0, 125}, centre{100, 50};
    HostPoint pixel{};
    ASSERT_EQ(views->DocumentToViewPoint(nullptr, &topLeft, &pixel), kHostOK);
    EXPECT_EQ(pixel.x, 0);
    EXPECT_EQ(pixel.y, 0);
    // The document centre maps to the window's centre pixel, (400/2, 300/2).
    ASSERT_EQ(views->DocumentToViewPoint(nullptr, &centre, &pixel), kHostOK);
    EXPECT_EQ(pixel.x, 200);
    EXPECT_EQ(pixel.y, 150) << "y runs down the window";
}

TEST_F(DocumentViewSuiteTest, AViewShowingARectangleHasItsBounds) {
    // At zoom 1, the rectangle from −10 to 110 across and −10 to 60 up gives a 120 by 70 window,
    // centred so that its bounds are the rectangle again.
    doc->view = host::DocumentView::Showing(HostRect{-10, 60, 110, -10}, 1);
    EXPECT_EQ(doc->view.windowWidth, 120);
    EXPECT_EQ(doc->view.windowHeight, 70);
    HostRect bounds{};
    ASSERT_EQ(views->GetViewBounds(nullptr, &bounds), kHostOK);
    EXPECT_EQ(bounds.left, -10);
    EXPECT_EQ(bounds.top, 60);
    EXPECT_EQ(bounds.right, 110);
    EXPECT_EQ(bounds.bottom, -10);
}

TEST_F(DocumentViewSuiteTest, OnlyTheCurrentViewsHandleIsKnown) {
    HostView current = nullptr;
    ASSERT_EQ(views->GetCurrentView(&current), kHostOK);
    ASSERT_NE(current, nullptr);
    double zoom = 0;
    EXPECT_EQ(views->GetViewZoom(current, &zoom), kHostOK);
    zoom = -1;
    // Any handle other than the current view's is refused, and the zoom output keeps the caller's
    // −1.
    EXPECT_EQ(views->GetViewZoom(reinterpret_cast<HostView>(uintptr_t{0x17}), &zoom), kHostErrBadHandle);
    EXPECT_EQ(zoom, -1) << "outputs stay as the caller set them";
}

TEST_F(DocumentViewSuiteTest, AViewWithoutAPositiveZoomOrAWindowAnswersAnError) {
    // Zero, a negative zoom and NaN are each refused. `bounds.left` staying 1 shows nothing is
    // written on refusal.
    for (double zoom : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        doc->view.zoom = zoom;
        HostRect bounds{1, 2, 3, 4};
        EXPECT_EQ(views->GetViewBounds(nullptr, &bounds), kHostErrBadParam) << zoom;
        EXPECT_EQ(bounds.left, 1);
    }
    doc->view = host::DocumentView{};
    // Even the zoom query checks the window: with zero height it answers `kHostErrBadParam`,
    // whatever the zoom.
    doc->view.windowHeight = 0;
    double zoom = 0;
    EXPECT_EQ(views->GetViewZoom(nullptr, &zoom), kHostErrBadParam);
}

TEST_F(DocumentViewSuiteTest, NoDocumentNoView) {
    // Once the document is taken away and dropped, both the view query and a bounds query with a
    // null view answer `kHostErrNoDocument`.
    host.TakeDocument();
    HostView view = nullptr;
    EXPECT_EQ(views->GetCurrentView(&view), kHostErrNoDocument);
    HostRect bounds{};
    EXPECT_EQ(views->GetViewBounds(nullptr, &bounds), kHostErrNoDocument);
}

}  // namespace
}  // namespace host_tests
