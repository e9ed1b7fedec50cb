/*
 * Turns a list of art identities into their distinct layers. It appends to the caller's array, so
 * several lists can be merged into one without repeats.
 */
#include "shell/changed_layers.h"

#include "document/name_tags.h"
#include "shell/suites.h"

namespace {

// Searched from the end: the layer last appended is the likeliest repeat.
bool Holds(const DynArray<HostLayer>& layers, HostLayer layer) {
    for (int32_t i = layers.count - 1; i >= 0; --i)
        if (layers[i] == layer) return true;
    return false;
}

}  // namespace

void CollectChangedLayers(const HostUUIDList& list, DynArray<HostLayer>& layers) {
    HostArt preview = nullptr;
    int32_t shown = 0;
    // The preview art is skipped below, so the plug-in's own raster never makes its layer count as
    // changed.
    FindPreviewImage(preview, shown);
    if (list.count <= 0 || !list.uuids) return;
    for (int32_t i = 0; i < list.count; ++i) {
        HostArt art = nullptr;
        suites::UUID->FindArtByUUID(&list.uuids[i], &art);
        if (!art || art == preview) continue;
        HostLayer layer = nullptr;
        suites::Art->GetLayerOfArt(art, &layer);
        // Holds also catches layers appended by an earlier call on the same array.
        if (!layer || IsSpecialLayer(layer) || Holds(layers, layer)) continue;
        layers.Append(layer);
    }
}
