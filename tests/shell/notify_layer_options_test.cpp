// A change of layer options and the art-objects-changed notification the host
// sends right after it; and the flag that ties the two, which only that
// follow-up may take.
#include <gtest/gtest.h>

#include "notify_fixture.h"

namespace {

using notify_test::ArtList;
using notify_test::Changes;
using notify_test::gSeen;
using notify_test::NotifyTest;

class LayerOptionsTest : public NotifyTest {
public:
    LayerOptionsTest() {
        a = Line(10);
        b = Line(30);
        CreatePreview();
    }
    HostArt a = nullptr, b = nullptr;
};

TEST_F(LayerOptionsTest, OneUpdateThenTheFollowUpMarksItsArt) {
    Lines().visible = false;
    EXPECT_EQ(Notify(plugin.layerOptionsNotifier), 0);
    EXPECT_EQ(gSeen.bracketQueries, 1) << "the preview is updated at once";
    EXPECT_FALSE(gSeen.writes.empty()) << "the hidden lines leave the preview";
    EXPECT_EQ(gLayerOptionsFlag, 1);

    Forget();
    const HostArt gone = Line(40);
    ASSERT_EQ(Doc().DisposeArt(Model(gone)), kHostOK);
    const ArtList modified{a, gone, b};
    const HostArtChanges followUp = Changes({}, {}, modified);
    EXPECT_EQ(Notify(plugin.artObjectsChangedNotifier, &followUp), 0);
    EXPECT_EQ(gSeen.marked, (std::vector<HostArt>{a, nullptr, b})) << "art of a deleted identity is null";
    EXPECT_EQ(gSeen.bracketQueries, 0) << "no second update";
    EXPECT_EQ(gLayerOptionsFlag, 0);
    EXPECT_EQ(gSeen.brackets, (std::vector<int32_t>{1, 0}));
}

// The flag must not swallow a notification about a real edit: one that
// reports art made or disposed, or one that comes after another notification.
struct RealEdit {
    const char* name;
    bool inserted;      // the edit makes a line (else it moves one)
    bool notifiedBetween;  // the document-changed notification comes between
};

class LayerOptionsFlag : public LayerOptionsTest, public testing::WithParamInterface<RealEdit> {};

TEST_P(LayerOptionsFlag, IsNotTakenByARealEdit) {
    EXPECT_EQ(Notify(plugin.layerOptionsNotifier), 0);
    ASSERT_EQ(gLayerOptionsFlag, 1);
    if (GetParam().notifiedBetween) {
        EXPECT_EQ(Notify(plugin.documentChangedNotifier), 0);
        EXPECT_EQ(gLayerOptionsFlag, 0);
    }
    Forget();
    HostArt edited = a;
    if (GetParam().inserted)
        edited = Line(45);
    else
        MovePath(a, 0, -8);
    const ArtList list{edited};
    const HostArtChanges changes = GetParam().inserted ? Changes(list, {}, {}) : Changes({}, {}, list);
    EXPECT_EQ(Notify(plugin.artObjectsChangedNotifier, &changes), 0);
    EXPECT_TRUE(gSeen.marked.empty());
    EXPECT_EQ(gSeen.bracketQueries, 1) << "the edit is drawn";
    EXPECT_FALSE(gSeen.writes.empty());
    EXPECT_EQ(gLayerOptionsFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(Edits, LayerOptionsFlag,
                         testing::Values(RealEdit{"MadeRightAfter", true, false},
                                         RealEdit{"MovedAfterAnotherNotification", false, true},
                                         RealEdit{"MadeAfterAnotherNotification", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
