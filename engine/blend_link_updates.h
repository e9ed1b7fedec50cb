// The line-fusing links' updates that the notifiers run, and that the preview
// runs before every render, which reads the links.
#pragma once

#include "document/dyn_array.h"
#include "sdk/host_types.h"

// Brings the links of every top-level fusing layer up to date with the paths
// changed since the layer's "timeStamp" (Document Changed). Answers 0, or the
// first failing layer query.
HostErr UpdateBlendLinksOfAllLayers();
// Recomputes in full the links of the listed layers that fuse, last listed
// first (Art Objects Changed). Answers the first failure.
HostErr UpdateBlendLinksOfLayers(const DynArray<HostLayer>& layers);
