// The shared gray copy of the original image follows the document: the
// raster named "[*]" in the layer "[*]", or nothing when there is none.
#include "document/name_tags.h"
#include "effects/dash_layer_updates.h"
#include "shell/module_objects.h"

HostErr ReloadOriginalImage() {
    // A failed load leaves the copy empty; the sampler then says so, and the
    // next reload tries again.
    gOriginalImage.LoadFromRaster(FindOriginalImage());
    return 0;
}
