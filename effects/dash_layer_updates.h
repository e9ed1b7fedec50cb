// The dash effect's work that the notifiers run: the gray copy of the original
// image, the dash mode of a closed document and the dash art of changed layers.
#pragma once

#include "document/dyn_array.h"
#include "effects/dash_plugin_group.h"
#include "sdk/host_types.h"

// Reloads the shared gray copy of the original image (gOriginalImage) when the
// original image, or its pixels, changed; empties it when the document has
// none. Answers 0 (effects/original_image_reload.cpp).
HostErr ReloadOriginalImage();
// Forgets the dash mode kept for the closed document.
void ResetDashMode(DashPluginGroup& dash);
// Brings the dash art of the listed layers, last first, and of their sublayers
// up to date: wraps dash-patterned paths of dashing layers, disposes emptied
// dash art, and releases the dash art of layers that do not dash (or of every
// layer while no original image is loaded). Answers the first error.
HostErr UpdateDashLayers(DashPluginGroup& dash, const DynArray<HostLayer>& layers);
