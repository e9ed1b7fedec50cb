/*
 * Re-runs the plug-in groups' updates on selected live art across the document. RefreshAllLines
 * visits layers through ForEachLayer, and RefreshLayerPluginArt skips unsuitable layers. The
 * remaining layers have their art trees walked in pre and post order: RefreshEntryVisitor picks
 * what to descend into, and RefreshExitVisitor updates plug-in art on the way out. The status
 * shared through the lambdas carries the first failure out and blocks the preview update.
 */
#include "ui/refresh_all_lines.h"

#include "document/name_tags.h"
#include "geometry/art_geometry.h"
#include "shell/module_objects.h"
#include "shell/plugin_group.h"
#include "shell/suites.h"

namespace {

// Selected, neither locked nor hidden.
constexpr int32_t kStateMask = kHostArtSelected | kHostArtLocked | kHostArtHidden;
// Compared under kStateMask, so selected-and-locked art reads kHostArtSelected | kHostArtLocked,
// does not equal this, and is not entered.
constexpr int32_t kSelectedOnly = kHostArtSelected;

int16_t TypeOf(HostArt art) {
    int16_t type = 0;
    // A failed type query reads as type 0 and matches no case below.
    return suites::Art->GetArtType(art, &type) == 0 ? type : int16_t{0};
}

bool IsFlagSet(HostErr (*read)(HostLayer, int32_t*), HostLayer layer) {
    int32_t flag = 0;
    // A failing read counts as off, so the layer is skipped.
    return read(layer, &flag) == 0 && flag != 0;
}

}  // namespace

ArtWalkFlags RefreshEntryVisitor(HostArt art) {
    int32_t state = 0;
    if (suites::Art->GetArtUserAttr(art, kStateMask, &state) != 0 || state != kSelectedOnly) return kArtWalkGoOn;
    switch (TypeOf(art)) {
        case kHostArtGroup:
            return kArtWalkGoOn | kArtWalkEnterGroup;
        case kHostArtPlugin:
            return kArtWalkGoOn | kArtWalkEnterEdit;
        default:
            return kArtWalkGoOn;
    }
}

ArtWalkFlags RefreshExitVisitor(HostArt art, HostErr& status) {
    if (TypeOf(art) != kHostArtPlugin) return kArtWalkGoOn;
    status = DispatchPluginGroupUpdate(art);
    // Returning no flags drops kArtWalkGoOn, which ends the walk at the first failure.
    return status ? ArtWalkFlags{0} : kArtWalkGoOn;
}

bool RefreshLayerPluginArt(HostLayer layer, HostErr& status) {
    if (IsSpecialLayer(layer)) return true;
    if (!IsFlagSet(suites::Layer->GetLayerEditable, layer) || !IsFlagSet(suites::Layer->GetLayerVisible, layer))
        return true;
    HostArt group = nullptr;
    if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0 || !group) return true;
    // The host reads a layer's group art, and every group and sublayer in it,
    // as selected while it holds selected art: the walk enters exactly those.
    const uint16_t walked = WalkArtTreePrePost(1, group, RefreshEntryVisitor,
                                               [&status](HostArt& art) { return RefreshExitVisitor(art, status); });
    // Answers false after a failed update, stopping the layer loop.
    return (walked & kArtWalkGoOn) != 0;
}

HostErr RefreshAllLines() {
    HostErr status = 0;
    ForEachLayer(false, [&status](HostLayer& layer) { return RefreshLayerPluginArt(layer, status); });
    // A failed update skips the preview update and is answered instead.
    if (status) return status;
    return gHalftoneEngine.UpdatePreview(kUpdateChanges);
}
