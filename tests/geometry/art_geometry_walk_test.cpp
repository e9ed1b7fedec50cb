// Visits of an art's children and of the document's layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "geometry/art_geometry.h"
#include "path_geometry_fixture.h"

namespace geometry_tests {
namespace {

// A group of four paths.
class ChildWalkTest : public HostGeometryTest {
protected:
    // Four one-anchor paths, kept in creation order, so the expected forward order is the children
    // vector as it stands.
    ChildWalkTest() {
        for (int i = 0; i < 4; ++i) children.push_back(MakePath(group, {Corner(i, i)}));
    }
    HostArt group = MakeGroup(LayerGroup(0));
    std::vector<HostArt> children;
};

TEST_F(ChildWalkTest, VisitsChildrenInEitherDirection) {
    for (bool forward : {true, false}) {
        std::vector<HostArt> seen;
        // With forward true the walk runs from the first child to the last, and with false from
        // the last to the first. A visitor that always answers true makes the walk answer true.
        EXPECT_TRUE(ForEachChildArt(forward, group, [&](HostArt& art) {
            seen.push_back(art);
            return true;
        }));
        std::vector<HostArt> expected = children;
        if (!forward) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << (forward ? "forward" : "backward");
    }
}

TEST_F(ChildWalkTest, StopsAtTheFirstFalseAndAnswersIt) {
    int visits = 0;
    // The visitor answers true on its first visit and false on its second. The walk stops there
    // and answers that false.
    EXPECT_FALSE(ForEachChildArt(true, group, [&](HostArt&) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

TEST_F(ChildWalkTest, NoChildrenAnswersTrueWithoutAVisit) {
    int visits = 0;
    const auto count = [&](HostArt&) {
        ++visits;
        return false;
    };
    EXPECT_TRUE(ForEachChildArt(true, MakeGroup(LayerGroup(0)), count));
    // A path has no children, so the visitor is never called and the walk still answers true.
    EXPECT_TRUE(ForEachChildArt(false, children[0], count)) << "a path has no children";
    EXPECT_EQ(visits, 0);
}

TEST_F(ChildWalkTest, VisitorMayDisposeOfTheChildItGets) {
    std::vector<HostArt> seen;
    // Disposing of the child being visited does not cost the walk its place. All four children are
    // seen in order and the group ends up empty.
    EXPECT_TRUE(ForEachChildArt(true, group, [&](HostArt& art) {
        seen.push_back(art);
        EXPECT_EQ(suites::Art->DisposeArt(art), kHostOK);
        return true;
    }));
    EXPECT_EQ(seen, children);
    EXPECT_EQ(Model(group).FirstChild(), nullptr);
}

// The forward walk adds a path at the end on each visit, yet visits only the four original
// children. The backward walk then visits all eight, but none of the paths it inserts at the
// front.
TEST_F(ChildWalkTest, ChildrenAddedDuringTheWalkAreNotVisited) {
    int visits = 0;
    ForEachChildArt(true, group, [&](HostArt&) {
        ++visits;
        MakePath(group, {});
        return true;
    });
    EXPECT_EQ(visits, 4);
    ForEachChildArt(false, group, [&](HostArt&) {
        ++visits;
        host::Art* made = nullptr;
        doc->NewArt(host::ArtType::path, kHostPlaceInsideFirst, Model(group), &made);
        return true;
    });
    EXPECT_EQ(visits, 4 + 8);
}

TEST_F(ChildWalkTest, VisitorLeavingTheEndHandleStopsTheWalk) {
    int visits = 0;
    // The walk goes on from whatever handle the visitor leaves behind. Pointing it at the last
    // child ends the walk after one visit, and the walk still answers true.
    EXPECT_TRUE(ForEachChildArt(true, group, [&](HostArt& art) {
        ++visits;
        art = children.back();
        return true;
    }));
    EXPECT_EQ(visits, 1);
}

// An empty std::function visitor is not checked before the call, so std::bad_function_call comes
// out of both walks.
TEST_F(ChildWalkTest, EmptyVisitorsThrow) {
    EXPECT_THROW(ForEachChildArt(true, group, ChildArtVisitor{}), std::bad_function_call);
    EXPECT_THROW(ForEachLayer(true, LayerVisitor{}), std::bad_function_call);
}

using LayerWalkTest = HostGeometryTest;

// After the insert there are three layers, visited in order or in reverse. The walk answers 0 both
// when it completes and when the visitor stops it with false.
TEST_F(LayerWalkTest, VisitsLayersInEitherDirectionUntilFalse) {
    doc->InsertLayer(2, u"Third");
    const std::vector<HostLayer> layers = {doc->LayerAt(0)->Handle(), doc->LayerAt(1)->Handle(),
                                           doc->LayerAt(2)->Handle()};
    for (bool forward : {true, false}) {
        std::vector<HostLayer> seen;
        EXPECT_EQ(ForEachLayer(forward,
                               [&](HostLayer& layer) {
                                   seen.push_back(layer);
                                   return true;
                               }),
                  0);
        std::vector<HostLayer> expected = layers;
        if (!forward) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
    }
    int visits = 0;
    EXPECT_EQ(ForEachLayer(false, [&](HostLayer&) { return ++visits < 2; }), 0);
    EXPECT_EQ(visits, 2);
}

// The second GetNthLayer call fails: one layer is visited, then the walk answers the injected
// code.
TEST_F(LayerWalkTest, FailingLayerCallAnswersItsCode) {
    int visits = 0;
    InjectFailure<&HostLayerSuite::GetNthLayer> fail(suites::Layer, 1);
    EXPECT_EQ(ForEachLayer(true,
                           [&](HostLayer&) {
                               ++visits;
                               return true;
                           }),
              kInjectedFailure);
    EXPECT_EQ(visits, 1);
}

// With no document, the walk answers kHostErrNoDocument from the layer-count call. The document is
// put back afterwards, so the fixture still has it for later use.
TEST_F(LayerWalkTest, NoDocumentAnswersTheCountCallsCode) {
    auto taken = host.TakeDocument();
    EXPECT_EQ(ForEachLayer(true, [](HostLayer&) { return true; }), kHostErrNoDocument);
    host.SetDocument(std::move(taken));
}

}  // namespace
}  // namespace geometry_tests
