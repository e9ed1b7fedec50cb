// Finding the original image, the preview raster and their layers.
#include "document/art_name.h"
#include "document/name_tags.h"
#include "shell/suites.h"

namespace {

// The group art of the layer titled `title`, null when there is none.
HostArt GroupOfLayerTitled(const char* title, HostLayer* layerOut = nullptr) {
    const HostLayer layer = FindLayerTitled(title);
    if (!layer) return nullptr;
    HostArt group = nullptr;
    // A failed group-art read answers null and leaves layerOut untouched, as a missing layer does.
    if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0) return nullptr;
    if (layerOut) *layerOut = layer;
    return group;
}

}  // namespace

HostArt FindGrayRasterNamed(HostArt container, const char* name) {
    HostArt child = nullptr;
    if (!container || suites::Art->GetArtFirstChild(container, &child) != 0) return nullptr;
    while (child) {
        if (IsGrayRaster(child) && ArtNameIs(child, name)) return child;
        // A failing sibling read ends the search with null, even if a match might come later.
        if (suites::Art->GetArtSibling(child, &child) != 0) return nullptr;
    }
    return nullptr;
}

HostLayer FindOriginalLayer() { return FindLayerTitled(kTagOriginal); }

HostArt FindOriginalImage() {
    const HostArt group = GroupOfLayerTitled(kTagOriginal);
    return group ? FindGrayRasterNamed(group, kTagOriginal) : nullptr;
}

HostArt FindOriginalImageUnder(HostArt art) { return FindGrayRasterNamed(art, kTagOriginal); }

HostErr FindPreviewImage(HostArt& art, int32_t& shown) {
    // Both outputs are cleared first, so every early exit reports no preview and shown 0.
    art = nullptr;
    shown = 0;
    HostLayer layer = nullptr;
    const HostArt group = GroupOfLayerTitled(kTagPreview, &layer);
    if (!group) return 0;
    art = FindGrayRasterNamed(group, kTagPreview);
    if (!art) return 0;
    int32_t visible = 0;
    // hidden starts at 1 and shown is set only when both reads succeed, so a failed read leaves
    // shown at 0.
    int32_t hidden = 1;
    if (suites::Layer->GetLayerVisible(layer, &visible) == 0 &&
        suites::Art->GetArtUserAttr(art, kHostArtHidden, &hidden) == 0)
        shown = visible && !hidden ? 1 : 0;
    // Always 0: a missing layer, group or raster shows only as art being null.
    return 0;
}

HostErr EnsurePreviewLayer(HostLayer& layer, HostArt& group, HostArt& raster) {
    layer = nullptr;
    group = nullptr;
    raster = nullptr;
    HostLayer found = FindLayerTitled(kTagPreview);
    if (!found) {
        // Failing to make the layer answers 0 with all outputs null, unlike the later failures.
        if (suites::Layer->InsertLayer(nullptr, kHostPlaceLayerTop, &found) != 0 || !found) return 0;
        // A titling failure is answered before layer is assigned, so the caller gets that code
        // with a null layer.
        if (HostErr err = WriteLayerTitle(found, kTagPreview)) return err;
    }
    layer = found;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group)) return err;
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(group, &child)) return err;
    while (child) {
        int16_t type = 0;
        if (HostErr err = suites::Art->GetArtType(child, &type)) return err;
        // Only the type and the name are tested here, not the gray colour space that
        // FindGrayRasterNamed checks. The first match ends the walk.
        if (type == kHostArtRaster && ArtNameIs(child, kTagPreview)) {
            raster = child;
            return 0;
        }
        if (HostErr err = suites::Art->GetArtSibling(child, &child)) return err;
    }
    return 0;
}
