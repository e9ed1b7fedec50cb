// The line-fusing links' updates that the notifiers run.
#pragma once

#include "document/dyn_array.h"
#include "sdk/host_types.h"

// Brings the links of every fusing layer up to date with the paths changed
// since the layer's "timeStamp". Answers 0.
HostErr UpdateBlendLinksOfAllLayers();
// Rebuilds the links of the listed layers. Answers 0.
HostErr UpdateBlendLinksOfLayers(const DynArray<HostLayer>& layers);
