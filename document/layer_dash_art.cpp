/*
 * Passes a layer's new dash level on to the shared dash effect.
 */
#include "document/layer_dash_art.h"

#include "shell/module_objects.h"

HostErr FollowDashSetting(HostArt layerGroup, int32_t dashLevel) {
    gDashGroup.ResetDashMode();
    if (dashLevel > 0) return gDashGroup.ApplyDashInTree(layerGroup, 1, 1, 0);
    return gDashGroup.ReleaseDashArtInTree(layerGroup);
}
