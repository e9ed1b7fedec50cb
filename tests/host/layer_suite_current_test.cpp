// AI Layer Suite: the current layer, new layers and visibility.
#include <gtest/gtest.h>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

using LayerSuiteCurrent = GeometrySuitesTest;

// A layer handle that every layer call here is expected to reject with kHostErrBadHandle.
HostLayer Unknown() { return reinterpret_cast<HostLayer>(uintptr_t{0x17}); }

// The fixture's document starts with two layers, and layer 0 is current until another is set.
TEST_F(LayerSuiteCurrent, TheTopmostIsCurrentUntilAnotherIsMadeCurrent) {
    HostLayer current = nullptr;
    ASSERT_EQ(layers->GetCurrentLayer(&current), kHostOK);
    EXPECT_EQ(current, doc->LayerAt(0)->Handle());
    ASSERT_EQ(layers->SetCurrentLayer(doc->LayerAt(1)->Handle()), kHostOK);
    ASSERT_EQ(layers->GetCurrentLayer(&current), kHostOK);
    EXPECT_EQ(current, doc->LayerAt(1)->Handle());

    // A refused SetCurrentLayer leaves the current layer as it was.
    EXPECT_EQ(layers->SetCurrentLayer(Unknown()), kHostErrBadHandle);
    ASSERT_EQ(layers->GetCurrentLayer(&current), kHostOK);
    EXPECT_EQ(current, doc->LayerAt(1)->Handle());
    EXPECT_EQ(layers->GetCurrentLayer(nullptr), kHostErrBadParam);
}

TEST_F(LayerSuiteCurrent, NewLayersArePlacedAndBecomeCurrent) {
    const HostLayer top = doc->LayerAt(0)->Handle();
    const HostLayer bottom = doc->LayerAt(1)->Handle();
    struct Case {
        HostLayer reference;
        int16_t placement;
        int index;  // where the new layer lands
    };
    // Traced with 2 layers [T, B]: at the top gives [N1, T, B]; at the bottom gives [N1, T, B,
    // N2], index 3; above B (index 2) puts N3 at 2; below T (index 1) puts N4 at 2.
    const Case cases[] = {
        {nullptr, kHostPlaceLayerTop, 0},
        {nullptr, kHostPlaceLayerBottom, 3},
        {bottom, kHostPlaceAbove, 2},
        {top, kHostPlaceBelow, 2},
    };
    int count = 2;
    for (const Case& c : cases) {
        HostLayer made = nullptr;
        ASSERT_EQ(layers->InsertLayer(c.reference, c.placement, &made), kHostOK) << c.placement;
        ++count;
        ASSERT_EQ(doc->LayerCount(), count);
        EXPECT_EQ(doc->LayerAt(c.index)->Handle(), made) << c.placement;
        // Each title carries the new layer count, 3 to 6 here; the one-character digit works only
        // while the count stays below 10.
        EXPECT_EQ(doc->LayerAt(c.index)->title, u"Layer " + std::u16string(1, u'0' + count));
        HostLayer current = nullptr;
        ASSERT_EQ(layers->GetCurrentLayer(&current), kHostOK);
        EXPECT_EQ(current, made);
        HostArt group = nullptr;
        EXPECT_EQ(art->GetFirstArtOfLayer(made, &group), kHostOK);
        // A new layer's art group starts without children.
        EXPECT_EQ(Children(group).size(), 0u);
    }
}

TEST_F(LayerSuiteCurrent, PlacementsThatNeedAKnownReferenceFail) {
    // `made` starts as the unknown handle, so the check after the failing calls shows none of them
    // wrote it.
    HostLayer made = Unknown();
    EXPECT_EQ(layers->InsertLayer(Unknown(), kHostPlaceInsideFirst, &made), kHostErrBadHandle);
    EXPECT_EQ(layers->InsertLayer(doc->LayerAt(0)->Handle(), 9, &made), kHostErrBadParam);
    EXPECT_EQ(layers->InsertLayer(Unknown(), kHostPlaceAbove, &made), kHostErrBadHandle);
    // Top and bottom take a null reference, but above and below need a layer, so null is a bad
    // handle there.
    EXPECT_EQ(layers->InsertLayer(nullptr, kHostPlaceBelow, &made), kHostErrBadHandle);
    EXPECT_EQ(layers->InsertLayer(nullptr, kHostPlaceLayerTop, nullptr), kHostErrBadParam);
    EXPECT_EQ(made, Unknown());
    EXPECT_EQ(doc->LayerCount(), 2);
    // With the document taken away, layer calls fail with kHostErrNoDocument and leave their
    // output alone. The document is put back so the rest of the fixture still has one.
    auto taken = host.TakeDocument();
    EXPECT_EQ(layers->InsertLayer(nullptr, kHostPlaceLayerTop, &made), kHostErrNoDocument);
    HostLayer current = Unknown();
    EXPECT_EQ(layers->GetCurrentLayer(&current), kHostErrNoDocument);
    EXPECT_EQ(current, Unknown());
    host.SetDocument(std::move(taken));
}

TEST_F(LayerSuiteCurrent, VisibilityIsReadAndSet) {
    const HostLayer layer = doc->LayerAt(1)->Handle();
    // 7 is neither 0 nor 1, so the check below shows the value was written.
    int32_t visible = 7;
    ASSERT_EQ(layers->GetLayerVisible(layer, &visible), kHostOK);
    EXPECT_EQ(visible, 1);
    ASSERT_EQ(layers->SetLayerVisible(layer, 0), kHostOK);
    EXPECT_FALSE(doc->LayerAt(1)->visible);
    ASSERT_EQ(layers->GetLayerVisible(layer, &visible), kHostOK);
    EXPECT_EQ(visible, 0);
    // Any nonzero value makes the layer visible.
    ASSERT_EQ(layers->SetLayerVisible(layer, 5), kHostOK);
    EXPECT_TRUE(doc->LayerAt(1)->visible);

    visible = 7;
    EXPECT_EQ(layers->GetLayerVisible(Unknown(), &visible), kHostErrBadHandle);
    // A failed read leaves the output untouched.
    EXPECT_EQ(visible, 7);
    EXPECT_EQ(layers->SetLayerVisible(Unknown(), 0), kHostErrBadHandle);
    EXPECT_EQ(layers->GetLayerVisible(layer, nullptr), kHostErrBadParam);
}

}  // namespace
}  // namespace host_tests
