// The art-objects-changed notification: which layers it recomputes, when it
// recomputes nothing, and the undo bracket around it.
#include <gtest/gtest.h>

#include "notify_fixture.h"
#include "shell/changed_layers.h"

namespace {

using notify_test::ArtList;
using notify_test::Changes;
using notify_test::gSeen;
using notify_test::NotifyTest;

// Both lists feed one DynArray, so a layer repeated across the two lists is dropped as well as one
// repeated within a list; the vector lets the tests compare whole results.
std::vector<HostLayer> Collected(const HostUUIDList& first, const HostUUIDList& second = HostUUIDList{}) {
    DynArray<HostLayer> layers;
    CollectChangedLayers(first, layers);
    CollectChangedLayers(second, layers);
    return std::vector<HostLayer>(layers.items, layers.items + layers.count);
}

TEST_F(NotifyTest, TwoChangedArtsInOneLayerGiveOneLayer) {
    // Lines at y 10 and y 30 both sit in the Lines layer, so that layer comes back once.
    const ArtList arts{Line(10), Line(30)};
    EXPECT_EQ(Collected(arts.List()), std::vector<HostLayer>{Lines().Handle()});
}

TEST_F(NotifyTest, LayersComeInListOrderWithoutRepeats) {
    // second sits in a new layer. Because modified is collected first, Second comes before Lines;
    // inserted then lists Lines and Second again and adds nothing.
    const HostArt second = MakePath(AddLayer(u"Second"), {{0, 0}, {5, 5}}, 0.1);
    const ArtList modified{second, Line()};
    const ArtList inserted{Line(40), second};
    const HostLayer secondLayer = Titled(u"Second").Handle();
    const HostLayer lines = Lines().Handle();
    EXPECT_EQ(Collected(modified.List(), inserted.List()), (std::vector<HostLayer>{secondLayer, lines}));
}

TEST_F(NotifyTest, ArtThatIsGoneOrPreviewOrSpecialGivesNoLayer) {
    CreatePreview();
    // The disposed line keeps a UUID in the list but has no art behind it. The preview, the
    // original and a null art are the other entries that must add no layer.
    const HostArt gone = Line();
    ASSERT_EQ(Doc().DisposeArt(Model(gone)), kHostOK);
    const ArtList arts{gone, preview, original, nullptr};
    EXPECT_TRUE(Collected(arts.List()).empty());
}

TEST_F(NotifyTest, ABadListAddsNothing) {
    const ArtList arts{Line()};
    HostUUIDList negative = arts.List();
    // A negative count, and a positive count with no uuids array, both add nothing.
    negative.count = -1;
    HostUUIDList missing{};
    missing.count = 3;
    EXPECT_TRUE(Collected(negative, missing).empty());
}

// A change only in the preview layer "[$]" or the original's layer "[*]"
// recomputes nothing.
struct SpecialCase {
    const char* name;
    bool inPreviewLayer;  // else in "[*]"
    bool asInserted;
};

class SpecialLayerChange : public NotifyTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialLayerChange, RecomputesNothing) {
    CreatePreview();
    // The path is made inside the special layer's own group, so every listed art is in a special
    // layer: the new path plus the preview or the original.
    const HostArt group = Titled(GetParam().inPreviewLayer ? u"[$]" : u"[*]").Group().Handle();
    const HostArt art = MakePath(group, {{0, 0}, {50, 20}}, 0.1);
    const ArtList changed{art, GetParam().inPreviewLayer ? preview : original};
    const HostArtChanges changes =
        GetParam().asInserted ? Changes(changed, {}, {}) : Changes({}, {}, changed);
    EXPECT_EQ(Notify(plugin.artObjectsChangedNotifier, &changes), 0);
    // No preview update gets past its early exits, yet the bracket still opens and closes once,
    // recorded as 1 then 0.
    EXPECT_EQ(gSeen.bracketQueries, 0) << "no preview update";
    EXPECT_TRUE(gSeen.writes.empty());
    EXPECT_EQ(gSeen.brackets, (std::vector<int32_t>{1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Layers, SpecialLayerChange,
                         testing::Values(SpecialCase{"PreviewModified", true, false},
                                         SpecialCase{"PreviewInserted", true, true},
                                         SpecialCase{"OriginalModified", false, false},
                                         SpecialCase{"OriginalInserted", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The line exists before the preview is made, so moving it by -10 afterwards gives a difference to
// render; one bracket query marks one preview update.
TEST_F(NotifyTest, AChangedLineUpdatesThePreviewOnce) {
    const HostArt line = Line();
    CreatePreview();
    MovePath(line, 0, -10);
    const ArtList changed{line};
    const HostArtChanges changes = Changes({}, {}, changed);
    EXPECT_EQ(Notify(plugin.artObjectsChangedNotifier, &changes), 0);
    EXPECT_EQ(gSeen.bracketQueries, 1);
    EXPECT_FALSE(gSeen.writes.empty());
}

TEST_F(NotifyTest, TheSecondListAloneRunsTheUpdates) {
    const HostArt line = Line();
    CreatePreview();
    // Only the deleted list names the line, so no layer is collected, yet the update still runs
    // and redraws the pixels where the line was.
    ASSERT_EQ(Doc().DisposeArt(Model(line)), kHostOK);
    const ArtList deleted{line};
    const HostArtChanges changes = Changes({}, deleted, {});
    EXPECT_EQ(Notify(plugin.artObjectsChangedNotifier, &changes), 0);
    EXPECT_EQ(gSeen.bracketQueries, 1) << "the preview is updated with an empty layer list";
    EXPECT_FALSE(gSeen.writes.empty()) << "the deleted line's pixels are redrawn";
}

// Every way out of the handler closes the bracket it opened, and the preview
// update inside it opens none of its own.
struct BracketCase {
    const char* name;
    // which selects how the switch below fills changes; 0 leaves all three lists empty.
    int which;  // 0 nothing listed, 1 special layers only, 2 a line, 3 no data, 4 follow-up of layer options
};

class UndoBracketOnEveryWayOut : public NotifyTest, public testing::WithParamInterface<BracketCase> {};

TEST_P(UndoBracketOnEveryWayOut, ClosesWithZero) {
    const HostArt line = Line();
    CreatePreview();
    MovePath(line, 0, -5);
    const ArtList lines{line}, special{preview};
    // changes starts empty, which is case 0; data points at it except in case 3, where the handler
    // gets no data.
    HostArtChanges changes{};
    const HostArtChanges* data = &changes;
    switch (GetParam().which) {
        case 1: changes = Changes({}, {}, special); break;
        case 2: changes = Changes({}, {}, lines); break;
        case 3: data = nullptr; break;
        // Case 4 sets gLayerOptionsFlag to 1 before the same line change, the follow-up case that
        // BracketCase names.
        case 4: gLayerOptionsFlag = 1, changes = Changes({}, {}, lines); break;
        default: break;
    }
    EXPECT_EQ(Notify(plugin.artObjectsChangedNotifier, data), 0);
    // Exactly one bracket is opened and then closed on each way out. The query below asks the
    // original suite directly, bypassing the spy's count, and must find no bracket left open.
    EXPECT_EQ(gSeen.brackets, (std::vector<int32_t>{1, 0}));
    int32_t open = -1;
    ASSERT_EQ(gSeen.undo->GetUndoBracket(&open), kHostOK);
    EXPECT_EQ(open, 0);
}

INSTANTIATE_TEST_SUITE_P(Exits, UndoBracketOnEveryWayOut,
                         testing::Values(BracketCase{"NothingListed", 0}, BracketCase{"SpecialLayersOnly", 1},
                                         BracketCase{"ALine", 2}, BracketCase{"NoData", 3},
                                         BracketCase{"LayerOptionsFollowUp", 4}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
