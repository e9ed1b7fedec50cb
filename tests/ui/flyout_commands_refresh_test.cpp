// "Refresh All Lines": the selected plug-in art of editable, visible layers is
// updated; when every update succeeds the preview is updated.
#include <gtest/gtest.h>

#include <string>

#include "flyout_commands_fixture.h"

namespace flyout_test {
namespace {

// Counts the preview updates that reach the undo bracket query, which every
// update of a shown preview asks once.
int gUndoQueries = 0;
const HostUndoSuite* gUndo = nullptr;

HostErr CountingGetUndoBracket(int32_t* open) {
    ++gUndoQueries;
    return gUndo->GetUndoBracket(open);
}

enum class Place { kHiddenLayer, kLockedLayer, kVisibleLayer, kVisibleLayerUnselected, kSelectedGroup };

struct RefreshCase {
    const char* label;
    Place place;
    bool previewUpdated;  // the stipple art's update fails (its source is a raster, no path)
};

class RefreshAllLines : public FlyoutCommandTest, public testing::WithParamInterface<RefreshCase> {
protected:
    void BeforeStartup() override {
        undo = std::make_unique<SuiteSpy<HostUndoSuite>>(Host(), kHostUndoSuite, kHostUndoSuiteVersion);
        undo->Slots().GetUndoBracket = &CountingGetUndoBracket;
        gUndo = &undo->Original();
    }
    HostPluginGroup GroupNamed(const std::string& name) {
        HostPluginGroup found = nullptr;
        Host().pluginGroups.ForEach([&](const host::PluginGroupRecord& r) {
            if (r.name == name) found = reinterpret_cast<HostPluginGroup>(const_cast<host::PluginGroupRecord*>(&r));
        });
        return found;
    }

    std::unique_ptr<SuiteSpy<HostUndoSuite>> undo;
};

TEST_P(RefreshAllLines, UpdatesOnlySelectedArtOfEditableVisibleLayers) {
    const RefreshCase& c = GetParam();
    AddOriginal();
    ASSERT_TRUE(Choose(138));
    ASSERT_NE(Preview(), nullptr);

    host::Layer& layer = *LayerTitled(u"Lines");
    Art* parent = &layer.Group();
    if (c.place == Place::kSelectedGroup) {
        parent = &Add(ArtType::group, layer.Group());
        Select(*parent);
    }
    Art& stipple = Add(ArtType::plugin, *parent);
    ASSERT_EQ(doc->AttachPluginGroup(stipple, GroupNamed("Ostrand Stipple"), "Ostrand Stipple"), kHostOK);
    Add(ArtType::raster, *stipple.Plugin()->editGroup);
    if (c.place != Place::kVisibleLayerUnselected) Select(stipple);
    if (c.place == Place::kHiddenLayer) layer.visible = false;
    if (c.place == Place::kLockedLayer) layer.editable = false;

    // Whatever the host tells the plug-in about these edits comes with the next
    // opening of the menu, before the count starts.
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    gUndoQueries = 0;
    ASSERT_TRUE(Choose(140));
    EXPECT_EQ(gUndoQueries > 0, c.previewUpdated);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefreshAllLines,
                         testing::Values(RefreshCase{"HiddenLayer", Place::kHiddenLayer, true},
                                         RefreshCase{"LockedLayer", Place::kLockedLayer, true},
                                         RefreshCase{"UnselectedArt", Place::kVisibleLayerUnselected, true},
                                         RefreshCase{"VisibleLayer", Place::kVisibleLayer, false},
                                         RefreshCase{"InsideASelectedGroup", Place::kSelectedGroup, false}),
                         [](const testing::TestParamInfo<RefreshCase>& param) {
                             return std::string(param.param.label);
                         });

}  // namespace
}  // namespace flyout_test
