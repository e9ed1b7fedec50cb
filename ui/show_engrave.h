// "Show Engrave": shows or hides the engraving preview.
#pragma once

#include "sdk/host_types.h"

class VelmarPlugin;

// With the preview shown: hides its layer and clears the item's check mark.
// Otherwise shows the preview layer (made when missing) and refits and renders
// the preview, creating the preview raster from the original image when the
// layer holds none; the layer current before stays current. Answers the first failing host code, else 0; a preview
// layer that cannot be made ends the command with nothing changed.
HostErr ShowEngrave(VelmarPlugin* object);
