// The enabling rules of the flyout, applied each time it is about to open.
#include <cassert>

#include "document/name_tags.h"
#include "shell/app_context_guard.h"
#include "shell/art_matcher.h"
#include "shell/module_objects.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"
#include "ui/panel_flyout.h"

namespace {

// Which plug-in group owns some selected plug-in art.
enum SelectedGroup : int32_t { kDash, kCrop, kCropWithImage, kStreamline, kSpiroBlend, kStipple, kGroupCount };

// The facts of the current document that decide the items.
struct FlyoutFacts {
    // True when a selected raster reads as grey; enables Assign as Original.
    bool grayRasterSelected = false;
    bool originalExists = false;
    bool previewShown = false;
    // Indexed by SelectedGroup.
    bool groupSelected[kGroupCount] = {};
    // Selected paths matched with mask 0x801. ApplyFacts calls this count p and compares it with
    // 0, 1 and 2.
    int32_t selectedPaths = 0;          // P
    int32_t selectedCompoundPaths = 0;  // for the stipple command, which the flyout does not offer
};

// A failed collection counts as no grey raster selected.
bool AnyGrayRasterSelected() {
    ArtMatcher rasters;
    rasters.AddSpec(kHostArtRaster, kHostArtSelected, kHostArtSelected);
    if (rasters.CollectFromDocument() != 0) return false;
    for (int32_t i = 0; i < rasters.Count(); ++i)
        if (IsGrayRaster(rasters.At(i))) return true;
    return false;
}

// Each selected plug-in art sets the flag of the first group that owns it.
void FindSelectedGroups(bool (&selected)[kGroupCount]) {
    // The order gives priority: an art owned by two groups sets only the earlier group's flag.
    const PluginGroupProt* const order[kGroupCount] = {&gDashGroup,       &gCropGroup,       &gImageCropGroup,
                                                       &gStreamLineGroup, &gSpiroBlendGroup, &gStippleGroup};
    ArtMatcher pluginArt;
    pluginArt.AddSpec(kHostArtPlugin, kHostArtSelected, kHostArtSelected);
    // A failed collection leaves every flag false.
    if (pluginArt.CollectFromDocument() != 0) return;
    for (int32_t i = 0; i < pluginArt.Count(); ++i) {
        for (int32_t g = 0; g < kGroupCount; ++g) {
            if (order[g]->OwnsArt(pluginArt.At(i))) {
                selected[g] = true;
                break;
            }
        }
    }
}

// Counts art of `type` whose attributes under `mask` are selected. A failed collection counts as
// 0.
int32_t CountSelected(int16_t type, int32_t mask) {
    ArtMatcher matcher;
    matcher.AddSpec(type, mask, kHostArtSelected);
    return matcher.CollectFromDocument() == 0 ? matcher.Count() : 0;
}

FlyoutFacts ReadFacts() {
    FlyoutFacts facts;
    facts.grayRasterSelected = AnyGrayRasterSelected();
    facts.originalExists = FindOriginalImage() != nullptr;
    HostArt preview = nullptr;
    int32_t shown = 0;
    // Only the shown flag is used; the preview art found is dropped.
    FindPreviewImage(preview, shown);
    facts.previewShown = shown != 0;
    FindSelectedGroups(facts.groupSelected);
    facts.selectedPaths = CountSelected(kHostArtPath, 0x801);
    facts.selectedCompoundPaths = CountSelected(kHostArtCompoundPath, 0x80001);
    return facts;
}

void Enable(HostFlyoutMenu menu, int32_t id, bool enabled) {
    suites::PanelFlyoutMenu->SetItemEnabled(menu, id, enabled ? 1 : 0);
}

// One call per id, all through the root, with no document.
void DisableAll(HostFlyoutMenu root) {
    for (int32_t id = kFirstFlyoutItem; id <= kLastFlyoutItem; ++id) Enable(root, id, false);
}

// Sets every item from the facts alone, so the states from the last opening do not carry over.
void ApplyFacts(const VelmarPlugin& object, const FlyoutFacts& f) {
    const HostFlyoutMenu root = object.flyoutRoot;
    const HostFlyoutMenu crop = object.flyoutSubmenus[kFlyoutSubmenuCrop];
    const HostFlyoutMenu cropWithImage = object.flyoutSubmenus[kFlyoutSubmenuCropWithImage];
    const HostFlyoutMenu dash = object.flyoutSubmenus[kFlyoutSubmenuDash];
    const HostFlyoutMenu streamline = object.flyoutSubmenus[kFlyoutSubmenuStreamline];
    const int32_t p = f.selectedPaths;

    Enable(root, kFlyoutAssignAsOriginal, f.grayRasterSelected);
    Enable(root, kFlyoutSetLineInterval, f.originalExists);
    Enable(root, kFlyoutShowEngrave, f.originalExists);
    suites::PanelFlyoutMenu->SetItemChecked(root, kFlyoutShowEngrave, f.previewShown ? 1 : 0);
    // Examples of the path counts: one selected path enables Crop with Image's New and Distribute
    // Evenly but not Crop's New. Two paths enable Crop's New and Streamline's New but turn off
    // Distribute Evenly.
    Enable(crop, kFlyoutCropNew, p > 1);
    // Submenu parents are always on, so a submenu opens even when all its items are off.
    Enable(root, kFlyoutCrop, true);
    Enable(crop, kFlyoutCropExpand, f.groupSelected[kCrop]);
    Enable(crop, kFlyoutCropRelease, f.groupSelected[kCrop]);
    Enable(root, kFlyoutCropWithImage, true);
    Enable(cropWithImage, kFlyoutCropWithImageNew, p > 0);
    Enable(cropWithImage, kFlyoutCropWithImageExpand, f.groupSelected[kCropWithImage]);
    Enable(cropWithImage, kFlyoutCropWithImageRelease, f.groupSelected[kCropWithImage]);
    Enable(cropWithImage, kFlyoutCropWithImageParameters, f.groupSelected[kCropWithImage]);
    Enable(root, kFlyoutDash, true);
    Enable(dash, kFlyoutDashRefresh, f.groupSelected[kDash]);
    Enable(dash, kFlyoutDashExpand, f.groupSelected[kDash]);
    Enable(dash, kFlyoutDashUngroup, f.groupSelected[kDash]);
    Enable(root, kFlyoutStreamline, true);
    Enable(streamline, kFlyoutStreamlineNew, p > 1);
    for (const int32_t id : {kFlyoutStreamlineParameters, kFlyoutStreamlineRelease, kFlyoutStreamlineExpand,
                             kFlyoutStreamlineScale})
        Enable(streamline, id, f.groupSelected[kStreamline]);
    Enable(streamline, kFlyoutStreamlineSetPathFixed, p > 0);
    Enable(streamline, kFlyoutStreamlineUnsetPathFixed, p > 0);
    // Export TIFF and Vectorize are always off.
    Enable(root, kFlyoutExportTiff, false);
    Enable(root, kFlyoutVectorize, false);
    Enable(root, kFlyoutRefreshAllLines, true);
    Enable(root, kFlyoutDistributeLinesEvenly, p == 1);
    // The six items 142 to 147, from Extend or Shorten to Reverse Line, need at least one selected
    // path.
    for (int32_t id = kFlyoutExtendOrShortenLines; id <= kFlyoutReverseLine; ++id) Enable(root, id, p > 0);

    // Commands the dispatcher knows but the flyout does not offer (spline blend,
    // stipple, corner and smooth, releasing foreign art): their states are set
    // too, and change nothing while no menu holds them.
    Enable(root, 106, true);
    Enable(root, 133, true);
    Enable(root, 137, true);
    // Exactly two selected paths.
    Enable(root, 107, p == 2);
    Enable(root, 108, f.groupSelected[kSpiroBlend]);
    Enable(root, 109, f.groupSelected[kSpiroBlend]);
    Enable(root, 110, p > 0);
    Enable(root, 111, p > 0);
    // Selected compound paths count here too.
    Enable(root, 134, p > 0 || f.selectedCompoundPaths > 0);
    Enable(root, 135, f.groupSelected[kStipple]);
    Enable(root, 136, f.groupSelected[kStipple]);
}

}  // namespace

// The application-context guard covers both the document query and every item change.
void UpdatePanelFlyout(VelmarPlugin* object) {
    assert(object);
    AppContextGuard context(object->PluginRef());
    HostDocument document = nullptr;
    // A failed query or no current document turns off each item from 101 to 147 through the root.
    if (suites::Document->GetCurrentDocument(&document) != 0 || !document) {
        DisableAll(object->flyoutRoot);
        return;
    }
    // All facts are read from the document before any item is changed.
    ApplyFacts(*object, ReadFacts());
}
