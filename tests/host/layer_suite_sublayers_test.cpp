// Sublayers in the host: a layer's group art holds its sublayers' group arts
// among its art (AI Layer Suite functions 34 and 5, insertion inside a layer,
// lookup by title); the art walk sees a sublayer's group as a layer group; the
// excluded flag of paths (AI Path Suite function 18); the document redraw
// (AI Document Suite function 19).
#include <gtest/gtest.h>

#include "geometry_suites_fixture.h"
#include "host/model/change_log.h"
#include "host/notification_delivery.h"
#include "notification_fixture.h"

namespace host_tests {
namespace {

using Strings = std::vector<std::string>;

class SublayerTest : public GeometrySuitesTest {
protected:
    // Layer "Top" holds: a path, sublayer "A" (holding "A1"), a path, sublayer "B".
    SublayerTest() {
        host::Layer& top = *doc->LayerAt(0);
        first = MakePath(LayerGroup(0));
        a = doc->InsertSublayer(top, nullptr, u"A");
        middle = MakePath(LayerGroup(0));
        b = doc->InsertSublayer(top, nullptr, u"B");
        a1 = doc->InsertSublayer(*a, nullptr, u"A1");
    }
    HostLayer Handle(const host::Layer* layer) { return layer ? layer->Handle() : nullptr; }

    HostArt first = nullptr, middle = nullptr;
    host::Layer *a = nullptr, *b = nullptr, *a1 = nullptr;
};

TEST_F(SublayerTest, SublayersAreWalkedFirstToLastAndTheTopLevelStaysAsItWas) {
    HostLayer sub = nullptr;
    ASSERT_EQ(layers->GetFirstSublayer(doc->LayerAt(0)->Handle(), &sub), kHostOK);
    EXPECT_EQ(sub, Handle(a));
    ASSERT_EQ(layers->GetNextLayer(sub, &sub), kHostOK);
    EXPECT_EQ(sub, Handle(b));
    ASSERT_EQ(layers->GetNextLayer(sub, &sub), kHostOK);
    EXPECT_EQ(sub, nullptr);
    ASSERT_EQ(layers->GetFirstSublayer(Handle(a), &sub), kHostOK);
    EXPECT_EQ(sub, Handle(a1));
    ASSERT_EQ(layers->GetFirstSublayer(doc->LayerAt(1)->Handle(), &sub), kHostOK);
    EXPECT_EQ(sub, nullptr) << "a layer without sublayers";

    int32_t count = 0;
    ASSERT_EQ(layers->CountLayers(&count), kHostOK);
    EXPECT_EQ(count, 2);
    HostLayer next = nullptr;
    ASSERT_EQ(layers->GetNextLayer(doc->LayerAt(0)->Handle(), &next), kHostOK);
    EXPECT_EQ(next, doc->LayerAt(1)->Handle());

    const HostLayer untouched = reinterpret_cast<HostLayer>(uintptr_t{0x17});
    sub = untouched;
    EXPECT_EQ(layers->GetFirstSublayer(untouched, &sub), kHostErrBadHandle);
    EXPECT_EQ(sub, untouched);
    EXPECT_EQ(layers->GetFirstSublayer(Handle(a), nullptr), kHostErrBadParam);
}

TEST_F(SublayerTest, ASublayersGroupSitsAmongItsParentsArtAsALayerGroup) {
    // Paint order of the top layer's group: first, A, middle, B.
    std::vector<HostArt> children;
    HostArt child = nullptr;
    ASSERT_EQ(art->GetArtFirstChild(LayerGroup(0), &child), kHostOK);
    for (; child; art->GetArtSibling(child, &child)) children.push_back(child);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0], first);
    EXPECT_EQ(children[1], a->Group().Handle());
    EXPECT_EQ(children[2], middle);
    EXPECT_EQ(children[3], b->Group().Handle());

    int32_t isLayerGroup = 0;
    ASSERT_EQ(art->IsArtLayerGroup(a->Group().Handle(), &isLayerGroup), kHostOK);
    EXPECT_EQ(isLayerGroup, 1);
    HostArt group = nullptr;
    ASSERT_EQ(art->GetFirstArtOfLayer(Handle(a), &group), kHostOK);
    EXPECT_EQ(group, a->Group().Handle());

    // Art in a sublayer belongs to the sublayer.
    const HostArt inA1 = MakePath(a1->Group().Handle());
    HostLayer layer = nullptr;
    ASSERT_EQ(art->GetLayerOfArt(inA1, &layer), kHostOK);
    EXPECT_EQ(layer, Handle(a1));
    ASSERT_EQ(art->GetLayerOfArt(middle, &layer), kHostOK);
    EXPECT_EQ(layer, doc->LayerAt(0)->Handle());

    // A layer's group cannot be disposed, moved or copied like art.
    EXPECT_EQ(art->DisposeArt(a->Group().Handle()), kHostErrBadParam);
    EXPECT_EQ(doc->FindLayer(Handle(a)), a);
}

TEST_F(SublayerTest, NewSublayersGoInsideOrBesideAndTitlesFindThem) {
    HostLayer made = nullptr;
    ASSERT_EQ(layers->InsertLayer(Handle(b), kHostPlaceInsideFirst, &made), kHostOK);
    host::Layer* inB = doc->FindLayer(made);
    ASSERT_NE(inB, nullptr);
    EXPECT_EQ(inB->Parent(), b);
    EXPECT_EQ(doc->FirstSublayer(*b), inB);
    HostLayer current = nullptr;
    ASSERT_EQ(layers->GetCurrentLayer(&current), kHostOK);
    EXPECT_EQ(current, made) << "a new layer becomes current";

    HostLayer above = nullptr;
    ASSERT_EQ(layers->InsertLayer(Handle(b), kHostPlaceAbove, &above), kHostOK);
    EXPECT_EQ(doc->FindLayer(above)->Parent(), doc->LayerAt(0));
    EXPECT_EQ(doc->NextLayer(*doc->FindLayer(above)), b);

    HostLayer topLevel = nullptr;
    ASSERT_EQ(layers->InsertLayer(doc->LayerAt(1)->Handle(), kHostPlaceBelow, &topLevel), kHostOK);
    EXPECT_EQ(doc->FindLayer(topLevel)->Parent(), nullptr);
    EXPECT_EQ(doc->LayerCount(), 3);

    HostLayer found = nullptr;
    ASSERT_EQ(layers->FindLayerByTitle(&found, host::NewUString(u"A1")), kHostOK);
    EXPECT_EQ(found, Handle(a1));
}

TEST_F(SublayerTest, HidingASublayerIsAChangeOfLayerOptions) {
    doc->Changes().Rearm(*doc);
    HostLayer sub = Handle(a1);
    ASSERT_EQ(layers->SetLayerVisible(sub, 0), kHostOK);
    int32_t visible = 1;
    ASSERT_EQ(layers->GetLayerVisible(sub, &visible), kHostOK);
    EXPECT_EQ(visible, 0);
    const host::DocumentChanges changes = doc->Changes().Take(*doc);
    EXPECT_EQ(changes.layerOptions, std::vector<uint64_t>{a1->HandleValue()});
}

TEST_F(SublayerTest, PathsAndCompoundPathsAnswerTheirExcludedFlag) {
    const HostArt compound = Make(kHostArtCompoundPath, kHostPlaceInsideLast, LayerGroup(1));
    Model(middle).SetExcludedRaw(true);
    int32_t excluded = -1;
    ASSERT_EQ(paths->GetExcluded(middle, &excluded), kHostOK);
    EXPECT_EQ(excluded, 1);
    ASSERT_EQ(paths->GetExcluded(first, &excluded), kHostOK);
    EXPECT_EQ(excluded, 0);
    ASSERT_EQ(paths->GetExcluded(compound, &excluded), kHostOK);
    EXPECT_EQ(excluded, 0);
    excluded = -1;
    EXPECT_EQ(paths->GetExcluded(LayerGroup(1), &excluded), kHostErrWrongType);
    EXPECT_EQ(paths->GetExcluded(reinterpret_cast<HostArt>(uintptr_t{0x17}), &excluded), kHostErrBadHandle);
    EXPECT_EQ(excluded, -1);

    // A copy keeps the flag.
    HostArt copy = nullptr;
    ASSERT_EQ(art->DuplicateArt(middle, kHostPlaceAbove, middle, &copy), kHostOK);
    ASSERT_EQ(paths->GetExcluded(copy, &excluded), kHostOK);
    EXPECT_EQ(excluded, 1);
}

// A redraw updates the plug-in art waiting for it at once, also inside a call
// into the plug-in; the notifications wait for the call to end.
TEST_F(NotificationTest, ARedrawUpdatesWaitingPluginArtAtOnce) {
    const auto* documents = AcquireTable<HostDocumentSuite>(host, kHostDocumentSuite, kHostDocumentSuiteVersion);
    const HostPluginGroup group = RegisterGroup("Group");
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    doc->FindArt(plugin)->Plugin()->group = group;
    doc->FindArt(plugin)->Plugin()->dirty = true;
    {
        host::PluginCall call(host);
        ASSERT_EQ(documents->RedrawDocument(), kHostOK);
        EXPECT_EQ(Sent(), (Strings{"AI Update"}));
        EXPECT_FALSE(doc->FindArt(plugin)->Plugin()->dirty);
    }
    EXPECT_EQ(host.redrawCount, 1);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[1].what, "AI Art Objects Changed Notifier") << "delivered when the call ended";

    auto taken = host.TakeDocument();
    EXPECT_EQ(documents->RedrawDocument(), kHostErrNoDocument);
    host.SetDocument(std::move(taken));
}

}  // namespace
}  // namespace host_tests
