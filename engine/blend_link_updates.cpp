/*
 * Drives the link updates layer by layer, in both walks from the last index to the first. One walk
 * goes over every layer the host lists and runs the incremental update where the group's fuse flag
 * is set. The other walk fully recomputes the given layers whose settings fuse.
 */
#include "engine/blend_link_updates.h"

#include "document/layer_line_settings.h"
#include "engine/blend_links.h"
#include "shell/suites.h"

HostErr UpdateBlendLinksOfAllLayers() {
    int32_t count = 0;
    if (HostErr err = suites::Layer->CountLayers(&count)) return err;
    for (int32_t i = count - 1; i >= 0; --i) {
        HostLayer layer = nullptr;
        if (HostErr err = suites::Layer->GetNthLayer(i, &layer)) return err;
        HostArt group = nullptr;
        // A layer whose first art cannot be read is skipped rather than failing the walk.
        if (suites::Art->GetFirstArtOfLayer(layer, &group) != 0) continue;
        int32_t fuse = 0;
        ReadFuseBlackWhite(group, fuse);
        // The result is ignored, so a failing layer does not stop the others.
        if (fuse) UpdateBlendLinksIncremental(layer);
    }
    return 0;
}

HostErr UpdateBlendLinksOfLayers(const DynArray<HostLayer>& layers) {
    for (int32_t i = layers.count - 1; i >= 0; --i) {
        LayerLineSettings settings{};
        ReadLayerLineSettings(layers.items[i], settings);
        if (!settings.fuseBlackWhite) continue;
        // The first failure leaves the remaining, earlier-listed layers untouched.
        if (HostErr err = ComputeBlendLinks(layers.items[i])) return err;
    }
    return 0;
}
