// "Show Engrave": shows the preview (made from the original image the first
// time) and hides it again, with the item's check mark following.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "flyout_commands_fixture.h"

namespace flyout_test {
namespace {

TEST_F(FlyoutCommandTest, ShowEngraveShowsHidesAndShowsThePreviewAgain) {
    Art& original = AddOriginal();
    ASSERT_TRUE(Choose(138));
    Art* preview = Preview();
    ASSERT_NE(preview, nullptr) << "the preview is made from the original image";
    host::Layer* layer = LayerTitled(u"[$]");
    EXPECT_TRUE(layer->visible);
    EXPECT_TRUE(layer->editable);
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    EXPECT_TRUE(Checked(138));

    ASSERT_TRUE(Choose(138));
    EXPECT_FALSE(layer->visible);
    EXPECT_FALSE(Checked(138)) << "the check mark goes with the preview";
    EXPECT_EQ(Preview(), preview);

    // The original darkened while hidden: shown again, the preview is made
    // from it anew (a preview rendered again unchanged writes no pixel, and
    // keeps its stamp).
    const uint64_t stamp = preview->Stamp();
    const std::vector<uint8_t> before(preview->Raster()->pixels.begin(), preview->Raster()->pixels.end());
    std::fill(original.Raster()->pixels.begin(), original.Raster()->pixels.end(), uint8_t{40});
    doc->NoteChange(original);
    ASSERT_TRUE(Choose(138));
    EXPECT_TRUE(layer->visible);
    EXPECT_EQ(Preview(), preview) << "the same preview is shown";
    EXPECT_GT(preview->Stamp(), stamp) << "and refitted and rendered";
    EXPECT_FALSE(std::equal(before.begin(), before.end(), preview->Raster()->pixels.begin(),
                            preview->Raster()->pixels.end()))
        << "from the original as it now is";
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    EXPECT_TRUE(Checked(138));
}

TEST_F(FlyoutCommandTest, ShowEngraveUnhidesAHiddenPreviewRaster) {
    AddOriginal();
    ASSERT_TRUE(Choose(138));
    Art* preview = Preview();
    ASSERT_NE(preview, nullptr);
    doc->SetAttributes(*preview, kHostArtHidden, kHostArtHidden);
    ASSERT_TRUE(Choose(138));
    EXPECT_EQ(preview->Attributes() & kHostArtHidden, 0);
    EXPECT_TRUE(LayerTitled(u"[$]")->visible);
}

// A preview layer that cannot be made: nothing is shown and no call reaches a
// layer the host never gave.
class ShowEngraveWithoutNewLayers : public FlyoutCommandTest {
protected:
    void BeforeStartup() override {
        layers = std::make_unique<SuiteSpy<HostLayerSuite>>(Host(), kHostLayerSuite, kHostLayerSuiteVersion);
        layers->Slots().InsertLayer = [](HostLayer, int16_t, HostLayer*) -> HostErr {
            return HostFourCC('T', 'E', 'S', 'T');
        };
        layers->Slots().SetLayerVisible = [](HostLayer layer, int32_t visible) -> HostErr {
            if (!layer) ++gNullLayerCalls;
            return gLayers->SetLayerVisible(layer, visible);
        };
        layers->Slots().SetLayerEditable = [](HostLayer layer, int32_t editable) -> HostErr {
            if (!layer) ++gNullLayerCalls;
            return gLayers->SetLayerEditable(layer, editable);
        };
        gLayers = &layers->Original();
        gNullLayerCalls = 0;
    }

    static inline const HostLayerSuite* gLayers = nullptr;
    static inline int gNullLayerCalls = 0;
    std::unique_ptr<SuiteSpy<HostLayerSuite>> layers;
};

TEST_F(ShowEngraveWithoutNewLayers, ShowsNothing) {
    AddOriginal();
    const int layerCount = doc->LayerCount();
    ASSERT_TRUE(Choose(138));
    EXPECT_EQ(doc->LayerCount(), layerCount);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(gNullLayerCalls, 0);
}

}  // namespace
}  // namespace flyout_test
