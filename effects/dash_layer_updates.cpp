/*
 * Handles the dash effect's layer-level work that notifiers trigger. ResetDashMode clears the dash
 * mode and the recorded divider uses of a closed document. UpdateDashLayers reloads the original
 * image once and then calls UpdateDashLayer on each listed layer, last first. UpdateDashLayer
 * recurses through sublayers and then applies or releases the layer's own dash art.
 * UpdateDividedLayers hands the changed layers to FollowDividers.
 */
#include "effects/dash_layer_updates.h"

#include "shell/module_objects.h"
#include "shell/suites.h"

void ResetDashMode(DashPluginGroup& dash) {
    dash.ResetDashMode();
    dash.ForgetDividerUses();
}

HostErr DashPluginGroup::UpdateDashLayer(HostLayer layer) {
    LayerArray sublayers;
    HostLayer sublayer = nullptr;
    // Sublayers are listed first so they can be visited in reverse order. A failing next-layer
    // read ends the list.
    if (suites::Layer->GetFirstSublayer(layer, &sublayer) == 0) {
        while (sublayer) {
            sublayers.Append(sublayer);
            if (suites::Layer->GetNextLayer(sublayer, &sublayer) != 0) break;
        }
    }
    // Sublayers are updated deepest first, before their parent, and a failure stops the walk.
    for (int32_t i = sublayers.count - 1; i >= 0; --i)
        if (HostErr err = UpdateDashLayer(sublayers[i])) return err;
    HostArt group = nullptr;
    if (HostErr err = suites::Art->GetFirstArtOfLayer(layer, &group)) return err;
    // With no raster loaded, the settings are not read and the layer's dash art is released.
    if (gOriginalImage.m_raster) {
        // Loading the layer's settings sets m_dashMode, which the next line tests.
        if (HostErr err = LoadDashSettings(layer)) return err;
        if (m_dashMode != kDashModeOff) return ApplyDashInTree(group, 0, 1, 1);
    }
    return ReleaseDashArtInTree(group);
}

HostErr UpdateDashLayers(DashPluginGroup& dash, const DynArray<HostLayer>& layers) {
    // An empty list returns before any image reload.
    if (layers.count == 0) return 0;
    // Reloading once before the loop makes every layer use the same current image.
    ReloadOriginalImage();
    for (int32_t i = layers.count - 1; i >= 0; --i)
        if (HostErr err = dash.UpdateDashLayer(layers[i])) return err;
    return 0;
}

HostErr UpdateDividedLayers(DashPluginGroup& dash, const DynArray<HostLayer>& changed, int32_t anyLayer) {
    return dash.FollowDividers(changed, anyLayer);
}
