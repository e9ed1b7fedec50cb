// The dash effect's work that the notifiers run: the gray copy of the original
// image, the dash mode of a closed document, the dash art of changed layers and
// of the layers that cut at them.
#pragma once

#include "document/dyn_array.h"
#include "effects/dash_plugin_group.h"
#include "sdk/host_types.h"

// Reloads the shared gray copy of the original image (gOriginalImage) when the
// original image, or its pixels or place, changed; empties it when the document
// has none. After a change it marks the dash, crop-with-image and stipple art
// of the document for an update, unless the copy was forgotten since the last
// load or loaded for another document (the document's first load). Answers the first host error of the
// marking, else 0 (effects/original_image_reload.cpp).
HostErr ReloadOriginalImage();
// The next reload is the first of a document: it marks no art.
void ForgetOriginalImage();
// Forgets the dash mode and the dividers seen of the closed document.
void ResetDashMode(DashPluginGroup& dash);
// Brings the dash art of the listed layers, last first, and of their sublayers
// up to date: wraps dash-patterned paths of dashing layers, disposes emptied
// dash art, and releases the dash art of layers that do not dash (or of every
// layer while no original image is loaded). Answers the first error.
HostErr UpdateDashLayers(DashPluginGroup& dash, const DynArray<HostLayer>& layers);
// After art of the changed layers changed (`anyLayer`: or art was disposed, or
// a layer's options changed), updates at once the dash art of every layer whose
// divider's paths are no longer those its cuts were made at. Answers the first
// error.
HostErr UpdateDividedLayers(DashPluginGroup& dash, const DynArray<HostLayer>& changed, int32_t anyLayer);
