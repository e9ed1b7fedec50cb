#include "effects/blend_link_updates.h"

// Joins with the fusing links.
HostErr UpdateBlendLinksOfAllLayers() { return 0; }

// Joins with the fusing links.
HostErr UpdateBlendLinksOfLayers(const DynArray<HostLayer>&) { return 0; }
