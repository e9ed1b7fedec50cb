// AI Art Suite functions 7 and 8 on the selection: art that holds other art
// (a group, a layer's or sublayer's group art, a compound path, a plug-in art's
// edit group, the plug-in art itself) reads as selected while it holds
// selected art and as fully selected while everything in it is; selecting such
// art selects what it holds, deselecting it deselects what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry_suites_fixture.h"

namespace host_tests {
namespace {

constexpr int32_t kSelectionBits = kHostArtSelected | host::kAttrFullySelected;
constexpr int32_t kPartly = kHostArtSelected;
constexpr int32_t kFully = kHostArtSelected | host::kAttrFullySelected;

// Layer Top: group {a, b}, compound path {c}, plug-in art {edit: r0, r1;
// result: shown}, sublayer Sub {s}. Layer Bottom: other.
class ArtSuiteSelection : public GeometrySuitesTest {
protected:
    ArtSuiteSelection() {
        group = MakeGroup(LayerGroup(0));
        a = MakeTwoAnchorPath(group);
        b = MakeTwoAnchorPath(group);
        compound = Make(kHostArtCompoundPath, kHostPlaceInsideLast, LayerGroup(0));
        c = MakeTwoAnchorPath(compound);
        plugin = MakePluginArt(LayerGroup(0));
        r0 = MakeTwoAnchorPath(EditGroup(plugin));
        r1 = MakeTwoAnchorPath(EditGroup(plugin));
        shown = MakeTwoAnchorPath(ResultGroup(plugin));
        host::Layer* sub = doc->InsertSublayer(*doc->LayerAt(0), nullptr, u"Sub");
        subGroup = sub->Group().Handle();
        s = MakeTwoAnchorPath(subGroup);
        other = MakeTwoAnchorPath(LayerGroup(1));
    }
    HostArt MakeTwoAnchorPath(HostArt parent) {
        const HostArt path = MakePath(parent);
        Model(path).Path()->anchors = {host::Anchor{{0, 0}, {0, 0}, {0, 0}, 1},
                                       host::Anchor{{9, 0}, {9, 0}, {9, 0}, 1}};
        return path;
    }
    int32_t Read(HostArt x, int32_t mask = kSelectionBits) {
        int32_t attributes = -1;
        EXPECT_EQ(art->GetArtUserAttr(x, mask, &attributes), kHostOK);
        return attributes;
    }
    void Set(HostArt x, bool selected) {
        ASSERT_EQ(art->SetArtUserAttr(x, kHostArtSelected, selected ? kHostArtSelected : 0), kHostOK);
    }

    HostArt group, a, b, compound, c, plugin, r0, r1, shown, subGroup, s, other;
};

TEST_F(ArtSuiteSelection, ArtHoldingSelectedArtReadsAsSelectedAndFullyWhenAllOfItIs) {
    struct Case {
        const char* what;
        std::vector<HostArt> selected;
        std::vector<std::pair<HostArt, int32_t>> reads;
    };
    // The cases name their art through the fixture, built once per case.
    auto cases = [this] {
        return std::vector<Case>{
            {"nothing", {}, {{group, 0}, {LayerGroup(0), 0}, {plugin, 0}, {subGroup, 0}, {LayerGroup(1), 0}}},
            {"one path of the group",
             {a},
             {{a, kFully}, {b, 0}, {group, kPartly}, {LayerGroup(0), kPartly}, {subGroup, 0}, {LayerGroup(1), 0}}},
            {"both paths of the group", {a, b}, {{group, kFully}, {LayerGroup(0), kPartly}}},
            {"the sublayer's path", {s}, {{subGroup, kFully}, {LayerGroup(0), kPartly}, {group, 0}}},
            {"a path in a compound path", {c}, {{compound, kFully}, {LayerGroup(0), kPartly}}},
            {"one rail in the edit group",
             {r0},
             {{plugin, kPartly}, {EditGroup(plugin), kPartly}, {r1, 0}, {LayerGroup(0), kPartly}}},
            {"every rail", {r0, r1}, {{plugin, kFully}, {EditGroup(plugin), kFully}}},
            {"the plug-in art itself", {plugin}, {{plugin, kFully}, {r0, 0}, {shown, 0}, {EditGroup(plugin), 0}}},
            {"everything of the layer",
             {a, b, c, plugin, s},
             {{LayerGroup(0), kFully}, {ResultGroup(plugin), 0}, {LayerGroup(1), 0}}},
        };
    };
    for (const Case& k : cases()) {
        ASSERT_EQ(matching->DeselectAll(), kHostOK);
        for (HostArt x : k.selected) Set(x, true);
        for (const auto& [x, expected] : k.reads) EXPECT_EQ(Read(x), expected) << k.what << ", art " << x;
    }
}

// Refresh All Lines reads mask 7 and enters what reads exactly 1. Art in a
// locked group never reads as selected, whatever bit it keeps.
TEST_F(ArtSuiteSelection, TheSelectedBitReadsUnderAnyMaskBesideTheStoredBits) {
    Set(a, true);
    Set(s, true);
    ASSERT_EQ(art->SetArtUserAttr(subGroup, kHostArtLocked, kHostArtLocked), kHostOK);
    EXPECT_EQ(Read(group, 0x7), kHostArtSelected);
    EXPECT_EQ(Read(LayerGroup(0), 0x7), kHostArtSelected);
    EXPECT_EQ(Read(subGroup, 0x7), kHostArtLocked);
    EXPECT_EQ(Read(s, 0x7), 0);
    EXPECT_EQ(Read(group, kHostArtHidden), 0);
}

TEST_F(ArtSuiteSelection, APathWithSingleAnchorsChosenIsSelectedPartly) {
    ASSERT_EQ(paths->SelectAnchorPart(a, 0, 1), kHostOK);
    EXPECT_EQ(Read(a), kPartly);
    EXPECT_EQ(Read(group), kPartly);
    ASSERT_EQ(paths->SelectAnchorPart(a, 1, 1), kHostOK);
    Set(b, true);
    EXPECT_EQ(Read(a), kFully);
    EXPECT_EQ(Read(group), kFully);
}

TEST_F(ArtSuiteSelection, SelectingArtThatHoldsArtSelectsWhatItHolds) {
    Set(group, true);
    EXPECT_EQ(Read(a), kFully);
    EXPECT_EQ(Read(b), kFully);
    Set(group, false);
    EXPECT_EQ(Read(a), 0);
    EXPECT_EQ(Read(group), 0);

    // A layer selects all of its art, sublayers included; its group art keeps no
    // bit of its own.
    Set(LayerGroup(0), true);
    for (HostArt x : {a, b, c, plugin, s}) EXPECT_EQ(Read(x), kFully) << x;
    EXPECT_EQ(Model(LayerGroup(0)).Attributes() & kHostArtSelected, 0);
    EXPECT_EQ(Read(r0), 0) << "plug-in art is selected as a whole";
    EXPECT_EQ(Read(shown), 0);
    EXPECT_EQ(Read(other), 0);
    Set(LayerGroup(0), false);
    EXPECT_EQ(Read(LayerGroup(0)), 0);

    // Deselecting a plug-in art deselects its rails too.
    Set(r0, true);
    ASSERT_EQ(Read(plugin), kPartly);
    Set(plugin, false);
    EXPECT_EQ(Read(r0), 0);
    EXPECT_EQ(Read(plugin), 0);
}

TEST_F(ArtSuiteSelection, FullySelectedIsReadNeverWritten) {
    ASSERT_EQ(art->SetArtUserAttr(a, host::kAttrFullySelected, host::kAttrFullySelected), kHostOK);
    EXPECT_EQ(Read(a), 0);
    EXPECT_EQ(Model(a).Attributes(), 0);
    // An empty group selected reads as fully selected.
    const HostArt empty = MakeGroup(LayerGroup(1));
    Set(empty, true);
    EXPECT_EQ(Read(empty), kFully);
}

}  // namespace
}  // namespace host_tests
