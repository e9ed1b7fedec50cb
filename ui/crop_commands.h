// "Crop" > "New": the selected paths, compound paths and plug-in art become a
// crop art, the first of them (a path or compound path) its cutting shape.
#pragma once

#include "sdk/host_types.h"

// Collects the selection; with at least two arts, the first a path or compound
// path, makes the crop art (CropPluginGroup::MakeCropArt) and answers its
// result; otherwise answers 0 and changes nothing.
HostErr NewCropArt();
