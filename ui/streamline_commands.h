// The streamline submenu's commands that act on the selection: "New" (126),
// "Scale" (130), "Set Path Fixed" (131) and "Unset Path Fixed" (132).
#pragma once

#include "sdk/host_types.h"

class VelmarPlugin;

// "New": the streamline dialog over the selected paths.
HostErr NewStreamlineArt();
// "Scale": the selected streamline art in selection order, scaled together.
HostErr ScaleSelectedStreamlines(VelmarPlugin* object);
// "Set Path Fixed" (fixed 1) and "Unset Path Fixed" (fixed 0) on every
// selected path.
HostErr SetSelectedPathsFixed(int32_t fixed);
