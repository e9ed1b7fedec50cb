#include "shell/art_objects_changed.h"

#include "document/name_tags.h"
#include "effects/dash_layer_updates.h"
#include "effects/image_crop_plugin_group.h"
#include "effects/stipple_plugin_group.h"
#include "engine/blend_link_updates.h"
#include "shell/changed_layers.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

int32_t gLayerOptionsFlag = 0;

namespace {

// AI Undo Suite function 9: opened for the life of the object.
class UndoBracket {
public:
    UndoBracket() { suites::Undo->SetUndoBracket(1); }
    ~UndoBracket() { suites::Undo->SetUndoBracket(0); }
    UndoBracket(const UndoBracket&) = delete;
    UndoBracket& operator=(const UndoBracket&) = delete;
};

int32_t CountOf(const HostUUIDList& list) { return list.uuids && list.count > 0 ? list.count : 0; }

// The follow-up of a change of layer options lists changed art only.
bool IsLayerOptionsFollowUp(const HostArtChanges& changes) {
    return CountOf(changes.inserted) == 0 && CountOf(changes.deleted) == 0;
}

// The art of a deleted identity is null; the host refuses it harmlessly. The
// preview raster is left alone, as CollectChangedLayers leaves it: it draws
// nothing, and its stamp moved by the plug-in's own hand would read as pixels
// someone else put there (an undo), so the preview would no longer follow a
// moved original image after Show Engrave was chosen twice.
void MarkListedArtModified(const HostUUIDList& list) {
    HostArt preview = nullptr;
    int32_t shown = 0;
    FindPreviewImage(preview, shown);
    for (int32_t i = 0; i < CountOf(list); ++i) {
        HostArt art = nullptr;
        suites::UUID->FindArtByUUID(&list.uuids[i], &art);
        if (art && art == preview) continue;
        suites::Art->MarkArtModified(art, 0);
    }
}

}  // namespace

HostErr OnArtObjectsChanged(const HostArtChanges* data) {
    const UndoBracket bracket;
    const HostArtChanges changes = data ? *data : HostArtChanges{};
    if (gLayerOptionsFlag) {
        gLayerOptionsFlag = 0;
        if (IsLayerOptionsFollowUp(changes)) {
            MarkListedArtModified(changes.modified);
            return 0;
        }
    }
    DynArray<HostLayer> layers;
    CollectChangedLayers(changes.modified, layers);
    CollectChangedLayers(changes.inserted, layers);
    if (layers.count == 0 && CountOf(changes.deleted) == 0) return 0;
    if (HostErr err = UpdateBlendLinksOfLayers(layers)) return err;
    if (HostErr err = UpdateDashLayers(gDashGroup, layers)) return err;
    if (HostErr err = UpdateDividedLayers(gDashGroup, layers, CountOf(changes.deleted) > 0 ? 1 : 0)) return err;
    if (HostErr err = gStippleGroup.FollowMasks()) return err;
    // Art pasted in from another document was cut by that document's image.
    if (CountOf(changes.inserted) > 0)
        if (HostErr err = gImageCropGroup.FollowImage()) return err;
    gHalftoneEngine.UpdatePreview(kUpdateChanges);
    return 0;
}
