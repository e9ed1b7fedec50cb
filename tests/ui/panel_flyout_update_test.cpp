// The flyout's items as the user finds them when opening the menu of the
// started module's panel: enabled by the document and its selection, and
// "Show Engrave" checked while the preview is shown.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/flyout_menus.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/panel_actions.h"
#include "sdk/result_codes.h"
#include "support/module_host.h"
#include "win32/standin.h"

namespace {

using host::Art;
using host::ArtType;
using host::Document;

// A document to build before the menu opens, by adding art to layer 0.
struct Scene {
    // A null build means no document is set at all, as opposed to an empty one.
    const char* name;
    void (*build)(Document& document, host::Host& h);
    std::set<int32_t> enabled;  // every other item of the menu is disabled
    bool checked138 = false;
};

// Items enabled whenever a document is open: the submenu parents and 140.
const std::set<int32_t> kAlways = {112, 116, 121, 125, 140};

// Takes its set by value and adds kAlways to it.
std::set<int32_t> With(std::set<int32_t> items) {
    items.insert(kAlways.begin(), kAlways.end());
    return items;
}

Art& Add(Document& document, ArtType type, Art& parent) {
    Art* made = nullptr;
    // Places the new art inside its parent as the last child.
    EXPECT_EQ(document.NewArt(type, kHostPlaceInsideLast, parent, &made), kHostOK);
    return *made;
}

Art& AddSelected(Document& document, ArtType type, int layer = 0) {
    Art& art = Add(document, type, document.LayerAt(layer)->Group());
    document.SetAttributes(art, kHostArtSelected, kHostArtSelected);
    return art;
}

// A 4 by 4 raster with the given color space: 0 for the gray scenes, 2 for the RGB one.
Art& AddRaster(Document& document, Art& parent, int16_t colorSpace) {
    Art& raster = Add(document, ArtType::raster, parent);
    raster.Raster()->Resize(4, 4);
    raster.Raster()->colorSpace = colorSpace;
    return raster;
}

// A gray raster named `tag` in a layer titled `tag`, as the original image
// ("[*]") and the preview ("[$]") are kept.
Art& AddTaggedImage(Document& document, const std::u16string& tag) {
    // The new layer is appended after all others and both it and the raster carry the tag.
    host::Layer& layer = document.InsertLayer(document.LayerCount(), tag);
    Art& raster = AddRaster(document, layer.Group(), 0);
    document.Rename(raster, tag);
    return raster;
}

// Searches the host's plugin groups by name and hands back the record's address as the group
// handle; null when none matches, the last match when several do.
HostPluginGroup GroupNamed(host::Host& h, const std::string& name) {
    HostPluginGroup found = nullptr;
    h.pluginGroups.ForEach([&](const host::PluginGroupRecord& r) {
        if (r.name == name) found = reinterpret_cast<HostPluginGroup>(const_cast<host::PluginGroupRecord*>(&r));
    });
    return found;
}

void AddSelectedPluginArt(Document& document, host::Host& h, const std::string& group) {
    Art& art = AddSelected(document, ArtType::plugin);
    ASSERT_EQ(document.AttachPluginGroup(art, GroupNamed(h, group), group), kHostOK);
}

class FlyoutMenuTest : public testing::Test {
protected:
    void SetUp() override {
        standin::Reset();
        app = std::make_unique<testing_support::ModuleHost>();
        ASSERT_EQ(app->Startup(), 0);
        ASSERT_EQ(app->Host().panels.Count(), 1u);
        app->Host().panels.ForEach([&](const host::PanelRecord& r) {
            panel = reinterpret_cast<HostPanel>(const_cast<host::PanelRecord*>(&r));
            root = r.flyout;
        });
    }
    void TearDown() override {
        EXPECT_EQ(app->Shutdown(), 0);
        // Each opening enters the application context and must leave it, so the depth is back at
        // 0.
        EXPECT_EQ(app->Host().contextDepth, 0) << "the update leaves the application context it entered";
        app.reset();
        standin::Reset();
    }

    // Every item id of the menu and its submenus.
    std::vector<int32_t> Items() {
        // Scans the ids 101 to 147 and keeps those found in the menu or its submenus, so
        // separators and absent ids are left out.
        std::vector<int32_t> ids;
        for (int32_t id = 101; id <= 147; ++id)
            if (host::FindFlyoutItem(root, id)) ids.push_back(id);
        return ids;
    }

    std::unique_ptr<testing_support::ModuleHost> app;
    HostPanel panel = nullptr;
    HostFlyoutMenu root = nullptr;
};

class FlyoutUpdate : public FlyoutMenuTest, public testing::WithParamInterface<Scene> {};

// The document is built before it is handed to the host, and each opening compares the enabled
// state of every item with the scene's set and the check on item 138.
TEST_P(FlyoutUpdate, EnablesTheItemsOfTheTable) {
    if (GetParam().build) {
        auto document = std::make_unique<Document>();
        document->InsertLayer(0, u"Lines");
        GetParam().build(*document, app->Host());
        app->Host().SetDocument(std::move(document));
    }
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    for (const int32_t id : Items()) {
        const bool expected = GetParam().enabled.count(id) != 0;
        EXPECT_EQ(host::FindFlyoutItem(root, id)->enabled, expected) << "item " << id;
    }
    EXPECT_EQ(host::FindFlyoutItem(root, 138)->checked, GetParam().checked138);
}

void OnePath(Document& d, host::Host&) { AddSelected(d, ArtType::path); }
void TwoPaths(Document& d, host::Host&) {
    AddSelected(d, ArtType::path);
    AddSelected(d, ArtType::path);
}
void TwoPathsAndAnExcludedOne(Document& d, host::Host& h) {
    TwoPaths(d, h);
    Art& excluded = AddSelected(d, ArtType::path);
    d.SetAttributes(excluded, host::kAttrStored800, host::kAttrStored800);  // not counted as a selected path
}
void UnselectedPath(Document& d, host::Host&) { Add(d, ArtType::path, d.LayerAt(0)->Group()); }
void GrayRaster(Document& d, host::Host&) {
    d.SetAttributes(AddRaster(d, d.LayerAt(0)->Group(), 0), kHostArtSelected, kHostArtSelected);
}
void RgbRaster(Document& d, host::Host&) {
    d.SetAttributes(AddRaster(d, d.LayerAt(0)->Group(), 2), kHostArtSelected, kHostArtSelected);
}
void Original(Document& d, host::Host&) { AddTaggedImage(d, u"[*]"); }
void OriginalAndPreview(Document& d, host::Host&) {
    AddTaggedImage(d, u"[*]");
    AddTaggedImage(d, u"[$]");
}
void HiddenPreview(Document& d, host::Host&) {
    AddTaggedImage(d, u"[*]");
    Art& preview = AddTaggedImage(d, u"[$]");
    d.SetAttributes(preview, kHostArtHidden, kHostArtHidden);
}
void DashArt(Document& d, host::Host& h) { AddSelectedPluginArt(d, h, "Ostrand Rich Curve"); }
void CropArt(Document& d, host::Host& h) { AddSelectedPluginArt(d, h, "Ostrand Crop"); }
void CropWithImageArt(Document& d, host::Host& h) { AddSelectedPluginArt(d, h, "Ostrand Image Clip"); }
void StreamlineArt(Document& d, host::Host& h) { AddSelectedPluginArt(d, h, "Ostrand VectorField"); }
void StippleArt(Document& d, host::Host& h) { AddSelectedPluginArt(d, h, "Ostrand Stipple"); }

// One selected path enables 141 and no others beyond this set; a second path drops 141 and adds
// 113 and 126.
const std::set<int32_t> kOnePathItems = {117, 131, 132, 141, 142, 143, 144, 145, 146, 147};
const std::set<int32_t> kTwoPathItems = {113, 126, 117, 131, 132, 142, 143, 144, 145, 146, 147};

// A gray raster enables 101 and an RGB one does not; a preview layer "[$]" checks 138 only while
// its raster is not hidden; stipple art enables nothing beyond kAlways.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FlyoutUpdate,
    testing::Values(Scene{"NoDocument", nullptr, {}},
                    Scene{"EmptyDocument", [](Document&, host::Host&) {}, kAlways},
                    Scene{"UnselectedPath", &UnselectedPath, kAlways},
                    Scene{"OneSelectedPath", &OnePath, With(kOnePathItems)},
                    Scene{"TwoSelectedPaths", &TwoPaths, With(kTwoPathItems)},
                    Scene{"TwoSelectedPathsAndAnExcludedOne", &TwoPathsAndAnExcludedOne, With(kTwoPathItems)},
                    Scene{"SelectedGrayRaster", &GrayRaster, With({101})},
                    Scene{"SelectedRgbRaster", &RgbRaster, kAlways},
                    Scene{"OriginalImage", &Original, With({102, 138})},
                    Scene{"PreviewShown", &OriginalAndPreview, With({102, 138}), true},
                    Scene{"PreviewHidden", &HiddenPreview, With({102, 138})},
                    Scene{"SelectedDashArt", &DashArt, With({122, 123, 124})},
                    Scene{"SelectedCropArt", &CropArt, With({114, 115})},
                    Scene{"SelectedCropWithImageArt", &CropWithImageArt, With({118, 119, 120})},
                    Scene{"SelectedStreamlineArt", &StreamlineArt, With({127, 128, 129, 130})},
                    Scene{"SelectedStippleArt", &StippleArt, kAlways}),
    [](const testing::TestParamInfo<Scene>& param) { return std::string(param.param.name); });

// The states follow the selection from one opening to the next.
TEST_F(FlyoutMenuTest, EachOpeningReadsTheSelectionAgain) {
    auto document = std::make_unique<Document>();
    document->InsertLayer(0, u"Lines");
    Document& d = *document;
    app->Host().SetDocument(std::move(document));
    // The art is added after the document is handed over, so only the selection at each opening
    // decides the states.
    AddSelected(d, ArtType::path);
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    EXPECT_TRUE(host::FindFlyoutItem(root, 141)->enabled);
    AddSelected(d, ArtType::path);
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    EXPECT_FALSE(host::FindFlyoutItem(root, 141)->enabled);
    EXPECT_TRUE(host::FindFlyoutItem(root, 113)->enabled);
    // With nothing selected, the path items such as 142 are disabled again.
    d.DeselectAll();
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    EXPECT_FALSE(host::FindFlyoutItem(root, 142)->enabled);
    // Closing the document disables every item again.
    app->Host().TakeDocument();
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    for (const int32_t id : Items()) EXPECT_FALSE(host::FindFlyoutItem(root, id)->enabled) << id;
}

// Choosing an item reaches the command dispatcher only for an enabled item.
TEST_F(FlyoutMenuTest, OnlyEnabledItemsCanBeChosen) {
    // An empty document: 101 is disabled, 121 is enabled but a submenu parent, 201 is a separator,
    // and only 140 reaches the dispatcher.
    auto document = std::make_unique<Document>();
    document->InsertLayer(0, u"Lines");
    app->Host().SetDocument(std::move(document));
    ASSERT_TRUE(host::OpenPanelFlyout(panel));
    EXPECT_FALSE(host::ChoosePanelFlyoutItem(panel, 101)) << "disabled";
    EXPECT_FALSE(host::ChoosePanelFlyoutItem(panel, 121)) << "a submenu parent";
    EXPECT_FALSE(host::ChoosePanelFlyoutItem(panel, 201)) << "a separator";
    EXPECT_TRUE(host::ChoosePanelFlyoutItem(panel, 140));
}

}  // namespace
